// XML data resources through the engine's XML loader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "engine/description/format/XmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document doc;
    (void)engine::description::format::XmlLoader::load(doc, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
