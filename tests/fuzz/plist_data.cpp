// Property lists: the XML text, then its values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/description/format/XmlLoader.h"
#include "engine/xml/OPlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document doc;
    if (!engine::description::format::XmlLoader::load(doc, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    std::string error;
    // Takes the values from the parsed document, so doc must still be alive here. A result that
    // tests false leaves nothing to release, and the message is not looked at.
    if (auto value = engine::xml::OPlist::read(doc, &error)) value->releaseGraph();
    return 0;
}
