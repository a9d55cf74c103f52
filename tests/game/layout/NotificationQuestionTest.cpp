// The first run's question about notifications, a native dialog over the
// start screen, checked as a player sees it in every language and size.
#include "LayoutFixture.h"

#include <filesystem>

#include "game/windows/OWLogin.h"
#include "platform/display/NativeSprite.h"
#include "platform/native/Context.h"

using namespace layout_test;

namespace {

struct Case {
    Size size;
    std::string language;
};

class NotificationQuestion : public ::testing::TestWithParam<Case> {};

TEST_P(NotificationQuestion, ShowsWholeAndLeavesTheTitleClear) {
    if (!std::filesystem::exists(std::string(KESTRUNE_TEST_APP_DIR_SHIPPED) + "/.atlas-cache"))
        GTEST_SKIP() << "this build makes no atlas cache";
    // A first run on a device in that language.
    Layout l(GetParam().size, false, GetParam().language);
    ASSERT_TRUE(l.game.booted);
    auto& alerts = *l.game.nativeAlerts;
    ASSERT_TRUE(alerts.shown()) << "the first run asks";
    EXPECT_EQ(alerts.shown()->message, text("strNotifactionMess"));
    l.game.frames(4);
    ASSERT_TRUE(alerts.view());
    auto* start = l.game.find<game::windows::OWLogin>();
    ASSERT_TRUE(start);
    // The screen below is dimmed while the question is up (the start case checks
    // it); the dialog is checked, and the title sign must stay clear of it.
    l.check("notification question", start, {}, {start}, {}, alerts.view().get(), {start->logo.get().get()});
    l.report();
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Size& size : kSizes)
        for (const std::string lang : {"en", "de", "ru", "jp"}) out.push_back({size, lang});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Sizes, NotificationQuestion, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::to_string(info.param.size.w) + "x" + std::to_string(info.param.size.h) + "_" + info.param.language;
});

}  // namespace
