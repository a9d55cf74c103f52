/*
 * Reads a friend's published progress text, whose first two fields are joined by "_", and turns it
 * into a map place or a shown level number. Both readers go through split and differ in how they
 * map the level code.
 */
#include "game/map/OFriendIcon.h"

#include "engine/social/PublicData.h"

namespace game::map {

namespace {

struct Raw {
    long long pack = 0;
    long long code = 0;
};

std::optional<Raw> split(const engine::social::Text& text) {
    if (!text || text->empty()) return std::nullopt;
    const auto cut = text->find('_');
    Raw r;
    // Without a "_" the whole text is the pack and the code stays 0. In "3_8_x" the pack is 3, the
    // code 8 and the rest is ignored.
    r.pack = engine::social::PublicData::fieldNumber(text->substr(0, cut));
    if (cut != std::string::npos) {
        std::string rest = text->substr(cut + 1);
        r.code = engine::social::PublicData::fieldNumber(rest.substr(0, rest.find('_')));
    }
    return r;
}

}  // namespace

std::optional<FriendPlace> FriendPlace::read(const engine::social::Text& publicData, int maxPack) {
    auto raw = split(publicData);
    if (!raw) return std::nullopt;
    if (raw->pack == 0) raw->pack = 1;
    // The range is checked on the wide values, before the casts to int could cut them.
    if (raw->pack < 1 || raw->pack > maxPack || raw->code < 0 || raw->code > 11) return std::nullopt;
    FriendPlace place;
    place.pack = static_cast<int>(raw->pack);
    // Codes 0..5 are slots 1..6; codes from 6 on are the slot itself.
    place.slot = raw->code <= 5 ? static_cast<int>(raw->code) + 1 : static_cast<int>(raw->code);
    return place;
}

std::optional<int> FriendPlace::shownLevel(const engine::social::Text& publicData) {
    auto raw = split(publicData);
    if (!raw) return std::nullopt;
    const long long c = raw->code;
    // "3_8" gives 20 + 7 = 27, the number rules::shownNumber gives for pack 3, slot 8.
    return static_cast<int>((raw->pack - 1) * 10 + (c >= 6 ? c - 1 : c + 1));
}

}  // namespace game::map
