/*
 * Checks how a player's progress travels between this device and the social profile: the strings
 * sent out, the merge when they come back, and writes that fail or lose their answer. The fixture
 * joins the static Synchronization to a scripted client and a fixed clock; tests play levels,
 * plant a private string on the profile, call readData or writeData and compare inventory, level
 * results and queued updates. The private string has thirteen fields: pack, level code, coins,
 * gems, undoes, four solution counts, stars, last tutorial, gifted stars, time.
 */
#include <limits>
#include "game/Synchronization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/OTimer.h"
#include "engine/core/SystemInfo.h"
#include "engine/develop/Developer.h"
#include "engine/errors/OError.h"
#include "engine/social/OSocial.h"
#include "game/data/GameInfoFixture.h"
#include "game/data/LevelProgress.h"
#include "game/data/LevelsResults.h"
#include "engine/social/OSocialFacebookMobile.h"
#include "net/data/DataStackLoader.h"
#include "platform/amf/Array.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"
#include "platform/runtime/VirtualWallClock.h"

namespace {

using engine::social::OSocial;
using engine::social::OSocialMe;
using engine::utils::Callback;
using game::Synchronization;
using game::data::LevelsResults;
using Point = platform::display::Point;

// The tests have no network, so the online check is answered with a fixed yes.
class Online : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return true; }
};

// A social client whose session the test sets and whose "updateMe" calls the
// test answers; an answered write is kept on the profile, as a back end does.
class ScriptedSocial : public OSocial {
public:
    // One recorded updateMe call: what was sent and its two callbacks. A test may run either of
    // them, both in turn or neither.
    struct Update {
        int heart;
        std::string publicData;
        std::string privateData;
        Callback complete;
        Callback fail;
    };
    ScriptedSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return signedIn; }
    // Answers nothing by itself. The call stays open until the test answers it, so the state
    // between sending and answer can be looked at.
    void updateMe(int addEnergy, const std::string& publicData, const std::string& privateData,
                  const Callback& complete, const Callback& failure) override {
        updates.push_back({addEnergy, publicData, privateData, complete, failure});
    }
    // Answers the newest call; it needs one in the list and a user on the client. The strings
    // reach the profile before complete runs, so code behind the callback already sees what was
    // written.
    void succeed() {
        auto& u = updates.back();
        user->public_data = u.publicData;
        user->private_data = u.privateData;
        u.complete();
    }
    // Leaves the profile as it was and the call in the list, so its complete can still run later.
    // The error id is the callback's single argument.
    void fail(const std::string& id) { updates.back().fail({std::any(id)}); }

    bool signedIn = true;
    std::vector<Update> updates;
};

// The connection, timer, system info and services are statics that outlive a test. SetUp installs
// the fixture's own, and TearDown unhooks them before the members they point to are destroyed.
class SynchronizationTest : public GameInfoFixture {
protected:
    // In seconds, like the sync date; the wall clock takes milliseconds, hence the factor of 1000
    // where it is built.
    static constexpr std::int64_t kNow = 1800000000;

    void SetUp() override {
        GameInfoFixture::SetUp();
        platform::runtime::Services::install({nullptr, wall, nullptr});
        engine::core::OTimer::install(&timers);
        engine::core::SystemInfo::init<Online>();
        // Ten packs of eleven slots. Slot 6 of a pack is the chest, so a pack has ten levels whose
        // stars count.
        for (int p = 1; p <= 10; ++p) info->setMaxLevel(p, 11);
        levels = std::make_unique<LevelsResults>();
        social.user = std::make_shared<OSocialMe>(std::string("me"));
        // One score entry has to exist: the test of a profile ahead reads the first one back after
        // the levels are rebuilt.
        social.user->scores.emplace(1);
        Synchronization::connect(&social, &queue);
        Synchronization::mIsNeedToUpdateDataToFacebook = false;
    }
    void TearDown() override {
        Synchronization::connect(nullptr, nullptr);
        Synchronization::mIsNeedToUpdateDataToFacebook = false;
        engine::develop::Developer::enabled = developer;
        levels.reset();
        engine::core::OTimer::install(nullptr);
        engine::core::SystemInfo::reset();
        platform::runtime::Services::reset();
        GameInfoFixture::TearDown();
    }

    // Wins every regular slot up to `slot` of `pack` with `stars` each and
    // opens the next one, as play does.
    void playTo(int pack, int slot, int stars = 3) {
        // For playTo(1, 8, 2), slots 1 to 5 and 7 get 2 stars, slot 6 gets CHEST_STARS, and slot 8
        // is then stored with 0 stars. getStarsNum gives 12, since the chest is not counted. Packs
        // before `pack` are not filled in.
        for (int s = 1; s < slot; ++s)
            levels->levelDone(pack, s, true, 1000, false, 50, false, s == 6 ? LevelsResults::CHEST_STARS : stars, 0);
        levels->levelDone(pack, slot, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
    }
    // Reads one field of a stored result as a number, true being 1. A slot without a record gives
    // -1, and so does a field that is neither boolean nor number, so a status of -1 shows that the
    // slot was not opened.
    double field(int pack, int slot, const char* name) const {
        const auto v = levels->loadLevelResult(pack, slot);
        if (v.isNull()) return -1;
        const auto f = v[name];
        if (f.isBool()) return f.asBool();
        return f.isNumber() ? f.asNumber() : -1;
    }
    // An empty publicData leaves the public string as it is, so a test can set the private one
    // alone.
    void setProfile(const std::string& privateData, std::string publicData = "") {
        social.user->private_data = privateData;
        if (!publicData.empty()) social.user->public_data = publicData;
    }
    // The network copy this device last saw held these gems and stars.
    void syncedAt(int gems, int stars) {
        // Gems are the fourth field and stars the tenth. This noted copy is the base of the merge:
        // a later sign-in compares the network with it to find out what changed elsewhere.
        Synchronization::noteWritten("1_0_0_" + std::to_string(gems) + "_0_0_0_0_0_" + std::to_string(stars) + "_0_0_0");
    }
    // The local inventory, in the private data's order.
    std::vector<int> inventory() {
        // Level stars and the sync time are not in this list, so two equal inventories say nothing
        // about the level results.
        return {info->prCoin(),        info->prPrimeCoin(),   info->prUndoes(),
                info->prSolutions1(),  info->prSolutions2(),  info->prSolutions3(),
                info->prSolutions4(),  info->getLastTutorialID(), info->prGiftedStars()};
    }

    std::shared_ptr<platform::runtime::VirtualWallClock> wall =
        std::make_shared<platform::runtime::VirtualWallClock>(kNow * 1000);
    std::shared_ptr<platform::runtime::VirtualClock> frames = std::make_shared<platform::runtime::VirtualClock>();
    // Built from `frames`, which therefore has to be declared before it.
    platform::runtime::TimerQueue timers{frames};
    net::data::DataStackLoader queue;
    ScriptedSocial social;
    std::unique_ptr<LevelsResults> levels;
    // Read while the fixture is constructed, before a test can change the flag; TearDown puts this
    // value back.
    const bool developer = engine::develop::Developer::enabled;
};

TEST_F(SynchronizationTest, IsAllStatic) {
    try {
        // Construction has to throw; FAIL is reached only if it returns.
        Synchronization s;
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Abstract class error.");
    }
}

TEST_F(SynchronizationTest, TheFurthestOpenSlotGivesTheLevelCode) {
    struct Case {
        int pack, slot, code;
    };
    // Up to the chest the code counts the levels won: slot 5 gives 4 and slot 6 gives 5. Past the
    // chest it is the slot number itself, so slot 7 gives 7.
    for (const Case c : {Case{1, 1, 0}, Case{1, 5, 4}, Case{2, 6, 5}, Case{2, 7, 7}, Case{3, 11, 11}}) {
        // Each case starts from empty level data, because a slot left from another case could be
        // the furthest one.
        levels->clear();
        levels->load();
        info->setLevelsData(platform::amf::Value::object());
        levels->load();
        playTo(c.pack, c.slot);
        EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{double(c.pack), double(c.code)}))
            << c.pack << "/" << c.slot;
    }
    // The chest has no id, so a pack takes ten: code 7 of pack 2 gives 10 + 7 - 1 = 16, right
    // after code 5 with 10 + 5 = 15.
    EXPECT_EQ(Synchronization::getLevelId(Point{2, 7}), 16);
    EXPECT_EQ(Synchronization::getLevelId(Point{2, 5}), 15);
    // Without an argument the local place is used, here pack 3 with code 11 from the last case
    // above.
    EXPECT_EQ(Synchronization::getLevelId(), 20 + 11 - 1);
}

TEST_F(SynchronizationTest, PublicDataTakesTheFurtherOfProfileAndLocal) {
    struct Case {
        int localPack, localSlot;
        const char* profile;
        const char* expected;
    };
    // The pack decides before the code: local 3_0 beats 2_11, and 4_2 beats local 3_9. Within one
    // pack the higher code wins. An empty string and "7" hold no pair of pack and code, so the
    // local place is taken.
    for (const Case c : {Case{3, 9, "4_2", "4_2"}, Case{3, 1, "2_11", "3_0"}, Case{3, 4, "3_1", "3_3"},
                         Case{3, 2, "3_8", "3_8"}, Case{3, 8, "3_8", "3_8"},
                         Case{2, 2, "", "2_1"}, Case{2, 2, "7", "2_1"}}) {
        info->setLevelsData(platform::amf::Value::object());
        levels->load();
        playTo(c.localPack, c.localSlot);
        social.user->public_data = c.profile;
        EXPECT_EQ(Synchronization::getPublicData(), c.expected) << c.profile;
    }
    // A profile found behind sends the local place once.
    social.user->public_data = "4_2";
    Synchronization::mIsNeedToUpdateDataToFacebook = true;
    // This call also lowers the flag, so the next one compares again and 4_2 wins over 2_1.
    EXPECT_EQ(Synchronization::getPublicData(), "2_1");
    EXPECT_FALSE(Synchronization::mIsNeedToUpdateDataToFacebook);
    EXPECT_EQ(Synchronization::getPublicData(), "4_2");
    social.user.reset();
    EXPECT_EQ(Synchronization::getPublicData(), "2_1");
}

TEST_F(SynchronizationTest, WriteQueuesTheTwoStringsAndStampsTheSyncTime) {
    playTo(1, 4, 2);  // 3 levels of 2 stars
    info->setPrCoin(120);
    info->setPrPrimeCoin(7);
    info->setPrUndoes(3);
    for (int n = 1; n <= 4; ++n) info->setPrSolutions(n, n * 10);
    info->setLastTutorialID(5);
    info->setPrGiftedStars(4);
    std::vector<std::string> log;
    Synchronization::writeData([&] { log.push_back("done"); }, [&](const std::string& id) { log.push_back(id); }, 2);
    ASSERT_EQ(social.updates.size(), 1u);
    EXPECT_EQ(social.updates[0].heart, 2);
    EXPECT_EQ(social.updates[0].publicData, "1_3");
    // In order: place 1_3, 120 coins, 7 gems, 3 undoes, solutions 10 to 40, 6 level stars,
    // tutorial 5, 4 gifted stars, and the time in seconds. Level stars and gifts travel in
    // separate fields.
    EXPECT_EQ(social.updates[0].privateData, "1_3_120_7_3_10_20_30_40_6_5_4_" + std::to_string(kNow));
    // The date is stamped when the update goes out, before the answer has come.
    EXPECT_EQ(info->getLastSyncDate(), kNow);
    social.succeed();
    EXPECT_EQ(log, std::vector<std::string>{"done"});

    // The bridge just opened puts the player at the start of the next pack.
    Synchronization::writeData({}, {}, 0, 2);
    // The fourth argument names the pack whose bridge was opened. With 2 both strings say 3_0,
    // although the level results are still at 1_3.
    EXPECT_EQ(social.updates.back().publicData, "3_0");
    EXPECT_EQ(social.updates.back().privateData.substr(0, 8), "3_0_120_");
}

// Being signed out is not treated as an error: neither callback runs. A session without a user is
// one, and the error callback gets its id. In both cases nothing is sent and the sync date stays
// at 0.
TEST_F(SynchronizationTest, WriteWithoutSessionOrProfile) {
    std::vector<std::string> log;
    const Callback done = [&] { log.push_back("done"); };
    const Callback error = [&](const std::string& id) { log.push_back(id); };
    social.signedIn = false;
    Synchronization::writeData(done, error);
    EXPECT_TRUE(social.updates.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(info->getLastSyncDate(), 0);

    social.signedIn = true;
    social.user.reset();
    Synchronization::writeData(done, error);
    EXPECT_TRUE(social.updates.empty());
    EXPECT_EQ(log, std::vector<std::string>{"no data from social service"});
    EXPECT_EQ(info->getLastSyncDate(), 0);
}

TEST_F(SynchronizationTest, AFailedWriteStillOwesTheLocalPlace) {
    playTo(2, 3);
    social.user->public_data = "1_2";
    Synchronization::mIsNeedToUpdateDataToFacebook = true;
    std::string error;
    Synchronization::writeData({}, [&](const std::string& id) { error = id; });
    // Building the public string has lowered the flag although nothing is confirmed yet. The
    // failure has to raise it again, or a profile that is further on could hide the local place in
    // the next write.
    EXPECT_FALSE(Synchronization::mIsNeedToUpdateDataToFacebook);
    social.fail("invalid input");  // no alert view: given up at once
    EXPECT_EQ(error, "invalid input");
    EXPECT_TRUE(Synchronization::mIsNeedToUpdateDataToFacebook);

    Synchronization::writeData({}, {});
    social.succeed();
    EXPECT_FALSE(Synchronization::mIsNeedToUpdateDataToFacebook);
}

TEST_F(SynchronizationTest, AProfileNoNewerThanTheLastSyncOnlyTakesTheLocalState) {
    playTo(1, 3);
    info->setLastSyncDate(500);
    const auto before = inventory();
    // Its time of 500 equals the last sync date, and equal counts as not newer, so the larger
    // counts and the place 5_4 are refused. What changes is the profile object: it takes the local
    // place and inventory, stamped with the current time.
    setProfile("5_4_9999_99_9_9_9_9_9_40_9_0_500", "5_4");
    Synchronization::readData();
    EXPECT_EQ(inventory(), before);
    EXPECT_EQ(*social.user->public_data, "1_2");
    EXPECT_EQ(*social.user->private_data, Synchronization::getPrivateData("1_2", kNow));
    EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{1, 2}));
}

TEST_F(SynchronizationTest, ALoginReadOfTheSameProgressChangesNothing) {
    playTo(1, 3, 3);  // 6 stars
    info->setPrCoin(50);
    const auto before = inventory();
    // Place, gems and the six stars match the local play, while coins and the other counts differ.
    // With no change in those three the sign-in leaves the rest alone and does not take over the
    // newer time 900 either.
    setProfile("1_2_9999_" + std::to_string(info->prPrimeCoin()) + "_9_9_9_9_9_6_9_0_900");
    Synchronization::readData(true);
    EXPECT_EQ(inventory(), before);
    EXPECT_EQ(info->getLastSyncDate(), 0);
}

TEST_F(SynchronizationTest, AProfileBehindGivesItsInventoryButNotItsLevels) {
    playTo(2, 4);
    info->setPrPrimeCoin(8);
    // Base, device and network agree on 8 gems and 9 stars, so the merge finds no difference
    // there. Coins, undoes, solutions and the tutorial come from the profile as they stand.
    syncedAt(8, 9);
    setProfile("1_7_300_8_4_1_2_3_4_9_6_0_900");
    Synchronization::readData(true);
    EXPECT_EQ(inventory(), (std::vector<int>{300, 8, 4, 1, 2, 3, 4, 6, 0}));
    EXPECT_EQ(info->getLastSyncDate(), 900);
    EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{2, 3}));
    EXPECT_EQ(field(2, 5, "status"), -1);
    // The local place 2_3 is past the profile's 1_7, so the read marks it as owed and the write
    // below sends it.
    EXPECT_TRUE(Synchronization::mIsNeedToUpdateDataToFacebook);
    social.user->public_data = "1_7";
    Synchronization::writeData({}, {});
    EXPECT_EQ(social.updates.back().publicData, "2_3");
}

TEST_F(SynchronizationTest, ACodePastTheChestWinsTheSlotsBeforeItAndOpensIt) {
    // Six levels share 20 stars: 3,3,3,3,3 | chest | 3; two are left over.
    setProfile("1_8_300_8_4_1_2_3_4_20_6_0_901");
    Synchronization::readData(true);
    EXPECT_EQ(field(1, 6, "stars"), 4);
    EXPECT_EQ(field(1, 7, "stars"), 3);
    EXPECT_EQ(field(1, 8, "status"), 1);
    EXPECT_EQ(field(1, 8, "stars"), 0);
    EXPECT_EQ(field(1, 9, "status"), -1);
    // Eighteen stars fit on six levels, and the chest's 4 are not counted. The two left over
    // become gifted stars, which keeps the sum at 20.
    EXPECT_EQ(levels->getStarsNum() + info->prGiftedStars(), 20);
    EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{1, 8}));
    EXPECT_EQ(info->getBonesGameTutorialStatus(), 2);
    // Pack 1 is not finished here. With the profile at 2_3 further down it is, and there this
    // status and the gate of pack 1 are both 2.
    EXPECT_EQ(info->getStarTutorialStatus(), 0);
    EXPECT_EQ(info->getGateStatus(1), 0);
}

// Each case: the local play and the network copy at a sign-in after the last
// sync recorded gems 20 and the stars the local levels held then.
TEST_F(SynchronizationTest, ASignInKeepsWhatEitherSideDidAndInventsNothing) {
    // Local slot 8 means six counted levels of 2 stars, so 12 at the last sync; local slot 5 means
    // four levels and 8 stars.
    struct Case {
        const char* what;
        int localSlot, localGems, localGifted;
        const char* profile;  // pack_code, gems, stars of levels and gifts
        int slot, gems, stars;
        bool owed = false;  // the network is behind: the next write sends the local place
    };
    // Locally: slots before localSlot won with 2 stars (the chest excepted);
    // the last sync saw 20 gems and those stars.
    for (const Case c : {
             // Gems merge as local + (network - base) with a base of 20: 15 + (20 - 20) = 15, 15 +
             // (30 - 20) = 25 and 15 + (18 - 20) = 13. Taking the network's number as it is would
             // give back the five gems spent here.
             Case{"spent here stays spent", 8, 15, 0, "1_8 20 12", 8, 15, 12},
             Case{"earned there is kept", 8, 15, 0, "1_8 30 12", 8, 25, 12},
             Case{"spent on both sides", 8, 15, 0, "1_8 18 12", 8, 13, 12},
             Case{"a gift there is kept", 8, 20, 0, "1_8 20 14", 8, 20, 14},
             Case{"a gift here is kept", 8, 20, 3, "1_8 20 12", 8, 20, 15},
             Case{"the network behind loses nothing", 8, 20, 0, "1_3 20 12", 8, 20, 12, true},
             Case{"levels won there are won here", 8, 20, 0, "1_10 20 18", 10, 20, 18},
             Case{"the chest slot open there", 5, 20, 0, "1_5 20 14", 7, 20, 14},
         }) {
        // In the last case the device has 8 stars on slots 1 to 4, and the network has 14 with
        // five levels won. Slot 5 can take at most 3 of the 6 new stars and the others become
        // gifts. The chest is passed in the same read, so slot 7 is the open one.
        SCOPED_TRACE(c.what);
        info->clear();
        levels->load();
        for (int p = 1; p <= 10; ++p) info->setMaxLevel(p, 11);
        for (int s = 1; s < c.localSlot; ++s) {
            levels->levelDone(1, s, true, 3000, false, 50, false, s == 6 ? LevelsResults::CHEST_STARS : 2, 0);
            if (s != 6) info->updateTopScore(1, s, 3000);
        }
        levels->levelDone(1, c.localSlot, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
        info->setPrGiftedStars(0);
        // The base is noted before the gems and gifts of the case are set, so those look like play
        // after the last sync. Noted later, it would already contain them.
        syncedAt(20, levels->getStarsNum());
        info->setPrPrimeCoin(c.localGems);
        info->setPrGiftedStars(c.localGifted);
        const double scoreBefore = info->getTopScore();
        const int wonBefore = levels->getStarsNum();

        char pub[8];
        int gems = 0, stars = 0;
        // The width of 7 leaves the last byte of `pub` for the terminator.
        std::sscanf(c.profile, "%7s %d %d", pub, &gems, &stars);
        // The gifted field stays 0, because the case's star number already holds levels and gifts
        // together.
        setProfile(std::string(pub) + "_0_" + std::to_string(gems) + "_0_0_0_0_0_" + std::to_string(stars) +
                   "_0_0_900");
        Synchronization::readData(true);

        EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{1, double(Synchronization::levelCodeOf(c.slot))}));
        EXPECT_EQ(info->prPrimeCoin(), c.gems);
        EXPECT_EQ(levels->getStarsNum() + info->prGiftedStars(), c.stars);
        EXPECT_EQ(Synchronization::mIsNeedToUpdateDataToFacebook, c.owed);
        // Levels won here keep their stars and scores, under their own keys.
        for (int s = 1; s < c.localSlot; ++s) {
            if (s != 6) {
                EXPECT_EQ(field(1, s, "stars"), 2) << s;
            }
        }
        EXPECT_GE(levels->getStarsNum(), wonBefore);
        const auto scores = info->GetCustomData("ScoreTopFB");
        for (const auto& e : scores.asArray().dense)
            EXPECT_EQ(e[std::size_t{0}].asString().substr(0, 2), "1_") << e[std::size_t{0}].asString();
        // When the network is no further, the read wins no level, so the top score has to be
        // exactly what it was.
        if (c.slot <= c.localSlot) {
            EXPECT_EQ(info->getTopScore(), scoreBefore);
        }
        // Nothing past the furthest place of the two is open or won.
        for (int s = std::max(c.slot, c.localSlot) + 1; s <= 11; ++s) EXPECT_EQ(field(1, s, "status"), -1) << s;
        // The open slot has been reached but not won, so it holds no stars.
        if (c.slot < 11 && c.slot != 6) {
            EXPECT_EQ(field(1, c.slot, "stars"), 0);
        }
    }
}

// The network's gems field holds three digits at most: a count past it is
// kept here, and only a change below it comes from the network.
TEST_F(SynchronizationTest, GemsPastTheNetworksFieldAreKept) {
    playTo(1, 3, 1);
    struct Case {
        int local, base, network, expected;
    };
    // The base is capped at 999 before the comparison: 999 against 1500 is no change, while 950 is
    // 49 fewer and gives 1500 - 49 = 1451. Below the cap, 998 + (999 - 998) = 999. In the last
    // case 10 + (limit - 5) would pass the limit by 5 and is held there.
    for (const Case c : {Case{1500, 1500, 999, 1500}, Case{1490, 1500, 999, 1490}, Case{1500, 1500, 950, 1451},
                         Case{998, 998, 999, 999},
                         // A copy at the 32-bit limit holds there.
                         Case{10, 5, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()}}) {
        SCOPED_TRACE(std::to_string(c.local) + " " + std::to_string(c.network));
        syncedAt(c.base, 2);
        info->setPrPrimeCoin(c.local);
        setProfile("1_2_0_" + std::to_string(c.network) + "_0_0_0_0_0_2_0_0_900");
        Synchronization::readData(true);
        EXPECT_EQ(info->prPrimeCoin(), c.expected);
    }
}

// The network took a write whose answer never came back: at the next sign-in
// its copy is this device's own, not a change made elsewhere.
TEST_F(SynchronizationTest, AWriteWhoseAnswerWasLostIsNotCountedTwice) {
    playTo(1, 3, 1);  // 2 stars
    info->setPrPrimeCoin(20);
    syncedAt(20, 2);
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "answered late" : "answer lost");
        info->setPrPrimeCoin(info->prPrimeCoin() + 5);
        const int sent = info->prPrimeCoin();
        Synchronization::writeData({}, {});
        ASSERT_FALSE(social.updates.empty());
        // Copied so that its complete can be called after the failure, as an answer that comes
        // late.
        const auto written = social.updates.back();
        social.fail("no data from social service");
        if (late) written.complete();
        info->setPrPrimeCoin(sent - 3);  // spent afterwards
        setProfile("1_2_0_" + std::to_string(sent) + "_0_0_0_0_0_2_0_0_900");
        // In the first round 25 gems are sent and 3 spent, which leaves 22. With the base still at
        // 20 the network's 25 would look like five gems earned elsewhere and give 27. What was
        // sent has to be remembered even though the write failed.
        Synchronization::readData(true);
        EXPECT_EQ(info->prPrimeCoin(), sent - 3);
    }
}

TEST_F(SynchronizationTest, RepeatedSignInsWithoutPlayChangeNothing) {
    playTo(1, 8, 2);  // slot 8 open, 12 stars
    info->setPrPrimeCoin(20);
    syncedAt(20, 12);
    for (int round = 0; round < 3; ++round) {
        info->setPrPrimeCoin(info->prPrimeCoin() - 1);  // one gem spent before each sign-in
        // The profile keeps saying 20, which is also the base, so each read adds 0 and the count
        // goes 19, 18, 17. If a sign-in moved the base to the local count, the next one would give
        // a spent gem back: 18 + (20 - 19) = 19.
        setProfile("1_8_0_" + std::to_string(20) + "_0_0_0_0_0_12_0_0_900");
        Synchronization::readData(true);
    }
    EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{1, 8}));
    EXPECT_EQ(levels->getStarsNum(), 12);
    EXPECT_EQ(info->prPrimeCoin(), 17);
    EXPECT_EQ(field(1, 8, "stars"), 0);
}

TEST_F(SynchronizationTest, AProfileAheadRebuildsLevelsBridgesAndTutorials) {
    setProfile("2_3_300_8_4_1_2_3_4_40_6_0_900", "2_3");
    Synchronization::readData(true);
    for (int s = 1; s <= 11; ++s) {
        // The device has no results yet, so the read creates them. A finished pack has its eleven
        // slots stored, the chest among them with its 4 stars.
        EXPECT_EQ(field(1, s, "status"), 1) << s;
        EXPECT_EQ(field(1, s, "stars"), s == 6 ? 4 : 3) << s;
    }
    EXPECT_EQ(field(1, 7, "score"), 1500);
    EXPECT_EQ(field(1, 7, "coins"), 30);
    EXPECT_EQ(info->getGateStatus(1), 2);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(field(2, s, "stars"), 3) << s;
    // Code 3 counts three levels won, which makes slot 4 the open one.
    EXPECT_EQ(field(2, 4, "status"), 1);
    EXPECT_EQ(field(2, 4, "stars"), 0);
    EXPECT_EQ(field(2, 5, "status"), -1);
    EXPECT_EQ(info->getBonesGameTutorialStatus(), 2);
    EXPECT_EQ(info->getStarTutorialStatus(), 2);
    // 13 levels of three stars; the 40th star has no level.
    EXPECT_EQ(info->getTopScore(), 13 * 11000);
    // The rebuilt total also goes to the profile's own score entry, as season score and as best
    // score.
    EXPECT_EQ(social.user->scores->front().season_score, 13 * 11000);
    EXPECT_EQ(social.user->scores->front().best_score, 13 * 11000);
    EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{2, 3}));
    EXPECT_FALSE(Synchronization::mIsNeedToUpdateDataToFacebook);
}

TEST_F(SynchronizationTest, SlotsAfterTheChestTakeTheirOwnStars) {
    // Ten levels in pack 1 share 16 stars: 2,2,2,2,2 | chest | 2,1,1,1,1.
    setProfile("2_0_300_8_4_1_2_3_4_16_6_0_900");
    Synchronization::readData(true);
    EXPECT_EQ(field(1, 5, "stars"), 2);
    // Slot 7 is the sixth level, so it takes the sixth share. Handing out shares by slot number
    // would give it the seventh, which is 1.
    EXPECT_EQ(field(1, 7, "stars"), 2);
    EXPECT_EQ(field(1, 8, "stars"), 1);
    EXPECT_EQ(field(1, 11, "stars"), 1);
    EXPECT_EQ(levels->getStarsNum(), 16);
    EXPECT_EQ(field(2, 1, "status"), 1);
}

TEST_F(SynchronizationTest, BadProfilesAreRefusedOrBounded) {
    const auto before = inventory();
    // One text is empty and the other has twelve fields, the time being absent. Neither may change
    // a count.
    for (const char* text : {"", "1_2_300_8_4_1_2_3_4_40_6_0"}) {
        setProfile(text);
        Synchronization::readData(true);
        EXPECT_EQ(inventory(), before) << text;
    }
    // Out of range: pack 99 is the last pack, code 42 the last code, and a
    // negative count is none; words read as 0, which takes no gems away.
    const int gems = info->prPrimeCoin();
    setProfile("99_42_-5_abc_4_1_2_3_4_0_6_0_900");
    Synchronization::readData(true);
    EXPECT_EQ(info->prCoin(), 0);
    EXPECT_EQ(info->prPrimeCoin(), gems);
    EXPECT_EQ(field(10, 11, "status"), 1);
    EXPECT_EQ(field(10, 11, "stars"), 0);
    // The nine packs before the last count as finished and their gates are at 2. Pack 10 has its
    // last slot open but not won, so its own gate stays at 0.
    EXPECT_EQ(info->getGateStatus(9), 2);
    EXPECT_EQ(info->getGateStatus(10), 0);
    EXPECT_EQ(field(11, 1, "status"), -1);
}

TEST_F(SynchronizationTest, WrittenProgressReadsBackOnAnotherDevice) {
    playTo(1, 5, 3);  // four levels of 3 stars
    info->setPrCoin(777);
    info->setPrPrimeCoin(12);
    info->setPrGiftedStars(1);
    Synchronization::writeData({}, {});
    social.succeed();
    const std::string written = *social.user->private_data;
    const auto sent = inventory();

    // A fresh player signs in and takes the profile.
    info->clear();
    levels->load();
    for (int p = 1; p <= 10; ++p) info->setMaxLevel(p, 11);
    social.user->private_data = written;
    Synchronization::readData(true);
    // The split of the stars survives the trip: twelve on levels and one gifted come back as such,
    // not as thirteen of one kind.
    EXPECT_EQ(inventory(), sent);
    EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{1, 4}));
    EXPECT_EQ(field(1, 4, "stars"), 3);
    EXPECT_EQ(field(1, 5, "stars"), 0);
    EXPECT_EQ(levels->getStarsNum(), 12);
}

// Two devices of one player share the network's one packed score, read back
// as the social back end reads it: the place, the stars and the gems from the
// network, the rest from the device.
TEST_F(SynchronizationTest, TwoDevicesSigningInInTurnEndWithWhatWasPlayed) {
    using engine::social::OSocialFacebookMobile;
    // Empty until a first write is answered; until then a device signs in to thirteen zeros.
    std::optional<std::int32_t> network;
    const auto signIn = [&] {
        std::string priv;
        if (network) {
            const auto n = OSocialFacebookMobile::unpackScore(*network);
            // The four solution counts are fixed ones and the gifted field is 0, the gifts being
            // inside the star number. The time is the device's own last sync date, so the merge at
            // sign-in cannot rest on the profile being newer.
            priv = std::to_string(n.pack) + "_" + std::to_string(n.levelCode) + "_" + std::to_string(info->prCoin()) +
                   "_" + std::to_string(n.gems) + "_" + std::to_string(info->prUndoes()) + "_1_1_1_1_" +
                   std::to_string(n.stars) + "_" + std::to_string(info->getLastTutorialID()) + "_0_" +
                   std::to_string(info->getLastSyncDate());
        } else {
            priv = "0_0_0_0_0_0_0_0_0_0_0_0_0";
        }
        social.user->private_data = priv;
        Synchronization::readData(true);
        // A write follows when the local place is owed or a merge has not been sent yet. Without
        // it the other device would not learn of this one's offline play.
        if (Synchronization::mIsNeedToUpdateDataToFacebook || Synchronization::mMergedUnsent) {
            Synchronization::mMergedUnsent = false;
            Synchronization::writeData({}, {});
        }
    };
    const auto answerWrites = [&] {
        while (!social.updates.empty()) {
            // The newest write is packed as the network keeps it, so the next sign-in gets just
            // what fits into the packed score. It has to be read before the list is cleared.
            network = OSocialFacebookMobile::packScore(social.updates.back().privateData);
            social.succeed();
            social.updates.clear();
        }
    };
    const auto use = [&](const char* device) {
        // Both devices live in one `info` and are told apart by the player name. Loading after the
        // switch makes `levels` follow the new name.
        info->setPrPlayerName(device);
        for (int p = 1; p <= 10; ++p) info->setMaxLevel(p, 11);
        levels->load();
    };

    int gems = info->prPrimeCoin();
    int stars = 0;
    int pack = 1, slot = 1;  // the next slot to win
    use("deviceA");
    use("deviceB");
    // Ten rounds win 20 levels, ten to a pack, so play ends at pack 3, slot 1. Gems change by 70 -
    // 29 = +41. The levels bring 39 stars, and the gifts in rounds 1, 5 and 9 make it 42.
    for (int round = 0; round < 10; ++round) {
        use(round % 2 ? "deviceB" : "deviceA");
        signIn();
        answerWrites();
        ASSERT_EQ(Synchronization::getLocalLevelandPack(), (Point{double(pack), double(Synchronization::levelCodeOf(slot))}))
            << round;
        // Two levels won online, each written as the results window does.
        for (int n = 0; n < 2; ++n) {
            const int won = 1 + (round + n) % 3;
            levels->levelDone(pack, slot, true, 2000, false, 40, false, won, 0);
            game::data::LevelProgress::applyWin(*info, *levels, pack, slot, -1, false, 10);
            stars += won;
            // The chest is not won like a level, so slot 7 follows slot 5.
            slot += slot == 5 ? 2 : 1;
            if (slot > 11) {
                // Slot 11 is the last of a pack. The test then opens the gate itself and stores
                // slot 1 of the next pack as open.
                info->setGateStatus(pack, 2);
                levels->levelDone(++pack, 1, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
                slot = 1;
            }
            Synchronization::writeData({}, {});
            answerWrites();
        }
        // Gems bought online, then some spent and earned offline.
        info->setPrPrimeCoin(info->prPrimeCoin() + 7);
        gems += 7;
        Synchronization::writeData({}, {});
        answerWrites();
        // This change is not written, so the network learns of it at this device's next sign-in,
        // after the other device has written in between.
        info->setPrPrimeCoin(info->prPrimeCoin() - 2 - round % 3);
        gems -= 2 + round % 3;
        if (round % 4 == 1) {
            info->setPrGiftedStars(info->prGiftedStars() + 1);
            ++stars;
        }
    }
    // deviceA comes twice. It first hands in its last offline changes, deviceB takes those and
    // adds its own, and deviceA has to return to pick them up.
    for (const char* device : {"deviceA", "deviceB", "deviceA"}) {
        use(device);
        signIn();
        answerWrites();
    }
    for (const char* device : {"deviceA", "deviceB"}) {
        SCOPED_TRACE(device);
        use(device);
        EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{double(pack), double(Synchronization::levelCodeOf(slot))}));
        EXPECT_EQ(info->prPrimeCoin(), gems);
        EXPECT_EQ(levels->getStarsNum() + info->prGiftedStars(), stars);
        EXPECT_EQ(field(pack, slot, "stars"), 0);
    }
}

TEST_F(SynchronizationTest, ClearUserQueuesTheResetOnlyInDeveloperMode) {
    engine::develop::Developer::enabled = false;
    // Outside developer mode the call leaves nothing behind. In it, the reset waits in the loader,
    // so the social client sees no update until the queue is executed.
    Synchronization::clearUser({}, {});
    EXPECT_EQ(queue.getStackLength(), 0);
    EXPECT_TRUE(social.updates.empty());
    engine::develop::Developer::enabled = true;
    Synchronization::clearUser({}, {});
    EXPECT_EQ(queue.getStackLength(), 1);
    EXPECT_TRUE(social.updates.empty());
    queue.execute();
    ASSERT_EQ(social.updates.size(), 1u);
    EXPECT_EQ(social.updates[0].publicData, "0_0");
    // A reset is not all zeros: it gives 1000 coins, 5 gems, 10 undoes and solutions 3, 2, 1 and
    // 1, while place, stars, tutorial, gifts and time are 0.
    EXPECT_EQ(social.updates[0].privateData, "0_0_1000_5_10_3_2_1_1_0_0_0_0");
}

TEST(SynchronizationStars, SpreadInPasses) {
    using V = std::vector<int>;
    // Each pass gives one star to each level in turn. Two full passes over ten levels use 20 of
    // the 25, and the last five raise the first five levels to 3.
    EXPECT_EQ(Synchronization::spreadStars(10, 25), (V{3, 3, 3, 3, 3, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Synchronization::spreadStars(3, 2), (V{1, 1, 0}));
    // A level holds three stars at most, so three of the nine find no place and are not in the
    // result.
    EXPECT_EQ(Synchronization::spreadStars(2, 9), (V{3, 3}));
    EXPECT_EQ(Synchronization::spreadStars(0, 5), V{});
}

}  // namespace
