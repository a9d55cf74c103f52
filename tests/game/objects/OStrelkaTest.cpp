/*
 * Steps the arrow by hand through advanceTime and compares its picture and cross with exact
 * positions. One leg of the swing, from one point to the other, lasts 0.8 s, so steps of 0.4 s
 * land on midpoints.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/display/OImage.h"
#include "game/objects/OStrelka.h"
#include "platform/display/Texture.h"

namespace {

using engine::display::OImage;
using game::objects::OStrelka;

// Builds an image with a given size and no real texture behind it, as the tests depend on its
// dimensions only.
std::shared_ptr<OImage> picture(double w, double h) {
    return std::make_shared<OImage>(
        std::make_shared<platform::display::Texture>(nullptr, platform::display::Rectangle{0, 0, w, h}, std::nullopt, 1));
}

TEST(OStrelkaTest, EverySwingLegEndsExactlyAtItsPoint) {
    auto arrow = std::make_shared<OStrelka>(picture(40, 20), 0, 0, 50, -30);
    auto& p = *arrow->picture();
    EXPECT_DOUBLE_EQ(p.x(), 0);
    arrow->advanceTime(0.4);
    EXPECT_DOUBLE_EQ(p.x(), 25);
    EXPECT_DOUBLE_EQ(p.y(), -15);
    // The first leg is as long as every later one.
    arrow->advanceTime(0.4);
    EXPECT_DOUBLE_EQ(p.x(), 50);
    EXPECT_DOUBLE_EQ(p.y(), -30);
    arrow->advanceTime(0.8);
    EXPECT_DOUBLE_EQ(p.x(), 0);
    EXPECT_DOUBLE_EQ(p.y(), 0);
    // A large step carries over the turn.
    arrow->advanceTime(1.2);
    EXPECT_NEAR(p.x(), 25, 1e-9);
    arrow->advanceTime(0.4);
    EXPECT_NEAR(p.x(), 0, 1e-9);
    arrow->dispose();
}

TEST(OStrelkaTest, TheCrossBlinksBesideTheArrowAndRisesWhenTurnedUp) {
    auto arrow = std::make_shared<OStrelka>(picture(40, 20), 0, 0, 0, -50, picture(16, 16));
    auto& cross = *arrow->cross();
    EXPECT_DOUBLE_EQ(cross.alpha(), 0);
    // Half of the cross's width of 16, to the left of zero.
    EXPECT_DOUBLE_EQ(cross.x(), -8);
    EXPECT_DOUBLE_EQ(cross.y(), 0);
    arrow->setUpMode();
    EXPECT_NEAR(arrow->picture()->prRotation(), -90, 1e-9);
    // Turned up, the 40-wide picture is 40 tall.
    EXPECT_NEAR(cross.y(), -1.25 * 40, 1e-9);

    // The blink keeps the same 0.8 s leg: alpha climbs to 1, then falls through 0.5 back to 0.
    arrow->advanceTime(0.8);
    EXPECT_DOUBLE_EQ(cross.alpha(), 1);
    arrow->advanceTime(0.4);
    EXPECT_DOUBLE_EQ(cross.alpha(), 0.5);
    arrow->advanceTime(0.4);
    EXPECT_DOUBLE_EQ(cross.alpha(), 0);
    arrow->dispose();
    EXPECT_EQ(arrow->numChildren(), 0);
}

TEST(OStrelkaTest, FlipDownModeAndNewParameters) {
    auto arrow = std::make_shared<OStrelka>(picture(40, 20), 0, 0, 50, 0);
    arrow->setFlip();
    EXPECT_DOUBLE_EQ(arrow->picture()->scaleX(), -1);
    arrow->setDownMode();
    EXPECT_NEAR(arrow->picture()->prRotation(), 90, 1e-9);

    arrow->advanceTime(0.4);  // at 25
    // The leg starts afresh from x = 25, so half of it gives 25 + (125 - 25) / 2 = 75. Starting
    // from the new first point would give 62.5, with a visible jump.
    arrow->changeParams(0, 0, 125, 0);
    arrow->advanceTime(0.4);
    EXPECT_DOUBLE_EQ(arrow->picture()->x(), 75) << "the new swing starts where the picture is";
    arrow->advanceTime(0.4);
    EXPECT_DOUBLE_EQ(arrow->picture()->x(), 125);
    arrow->dispose();
}

}  // namespace
