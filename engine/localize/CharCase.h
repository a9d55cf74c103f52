#pragma once
#include <string>
#include <vector>

namespace engine::localize {

// Upper and lower case of UTF-8 text (Latin, Greek, Cyrillic, fullwidth
// Latin: one code point to one). Other characters stay as they are.
class CharCase {
public:
    CharCase() = delete;

    static std::string upper(const std::string& text);
    static std::string lower(const std::string& text);
    // "upper" or "lower" converts; any other case name leaves the text.
    static std::string apply(const std::string& text, const std::string& charCase);

    // Code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static std::vector<char32_t> decode(const std::string& text);
    static void append(std::string& out, char32_t c);

    static char32_t toUpper(char32_t c);
    static char32_t toLower(char32_t c);
};

}  // namespace engine::localize
