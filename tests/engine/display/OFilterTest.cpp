/*
 * Checks the filter factories by reading back the parameters of the filters they return, and the
 * colour matrix also by applying it to a bitmap. It needs no display, so these are plain tests
 * without a fixture. The smoothing names are covered here too, as another class that refuses to be
 * constructed.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/errors/OError.h"
#include "engine/filters/OFilter.h"
#include "engine/textures/Smoothing.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"

namespace {

using engine::filters::OFilter;

TEST(OFilter, StaticOnlyClassesRefuseConstruction) {
    // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
    try {
        OFilter filter;
        FAIL() << "constructed";
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Abstract Error");
    }
    EXPECT_THROW(engine::textures::Smoothing(), engine::OError);
}

TEST(OFilter, DropShadowReadsTheAngleInDegrees) {
    auto shadow = OFilter::createDropShadow();
    EXPECT_DOUBLE_EQ(shadow->distance(), 4);
    // The default 0.785 is read as degrees, giving about 0.0137 radians; 90 gives pi / 2.
    EXPECT_NEAR(shadow->angle(), 0.785 * std::numbers::pi / 180, 1e-15);
    EXPECT_DOUBLE_EQ(shadow->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(shadow->blurX(), 1);
    EXPECT_NEAR(OFilter::createDropShadow(2, 90, 0xFF, 1, 3)->angle(), std::numbers::pi / 2, 1e-15);

    auto glow = OFilter::createGlow();
    EXPECT_EQ(glow->color(), 0xFFFF00u);
    EXPECT_DOUBLE_EQ(glow->blurY(), 1);
    auto blur = OFilter::createBlur(2, 3);
    EXPECT_DOUBLE_EQ(blur->blurX(), 2);
    EXPECT_DOUBLE_EQ(blur->blurY(), 3);
}

TEST(OFilter, ColorMatrixAppliesOnlyTheGivenAdjustments) {
    EXPECT_EQ(OFilter::createColorMatrix()->matrix(), platform::display::ColorMatrixFilter::identity());

    platform::display::Bitmap red(1, 1, 0xFFFF0000);
    // With the last adjustment at -1 the red pixel loses its colour: red, green and blue come out
    // equal, while alpha stays at 255.
    auto grey = OFilter::createColorMatrix(0, 0, 0, -1)->apply(red).bitmap;
    std::uint32_t p = grey.getPixel(0, 0);
    EXPECT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF);
    EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
    EXPECT_EQ(p >> 24, 0xFFu);
}

TEST(Smoothing, NamesTheThreeFilterings) {
    using engine::textures::Smoothing;
    EXPECT_TRUE(Smoothing::isValid(Smoothing::NONE));
    EXPECT_TRUE(Smoothing::isValid("bilinear"));
    EXPECT_TRUE(Smoothing::isValid("trilinear"));
    // Names are matched in full, so a part of "bilinear" is not enough.
    EXPECT_FALSE(Smoothing::isValid("linear"));
    EXPECT_FALSE(Smoothing::isValid(""));
}

}  // namespace
