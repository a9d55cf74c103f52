#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/game/OGame.h"
#include "engine/game/SaveStoreFixture.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"

using engine::core::OFileSystem;
using engine::game::OGame;
using platform::amf::Value;

namespace {

class SaveFileTest : public SaveStoreFixture {
protected:
    // A store with a player, a custom list and a score, saved.
    OGame& savedGame() {
        OGame& g = start();
        g.unlock();
        g.setPrPlayerName("Ann");
        g.SetCustomData("levels", Value::array({Value(3), Value(2)}));
        g.currentPlayer()->setExtra("custom_coins", 150);
        g.AddScoreInTable(77);
        EXPECT_TRUE(g.SaveCache());
        EXPECT_TRUE(g.flush());
        return g;
    }

    static const platform::amf::Traits& traitsOf(const Value& v) { return v.asObject().traits(); }
};

TEST_F(SaveFileTest, FileIsPlainAmf3WithTheClassAliases) {
    savedGame();
    const std::string raw = TestHome::read(saveFile());
    const platform::amf::ByteArray bytes(raw.begin(), raw.end());
    // An object (0x0A) with inline dynamic traits and no sealed members (0x0B),
    // whose class name is the 11 bytes of "OCacheClass" (0x17).
    const std::string head = "\x0A\x0B\x17OCacheClass";
    ASSERT_GE(raw.size(), head.size());
    EXPECT_EQ(raw.substr(0, head.size()), head);

    // Read with a registry that knows no aliases: the traits as the file has them.
    platform::amf::ClassRegistry bare;
    const Value root = platform::amf::decode(bytes, bare);
    EXPECT_EQ(traitsOf(root).className, "OCacheClass");
    EXPECT_TRUE(traitsOf(root).dynamic);
    EXPECT_TRUE(traitsOf(root).sealed.empty());

    const Value& global = root["Global"];
    EXPECT_EQ(traitsOf(global).className, "OCacheClass");
    EXPECT_EQ(global["Current Player"], Value("Ann"));
    EXPECT_EQ(global["custom_levels"], Value::array({Value(3), Value(2)}));
    EXPECT_EQ(global["Sound Volume"], Value(0.6));

    const Value& player = root["Players"]["Ann"];
    EXPECT_EQ(traitsOf(player).className, "OPlayerClass");
    EXPECT_TRUE(traitsOf(player).dynamic);
    EXPECT_EQ(traitsOf(player).sealed,
              (std::vector<std::string>{"iName", "iUniqueCode", "iPassword", "iMode", "iRNDFactor", "iGParams",
                                        "iScoreTable", "iLang"}));
    EXPECT_EQ(player["custom_coins"], Value(150));
    EXPECT_EQ(player["iLang"], Value("en"));

    const Value& params = player["iGParams"][std::size_t{0}];
    EXPECT_EQ(traitsOf(params).className, "OGameParamsClass");
    EXPECT_FALSE(traitsOf(params).dynamic);
    EXPECT_EQ(traitsOf(params).sealed, (std::vector<std::string>{"iLevel", "iScore", "iLevelScore", "iCGamesStart",
                                                                  "iCGamesEnd", "iSavedGame", "iExtended"}));

    for (const Value* table : {&global["Local Scores"], &player["iScoreTable"]}) {
        EXPECT_EQ(traitsOf(*table).className, "OScoresTableClass");
        EXPECT_EQ(traitsOf(*table).sealed, (std::vector<std::string>{"iMaxElements", "iTable"}));
        const Value& entry = (*table)["iTable"][std::size_t{0}][std::size_t{0}];
        EXPECT_EQ(traitsOf(entry).className, "OScoreParamsClass");
        EXPECT_EQ(traitsOf(entry).sealed, (std::vector<std::string>{"iName", "iScore", "iLevel", "iTime"}));
        EXPECT_EQ(entry["iScore"], Value(77));
    }

    // Written back, the tree gives the same bytes.
    EXPECT_EQ(platform::amf::encode(root, bare), bytes);
}

// The child process saves a changed tree and is killed right before the new
// file replaces the old one.
TEST_F(SaveFileTest, KilledBeforeTheReplaceLeavesThePreviousSave) {
    OGame& g = savedGame();
    const std::string before = TestHome::read(saveFile());

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        OFileSystem::setBeforeReplaceHook([](const std::filesystem::path&) { ::raise(SIGKILL); });
        g.setPrPlayerName("Bob");
        g.flush();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(TestHome::read(saveFile()), before);
    auto temp = saveFile();
    temp += ".~tmp";
    EXPECT_TRUE(std::filesystem::exists(temp));
    OGame& again = start();
    EXPECT_EQ(again.prPlayerName(), "Ann");
    // The start removes the interrupted write's leftover.
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "[Warning] [OGame] Удалён временный файл прерванного сохранения Brisvane_save.dat."});
    again.unlock();
    again.setPrPlayerName("Bob");
    again.flush();
    EXPECT_EQ(start().prPlayerName(), "Bob");
}

// A child saves in a loop, directly or through the writer thread at the end
// of each frame, and is killed at an arbitrary moment: the file is always one
// whole save or the other.
TEST_F(SaveFileTest, KilledAtAnyMomentLeavesAWholeSave) {
    OGame& g = savedGame();
    for (int i = 0; i < 200; ++i) g.SetCustomData("pad" + std::to_string(i), Value(std::string(100, 'x')));
    ASSERT_TRUE(g.SaveCache());
    ASSERT_TRUE(g.flush());
    for (int round = 0; round < 6; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int n = 0;; ++n) {
                g.setPrPlayerName(n % 2 ? "Ann" : "Bob");
                if (round % 2)
                    OGame::endFrame();
                else
                    g.flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const std::string raw = TestHome::read(saveFile());
        auto tree = engine::core::OCache::from(platform::amf::decode(platform::amf::ByteArray(raw.begin(), raw.end())));
        ASSERT_TRUE(tree) << round;
        const Value current = tree->GetCategoryItem(OGame::catGlobal, OGame::keyCurrentPlayer);
        EXPECT_TRUE(current == Value("Ann") || current == Value("Bob")) << round;
        EXPECT_EQ(tree->GetCategoryItem(OGame::catGlobal, "custom_pad199"), Value(std::string(100, 'x')));
    }
}

}  // namespace
