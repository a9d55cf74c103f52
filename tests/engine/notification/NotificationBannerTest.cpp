/*
 * Checks that a local notification falling due while the game runs appears as a banner in the
 * native overlay, goes away on a tap or after its time, and paints correctly at two scales. Two
 * clocks are involved: the virtual wall clock decides what is due, and the frame clock behind the
 * timer queue drives the regular look and the banner's timeout. The services are installed
 * globally, so the fixture puts them in before each test and takes them out in reverse order.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/OTimer.h"
#include "engine/display/HeadlessDisplay.h"
#include "engine/notification/ONotificationSystem.h"
#include "platform/display/Matrix.h"
#include "platform/display/NativeLayer.h"
#include "platform/notification/LocalNotifications.h"
#include "platform/notification/NotificationBanner.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"
#include "platform/runtime/VirtualWallClock.h"
#include "support/TempDir.h"

using engine::notification::ONotificationSystem;
using platform::notification::LocalNotifications;
using platform::notification::NotificationBanner;

namespace {

std::string outputPath(const std::string& name) {
    // An unset or empty variable falls back to the current directory.
    const char* dir = std::getenv("KESTRUNE_TEST_OUT");
    return std::string(dir && *dir ? dir : ".") + "/" + name;
}

class NotificationBannerTest : public kestrune::test::HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        // The wall clock takes milliseconds, while the times given to sendLocalPushNotification()
        // are seconds. This start is 16:00 at offset 0, outside the quiet hours, so the send times
        // in these tests are not moved.
        clock = std::make_shared<platform::runtime::VirtualWallClock>(1798560000000, 0);
        platform::runtime::Services::install({nullptr, clock, nullptr});
        LocalNotifications::install(std::make_shared<LocalNotifications>(dir.path()));
    }
    void TearDown() override {
        LocalNotifications::install(nullptr);
        platform::runtime::Services::reset();
        HeadlessDisplay::TearDown();
    }
    kestrune::test::TempDir dir;
    std::shared_ptr<platform::runtime::VirtualWallClock> clock;
};

TEST_F(NotificationBannerTest, ANotificationDueWhileTheGameRunsShowsAsABanner) {
    ONotificationSystem n({[] { return std::nullopt; }, [](const auto&) {}});
    n.registrLocalPushNotification("life_push_notification", "Kestrune", "Your lives are full again!", 0);
    n.sendLocalPushNotification("life_push_notification", 1798560000 + 60);
    n.showDue();
    EXPECT_FALSE(n.banner()) << "not due yet";
    clock->advance(61000);
    n.showDue();
    auto banner = n.banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->title(), "Kestrune");
    EXPECT_EQ(banner->message(), "Your lives are full again!");
    EXPECT_EQ(banner->parent(), &framework->nativeOverlay());
    EXPECT_TRUE(LocalNotifications::current().list().empty()) << "shown once";
    EXPECT_TRUE(framework->stage().savePng(outputPath("notification_banner_640x960.png")));
}

TEST_F(NotificationBannerTest, ABannerGoesWhenTappedOrAfterFiveSeconds) {
    auto frameClock = std::make_shared<platform::runtime::VirtualClock>(0);
    platform::runtime::TimerQueue timers{frameClock};
    // OTimer gets a plain pointer to this local queue. It is installed before the system is built,
    // so timers started by the system have a queue to go to, and it is cleared at the end of the
    // test while the queue still exists.
    engine::core::OTimer::install(&timers);
    ONotificationSystem n({[] { return std::nullopt; }, [](const auto&) {}});
    n.registrLocalPushNotification("chect_push_notification", "Kestrune", "The chest is ready!", 0);
    auto run = [&](double ms) {
        frameClock->advance(ms);
        timers.runDue();
    };
    n.sendLocalPushNotification("chect_push_notification", 1798560000 + 1);
    // Both clocks have to move: the wall clock makes the notification due, and the frame clock
    // fires the timer that looks for it.
    clock->advance(1000);
    run(1000);  // the once-a-second look at what is due
    ASSERT_TRUE(n.banner());
    // Tests both sides of the limit: the banner is still there 1 ms before BANNER_MS and gone when
    // it is reached.
    run(ONotificationSystem::BANNER_MS - 1);
    EXPECT_TRUE(n.banner());
    run(1);
    EXPECT_FALSE(n.banner());

    n.sendLocalPushNotification("chect_push_notification", 1798560000 + 2);
    clock->advance(1000);
    n.showDue();
    auto banner = n.banner();
    ASSERT_TRUE(banner);
    auto& overlay = framework->nativeOverlay();
    // The tap goes to the middle of the banner, worked out from its layout, so it still hits if
    // the size or place changes.
    const double x = banner->x() + banner->width() / 2, y = banner->y() + banner->height() / 2;
    EXPECT_TRUE(overlay.handlePointer(1, engine::events::TouchPhase::Began, x, y)) << "the game below does not get it";
    overlay.handlePointer(1, engine::events::TouchPhase::Ended, x, y);
    run(1);
    EXPECT_FALSE(n.banner());
    // The local pointer keeps the banner alive after the system drops it, so its removal from the
    // overlay can be checked.
    EXPECT_EQ(banner->parent(), nullptr);
    engine::core::OTimer::install(nullptr);
}

// The banner as the player sees it, over the sea, at 1x and 2x.
TEST_F(NotificationBannerTest, RendersToPngAtOneAndTwoTimes) {
    for (int scale : {1, 2}) {
        platform::display::Bitmap picture(640 * scale, 960 * scale, 0xFF3FA9E0);
        NotificationBanner banner("Kestrune", "Your lives are full again! Come back and play.");
        banner.layout(640 * scale, scale);
        platform::display::NativeObject::drawToBitmap(
            banner, picture, platform::display::Matrix::translation(banner.x(), banner.y()));
        // Parchment inside, sea outside.
        const std::uint32_t inside = picture.getPixel(int(banner.x() + banner.width() - 30 * scale),
                                                      int(banner.y() + banner.height() - 12 * scale));
        EXPECT_GT((inside >> 16) & 0xFF, 0xE0u);
        EXPECT_EQ(picture.getPixel(2, picture.height() - 2), 0xFF3FA9E0u);
        EXPECT_TRUE(picture.savePng(outputPath("notification_banner@" + std::to_string(scale) + "x.png")));
    }
}

}  // namespace
