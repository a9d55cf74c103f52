/*
 * Puts damaged, extreme or unreadable saves at the fixture's save path, loads them through start()
 * and checks what the store accepts, logs and leaves on disk. Most tests start from annTree(),
 * alter one part, encode it with bytesOf() and write it before start(), because the load runs
 * inside start(). Two outcomes are kept apart: a file that cannot be read stays in place and
 * blocks later saves, while a file that is read but holds a bad tree is set aside and saving goes
 * on. Each new start() replaces the store, so earlier references to it must not be used
 * afterwards.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/game/OGame.h"
#include "engine/game/SaveStoreFixture.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Traits.h"
#include "platform/amf/Writer.h"

using engine::core::OCache;
using engine::game::OGame;
using engine::game::OPlayer;
using platform::amf::Value;

namespace {

class SaveLoadFaultsTest : public SaveStoreFixture {
protected:
    // A tree with the player "Ann" current.
    static OCache annTree() {
        // The tests build and encode this tree before start() has made a store, so the helper
        // registers the aliases itself.
        OGame::registerAliases();
        OCache root;
        root.SetCategoryItem(OGame::catPlayers, "Ann", OPlayer("Ann", "Ann1", "").value());
        root.SetCategoryItem(OGame::catGlobal, OGame::keyCurrentPlayer, "Ann");
        root.SetCategoryItem(OGame::catGlobal, OGame::keyLocalScores, engine::game::OScoresTable().value());
        return root;
    }
    static std::string bytesOf(const Value& v) {
        const auto b = platform::amf::encode(v);
        return std::string(b.begin(), b.end());
    }
    std::filesystem::path aside() const {
        // += extends the file name, where / would name a child of it: the result is
        // Brisvane_save.dat.damaged, next to the save.
        auto p = saveFile();
        p += ".damaged";
        return p;
    }
    // Saving works again after the load: a new player reaches the file.
    void expectSavesWork() {
        // The second start() builds a new store from the file, so reading "Bob" back proves the
        // name reached the disk and not just the memory of the first store.
        game->unlock();
        game->setPrPlayerName("Bob");
        ASSERT_TRUE(game->flush()) << log.all();
        EXPECT_EQ(start().prPlayerName(), "Bob");
    }
};

// Runs the load with no descriptor left to open a file.
void withoutFreeDescriptors(const std::function<void()>& fn) {
    // open() returns the lowest free number, so every number below it is taken. If 0 to 4 are in
    // use, lowest is 5.
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit tight = before;
    // The limit is one above the highest number allowed: with 5, the numbers 0 to 4 may be used
    // and are all taken, so the next open fails. Files already open go on working. The hard limit
    // is left as it was, so the soft one can be raised again afterwards.
    tight.rlim_cur = static_cast<rlim_t>(lowest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    fn();
    ::setrlimit(RLIMIT_NOFILE, &before);
}

TEST_F(SaveLoadFaultsTest, ASaveThatCannotBeReadIsKeptAndNotOverwritten) {
    const std::string good = bytesOf(annTree().value());
    struct Case {
        const char* what;
        std::function<void()> load;
    };
    std::vector<Case> cases = {
        {"a folder in its place",
         [this] {
             // The file has to go first, since no folder can be made beneath a regular file. The
             // inner folder makes the new one non-empty, so a plain remove cannot clear it either.
             std::filesystem::remove(saveFile());
             std::filesystem::create_directories(saveFile() / "inner");
             start();
         }},
    };
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks need free descriptors.
    cases.push_back({"too many open files", [this] { withoutFreeDescriptors([this] { start(); }); }});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(saveFile());
        TestHome::write(saveFile(), good);
        log.clear();
        c.load();
        // Taken after the load, because start() destroys the previous store.
        OGame& g = *game;
        EXPECT_TRUE(g.isSaveKept());
        EXPECT_EQ(g.prPlayerName(), "");
        // Nothing was read, so nothing was judged damaged and no copy is set aside.
        EXPECT_FALSE(std::filesystem::exists(aside()));
        EXPECT_TRUE(log.contains("[Error] [OGame] Файл сохранения Brisvane_save.dat не удалось прочитать")) << log.all();

        // Later saves leave the file alone, and say so.
        g.unlock();
        g.setPrPlayerName("Bob");
        EXPECT_FALSE(g.flush());
        // The folder case has no regular file to compare; this check serves the descriptor case,
        // where the original bytes must have survived the refused flush.
        if (std::filesystem::is_regular_file(saveFile())) EXPECT_EQ(TestHome::read(saveFile()), good);
        // Recursive, because the folder case leaves a non-empty folder where the next file must be
        // written.
        std::filesystem::remove_all(saveFile());
    }
    // Readable again: the player comes back.
    TestHome::write(saveFile(), good);
    // The refusal to write belongs to the store that failed to load; a new one reads the file
    // afresh.
    EXPECT_EQ(start().prPlayerName(), "Ann");
}

TEST_F(SaveLoadFaultsTest, TreesWithoutTheirSettingsOrCurrentPlayerAreDamaged) {
    struct Case {
        const char* what;
        std::function<Value()> tree;
    };
    // Each tree encodes and decodes without trouble; the damage lies in what it holds.
    const Case cases[] = {
        {"no settings category",
         [] {
             OCache t = annTree();
             t.DeleteItem(OGame::catGlobal);
             return t.value();
         }},
        {"no player category",
         [] {
             OCache t = annTree();
             t.DeleteItem(OGame::catPlayers);
             return t.value();
         }},
        {"the current player's record missing among others",
         [] {
             OCache t = annTree();
             t.DeleteCategoryItem(OGame::catPlayers, "Ann");
             // With Cid present the category still has a record, so what is tested is a current
             // name that points at no record, unlike the empty list of
             // EveryPlayerDeletedIsNotDamage.
             t.SetCategoryItem(OGame::catPlayers, "Cid", OPlayer("Cid", "Cid1", "").value());
             return t.value();
         }},
        {"the current player's record of another kind",
         [] {
             OCache t = annTree();
             t.SetCategoryItem(OGame::catPlayers, "Ann", Value("not a record"));
             return t.value();
         }},
        {"the current player is not a name",
         [] {
             OCache t = annTree();
             t.SetCategoryItem(OGame::catGlobal, OGame::keyCurrentPlayer, 7);
             return t.value();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a copy left by the previous case could stand in for one the store failed
        // to make.
        std::filesystem::remove(aside());
        const std::string bytes = bytesOf(c.tree());
        TestHome::write(saveFile(), bytes);
        log.clear();
        OGame& g = start();
        EXPECT_EQ(g.prPlayerName(), "");
        // annTree() stores no sound volume, so this is the value a store has when none was loaded.
        EXPECT_DOUBLE_EQ(g.prSoundVolume(), 0.6);
        // The copy must match the damaged file byte for byte, so nothing in it is lost when later
        // saves replace the original.
        EXPECT_EQ(TestHome::read(aside()), bytes);
        EXPECT_TRUE(log.contains("не читается")) << log.all();
    }
    expectSavesWork();
}

TEST_F(SaveLoadFaultsTest, EveryPlayerDeletedIsNotDamage) {
    OGame& g = start();
    g.unlock();
    g.setPrPlayerName("Ann");
    g.DeletePlayer("Ann");
    g.SaveCache();
    ASSERT_TRUE(g.flush());
    OGame& again = start();
    EXPECT_FALSE(std::filesystem::exists(aside()));
    EXPECT_EQ(again.prPlayerName(), "");
    // The list of names tests as false when no player is left. The same empty name after a damaged
    // load comes with a copy set aside, which is why that file is checked too.
    EXPECT_FALSE(again.prPlayerNames());
}

TEST_F(SaveLoadFaultsTest, AnEmptyMemberNameEitherSavesAgainOrIsDamage) {
    // A free value of a class the store does not know, with an empty member name.
    {
        OCache t = annTree();
        Value odd = Value::object(
            std::make_shared<const platform::amf::Traits>(platform::amf::Traits{"Foreign", {"", "b"}, false, false}));
        // Sealed values follow the order of the names in the traits: index 0 is the member with
        // the empty name, index 1 is "b".
        odd.asObject().sealedValues()[0] = 1;
        odd.asObject().sealedValues()[1] = 2;
        // Custom data lives in the global category under a "custom_" prefix, so
        // GetCustomData("odd") below finds this entry.
        t.SetCategoryItem(OGame::catGlobal, "custom_odd", odd);
        TestHome::write(saveFile(), bytesOf(t.value()));
        OGame& g = start();
        EXPECT_EQ(g.prPlayerName(), "Ann");
        // Gives the store something new to save, so the odd value is encoded again along with it.
        g.SetCustomData("more", 1);
        g.SaveCache();
        ASSERT_TRUE(g.flush()) << log.all();
        EXPECT_EQ(start().GetCustomData("odd").asObject().sealedValues()[0], Value(1));
    }
    // A player record with an extra empty-named member: read, it would become
    // a free member that cannot be written, so the file is damage.
    {
        OCache t = annTree();
        platform::amf::ClassRegistry bare;
        // Decoding with a separate registry, to which the test adds no class, gives a tree whose
        // player record can be swapped for a hand-made one. The same registry encodes it again
        // below.
        Value root = platform::amf::decode(platform::amf::encode(t.value()), bare);
        const Value& ann = root["Players"]["Ann"];
        // A copy of the traits, so that the extra name does not alter the record being copied
        // from.
        auto traits = std::make_shared<platform::amf::Traits>(ann.asObject().traits());
        traits->sealed.push_back("");
        Value odd = Value::object(traits);
        // Stops one short of the end: with three original members the new list has four, indexes 0
        // to 2 are copied and the last slot gets the 5 below.
        for (std::size_t i = 0; i + 1 < traits->sealed.size(); ++i)
            odd.asObject().sealedValues()[i] = ann.asObject().sealedValues()[i];
        odd.asObject().sealedValues().back() = 5;
        root["Players"].asObject().set("Ann", odd);
        const auto bytes = platform::amf::encode(root, bare);
        TestHome::write(saveFile(), bytes);
        log.clear();
        OGame& g = start();
        EXPECT_EQ(g.prPlayerName(), "");
        EXPECT_TRUE(std::filesystem::exists(aside()));
        EXPECT_TRUE(log.contains("cannot be written back")) << log.all();
    }
    expectSavesWork();
}

TEST_F(SaveLoadFaultsTest, ValuesFromTheSaveAreBounded) {
    OCache t = annTree();
    // The wrappers edit the record inside the tree: ann and its table are never put back with
    // SetCategoryItem, yet their values reach the file.
    auto ann = *OPlayer::from(t.GetCategoryItem(OGame::catPlayers, "Ann"));
    // Fits a 32-bit integer, so it is not cut down on the way in; it is rejected as a mode, which
    // then reads 0, and the warning can quote it in full.
    ann.value().asObject().set("iMode", 2.0e9);
    ann.value().asObject().set("iRNDFactor", 1e300);
    auto table = ann.iScoreTable();
    table.value().asObject().set("iMaxElements", -1e300);
    t.SetCategoryItem(OGame::catGlobal, OGame::keyResX, 1e300);
    t.SetCategoryItem(OGame::catGlobal, OGame::keyResY, -1e300);
    t.SetCategoryItem(OGame::catGlobal, OGame::keySoundVolume, 5.0);
    // NaN compares false with every number, so a plain range check can let it through; the
    // expected volume is 0.
    t.SetCategoryItem(OGame::catGlobal, OGame::keyMusicVolume, std::nan(""));
    engine::game::OScoresTable local;
    local.value().asObject().set("iMaxElements", 1e300);
    t.SetCategoryItem(OGame::catGlobal, OGame::keyLocalScores, local.value());
    TestHome::write(saveFile(), bytesOf(t.value()));

    OGame& g = start();
    EXPECT_EQ(g.prMode(), 0);
    EXPECT_TRUE(log.contains("[Warning] [OGame] Режим игры 2000000000")) << log.all();
    EXPECT_EQ(g.prRNDFactor(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(g.prResX(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(g.prResY(), std::numeric_limits<std::int32_t>::min());
    EXPECT_DOUBLE_EQ(g.prSoundVolume(), 1);
    EXPECT_DOUBLE_EQ(g.prMusicVolume(), 0);
    // The local table takes the score; the personal one, sized below zero, does not.
    g.unlock();
    // True although one table refuses the score: the local table's huge size leaves room for it.
    EXPECT_TRUE(g.AddScoreInTable(10));
    EXPECT_EQ(g.GetLocalScores(0, 0)->iScore(), 10);
    EXPECT_FALSE(g.GetPersonalScores(0, 0));
    EXPECT_TRUE(g.flush());
}

// A save whose custom value holds itself: loading and dropping the store frees
// it (the leak checker of the sanitizer build sees what is not).
TEST_F(SaveLoadFaultsTest, ASaveWithACycleIsFreedWithTheStore) {
    OCache t = annTree();
    Value loop = Value::object();
    // The object now holds a reference to itself, so reference counting alone would never free it.
    loop["self"] = loop;
    t.SetCategoryItem(OGame::catGlobal, "custom_loop", loop);
    TestHome::write(saveFile(), bytesOf(t.value()));
    // The file is already written, so the test takes apart its own graphs here. Otherwise the leak
    // checker would report these and not just what the store leaves behind.
    loop.releaseGraph();
    Value written = t.value();
    written.releaseGraph();
    OGame& g = start();
    const Value back = g.GetCustomData("loop");
    ASSERT_TRUE(back.isObject());
    // Identity, not equal content: the loaded member must be the very object that holds it.
    EXPECT_TRUE(back["self"].sameAs(back));
    g.LoadCache();  // the replaced tree goes too
    game.reset();
}

}  // namespace
