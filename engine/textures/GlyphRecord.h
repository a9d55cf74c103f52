#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"

namespace engine::textures {

// One rendered character of one face, filed for its window until the font
// atlas is drawn.
struct GlyphRecord {
    // The glyph after the optional effect.
    std::shared_ptr<platform::display::Bitmap> bd;
    // Where the effect's content rectangle starts inside bd; 0 without an effect.
    int xOffset = 0;
    int yOffset = 0;
    // Extra advance on each side of the glyph.
    int charMarginX = 0;
    // One UTF-16 unit.
    char16_t character = 0;
    // The custom id of the font, else its family.
    std::string fontCustomID;
    double fontSize = 0;
    // Drawn in a colour other than white.
    bool ignoreColor = false;
    // The height of a line holding only this character.
    double lineHeight = 0;
};

// Glyph key (character + "_" + face id) to record.
using GlyphMap = std::map<std::string, GlyphRecord>;

}  // namespace engine::textures
