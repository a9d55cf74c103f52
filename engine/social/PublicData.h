#pragma once
#include <optional>
#include <string>

#include "engine/social/SocialFields.h"

namespace engine::social {

// A player's place on the map as the service keeps it: the pack and the
// level code joined by "_" ("3_7"). Values from outside are bounded to the
// packs in play and the codes a pack has.
struct PublicData {
    static constexpr int MIN_PACK = 1;
    static constexpr int MAX_PACK = 10;
    static constexpr int MIN_LEVEL_CODE = 0;
    static constexpr int MAX_LEVEL_CODE = 11;

    int pack = MIN_PACK;
    int levelCode = MIN_LEVEL_CODE;

    // None for no text, an empty one or fewer than two parts. A part that is
    // not a number reads as 0; both are then bounded.
    static std::optional<PublicData> read(const Text& text);
    std::string text() const;

    static int boundPack(long long pack);
    static int boundLevelCode(long long code);
    // The integer of one field: decimal digits with an optional sign; any
    // other text reads as 0.
    static long long fieldNumber(const std::string& field);
};

}  // namespace engine::social
