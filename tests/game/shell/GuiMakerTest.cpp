/*
 * Checks the frames, alerts and mirrored copies that GuiMaker puts together from art pieces.
 * Listed sizes are compared with the bounds of what is really built, so art and layout numbers
 * cannot drift apart unnoticed. The second test is about ownership: a builder works on copies and
 * must not move, scale or reparent its source.
 */
#include "GameFixture.h"

#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/errors/OError.h"
#include "gui/GuiMaker.h"
#include "platform/display/Bitmap.h"

using namespace shell_test;
using gui::GuiMaker;

TEST(GuiMaker, FramesHaveTheirFixedSizesAndBuildToThem) {
    Game game;
    ASSERT_TRUE(game.booted);
    struct Case {
        int type;
        double w, h;
    } popups[] = {{0, 680, 495}, {1, 647, 688}, {2, 680, 688}, {3, 680, 768}, {4, 680, 974}};
    for (const Case& c : popups) {
        // Adds the frame type to a failure, since the same checks run for all five.
        SCOPED_TRACE(c.type);
        EXPECT_EQ(GuiMaker::getPopupBgSize(c.type).x, c.w);
        EXPECT_EQ(GuiMaker::getPopupBgSize(c.type).y, c.h);
        auto frame = GuiMaker::getPopupBg(c.type);
        const auto b = frame->bounds();
        EXPECT_NEAR(b.x, 0, 0.5);
        EXPECT_NEAR(b.width, c.w, 0.5);
        // The long frame's bands end 3 units short of its listed height.
        EXPECT_NEAR(b.height, c.h, c.type == 4 ? 3.5 : 0.5);
    }
    // The size lookup answers 0 for a type it does not list, while building is stricter with some
    // of them: 5 is accepted, 6 throws.
    for (int type : {5, 6, -1}) EXPECT_EQ(GuiMaker::getPopupBgSize(type).x, 0);
    EXPECT_NO_THROW(GuiMaker::getPopupBg(5));
    try {
        GuiMaker::getPopupBg(6);
        // Reached only when the call above did not throw; FAIL then also leaves the test.
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Unknown type");
    }
    EXPECT_EQ(GuiMaker::getAlertBgSize(0).x, 642);
    EXPECT_EQ(GuiMaker::getAlertBgSize(1).x, 682);
    EXPECT_EQ(GuiMaker::getAlertBgSize(1).y, 262);
    EXPECT_EQ(GuiMaker::getAlertBgSize(7).x, 0);
    for (int type : {0, 1}) {
        auto alert = GuiMaker::getAlertBg(type, false, true);
        EXPECT_NEAR(alert->bounds().width, GuiMaker::getAlertBgSize(type).x, 0.5) << type;
        EXPECT_NEAR(alert->bounds().height, 262, 0.5) << type;
    }
    auto settings = GuiMaker::getAlertBg(1, false, false, 0, 685);
    EXPECT_EQ(settings->prY(), 685);
    EXPECT_EQ(settings->numChildren(), 4);
    auto row = GuiMaker::getPopupItem(10, 20);
    EXPECT_EQ(row->prX(), 10);
    EXPECT_NEAR(row->bounds().width, 538, 0.5);
}

TEST(GuiMaker, MirroredCopiesLeaveTheirSourceAsItWas) {
    Game game;
    ASSERT_TRUE(game.booted);
    engine::display::OImage source(platform::display::Bitmap(100, 40, 0xFF3FA9E0));
    // A position other than 0,0 gives the later checks something to lose, because a reset to 0
    // would show.
    source.setPrX(7);
    source.setPrY(9);
    auto duet = GuiMaker::getDuet(source);
    // Two copies of 100 make 200, and the pair is 198 wide, so by default they overlap by 2.
    EXPECT_NEAR(duet->bounds().width, 198, 1e-9);
    // The -40 comes on top of that overlap: 200 - 2 - 40 = 158.
    EXPECT_NEAR(GuiMaker::getDuet(source, 0, 0, false, -40)->bounds().width, 158, 1e-9);
    auto flipped = GuiMaker::getDuet(source, 5, 6, true);
    // The result is the 6 that was passed, not 15, so the source's own y of 9 is not added.
    EXPECT_NEAR(flipped->bounds().y, 6, 1e-9) << "a flipped pair covers the same band";
    auto quartet = GuiMaker::getQuartet(source, 0, 0, -2, -2);
    // Here the overlap is just what is passed: 2 x 100 - 2 = 198 across and 2 x 40 - 2 = 78 down.
    EXPECT_NEAR(quartet->bounds().width, 198, 1e-9);
    EXPECT_NEAR(quartet->bounds().height, 78, 1e-9);
    EXPECT_EQ(source.prX(), 7);
    EXPECT_EQ(source.prY(), 9);
    EXPECT_EQ(source.scaleX(), 1);
    EXPECT_EQ(source.scaleY(), 1);
    EXPECT_EQ(source.parent(), nullptr);
    // The pieces of the application stay out of every frame.
    auto& corner = GuiMaker::piece("popup_bg_tl");
    // Remembered whatever it is, null included: a display object has one parent, so adding the
    // piece itself to a frame would change it.
    auto* parent = corner.parent();
    auto frame = GuiMaker::getPopupBg(GuiMaker::POPUP_BG_LONG);
    EXPECT_EQ(corner.parent(), parent);
    EXPECT_EQ(corner.scaleX(), 1);
    // Two frames share no display objects; disposing one leaves the other.
    auto other = GuiMaker::getPopupBg(GuiMaker::POPUP_BG_LONG);
    EXPECT_NE(frame->getChildAt(0), other->getChildAt(0));
    frame->dispose();
    EXPECT_NEAR(other->bounds().width, 680, 0.5);

    auto close = GuiMaker::getPopupClose(565, -2);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->prX(), 565);
    EXPECT_GT(close->hitMargin(), 0);
    EXPECT_TRUE(GuiMaker::getFbLoginBtn());
    EXPECT_TRUE(GuiMaker::getLoadingIcon());
}

