/*
 * Turns the "pack_code" text into two bounded integers and back. Reading splits at the
 * underscores, parses each part leniently and clamps the result, so text that has a separator
 * yields a usable place even when its numbers do not.
 */
#include "engine/social/PublicData.h"

#include <algorithm>
#include <cctype>

namespace engine::social {

long long PublicData::fieldNumber(const std::string& field) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        any = true;
        // From 10^12 on, further digits are consumed but no longer added, so a long run of digits
        // cannot overflow; the clamps bring such a value to the limit anyway.
        if (value < 1'000'000'000'000LL) value = value * 10 + (field[i] - '0');
    }
    // "7a" stops at the letter and gives 0, as do "" and a sign alone.
    if (!any || i != field.size()) return 0;
    return negative ? -value : value;
}

// The clamp comes before the narrowing to int, so a large value becomes the limit instead of
// wrapping.
int PublicData::boundPack(long long pack) { return static_cast<int>(std::clamp<long long>(pack, MIN_PACK, MAX_PACK)); }

int PublicData::boundLevelCode(long long code) {
    return static_cast<int>(std::clamp<long long>(code, MIN_LEVEL_CODE, MAX_LEVEL_CODE));
}

std::optional<PublicData> PublicData::read(const Text& text) {
    if (!text || text->empty()) return std::nullopt;
    const auto sep = text->find('_');
    if (sep == std::string::npos) return std::nullopt;
    const auto end = text->find('_', sep + 1);
    PublicData d;
    d.pack = boundPack(fieldNumber(text->substr(0, sep)));
    // Anything after a second underscore is dropped: "12_-4_x" parses as 12 and -4, which are
    // bounded to pack 10 and code 0.
    d.levelCode = boundLevelCode(fieldNumber(text->substr(sep + 1, end == std::string::npos ? end : end - sep - 1)));
    return d;
}

std::string PublicData::text() const { return std::to_string(pack) + "_" + std::to_string(levelCode); }

}  // namespace engine::social
