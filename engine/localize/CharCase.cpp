/*
 * Converts the case of UTF-8 text by decoding it to code points, mapping each one and encoding it
 * again. The mappings try fixed offsets and single exceptions first, then the table of alternating
 * pairs, and return unmatched characters unchanged. There is no shared mutable state, so the calls
 * are independent of each other.
 */
#include "engine/localize/CharCase.h"

namespace engine::localize {

namespace {

// Ranges where upper and lower case alternate: even code point upper, odd lower
// (or odd upper, even lower when `oddUpper`).
struct PairRange {
    char32_t first;
    char32_t last;
    bool oddUpper;
};

constexpr PairRange PAIRS[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},  {0x014A, 0x0177, false},
    {0x0179, 0x017E, true},  {0x0182, 0x0185, false}, {0x01A0, 0x01A5, false}, {0x01DE, 0x01EF, false},
    {0x01F8, 0x021F, false}, {0x0222, 0x0233, false}, {0x03D8, 0x03EF, false}, {0x0460, 0x0481, false},
    {0x048A, 0x04BF, false}, {0x04C1, 0x04CE, true},  {0x04D0, 0x052F, false}, {0x1E00, 0x1E95, false},
    {0x1EA0, 0x1EFF, false},
};

const PairRange* pairOf(char32_t c) {
    for (const auto& r : PAIRS)
        if (c >= r.first && c <= r.last) return &r;
    return nullptr;
}

// With oddUpper set, 0x0139 is odd and so upper, and its lower form is 0x013A; in a range without
// it, 0x0100 is upper and 0x0101 lower.
bool isUpperInPair(const PairRange& r, char32_t c) { return ((c & 1) != 0) == r.oddUpper; }

}  // namespace

char32_t CharCase::toUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which sits among the letters but has no case; toLower leaves out
    // 0xD7, the multiplication sign, for the same reason.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Some mappings go one way only: the micro sign becomes Greek capital 0x39C, which toLower
    // turns into 0x3BC, not back into 0xB5.
    if (c == 0xB5) return 0x39C;
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
    // Final sigma shares its capital with the ordinary sigma. The usual offset would land on
    // 0x3A2, which is not a letter.
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c == 0x4CF) return 0x4C0;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    if (const PairRange* r = pairOf(c); r && !isUpperInPair(*r, c)) return c - 1;
    return c;
}

char32_t CharCase::toLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return U'i';
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    if (const PairRange* r = pairOf(c); r && isUpperInPair(*r, c)) return c + 1;
    return c;
}

std::vector<char32_t> CharCase::decode(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char b = s[i];
        // The lead byte gives the length; 0 marks a stray continuation byte or an invalid lead.
        // For D0 96 the length is 2, and 0x10 shifted by six bits plus 0x16 gives 0x416.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            unsigned char t = s[i + k];
            if ((t & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (t & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by len. It rejects overlong forms:
        // C0 80 decodes to 0, which is below 0x80.
        static constexpr char32_t MIN[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < MIN[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Advances one byte, not len, so a good character after a broken lead survives: E2 41
            // gives U+FFFD and then A.
            ++i;
        } else {
            out.push_back(c);
            i += static_cast<std::size_t>(len);
        }
    }
    return out;
}

// Expects code points such as decode yields; surrogates and values above 0x10FFFF are not checked
// here.
void CharCase::append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string CharCase::upper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : decode(text)) append(out, toUpper(c));
    return out;
}

std::string CharCase::lower(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : decode(text)) append(out, toLower(c));
    return out;
}

std::string CharCase::apply(const std::string& text, const std::string& charCase) {
    if (charCase == "upper") return upper(text);
    if (charCase == "lower") return lower(text);
    // Returned byte for byte, so malformed input survives here, while the two conversions replace
    // it with U+FFFD. Case names match exactly: "Upper" ends up here.
    return text;
}

}  // namespace engine::localize
