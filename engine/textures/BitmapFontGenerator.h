#pragma once
#include <cstdint>
#include <string>

namespace engine::textures {

// Renders the characters of a font one by one into glyph bitmaps and files
// them, with their metrics, as glyph records of a window; the window's font
// atlas is built from them at flush.
class BitmapFontGenerator {
public:
    BitmapFontGenerator() = delete;

    // Every UTF-16 unit of `chars` (and a space when there is none) becomes one
    // record under the character + "_" + the face id (the custom id, else the
    // family), unless the window has a record of that key already. `shader`
    // names a baked effect, none when empty.
    static void fromString(const std::string& screenName, const std::string& chars, const std::string& fontFamily,
                           double fontSize = 12, bool bold = false, bool italic = false, int charMarginX = 0,
                           const std::string& shader = "", const std::string& fontCustomID = "",
                           std::uint32_t charColor = 0xFFFFFF);

    // The UTF-16 units of a UTF-8 text.
    static std::u16string toUnits(const std::string& utf8);
    // One UTF-16 unit as UTF-8; a lone surrogate keeps its own three-byte form.
    static std::string unitText(char16_t unit);
};

}  // namespace engine::textures
