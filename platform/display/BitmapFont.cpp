/*
 * Keeps glyphs by code point and adds up their advances, so a glyph has to be added before a
 * kerning pair can attach to it.
 */
#include "platform/display/BitmapFont.h"

#include "platform/display/TextLayout.h"

namespace platform::display {

BitmapFont::BitmapFont(std::string name, double size, double lineHeight)
    : mName(std::move(name)), mSize(size > 0 ? size : 1), mLineHeight(lineHeight) {}

void BitmapFont::addChar(const BitmapChar& glyph) { mChars[glyph.id] = glyph; }

const BitmapChar* BitmapFont::getChar(std::uint32_t id) const {
    auto it = mChars.find(id);
    return it == mChars.end() ? nullptr : &it->second;
}

// The pair is stored on the second glyph, keyed by the first. It is dropped when the second glyph
// is absent, and adding that glyph again replaces its kernings.
void BitmapFont::addKerning(std::uint32_t first, std::uint32_t second, double amount) {
    auto it = mChars.find(second);
    if (it != mChars.end()) it->second.kernings[first] = amount;
}

double BitmapFont::measure(std::string_view text, double scale) const {
    double w = 0;
    std::uint32_t previous = 0;
    bool hasPrevious = false;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = TextLayout::nextCodePoint(text, i);
        const BitmapChar* ch = getChar(cp);
        // A glyph the font lacks adds no width and leaves `previous` alone, so its neighbours are
        // kerned as a pair.
        if (!ch) continue;
        if (hasPrevious) w += ch->kerning(previous) * scale;
        w += ch->xAdvance * scale;
        previous = cp;
        hasPrevious = true;
    }
    return w;
}

}  // namespace platform::display
