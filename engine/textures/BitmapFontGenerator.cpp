/*
 * Draws each character of a font into its own bitmap and files it as a glyph record of a window.
 * The text is split into UTF-16 units, and each unit is looked up by key, measured, drawn,
 * optionally passed through a shader and added to TextureLibrary. The library also serves as the
 * memory between calls: a key it already holds is not drawn again.
 */
#include "engine/textures/BitmapFontGenerator.h"

#include <algorithm>
#include <memory>

#include "engine/shader/BitmapDataInfo.h"
#include "engine/shader/Bounds.h"
#include "engine/shader/OShader.h"
#include "engine/textures/GlyphRecord.h"
#include "engine/textures/TextureLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Matrix.h"
#include "platform/display/NativeTextField.h"
#include "platform/display/TextLayout.h"

namespace engine::textures {

namespace {

bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

std::u16string BitmapFontGenerator::toUnits(const std::string& utf8) {
    std::u16string units;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::uint32_t cp = platform::display::TextLayout::nextCodePoint(utf8, pos);
        // Code points above the 16-bit range become a surrogate pair: 0x1F600 less 0x10000 is
        // 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            // Values beyond the Unicode range become the replacement character.
            units.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
        }
    }
    return units;
}

// Writes one to three bytes by the size of the unit: 0x20AC gives E2 82 AC. Surrogates take the
// three-byte form too, which is not valid UTF-8 but keeps their keys distinct.
std::string BitmapFontGenerator::unitText(char16_t unit) {
    std::string out;
    const unsigned u = unit;
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

void BitmapFontGenerator::fromString(const std::string& screenName, const std::string& chars,
                                     const std::string& fontFamily, double fontSize, bool bold, bool italic,
                                     int charMarginX, const std::string& shader, const std::string& fontCustomID,
                                     std::uint32_t charColor) {
    using platform::display::Bitmap;
    // The face only names the records; the drawing below still uses fontFamily.
    const std::string face = fontCustomID.empty() ? fontFamily : fontCustomID;
    // True for any colour but white; the top byte of charColor does not count.
    const bool ignoreColor = (charColor & 0xFFFFFF) != 0xFFFFFF;

    platform::display::NativeTextField field;
    platform::display::NativeTextFormat format;
    format.font = fontFamily;
    format.size = fontSize;
    format.color = charColor & 0xFFFFFF;
    format.bold = bold;
    format.italic = italic;
    format.align = "left";
    field.setFormat(format);
    field.setWordWrap(false);
    field.setAutoSize(true);

    std::u16string units = toUnits(chars);
    if (units.find(u' ') == std::u16string::npos) units.push_back(u' ');

    // Goes from last to first, so an added space is drawn first. Repeats are caught by the lookup
    // below: "aba" gives records for the space, a and b.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        const char16_t unit = *it;
        const std::string key = unitText(unit) + "_" + face;
        // The key holds neither size, style, colour nor shader. A second look of the same family
        // in one window needs its own fontCustomID, or the earlier glyphs stay in use.
        if (TextureLibrary::getFontData(screenName, key)) continue;

        // A lone surrogate cannot be drawn on its own: it shows as the replacement character.
        field.setText(isSurrogate(unit) ? unitText(0xFFFD) : unitText(unit));
        const double lineHeight = field.textHeight();
        const engine::shader::Bounds& measured = engine::shader::Bounds::getBoundsV2(field, true);
        const double bx = measured.x, by = measured.y;
        // A glyph without visible pixels, such as a space, may measure 0; at least one pixel per
        // side keeps its bitmap valid, so it still gets a record.
        const int width = std::max(1, static_cast<int>(measured.width));
        const int height = std::max(1, static_cast<int>(measured.height));
        // A glyph too large for a bitmap gets no record, and the loop goes on with the next one.
        if (!Bitmap::isValidSize(width, height)) continue;
        auto bitmap = std::make_shared<Bitmap>(width, height, 0);
        // Shifts the measured corner to the bitmap's origin: bounds that start at (2, 3) are drawn
        // moved by (-2, -3).
        platform::display::NativeObject::drawToBitmap(field, *bitmap,
                                                      platform::display::Matrix::translation(-bx, -by));

        GlyphRecord record;
        record.bd = bitmap;
        if (!shader.empty()) {
            // The effect can return another bitmap with its own origin, so the record takes both
            // the new image and its offset, with fractions cut off.
            engine::shader::BitmapDataInfo info = engine::shader::OShader::applyShader(bitmap, shader);
            record.bd = info.bitmapData;
            record.xOffset = static_cast<int>(info.rect.x);
            record.yOffset = static_cast<int>(info.rect.y);
        }
        record.charMarginX = charMarginX;
        record.character = unit;
        record.fontCustomID = face;
        record.fontSize = fontSize;
        record.ignoreColor = ignoreColor;
        record.lineHeight = lineHeight;
        TextureLibrary::addFontData(screenName, std::move(record), key);
    }
}

}  // namespace engine::textures
