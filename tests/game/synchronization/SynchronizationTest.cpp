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
#include "game/data/LevelsResults.h"
#include "net/data/DataStackLoader.h"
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

class Online : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return true; }
};

// A social client whose session the test sets and whose "updateMe" calls the
// test answers; an answered write is kept on the profile, as a back end does.
class ScriptedSocial : public OSocial {
public:
    struct Update {
        int heart;
        std::string publicData;
        std::string privateData;
        Callback complete;
        Callback fail;
    };
    ScriptedSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return signedIn; }
    void updateMe(int addEnergy, const std::string& publicData, const std::string& privateData,
                  const Callback& complete, const Callback& failure) override {
        updates.push_back({addEnergy, publicData, privateData, complete, failure});
    }
    void succeed() {
        auto& u = updates.back();
        user->public_data = u.publicData;
        user->private_data = u.privateData;
        u.complete();
    }
    void fail(const std::string& id) { updates.back().fail({std::any(id)}); }

    bool signedIn = true;
    std::vector<Update> updates;
};

class SynchronizationTest : public GameInfoFixture {
protected:
    static constexpr std::int64_t kNow = 1800000000;

    void SetUp() override {
        GameInfoFixture::SetUp();
        platform::runtime::Services::install({nullptr, wall, nullptr});
        engine::core::OTimer::install(&timers);
        engine::core::SystemInfo::init<Online>();
        for (int p = 1; p <= 10; ++p) info->setMaxLevel(p, 11);
        levels = std::make_unique<LevelsResults>();
        social.user = std::make_shared<OSocialMe>(std::string("me"));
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
        for (int s = 1; s < slot; ++s)
            levels->levelDone(pack, s, true, 1000, false, 50, false, s == 6 ? LevelsResults::CHEST_STARS : stars, 0);
        levels->levelDone(pack, slot, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
    }
    double field(int pack, int slot, const char* name) const {
        const auto v = levels->loadLevelResult(pack, slot);
        if (v.isNull()) return -1;
        const auto f = v[name];
        if (f.isBool()) return f.asBool();
        return f.isNumber() ? f.asNumber() : -1;
    }
    void setProfile(const std::string& privateData, std::string publicData = "") {
        social.user->private_data = privateData;
        if (!publicData.empty()) social.user->public_data = publicData;
    }
    // The local inventory, in the private data's order.
    std::vector<int> inventory() {
        return {info->prCoin(),        info->prPrimeCoin(),   info->prUndoes(),
                info->prSolutions1(),  info->prSolutions2(),  info->prSolutions3(),
                info->prSolutions4(),  info->getLastTutorialID(), info->prGiftedStars()};
    }

    std::shared_ptr<platform::runtime::VirtualWallClock> wall =
        std::make_shared<platform::runtime::VirtualWallClock>(kNow * 1000);
    std::shared_ptr<platform::runtime::VirtualClock> frames = std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::TimerQueue timers{frames};
    net::data::DataStackLoader queue;
    ScriptedSocial social;
    std::unique_ptr<LevelsResults> levels;
    const bool developer = engine::develop::Developer::enabled;
};

TEST_F(SynchronizationTest, IsAllStatic) {
    try {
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
    for (const Case c : {Case{1, 1, 0}, Case{1, 5, 4}, Case{2, 6, 5}, Case{2, 7, 7}, Case{3, 11, 11}}) {
        levels->clear();
        levels->load();
        info->setLevelsData(platform::amf::Value::object());
        levels->load();
        playTo(c.pack, c.slot);
        EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{double(c.pack), double(c.code)}))
            << c.pack << "/" << c.slot;
    }
    EXPECT_EQ(Synchronization::getLevelId(Point{2, 7}), 16);
    EXPECT_EQ(Synchronization::getLevelId(Point{2, 5}), 15);
    EXPECT_EQ(Synchronization::getLevelId(), 20 + 11 - 1);
}

TEST_F(SynchronizationTest, PublicDataTakesTheFurtherOfProfileAndLocal) {
    struct Case {
        int localPack, localSlot;
        const char* profile;
        const char* expected;
    };
    for (const Case c : {Case{3, 9, "4_2", "4_9"}, Case{3, 1, "2_11", "3_0"}, Case{3, 4, "3_1", "3_3"},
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
    EXPECT_EQ(social.updates[0].privateData, "1_3_120_7_3_10_20_30_40_6_5_4_" + std::to_string(kNow));
    EXPECT_EQ(info->getLastSyncDate(), kNow);
    social.succeed();
    EXPECT_EQ(log, std::vector<std::string>{"done"});

    // The bridge just opened puts the player at the start of the next pack.
    Synchronization::writeData({}, {}, 0, 2);
    EXPECT_EQ(social.updates.back().publicData, "3_0");
    EXPECT_EQ(social.updates.back().privateData.substr(0, 8), "3_0_120_");
}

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
    setProfile("1_2_9999_" + std::to_string(info->prPrimeCoin()) + "_9_9_9_9_9_8_9_2_900");
    Synchronization::readData(true);
    EXPECT_EQ(inventory(), before);
    EXPECT_EQ(info->getLastSyncDate(), 0);
}

TEST_F(SynchronizationTest, AProfileBehindGivesItsInventoryButNotItsLevels) {
    playTo(2, 4);
    setProfile("1_7_300_8_4_1_2_3_4_20_6_3_900");
    Synchronization::readData(true);
    EXPECT_EQ(inventory(), (std::vector<int>{300, 8, 4, 1, 2, 3, 4, 6, 3}));
    EXPECT_EQ(info->getLastSyncDate(), 900);
    EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{2, 3}));
    EXPECT_EQ(field(2, 5, "status"), -1);
    EXPECT_TRUE(Synchronization::mIsNeedToUpdateDataToFacebook);
    social.user->public_data = "1_7";
    Synchronization::writeData({}, {});
    EXPECT_EQ(social.updates.back().publicData, "2_3");
}

TEST_F(SynchronizationTest, AProfileAheadRebuildsLevelsBridgesAndTutorials) {
    setProfile("2_3_300_8_4_1_2_3_4_40_6_0_900", "2_3");
    Synchronization::readData(true);
    for (int s = 1; s <= 11; ++s) {
        EXPECT_EQ(field(1, s, "status"), 1) << s;
        EXPECT_EQ(field(1, s, "stars"), s == 6 ? 4 : 3) << s;
    }
    EXPECT_EQ(field(1, 7, "score"), 1500);
    EXPECT_EQ(field(1, 7, "coins"), 30);
    EXPECT_EQ(info->getGateStatus(1), 2);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(field(2, s, "stars"), 3) << s;
    EXPECT_EQ(field(2, 4, "status"), 1);
    EXPECT_EQ(field(2, 4, "stars"), 0);
    EXPECT_EQ(field(2, 5, "status"), -1);
    EXPECT_EQ(info->getBonesGameTutorialStatus(), 2);
    EXPECT_EQ(info->getStarTutorialStatus(), 2);
    // 13 levels of three stars; the 40th star has no level.
    EXPECT_EQ(info->getTopScore(), 13 * 11000);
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
    EXPECT_EQ(field(1, 7, "stars"), 2);
    EXPECT_EQ(field(1, 8, "stars"), 1);
    EXPECT_EQ(field(1, 11, "stars"), 1);
    EXPECT_EQ(levels->getStarsNum(), 16);
    EXPECT_EQ(field(2, 1, "status"), 1);
}

TEST_F(SynchronizationTest, ACodePastTheChestWinsThatSlotAndOpensTheNext) {
    // Seven levels share 20 stars: 3,3,3,3,3 | chest | 3,2.
    setProfile("1_8_300_8_4_1_2_3_4_20_6_0_901");
    Synchronization::readData(true);
    EXPECT_EQ(field(1, 6, "stars"), 4);
    EXPECT_EQ(field(1, 7, "stars"), 3);
    EXPECT_EQ(field(1, 8, "stars"), 2);
    EXPECT_EQ(field(1, 9, "status"), 1);
    EXPECT_EQ(field(1, 9, "stars"), 0);
    EXPECT_EQ(field(1, 10, "status"), -1);
    EXPECT_EQ(info->getBonesGameTutorialStatus(), 2);
    EXPECT_EQ(info->getStarTutorialStatus(), 0);
    EXPECT_EQ(info->getGateStatus(1), 0);
}

TEST_F(SynchronizationTest, GiftedStarsAreNotLostAtSignIn) {
    info->setPrGiftedStars(5);
    setProfile("1_0_300_8_4_1_2_3_4_0_6_2_900");
    Synchronization::readData(true);
    EXPECT_EQ(info->prGiftedStars(), 5);
    info->setLastSyncDate(0);
    setProfile("1_0_300_8_4_1_2_3_4_0_6_9_900");
    Synchronization::readData(true);
    EXPECT_EQ(info->prGiftedStars(), 9);
}

TEST_F(SynchronizationTest, BadProfilesAreRefusedOrBounded) {
    const auto before = inventory();
    for (const char* text : {"", "1_2_300_8_4_1_2_3_4_40_6_0"}) {
        setProfile(text);
        Synchronization::readData(true);
        EXPECT_EQ(inventory(), before) << text;
    }
    // Out of range: pack 99 is the last pack, code 42 the last code, and a
    // negative count is none; words read as 0.
    setProfile("99_42_-5_abc_4_1_2_3_4_0_6_0_900");
    Synchronization::readData(true);
    EXPECT_EQ(info->prCoin(), 0);
    EXPECT_EQ(info->prPrimeCoin(), 0);
    EXPECT_EQ(field(10, 11, "status"), 1);
    EXPECT_EQ(info->getGateStatus(9), 2);
    EXPECT_EQ(info->getGateStatus(10), 1);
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
    EXPECT_EQ(inventory(), sent);
    EXPECT_EQ(Synchronization::getLocalLevelandPack(), (Point{1, 4}));
    EXPECT_EQ(field(1, 4, "stars"), 3);
    EXPECT_EQ(field(1, 5, "stars"), 0);
    EXPECT_EQ(levels->getStarsNum(), 12);
}

TEST_F(SynchronizationTest, ClearUserQueuesTheResetOnlyInDeveloperMode) {
    engine::develop::Developer::enabled = false;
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
    EXPECT_EQ(social.updates[0].privateData, "0_0_1000_5_10_3_2_1_1_0_0_0_0");
}

TEST(SynchronizationStars, SpreadInPasses) {
    using V = std::vector<int>;
    EXPECT_EQ(Synchronization::spreadStars(10, 25), (V{3, 3, 3, 3, 3, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Synchronization::spreadStars(3, 2), (V{1, 1, 0}));
    EXPECT_EQ(Synchronization::spreadStars(2, 9), (V{3, 3}));
    EXPECT_EQ(Synchronization::spreadStars(0, 5), V{});
}

}  // namespace
