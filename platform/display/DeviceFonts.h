#pragma once
#include <SDL_ttf.h>

#include <string>
#include <functional>
#include <string>
#include <string_view>

namespace platform::display {

class Bitmap;

// Device fonts through SDL2_ttf, with families resolved by fontconfig.
// "Verdana" and "Arial Unicode MS" map to DejaVu Sans; a family that is not
// installed falls back to a sans font. Each family's font is followed by a
// chain of DejaVu Sans, then Droid Sans Fallback: a character its font lacks
// is drawn by the first font of the chain that has it, on the same baseline,
// so any mix of Latin, Cyrillic and Japanese draws. Bold and italic use the
// family's own faces where fontconfig has them and SDL_ttf's synthetic styles
// otherwise. Fonts stay open for the run.
class DeviceFonts {
public:
    DeviceFonts() = delete;

    // The font of the family at a size in pixels (at least 1), or null when
    // no font can be found at all.
    static TTF_Font* get(std::string_view family, int pixelSize, bool bold, bool italic);
    // The font file the family resolves to, the first of its chain; empty when none.
    static std::string resolvePath(std::string_view family, bool bold = false, bool italic = false);

    static double measure(TTF_Font* font, std::string_view text);
    static int lineHeight(TTF_Font* font);
    // Draws one line's glyph coverage into `target` as white premultiplied
    // alpha with its top-left at (x, y); overlapping coverage keeps the larger.
    static void renderLine(TTF_Font* font, std::string_view text, Bitmap& target, int x, int y);

    // Hears, once per family from its installation on, that a family is not
    // installed and which family draws in its place.
    using FallbackNotice = std::function<void(const std::string& family, const std::string& used)>;
    static void setFallbackNotice(FallbackNotice notice);
};

}  // namespace platform::display
