/*
 * Times one change of a player's coins together with writing the save, on a save as large as a
 * finished game leaves. FullGame creates a temporary home folder, starts the file system and
 * configuration on it, and fills the player data with results, states and counters. The benchmark
 * then sets a new value and flushes in each pass, and finally reports the size of the file. Engine
 * state is global, so one FullGame should exist at a time.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "platform/amf/Object.h"

using game::data::LevelsResults;
using game::data::OGameInfo;
using platform::amf::Value;

namespace {

// The player data of a whole game played through: ten packs of results and
// state records, and every key of the player data set.
class FullGame {
public:
    FullGame() {
        // Kept in a named string because mkdtemp writes the final folder name over the X
        // characters.
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
        mHome = ::mkdtemp(tmpl.data());
        ::setenv("KESTRUNE_HOME", mHome.c_str(), 1);
        // The environment variable is set by now, so the file system starts with the temporary
        // folder as its home. The save is later found under it.
        engine::core::OFileSystem::reset();
        engine::core::OFileSystem::init<engine::core::OFileSystemANDROID>();
        engine::core::OConfiguration::reset();
        info = std::make_unique<OGameInfo>();
        // The game name is part of the save's file name, Brisvane_save.dat, which the benchmark
        // reads back; change both together. The document is a member, so it lives until the
        // destructor has reset the configuration.
        mConfig.load_string("<application><prop name=\"game-name\">Brisvane</prop></application>");
        engine::core::OConfiguration::init(mConfig);
        auto gameConfig = std::make_shared<pugi::xml_document>();
        gameConfig->load_string("<gameConfig><money>1000</money><primeMoney>5</primeMoney></gameConfig>");
        info->setGameConfig(gameConfig);
        info->setPrPlayerName(OGameInfo::DEFAULT_PLAYER);

        // Filled while locked, as the map locks around bulk work.
        info->packsCount = 10;
        results = std::make_unique<LevelsResults>();
        for (int pack = 1; pack <= 10; ++pack) {
            info->setMaxLevel(pack, 11);
            info->setNextLevel(pack, 11);
            info->setGateStatus(pack, 2);
            info->setChestOpenTime(pack, 1.7e12);
            info->setBonusGameReplay(pack, pack % 3);
            for (int slot = 1; slot <= 11; ++slot) {
                const int level = (pack - 1) * 10 + slot;
                // Slot 6 of each pack gets a record with no score and no time, so it has no top
                // score, replay count or first start time either. The other ten slots get all of
                // these.
                if (slot == 6) {
                    results->levelDone(pack, slot, true, 0, false, LevelsResults::NO_TIME, false, 4, 0);
                } else {
                    // Values are derived from the level number so that records differ. Level 24
                    // gives score 3408, true, time 54, false, 1 and 22. The top score below must
                    // use the same formula to agree with the result.
                    results->levelDone(pack, slot, true, 3000 + 17 * level, level % 4 == 0, 30 + level,
                                       level % 7 == 0, 1 + level % 3, 20 + level % 11);
                    info->updateTopScore(pack, slot, 3000 + 17 * level);
                    info->setLevelReaplayCount(level);
                    info->setFirstStartLevelTime(level);
                }
                // These marks are set for all eleven slots, slot 6 included.
                results->setIsFirstPlay(pack, slot, false);
                results->setIsFirstStart(pack, slot, false);
                results->setReplayNum(pack, slot, level % 5);
            }
        }
        info->setPrCoin(12345);
        info->setPrPrimeCoin(40);
        info->setPrLife(7);
        info->setPrTime(1.7e12);
        info->setPrLastTime(900);
        info->setPrUndoes(12);
        for (int n = 1; n <= 4; ++n) info->setPrSolutions(n, n);
        for (const char* t : {"2h_undo", "24h_undo"}) {
            info->setBoughtTimedUndo(t, true);
            info->setDateTimedUndo(t, 1.7e12);
        }
        info->setCurrentPack(10);
        info->setCurrentLevel(11);
        info->setCurrentBonusLevel(105);
        info->setCurrentGameType(1);
        info->setPrLastUserKoords({1234, 567});
        info->setLastTutorialID(12);
        info->setBonesGameTutorialStatus(2);
        info->setStarTutorialStatus(2);
        for (const char* id : {"tutorial_match3", "tutorial_match3_specstone", "tutorial_match3_bombboost"})
            info->setLastMatch3TutorialStatus(id, true);
        info->setIsFirstRunMinigamePlay(false);
        info->setIsFirstRunMinigameEnd(false);
        info->setIsFirstRunMinigameButtonPressed(true);
        info->setPrAllowNotification(true);
        info->setPrCheckAllowNotification(false);
        info->setIsIntroShowed(true);
        info->setPrInstallDate(1.6e12);
        info->setSessionStartDate(1.7e12);
        info->setPrLastDayCount(40);
        info->setPrDaySessionsNum(3);
        info->setPlayDayCount(35);
        for (const char* t : {"app", "play", "coins", "gems", "undo", "lives"}) {
            info->setIsFirstItemStart(t, true);
            info->setItemSpend(t, 500);
        }
        // Twenty entries that run through 401 to 404, five times each.
        for (int i = 0; i < 20; ++i) info->setHistorySpendByType("solutions", std::to_string(401 + i % 4));
        info->setItemTryCount(2);
        info->setLastSyncDate(1700000000);
        info->setLastRateLevel(30);
        info->setBlockShowRate(true);
        info->setIsFirstCheck(false);
        info->setSplitID("3");
        info->setPrGiftedStars(14);
        // Thirty different ids, from "10000" to "100029", each entered both as a star request and
        // in the invite list.
        for (int f = 0; f < 30; ++f) {
            const std::string id = "1000" + std::to_string(f);
            info->setLastStarRequestTime(id, 1.7e12);
            info->setInviteBlockedList(id);
        }
        info->setInviteCountStartTime(1.7e12);
        info->setInviteCount(9);
        Value status = Value::object();
        Value counters = Value::object();
        // Twenty pairs, ending with status 1 and the value 190 for number 19.
        for (int a = 0; a < 20; ++a) {
            status["achivment" + std::to_string(a)] = 1;
            counters["counter" + std::to_string(a)] = a * 10;
        }
        info->setAchivmentsStatus(status);
        info->setAchivmentsValue(counters);
        info->setActiveNotificationID({1, 2});
        info->setPrLang("en");
        info->unlock();
        // Called after the last setter, so the data set is complete before the benchmark starts
        // timing.
        info->SaveCache();
    }
    // Results go before the game info, and both before the configuration and file system they were
    // set up on. The folder is deleted last, when nothing of the game is left to write into it.
    ~FullGame() {
        results.reset();
        info.reset();
        engine::core::OConfiguration::reset();
        engine::core::OFileSystem::reset();
        ::unsetenv("KESTRUNE_HOME");
        std::filesystem::remove_all(mHome);
    }

    std::unique_ptr<OGameInfo> info;
    // Held for the lifetime of the game data; the benchmark itself works through info alone.
    std::unique_ptr<LevelsResults> results;

private:
    std::filesystem::path mHome;
    pugi::xml_document mConfig;
};

// One setter: the value stored and the whole save written.
void BM_SetterWritesFullGameSave(benchmark::State& state) {
    // Built once per call, outside the timed loop, with a temporary folder of its own.
    FullGame game;
    int coins = 0;
    for (auto _ : state) {
        // The number grows with each pass, so the setter always gets a value different from the
        // pass before.
        game.info->setPrCoin(++coins);
        game.info->flush();
    }
    // Read while game still exists: its destructor clears the environment variable used here and
    // deletes the folder with the save.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(
        std::filesystem::path(std::getenv("KESTRUNE_HOME")) / "storage" / "Brisvane_save.dat"));
}
BENCHMARK(BM_SetterWritesFullGameSave)->Unit(benchmark::kMicrosecond);

}  // namespace
