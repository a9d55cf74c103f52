/*
 * Exercises the game's save store through its whole life: first start, locking, players, scores,
 * settings, restart and recovery from damaged files. Calling start() again stands for a restart,
 * as the new store reads whatever the save file then holds. Changes live in memory first;
 * SaveCache requests a write, which happens at the end of the frame or at once through flush, and
 * a locked store refuses the request.
 */
#include <gtest/gtest.h>

#include "engine/game/OGame.h"
#include "engine/game/SaveStoreFixture.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"
#include "platform/amf/Zlib.h"

using engine::core::OCache;
using engine::game::OGame;
using engine::game::OPlayer;
using engine::localize::OLocalizer;
using engine::media::OSoundManager;
using platform::amf::Value;

namespace {

class OGameTest : public SaveStoreFixture {};

// A saved tree with one current player, as an earlier run leaves it.
Value savedTree() {
    // The aliases must be known before the tree is encoded, and some tests encode it before any
    // store exists.
    OGame::registerAliases();
    OCache root;
    OPlayer p("Ann", "Ann1", "", 1, 10);
    p.setExtra("custom_coins", 42);
    root.SetCategoryItem(OGame::catPlayers, "Ann", p.value());
    root.SetCategoryItem(OGame::catGlobal, OGame::keyCurrentPlayer, "Ann");
    root.SetCategoryItem(OGame::catGlobal, OGame::keyLocalScores, engine::game::OScoresTable().value());
    // These volumes differ from the first-start values of 0.6 and 0.3, so a test can tell loaded
    // settings from defaults.
    root.SetCategoryItem(OGame::catGlobal, OGame::keySoundVolume, 1.0);
    root.SetCategoryItem(OGame::catGlobal, OGame::keyMusicVolume, 0.0);
    root.SetCategoryItem(OGame::catGlobal, OGame::keyLanguage, "de");
    return root.value();
}

TEST_F(OGameTest, FirstStartIsEmptyAndWritesNothingWhileLocked) {
    OGame& g = start();
    EXPECT_TRUE(OGame::inited());
    EXPECT_EQ(OGame::instanse(), &g);
    EXPECT_DOUBLE_EQ(g.prSoundVolume(), 0.6);
    EXPECT_DOUBLE_EQ(g.prMusicVolume(), 0.3);
    // The store also passes its volumes on to the sound manager, so both sides have to agree after
    // a start.
    EXPECT_DOUBLE_EQ(OSoundManager::soundVolume(), 0.6);
    EXPECT_DOUBLE_EQ(OSoundManager::musicVolume(), 0.3);
    EXPECT_EQ(g.prPlayerName(), "");
    EXPECT_FALSE(g.prPlayerNames());
    EXPECT_FALSE(g.prFullScreen());
    EXPECT_FALSE(g.prLanguage());
    EXPECT_EQ(OLocalizer::languageInit(), "");
    EXPECT_EQ(g.saveFileName(), "Brisvane_save.dat");

    // The game names its first player while saving is still locked.
    g.setPrPlayerName("DefaultPlayer");
    EXPECT_EQ(g.prPlayerName(), "DefaultPlayer");
    // The new player exists in memory, but the lock turns the save down and no file appears.
    EXPECT_FALSE(g.SaveCache());
    EXPECT_FALSE(std::filesystem::exists(saveFile()));

    g.unlock();
    // With nothing waiting to be written, flush still reports success.
    EXPECT_TRUE(g.flush());
    EXPECT_FALSE(std::filesystem::exists(saveFile()));  // unlock writes nothing
    EXPECT_TRUE(g.SaveCache());
    EXPECT_FALSE(std::filesystem::exists(saveFile()));  // written at the end of the frame
    EXPECT_TRUE(g.flush());
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
}

TEST_F(OGameTest, StoreCreatedAfterTheConfigurationLoadsAtOnce) {
    config.load_string(R"(<application><prop name="game-name">Brisvane</prop></application>)");
    engine::core::OConfiguration::init(config);
    // The file has to be in place before the store is constructed, because the constructor itself
    // reads it.
    TestHome::write(saveFile(), platform::amf::encode(savedTree()));
    game = std::make_unique<OGame>();
    EXPECT_EQ(game->prPlayerName(), "Ann");
}

TEST_F(OGameTest, PlayersAreCreatedOnceAndDeletionPicksTheFirstName) {
    OGame& g = start();
    g.unlock();
    clock->setUtcMs(1234);
    g.setPrPlayerName("C");
    // The code is the name followed by the clock's milliseconds: "C" at 1234 gives "C1234".
    EXPECT_EQ(g.prUniqueCode(), "C1234");
    EXPECT_EQ(g.prPassword(), "");
    EXPECT_EQ(g.prRNDFactor(), 5);  // round(0.5 x 9)
    g.setPrPlayerName("A");
    g.setPrPlayerName("B");
    // A moved clock exposes a second creation: the code would then become "C9999".
    clock->setUtcMs(9999);
    g.setPrPlayerName("C");  // existing: made current, not created again
    EXPECT_EQ(g.prUniqueCode(), "C1234");
    EXPECT_EQ(g.prPlayerNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(g.Read(OGame::catGlobal, OGame::keyCurrentPlayer), Value("C"));

    // Deleting the current player hands over to the first remaining name. A and B are left, so A
    // becomes current in memory and in the stored key.
    EXPECT_EQ(g.DeletePlayer("C"), "A");
    EXPECT_EQ(g.prPlayerName(), "A");
    EXPECT_EQ(g.Read(OGame::catGlobal, OGame::keyCurrentPlayer), Value("A"));
    EXPECT_EQ(g.DeletePlayer("B"), "A");  // not the current one
    // No name is left to return, so the result is empty, as is the current player's name.
    EXPECT_FALSE(g.DeletePlayer("A"));
    EXPECT_EQ(g.prPlayerName(), "");
    EXPECT_EQ(g.Read(OGame::catGlobal, OGame::keyCurrentPlayer), Value("A"));  // left as it was
    EXPECT_FALSE(g.prPlayerNames());
}

TEST_F(OGameTest, ProgressCustomValuesAndScoresSurviveARestart) {
    {
        OGame& g = start();
        g.unlock();
        g.setPrPlayerName("Ann");
        g.NewGame();
        g.NextLevel();
        g.NextLevel();
        g.AddScore(120);
        g.SetLevelScore(30);
        g.SetSaveGame("board");
        g.Start();
        g.End();
        g.prPlayerData()["stars"] = 3;
        g.SetCustomData("lives", 5);
        g.SetCustomData("list", Value::array({Value(1), Value("two")}));
        // Custom data goes into the global category under a "custom_" prefix, so "lives" is stored
        // as "custom_lives".
        EXPECT_EQ(g.Read(OGame::catGlobal, "custom_lives"), Value(5));
        // One call enters the score in both the local table and the player's personal one, which
        // the reads after the restart confirm.
        EXPECT_TRUE(g.AddScoreInTable(120));
        g.setPrSoundVolume(0);
        EXPECT_DOUBLE_EQ(OSoundManager::soundVolume(), 0);
        ASSERT_TRUE(g.SaveCache());
        ASSERT_TRUE(g.flush());
    }
    // The inner block ended the old reference, which must not be used once start() has put a new
    // store in its place.
    OGame& g = start();
    EXPECT_EQ(g.prPlayerName(), "Ann");
    EXPECT_EQ(g.prLevel(), 2);
    EXPECT_EQ(g.prScore(), 120);
    EXPECT_EQ(g.prLevelScore(), 30);
    EXPECT_EQ(g.prSavedGame(), "board");
    EXPECT_EQ(g.prGamesStartCount(), 2);
    EXPECT_EQ(g.prGamesEndCount(), 1);
    EXPECT_EQ(g.prPlayerData()["stars"], Value(3));
    EXPECT_EQ(g.GetCustomData("lives"), Value(5));
    EXPECT_EQ(g.GetCustomData("list"), Value::array({Value(1), Value("two")}));
    EXPECT_TRUE(g.GetCustomData("never").isNull());
    // Zero is a real setting and must not be mistaken for a missing one, which would bring back
    // 0.6.
    EXPECT_DOUBLE_EQ(g.prSoundVolume(), 0);
    EXPECT_DOUBLE_EQ(OSoundManager::soundVolume(), 0);
    ASSERT_TRUE(g.GetLocalScores(0, 0));
    EXPECT_EQ(g.GetLocalScores(0, 0)->iName(), "Ann");
    EXPECT_EQ(g.GetLocalScores(0, 0)->iScore(), 120);
    EXPECT_EQ(g.GetPersonalScores(0, 0)->iScore(), 120);
    EXPECT_FALSE(g.GetLocalScores(0, 1));
    EXPECT_EQ(g.GetPersonalRecord(0), 120);
    // Equalling the best score counts as a record, so 120 passes and 119 does not.
    EXPECT_TRUE(g.IsPersonalRecord(0, 120));
    EXPECT_FALSE(g.IsPersonalRecord(0, 119));
}

TEST_F(OGameTest, SetCustomDataDoesNotSave) {
    OGame& g = start();
    g.unlock();
    g.setPrPlayerName("Ann");
    ASSERT_TRUE(g.flush());
    // Taken after a flush, so the new player is already in the file and later differences come
    // from the calls below.
    const std::string before = TestHome::read(saveFile());
    g.SetCustomData("x", 1);
    g.Write("Global", "y", 2);
    g.setPrResX(640);
    EXPECT_FALSE(g.isDirty());
    g.lock();
    g.SetLevelScore(3);  // refused while locked, kept in memory
    EXPECT_FALSE(g.isDirty());
    EXPECT_TRUE(g.flush());
    EXPECT_EQ(TestHome::read(saveFile()), before);
    g.unlock();
    // SaveCache writes the whole tree, so it also carries the values set earlier without a save,
    // including the level score changed under the lock.
    g.SaveCache();
    g.flush();
    EXPECT_NE(TestHome::read(saveFile()), before);
    EXPECT_EQ(start().prLevelScore(), 3);
}

TEST_F(OGameTest, CompressedAndPlainSaveFilesReadAlike) {
    const auto plain = platform::amf::encode(savedTree());
    for (const auto& bytes : {plain, platform::amf::compress(plain)}) {
        TestHome::write(saveFile(), bytes);
        OGame& g = start();
        EXPECT_EQ(g.prPlayerName(), "Ann");
        EXPECT_EQ(g.currentPlayer()->getExtra("custom_coins"), Value(42));
        EXPECT_DOUBLE_EQ(OSoundManager::soundVolume(), 1.0);
        EXPECT_DOUBLE_EQ(OSoundManager::musicVolume(), 0.0);
        EXPECT_EQ(OLocalizer::languageInit(), "de");
    }
    // Neither form may cause a warning; the store tells them apart by itself.
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(OGameTest, FileOfOlderVersionsBecomesTheStore) {
    const auto oldFile = home.path() / "storage" / "Brisvane";
    TestHome::write(oldFile, platform::amf::encode(savedTree()));
    OGame& g = start();
    EXPECT_EQ(g.prPlayerName(), "Ann");
    g.unlock();
    // This first save creates the new file from the old content. The old one still says "Ann", so
    // reading "Bob" after the next restart proves which file was used.
    ASSERT_TRUE(g.SaveCache());
    ASSERT_TRUE(g.flush());
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_TRUE(std::filesystem::exists(oldFile));  // left in place
    // The new file wins from now on.
    g.setPrPlayerName("Bob");
    g.flush();
    EXPECT_EQ(start().prPlayerName(), "Bob");
}

TEST_F(OGameTest, UnreadableSaveIsMovedAsideLoggedAndAFreshStoreStarts) {
    const auto good = platform::amf::encode(savedTree());
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damaged = {
        {"garbage", {0xDE, 0xAD, 0xBE, 0xEF}},
        {"empty", {}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"broken zlib", [&] {
             // A zlib stream ends in a 4-byte checksum, so cutting 6 bytes removes that and the
             // last 2 bytes of compressed data.
             auto z = platform::amf::compress(good);
             z.resize(z.size() - 6);
             return z;
         }()},
        {"not a tree", platform::amf::encode(Value("just text"))},
    };
    int n = 0;
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        TestHome::write(saveFile(), bytes);
        // Emptied for each case, so the error found below belongs to this file and not to an
        // earlier one.
        log.lines.clear();
        OGame& g = start();
        EXPECT_EQ(g.prPlayerName(), "");
        EXPECT_DOUBLE_EQ(g.prSoundVolume(), 0.6);
        EXPECT_FALSE(std::filesystem::exists(saveFile()));
        auto aside = saveFile();
        // Files set aside earlier stay, so the names count up: the first is ".damaged", the second
        // ".damaged-1", the fifth ".damaged-4". The += appends to the file name without a path
        // separator.
        aside += n == 0 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(TestHome::read(aside), std::string(bytes.begin(), bytes.end()));
        EXPECT_TRUE(log.contains("[Error] [OGame] Файл сохранения Brisvane_save.dat не читается")) << log.all();
        ++n;
    }
}

TEST_F(OGameTest, LanguageGoesThroughTheStore) {
    OGame& g = start();
    g.unlock();
    g.setPrPlayerName("Ann");
    pugi::xml_document texts;
    texts.load_string("<root><text id=\"strOk\">OK</text></root>");
    OLocalizer::addLanguage("en", "English", texts);
    OLocalizer::addLanguage("de", "German", texts);
    OLocalizer::setDafaultLanguage("en");
    OLocalizer::setLanguage("de");
    EXPECT_EQ(OLocalizer::language(), "de");
    EXPECT_EQ(g.prLanguage(), "de");
    // Unknown: the localiser falls back to its default, which the store then holds.
    OLocalizer::setLanguage("fr");
    // The store holds the language really in use, "en", and not the requested "fr", so a restart
    // does not ask for an unknown one again.
    EXPECT_EQ(g.prLanguage(), "en");
    g.flush();
    EXPECT_EQ(start().prLanguage(), "en");
}

TEST_F(OGameTest, PlayersDataIsADeepCopy) {
    OGame& g = start();
    g.setPrPlayerName("Ann");
    auto copy = g.prPlayersData();
    ASSERT_TRUE(copy);
    auto ann = OPlayer::from(copy->GetItem("Ann"));
    ASSERT_TRUE(ann);
    // This edits the player inside the copy, not a further duplicate: the store's password stays
    // empty, yet handing the copy back brings "changed" with it.
    ann->setIPassword("changed");
    EXPECT_EQ(g.prPassword(), "");
    g.setPrPlayersData(*copy);
    EXPECT_EQ(g.prPassword(), "changed");
}

}  // namespace
