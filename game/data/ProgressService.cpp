/*
 * Turns a finished level, chest or bridge into changes of the player data and the level results.
 * levelWon and chestWon store and credit first, then park a copy in a file-wide slot that the
 * matching take call empties for the screen. A chest's prize comes from packOf, which reads the
 * configuration, and drawIndex, which picks by weight. After a sync, creditOf and readBack put a
 * win's amounts back if the merge replaced the balances.
 */
#include "game/data/ProgressService.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/Credit.h"
#include "game/data/LevelsResults.h"
#include "game/data/NumberText.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/objects/OLife.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game::data {

namespace {

using service::statistics::StatisticHelper;

// One pending win of each kind: a new win overwrites one not yet taken.
std::optional<ProgressService::LevelWin> gLevelWin;
std::optional<ProgressService::ChestWin> gChestWin;

// Empty items in the middle are kept, so parallel lists stay aligned by position: "5,,7" gives
// three items. An empty text gives none, and a trailing comma adds none.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(item);
    return out;
}

void achievement(int type, service::statistics::OAchivmentSystem::Params params = {}) {
    if (Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(type, params);
}

}  // namespace

// The order matters: levelDone stores the board's result, LevelProgress::result then reads the
// merged record, and applyWin works on the same results store. Statistics, score and achievements
// follow once the win is applied. Without player data or level results the win comes back with
// only pack and slot set, and nothing is parked.
ProgressService::LevelWin ProgressService::levelWon(int pack, int slot, std::int32_t score, bool allGemsCrushed,
                                            std::int32_t seconds, bool skipped, std::int32_t stars,
                                            std::int32_t coins) {
    LevelWin win;
    win.pack = pack;
    win.slot = slot;
    auto* info = OGameInfo::current();
    auto* levels = LevelsResults::instance();
    if (!info || !levels) return win;
    levels->levelDone(pack, slot, true, score, allGemsCrushed, seconds, skipped, stars, coins);
    win.result = LevelProgress::result(*levels, pack, slot);
    const int cap = Kestrune::life ? Kestrune::life->iLifeNum() : -1;
    win.outcome = LevelProgress::applyWin(*info, *levels, pack, slot, cap, false, Kestrune::numAvalaiblePacks);

    const int n = LevelProgress::shownNumber(pack, slot);
    if (win.outcome.firstLevelEnd) StatisticHelper::firstLevelEnd(n, win.result.time, win.result.stars);
    if (win.outcome.levelEnd)
        StatisticHelper::levelEnd(n, win.result.time, win.result.stars, info->getLevelReplayCount(n));
    edition::SocialSpecific::sendScore({}, {});
    achievement(0, {static_cast<double>(n)});
    if (win.result.stars >= 3) achievement(4, {1.0});
    achievement(9, {static_cast<double>(levels->getStarsNum())});
    gLevelWin = win;
    return win;
}

std::optional<ProgressService::LevelWin> ProgressService::takeLevelWin(int pack, int slot) {
    // Asking for another slot leaves the parked win in place.
    if (!gLevelWin || gLevelWin->pack != pack || gLevelWin->slot != slot) return std::nullopt;
    auto win = gLevelWin;
    gLevelWin.reset();
    return win;
}

// The played mark is set before the draw, so a chest without a prize pack still counts as done.
// Its index then stays -1, which creditOf reads as no credit.
ProgressService::ChestWin ProgressService::chestWon(int pack, int slot, int chestSlot) {
    ChestWin win;
    win.pack = pack;
    win.slot = slot;
    auto* info = OGameInfo::current();
    if (auto* levels = LevelsResults::instance())
        levels->levelDone(pack, slot, true, 0, false, LevelsResults::NO_TIME, false, LevelsResults::CHEST_STARS, 0);
    achievement(1);
    achievement(5, {1.0});
    win.prizes = packOf(chestSlot);
    if (win.prizes.prizes.empty()) {
        engine::utils::Log::e("[ProgressService] no prize pack for the chest");
    } else {
        int sum = 0;
        for (const auto& p : win.prizes.prizes) sum = credited(sum, p.chance);
        // The distribution includes both ends, hence sum - 1: chances 50, 30 and 20 give r from 0
        // to 99. A sum of 0 would make the range invalid, so r is then 0 and drawIndex falls back
        // to the first prize.
        const int r = sum > 0 ? std::uniform_int_distribution<int>(0, sum - 1)(Kestrune::random()) : 0;
        win.index = drawIndex(win.prizes.prizes, r);
        // The second prize of pack 3 reports 302. Ids of different packs stay distinct up to 100
        // prizes per pack.
        win.statisticsId = win.prizes.id * 100 + win.index + 1;
        credit(win.prizes.prizes[static_cast<std::size_t>(win.index)]);
        // Clearing the flag after the report leaves later chests with the general event alone.
        if (info && info->getIsFirstRunMinigameEnd()) {
            StatisticHelper::firstRunMinigameEnd(0, win.statisticsId);
            info->setIsFirstRunMinigameEnd(false);
        }
        StatisticHelper::MinigameEnd(0, win.statisticsId);
    }
    gChestWin = win;
    return win;
}

std::optional<ProgressService::ChestWin> ProgressService::takeChestWin(int pack, int slot) {
    if (!gChestWin || gChestWin->pack != pack || gChestWin->slot != slot) return std::nullopt;
    auto win = gChestWin;
    gChestWin.reset();
    return win;
}

ProgressService::Credit ProgressService::creditOf(const LevelWin& win) {
    Credit c;
    c.coins = win.result.coins;
    return c;
}

// Follows the same names as credit, except that lives have no field here, so a lives prize gives
// an all-zero credit. "solution3" fills element 2, as the array counts grades from 0.
ProgressService::Credit ProgressService::creditOf(const ChestWin& win) {
    Credit c;
    if (win.index < 0) return c;
    const Prize& p = win.prizes.prizes[static_cast<std::size_t>(win.index)];
    if (p.name == "coins") c.coins = p.amount;
    else if (p.name == "gems") c.gems = p.amount;
    else if (p.name == "undoes") c.undoes = p.amount;
    else if (p.name.rfind("solution", 0) == 0 && p.name.size() == 9 && p.name[8] >= '1' && p.name[8] <= '4')
        c.solutions[p.name[8] - '1'] = p.amount;
    return c;
}

void ProgressService::bridgeOpened(int bridge) {
    auto* info = OGameInfo::current();
    auto* levels = LevelsResults::instance();
    if (!info) return;
    info->setGateStatus(bridge, 2);
    const int next = bridge + 1;
    // Only a first slot not yet done is entered, so opening the bridge again cannot touch the
    // record of a level already played. The entry is a done mark with no score, stars or coins.
    if (levels && LevelsResults::inRange(next, 1) && !levels->isLevelDone(next, 1)) {
        info->setNextLevel(next, 1);
        levels->levelDone(next, 1, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
        levels->setIsFirstPlay(next, 1, true);
    }
    info->flush();
}

void ProgressService::readBack(const Credit& credit) {
    auto* info = OGameInfo::current();
    // Must be taken before readData, which may move the date; a changed date afterwards is the
    // sign that the balances were replaced.
    const std::int64_t before = info ? info->getLastSyncDate() : 0;
    Synchronization::readData();
    // The merge takes the stored balances only from a copy newer than the
    // last sync, which this device wrote before the win.
    if (!info || info->getLastSyncDate() == before) return;
    // A balance of 500 taken over from the other copy becomes 540 after a win of 40 coins. Zero
    // amounts skip the setter and its write of the save.
    if (credit.coins) info->setPrCoin(credited(info->prCoin(), credit.coins));
    if (credit.gems) info->setPrPrimeCoin(credited(info->prPrimeCoin(), credit.gems));
    if (credit.undoes) info->setPrUndoes(credited(info->prUndoes(), credit.undoes));
    for (int n = 1; n <= 4; ++n)
        if (const auto amount = credit.solutions[n - 1]) info->setPrSolutions(n, credited(info->prSolutions(n), amount));
}

// Works in two lookups: the bonusLevels item whose id is the chest slot names a pack, and the
// bonusPacks item with that id holds three comma lists read in step. The first match counts in
// both.
ProgressService::PrizePack ProgressService::packOf(int chestSlot) {
    PrizePack pack;
    auto* info = OGameInfo::current();
    if (!info) return pack;
    const pugi::xml_node config = info->gameConfig();
    int packId = 0;
    for (auto item : config.child("bonusLevels").children("item"))
        if (item.attribute("id").as_int() == chestSlot) {
            packId = item.attribute("bonusPack").as_int();
            break;
        }
    // pugixml gives 0 for a missing attribute, so 0 stands for no pack, as it does when no row
    // matched.
    if (packId == 0) return pack;
    for (auto item : config.child("bonusPacks").children("item")) {
        if (item.attribute("id").as_int() != packId) continue;
        const auto names = split(item.attribute("bonuses").value());
        const auto chances = split(item.attribute("chance").value());
        const auto nums = split(item.attribute("num").value());
        pack.id = packId;
        for (std::size_t i = 0; i < names.size(); ++i) {
            Prize p;
            p.name = names[i];
            p.amountText = i < nums.size() ? nums[i] : "0";
            // A chance list shorter than the names counts as 0 for the rest; such a prize can be
            // drawn only as the fallback first one.
            const auto chance =
                i < chances.size() ? NumberText::leadingIntIn(chances[i], 0, NumberText::MAX_CONTENT_VALUE) : 0;
            const auto amount = NumberText::leadingIntIn(p.amountText, 0, NumberText::MAX_CONTENT_VALUE);
            // This tests for an absent value, not for zero. Refused prizes are skipped, so an
            // index counts only the kept ones: with the second of three refused, the third gets
            // index 1.
            if (!chance || !amount) {
                engine::utils::Log::e("[ProgressService] the prize " + p.name + " of pack " + std::to_string(packId) +
                                      " was refused: chance " + (i < chances.size() ? chances[i] : "") + ", num " +
                                      p.amountText);
                continue;
            }
            p.chance = *chance;
            p.amount = *amount;
            pack.prizes.push_back(p);
        }
        break;
    }
    return pack;
}

// Chances 50, 30 and 20 with r = 60: 60 - 50 = 10, then 10 - 30 = -20, so the index is 1. A chance
// of 0 cannot take r below 0, so the loop passes that prize over.
int ProgressService::drawIndex(const std::vector<Prize>& prizes, int r) {
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        r -= prizes[i].chance;
        if (r < 0) return static_cast<int>(i);
    }
    return 0;
}

void ProgressService::credit(const Prize& prize) {
    auto* info = OGameInfo::current();
    if (!info) return;
    const int n = prize.amount;
    if (prize.name == "coins")
        info->setPrCoin(credited(info->prCoin(), n));
    else if (prize.name == "undoes")
        info->setPrUndoes(credited(info->prUndoes(), n));
    else if (prize.name == "lives")
        info->setPrLife(credited(info->prLife(), n));
    else if (prize.name == "gems")
        info->setPrPrimeCoin(credited(info->prPrimeCoin(), n));
    else if (prize.name.rfind("solution", 0) == 0 && prize.name.size() == 9) {
        // "solution2" gives grade 2; setPrSolutions counts grades from 1, unlike the array in
        // Credit.
        const int grade = prize.name[8] - '0';
        if (grade >= 1 && grade <= 4) info->setPrSolutions(grade, credited(info->prSolutions(grade), n));
    } else {
        engine::utils::Log::e("[ProgressService] unknown prize " + prize.name);
    }
}

void ProgressService::reset() {
    gLevelWin.reset();
    gChestWin.reset();
}

}  // namespace game::data
