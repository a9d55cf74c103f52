#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Rectangle.h"

namespace platform::display {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// Line breaking and alignment of plain text in a box, for any font that can
// measure a run of text. Paragraphs split at "\n"; with word wrap, lines break
// between words, and a word wider than the box breaks between characters.
class TextLayout {
public:
    struct Line {
        std::string text;
        double x = 0, y = 0, width = 0;
    };
    struct Result {
        std::vector<Line> lines;
        // The union of the lines' rectangles; empty for no text.
        Rectangle bounds;
        double maxLineWidth = 0;
        double totalHeight = 0;
    };
    using Measure = std::function<double(std::string_view)>;

    // A box side of 0 or less is unlimited (and aligns as if it were the text's own size).
    static Result layout(std::string_view text, const Measure& measure, double lineHeight, double boxWidth,
                         double boxHeight, bool wordWrap, TextHAlign hAlign, TextVAlign vAlign);
    // Whether the laid-out text fits the box.
    static bool fits(const Result& r, double boxWidth, double boxHeight);

    // Reads the code point at `pos` and moves past it; invalid bytes read as U+FFFD.
    static std::uint32_t nextCodePoint(std::string_view s, std::size_t& pos);

    static TextHAlign hAlignFromName(std::string_view name, TextHAlign fallback);
    static TextVAlign vAlignFromName(std::string_view name, TextVAlign fallback);
    static const char* name(TextHAlign a);
    static const char* name(TextVAlign a);
};

}  // namespace platform::display
