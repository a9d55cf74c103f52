// Atlas descriptions: the text, its root and its scale.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "engine/textures/AtlasXML.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::textures::AtlasXML;
    // Owns the nodes: root is only a handle into it, so doc has to live until the scale has been
    // read.
    pugi::xml_document doc;
    if (!AtlasXML::parse(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
    const pugi::xml_node root = AtlasXML::root(doc);
    (void)AtlasXML::scale(root);
    return 0;
}
