/*
 * Turns plain text into positioned lines and reads UTF-8 one code point at a time. layout() splits
 * the text into paragraphs, wraps them with the caller's measure function, then measures the
 * finished lines and aligns them. Positions come last because, on an unlimited side, they depend
 * on the widest line or the total height. No state is kept between calls, so a caller can lay out
 * again at another font size and test each result with fits().
 */
#include "platform/display/TextLayout.h"

#include <algorithm>

namespace platform::display {

namespace {
// Absorbs rounding in measured sizes, so text that exactly fills the box is neither wrapped nor
// judged too large.
constexpr double kEps = 1e-6;

// The loop runs one step past the end so that the last paragraph is emitted too: "a\n" gives "a"
// and an empty paragraph, and an empty text gives one empty paragraph. The views point into the
// text, which must outlive them.
std::vector<std::string_view> splitParagraphs(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            std::string_view p = text.substr(start, i - start);
            if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
            out.push_back(p);
            start = i + 1;
        }
    }
    return out;
}

// Breaks one word that is wider than the box between characters.
void breakWord(std::string_view word, const TextLayout::Measure& measure, double boxWidth,
               std::vector<std::string>& lines, std::string& current) {
    // Full pieces go to lines, while the last stays in current so that following words can join
    // it. At 10 pixels a character and a box of 30, "abcdefg" adds "abc" and "def" and leaves "g".
    // The caller must have stored the old current first, because it is overwritten here.
    std::size_t pos = 0;
    while (pos < word.size()) {
        std::size_t start = pos;
        std::size_t end = pos;
        TextLayout::nextCodePoint(word, end);  // at least one character per line
        std::size_t probe = end;
        while (probe < word.size()) {
            std::size_t next = probe;
            TextLayout::nextCodePoint(word, next);
            // Measures the run as a whole, since single character widths need not add up to it in
            // a font with kerning.
            if (measure(word.substr(start, next - start)) > boxWidth + kEps) break;
            probe = next;
        }
        end = probe;
        current.assign(word.substr(start, end - start));
        pos = end;
        if (pos < word.size()) {
            lines.push_back(current);
            current.clear();
        }
    }
}
}  // namespace

std::uint32_t TextLayout::nextCodePoint(std::string_view s, std::size_t& pos) {
    // The caller must make sure that pos is inside the text. Each path moves pos by at least one
    // byte, so loops built on this function end.
    unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // The lead byte tells how many continuation bytes follow, and each of those adds six bits. For
    // E2 82 AC, extra is 2 and cp goes from 2 to 0x82 to 0x20AC.
    int extra;
    std::uint32_t cp;
    if ((c >> 5) == 6) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes just its lead byte; the bytes after it
    // are then read on their own.
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[pos + k]);
        if ((cc & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

TextLayout::Result TextLayout::layout(std::string_view text, const Measure& measure, double lineHeight,
                                      double boxWidth, double boxHeight, bool wordWrap, TextHAlign hAlign,
                                      TextVAlign vAlign) {
    std::vector<std::string> lines;
    bool limited = boxWidth > 0;
    for (std::string_view para : splitParagraphs(text)) {
        // Unwrapped paragraphs keep their spaces as they are, while the wrapping below drops
        // leading and trailing ones and joins words with a single space.
        if (!wordWrap || !limited) {
            lines.emplace_back(para);
            continue;
        }
        std::string current;
        std::size_t i = 0;
        bool any = false;
        while (i < para.size()) {
            while (i < para.size() && para[i] == ' ') ++i;
            std::size_t j = i;
            while (j < para.size() && para[j] != ' ') ++j;
            if (j == i) break;
            std::string_view word = para.substr(i, j - i);
            i = j;
            any = true;
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            if (measure(candidate) <= boxWidth + kEps) {
                current = std::move(candidate);
                continue;
            }
            if (!current.empty()) lines.push_back(current);
            current.clear();
            if (measure(word) <= boxWidth + kEps) current.assign(word);
            else breakWord(word, measure, boxWidth, lines, current);
        }
        if (!any) current.clear();
        // Stores the unfinished last line. A paragraph that is empty or all spaces adds a blank
        // line here, so it keeps its height.
        lines.push_back(current);
    }
    // A text that is only an empty line is no text.
    if (lines.size() == 1 && lines[0].empty()) lines.clear();

    Result r;
    r.totalHeight = lineHeight * lines.size();
    for (const std::string& l : lines) {
        Line line;
        line.text = l;
        line.width = l.empty() ? 0 : measure(l);
        r.maxLineWidth = std::max(r.maxLineWidth, line.width);
        r.lines.push_back(std::move(line));
    }
    // On an unlimited width, lines align against the widest one, which itself ends up at x 0.
    double areaW = limited ? boxWidth : r.maxLineWidth;
    double areaH = boxHeight > 0 ? boxHeight : r.totalHeight;
    // Text 40 high in a box of 100 starts at 0, 30 or 60 for top, center or bottom. Text taller
    // than the box gets a negative start for center and bottom: 140 high and centred begins at
    // -20.
    double top = vAlign == TextVAlign::Top ? 0 : vAlign == TextVAlign::Center ? (areaH - r.totalHeight) / 2
                                                                                : areaH - r.totalHeight;
    bool first = true;
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
        Line& line = r.lines[k];
        line.x = hAlign == TextHAlign::Left ? 0 : hAlign == TextHAlign::Center ? (areaW - line.width) / 2
                                                                               : areaW - line.width;
        line.y = top + lineHeight * k;
        Rectangle lr{line.x, line.y, line.width, lineHeight};
        // The union starts from the first line's rectangle, because starting from a default one
        // would pull the origin into the bounds.
        if (first) {
            r.bounds = lr;
            first = false;
        } else {
            double l = std::min(r.bounds.x, lr.x), t = std::min(r.bounds.y, lr.y);
            double rr = std::max(r.bounds.right(), lr.right()), b = std::max(r.bounds.bottom(), lr.bottom());
            r.bounds = {l, t, rr - l, b - t};
        }
    }
    return r;
}

bool TextLayout::fits(const Result& r, double boxWidth, double boxHeight) {
    return (boxWidth <= 0 || r.maxLineWidth <= boxWidth + kEps) && (boxHeight <= 0 || r.totalHeight <= boxHeight + kEps);
}

TextHAlign TextLayout::hAlignFromName(std::string_view n, TextHAlign fallback) {
    if (n == "left") return TextHAlign::Left;
    if (n == "center") return TextHAlign::Center;
    if (n == "right") return TextHAlign::Right;
    return fallback;
}

TextVAlign TextLayout::vAlignFromName(std::string_view n, TextVAlign fallback) {
    if (n == "top") return TextVAlign::Top;
    if (n == "center") return TextVAlign::Center;
    if (n == "bottom") return TextVAlign::Bottom;
    return fallback;
}

const char* TextLayout::name(TextHAlign a) { return a == TextHAlign::Left ? "left" : a == TextHAlign::Center ? "center" : "right"; }
const char* TextLayout::name(TextVAlign a) { return a == TextVAlign::Top ? "top" : a == TextVAlign::Center ? "center" : "bottom"; }

}  // namespace platform::display
