#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/display/BitmapChar.h"

namespace platform::display {

// A font of glyph pictures (usually sub-textures of one atlas), registered
// with TextField by name. `size` is the size the glyphs were made at; a text
// field scales them by its font size / `size`.
class BitmapFont {
public:
    BitmapFont(std::string name, double size, double lineHeight);

    const std::string& name() const { return mName; }
    double size() const { return mSize; }
    double lineHeight() const { return mLineHeight; }
    void setLineHeight(double v) { mLineHeight = v; }

    void addChar(const BitmapChar& glyph);
    // Null for a glyph the font lacks.
    const BitmapChar* getChar(std::uint32_t id) const;
    std::size_t numChars() const { return mChars.size(); }
    void addKerning(std::uint32_t first, std::uint32_t second, double amount);

    // Width of a run at the given scale (kerning included).
    double measure(std::string_view text, double scale) const;

private:
    std::string mName;
    double mSize;
    double mLineHeight;
    std::unordered_map<std::uint32_t, BitmapChar> mChars;
};

}  // namespace platform::display
