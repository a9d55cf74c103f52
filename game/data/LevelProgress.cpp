/*
 * Turns a recorded win or a paid skip into coins, lives, newly opened slots and a finished pack's
 * bridge. applyWin reads the win back from the results store, so levelDone must have recorded it
 * before the call. Both paths ask OGameInfo whether the pack has a next level, open what follows
 * through openSlot, and open one slot more when isChest finds a chest there. The outcome structs
 * report what changed; the changes themselves are already made in the objects passed in.
 */
#include "game/data/LevelProgress.h"

#include <algorithm>
#include <cmath>

#include "game/Kestrune.h"
#include "game/data/Credit.h"
#include "game/data/LevelsData.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/edition/SocialSpecific.h"
#include "platform/amf/Object.h"

namespace game::data {

namespace {

using platform::amf::Value;

// Clamps before narrowing, because casting an out-of-range double to an integer is undefined. A
// double of 2.9 reads as 2; NaN, infinity and other types give the fallback.
std::int32_t wholeOf(const Value& record, const char* name, std::int32_t otherwise = 0) {
    if (!record.isObject()) return otherwise;
    const Value& v = record.asObject().get(name);
    if (v.isInt()) return static_cast<std::int32_t>(std::clamp<std::int64_t>(v.asInt(), INT32_MIN, INT32_MAX));
    if (v.isDouble() && std::isfinite(v.asDouble()))
        return static_cast<std::int32_t>(std::clamp(v.asDouble(), -2147483648.0, 2147483647.0));
    return otherwise;
}

}  // namespace

// Pack 2 slot 7 gives 10 + 7 - 1 = 16. The chest in slot 6 gets the same number as the level
// behind it.
int LevelProgress::shownNumber(int pack, int slot) { return (pack - 1) * 10 + slot - (slot > CHEST_SLOT ? 1 : 0); }

// The bonuses add up to 1000 * n(n + 1) / 2, so 11000 points with 3 stars leave 11000 - 6000 =
// 5000.
std::int32_t LevelProgress::levelPoints(std::int32_t score, std::int32_t stars) {
    return score - 1000 * stars * (stars + 1) / 2;
}

// Stars are cut to 3, so a won chest, stored with 4, reads as 3. A slot without a timed win keeps
// NO_TIME as its time.
LevelProgress::Result LevelProgress::result(const LevelsResults& levels, int pack, int slot) {
    const Value record = levels.loadLevelResult(pack, slot);
    Result r;
    r.stars = std::clamp(wholeOf(record, "stars"), 0, 3);
    r.score = std::max(0, wholeOf(record, "score"));
    r.coins = std::max(0, wholeOf(record, "coins"));
    r.time = std::max(0, wholeOf(record, "time"));
    return r;
}

// The pack table decides when it is loaded and knows the slot; otherwise the fixed chest position
// does.
bool LevelProgress::isChest(int pack, int slot) {
    if (Kestrune::dataProvider)
        if (auto packs = Kestrune::dataProvider->get<PacksData>(); packs && packs->isLoaded())
            if (auto id = packs->getLevelID(pack, slot)) return *id == "bonus";
    return slot == CHEST_SLOT;
}

// Answers true while the provider or either data set is missing, or the pack table is not loaded.
// After that a non-chest slot needs a known id and an accepted layout.
bool LevelProgress::isPlayable(int pack, int slot) {
    if (!Kestrune::dataProvider) return true;
    auto packs = Kestrune::dataProvider->get<PacksData>();
    auto levels = Kestrune::dataProvider->get<LevelsData>();
    if (!packs || !packs->isLoaded() || !levels) return true;
    const auto id = packs->getLevelID(pack, slot);
    if (id && *id == "bonus") return true;
    return id && levels->LevelDataFile::isLoaded() && levels->getLayout(*id).has_value();
}

// Marks the slot open with an empty result. levelDone overwrites coins even on an existing record,
// which is why callers check isLevelDone first.
void LevelProgress::openSlot(LevelsResults& levels, int pack, int slot) {
    levels.levelDone(pack, slot, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
}

LevelProgress::WinOutcome LevelProgress::applyWin(OGameInfo& info, LevelsResults& levels, int pack, int slot,
                                                  int livesCap, bool lifeGranted, int numPacks) {
    WinOutcome out;
    const Result r = result(levels, pack, slot);
    info.setPrCoin(data::credited(info.prCoin(), r.coins));
    edition::SocialSpecific::updateScore(r.score);
    if (r.stars >= 2 && !lifeGranted && (livesCap < 0 || info.prLife() < livesCap)) {
        info.setPrLife(data::credited(info.prLife(), 1));
        out.heartsAdded = 1;
    }
    // Asked before setNextLevel changes the player's place; the answer is needed again at the end
    // to tell whether this branch ran.
    const bool hadNext = info.checkNextLevel(pack);
    if (hadNext) {
        info.setNextLevel(pack, slot);
        // The last slot of a pack has no next one to ask about.
        const bool nextInPack = LevelsResults::inRange(pack, slot + 1);
        // Replaying slot 3 with slot 4 already open changes nothing here. After slot 11 there is
        // no slot 12 to open, yet the win still counts as a first end.
        if (!nextInPack || !levels.isLevelDone(pack, slot + 1)) {
            if (nextInPack) {
                openSlot(levels, pack, slot + 1);
                levels.setIsFirstPlay(pack, slot + 1, true);
            }
            out.firstLevelEnd = true;
        }
        out.levelEnd = true;
        // A chest does not hold up progress: winning slot 5 opens chest 6 and also level 7, while
        // the player's place is set to the chest.
        if (LevelsResults::inRange(pack, slot + 1) && isChest(pack, slot + 1)) {
            if (info.getBonesGameTutorialStatus() == 0) info.setBonesGameTutorialStatus(1);
            if (LevelsResults::inRange(pack, slot + 2) && !levels.isLevelDone(pack, slot + 2)) {
                levels.setIsFirstPlay(pack, slot + 2, true);
                openSlot(levels, pack, slot + 2);
            }
            info.setNextLevel(pack, slot + 1);
        }
    }
    // Asked afresh because the branch above may have moved the player's place. A gate at status 2
    // is left alone; otherwise it is set to 1 and the bridge is reported, on a repeated win too.
    if (!info.checkNextLevel(pack)) {
        if (info.getGateStatus(pack) != 2 && pack <= numPacks) {
            out.firstLevelEnd = true;
            info.setGateStatus(pack, 1);
            out.bridgeReached = true;
        }
        if (!hadNext) out.levelEnd = true;
    }
    return out;
}

LevelProgress::SkipOutcome LevelProgress::applySkip(OGameInfo& info, LevelsResults& levels, int pack, int slot,
                                                    int numPacks) {
    SkipOutcome out;
    // Unlike a win, a skip adds its life without looking at a cap.
    info.setPrLife(data::credited(info.prLife(), 1));
    info.setNextLevel(pack, slot);
    if (info.checkNextLevel(pack)) {
        info.setNextLevel(pack, slot);
        // A slot won before keeps its record.
        const bool nextInPack = LevelsResults::inRange(pack, slot + 1);
        if (nextInPack && !levels.isLevelDone(pack, slot + 1)) openSlot(levels, pack, slot + 1);
        if (nextInPack) levels.setIsFirstPlay(pack, slot + 1, true);
        if (nextInPack && isChest(pack, slot + 1)) {
            if (info.getBonesGameTutorialStatus() == 0) info.setBonesGameTutorialStatus(1);
            if (LevelsResults::inRange(pack, slot + 2)) {
                levels.setIsFirstPlay(pack, slot + 2, true);
                if (!levels.isLevelDone(pack, slot + 2)) openSlot(levels, pack, slot + 2);
            }
            info.setNextLevel(pack, slot + 1);
        }
        // Skipping slots 1 to 3 of pack 1 moves the tutorial on regardless of its last step. Slots
        // 4 and 5 do so only if the tutorial stands at that slot: at 4, skipping slot 4 gives 5.
        if (pack == 1) {
            const int last = info.getLastTutorialID();
            if (slot >= 1 && slot <= 3) info.setLastTutorialID(slot + 1);
            else if ((slot == 4 || slot == 5) && last == slot) info.setLastTutorialID(slot + 1);
        }
        out.opened = true;
        return out;
    }
    if (info.getGateStatus(pack) != 2 && pack <= numPacks) {
        info.setGateStatus(pack, 1);
        out.bridgeReached = true;
    }
    return out;
}

}  // namespace game::data
