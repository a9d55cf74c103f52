/*
 * Steps a picture sweep and a shrinking ray holder frame by frame and checks how each one starts,
 * runs and comes to rest. The sweep stands still until play and returns to its start state at the
 * end or on reset. The rays keep their full size until fadeOut, then shrink and hide.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/OImage.h"
#include "game/objects/OPanelBlick.h"
#include "game/objects/ORayAnim.h"
#include "platform/display/Texture.h"

namespace {

using engine::display::OImage;
using game::objects::OPanelBlick;
using game::objects::ORayAnim;

std::shared_ptr<OImage> picture(double w, double h) {
    return std::make_shared<OImage>(
        std::make_shared<platform::display::Texture>(nullptr, platform::display::Rectangle{0, 0, w, h}, std::nullopt, 1));
}

TEST(OPanelBlickTest, ASweepBrightensThenFadesAndEndsInItsStartState) {
    OPanelBlick shine(picture(40, 100), 600, 60);
    auto& p = *shine.picture();
    EXPECT_DOUBLE_EQ(p.x(), -40);
    EXPECT_DOUBLE_EQ(p.alpha(), 0);
    shine.advanceTime();
    EXPECT_DOUBLE_EQ(p.x(), -40) << "idle until played";

    shine.play();
    double peak = 0;
    int frames = 0;
    // The cap turns a sweep that never ends into a failed check instead of a hang.
    while (shine.isPlaying() && frames < 100) {
        shine.advanceTime();
        peak = std::max(peak, p.alpha());
        ++frames;
    }
    EXPECT_FALSE(shine.isPlaying());
    EXPECT_DOUBLE_EQ(peak, 1.0);
    // From -40 past 620 at 11 a frame, then one frame to reset.
    EXPECT_EQ(frames, 61);
    EXPECT_DOUBLE_EQ(p.x(), -40);
    EXPECT_DOUBLE_EQ(p.alpha(), 0);

    shine.play();
    shine.advanceTime();
    shine.reset();
    EXPECT_FALSE(shine.isPlaying());
    EXPECT_DOUBLE_EQ(p.x(), -40) << "a reset stops the sweep at once";
}

TEST(OPanelBlickTest, TheSweepEndsFadedBelowOneFifth) {
    OPanelBlick shine(picture(40, 100), 600, 60);
    shine.setSpeed(10);
    auto& p = *shine.picture();
    shine.play();
    double last = 0;
    while (shine.isPlaying()) {
        // Read before the step, because the final step resets alpha to 0. `last` therefore keeps
        // the alpha of the last frame that was still part of the sweep.
        last = p.alpha();
        shine.advanceTime();
    }
    EXPECT_GE(last, 0.13 - 1e-9);
    EXPECT_LE(last, 0.2 + 1e-9);
}

}  // namespace

// The rays need a skeleton; without one the holder still shrinks and hides.
TEST(ORayAnimTest, ShrinkingEndsHiddenAfterAboutTwentyFrames) {
    ORayAnim rays(nullptr);
    for (int i = 0; i < 10; ++i) rays.advanceTime(1.0 / 60);
    EXPECT_DOUBLE_EQ(rays.holderScale(), 1) << "no shrink before fadeOut";
    rays.fadeOut();
    int frames = 0;
    while (rays.visible() && frames < 100) {
        // The 0.5 differs from the 1/60 used above to show that the length of the step does not
        // change the shrink.
        rays.advanceTime(0.5);  // one step per frame whatever the time
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    // The 1e-9 leaves room for rounding that adds up over the twenty steps.
    EXPECT_LE(rays.holderScale(), 0.2 + 1e-9);
    EXPECT_FALSE(rays.visible());
}
