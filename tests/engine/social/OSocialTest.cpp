/*
 * Runs the base OSocial against a virtual clock stopped at one instant, so waiting times come out
 * as exact arithmetic. The fixture supplies the clock and a settings record with two intervals;
 * the tests compare a last-send time with them, or take the settings away first. Callbacks handed
 * to the requests only count calls, and the count has to stay at zero.
 */
#include "engine/social/OSocial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/runtime/VirtualWallClock.h"

namespace {

using engine::social::OSocial;
using engine::social::OSocialGameInfo;
using engine::utils::Callback;

// The clock takes milliseconds, while send times and intervals are in seconds.
constexpr std::int64_t kNowMs = 1'798'000'000'000;
constexpr double kNow = kNowMs / 1000.0;

class OSocialTest : public ::testing::Test {
protected:
    void SetUp() override {
        social.setWallClock(clock);
        social.gameInfo = std::make_shared<OSocialGameInfo>();
        // The two intervals differ so that a type picking the wrong one shows up in the results.
        social.gameInfo->game_message_interval = 7200;
        social.gameInfo->invitation_interval = 3600;
    }
    std::shared_ptr<platform::runtime::VirtualWallClock> clock =
        std::make_shared<platform::runtime::VirtualWallClock>(kNowMs);
    OSocial social;
};

TEST_F(OSocialTest, TheNullBackEndAnswersNothingAndIsNeverSignedIn) {
    int calls = 0;
    const Callback count = [&] { ++calls; };
    social.login(count, count);
    social.getMyInfo(count, count);
    social.getFriendsInfo(count, count);
    social.loadMessages(count, count);
    social.updateMe(0, "1_0", "1_0", count, count);
    social.invite(std::nullopt, "hi", count, count);
    social.sendMessage("22", "hi", "", 1, "send_lives_1", count, count);
    social.postToWall(engine::social::OSocialPost(std::string("s"), std::string("b"), std::string("l")), false, count,
                      count);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(social.checkLogin());
    EXPECT_FALSE(social.checkLogin(false));
    EXPECT_FALSE(social.isInited());
    EXPECT_FALSE(social.isSupported());
    EXPECT_TRUE(social.SaveCache());
}

TEST_F(OSocialTest, SendIntervalsFollowTheClock) {
    struct Case {
        double lastTime;
        const char* type;
        bool available;
        int delta;
    };
    // The delta is the interval minus the time passed, cut toward zero: 7200 - 7199.5 leaves 0.5
    // and reads 0 although the send is still refused. So a delta of 0 alone does not mean
    // available; 10000 s passed gives -2800.
    const Case cases[] = {
        {kNow - 7199, "gift", false, 1},
        {kNow - 7199.5, "gift", false, 0},
        {kNow - 7200, "gift", true, 0},
        {kNow - 10000, "gift", true, -2800},
        {kNow - 3599, "invite", false, 1},
        {kNow - 3600, "invite", true, 0},
        {kNow + 50, "gift", true, 7250},  // the clock went back
        {kNow - 100, "other", false, 0},  // no interval for the type
        {kNow + 50, "other", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(social.isMessageAvalaible(c.lastTime, c.type), c.available) << c.type << " " << kNow - c.lastTime;
        EXPECT_EQ(social.getNextSendMessageDelta(c.lastTime, c.type), c.delta) << c.type << " " << kNow - c.lastTime;
    }
    // Both -1 and NaN count as never sent.
    EXPECT_TRUE(social.isMessageAvalaible(-1, "gift"));
    EXPECT_TRUE(social.isMessageAvalaible(std::nan(""), "gift"));
    EXPECT_EQ(social.getNextSendMessageDelta(std::nan(""), "gift"), 0);
}

TEST_F(OSocialTest, WithoutSettingsOnlyAnUnsetTimeAllowsASend) {
    social.gameInfo.reset();
    EXPECT_TRUE(social.isMessageAvalaible(-1, OSocial::TYPE_GIFT));
    EXPECT_FALSE(social.isMessageAvalaible(kNow - 1e6, OSocial::TYPE_GIFT));
    EXPECT_EQ(social.getNextSendMessageDelta(kNow - 1e6, OSocial::TYPE_GIFT), 0);
}

}  // namespace
