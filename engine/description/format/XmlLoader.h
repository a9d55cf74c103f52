#pragma once
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine::description::format {

// The one way XML text is parsed. Attributes written without a blank between
// them (a="1"b="2", as rows of the store catalogue have) are accepted: a blank
// is put between a closing quote and a name that follows it directly.
class XmlLoader {
public:
    XmlLoader() = delete;

    // The text with those blanks inserted; text outside tags, comments, CDATA
    // sections and declarations is copied unchanged.
    static std::string separateAttributes(std::string_view text);
    static pugi::xml_parse_result load(pugi::xml_document& document, std::string_view text,
                                       unsigned int options = pugi::parse_default);
};

}  // namespace engine::description::format
