// The store catalogue from damaged XML: a bad row is refused, never thrown.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "game/objects/OInternalShop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    game::objects::OInternalShop::init(doc);
    for (const auto& row : game::objects::OInternalShop::items()) (void)game::objects::OInternalShop::getPriceById(row.id);
    return 0;
}
