// Resource descriptions: the text through the engine's XML loader, then the
// application node and every screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "FuzzHost.h"
#include "engine/description/format/XmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document doc;
    if (!engine::description::format::XmlLoader::load(doc, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    kestrune::fuzz::DescriptionReader reader;
    engine::description::ResourseTree tree;
    reader.read(doc.document_element(), tree);
    return 0;
}
