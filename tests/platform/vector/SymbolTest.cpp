/*
 * Exercises Symbol: choosing frames, measuring, drawing into a given bitmap and rasterizing into a
 * new one. Most tests use the two symbols of the shared fixture text and work out the expected
 * boxes and pixels from its coordinates. The chosen frame is state held with the document's
 * element, so it affects later measuring and drawing through any handle to that element. Drawing
 * takes a matrix from the symbol's parent units to pixels, while rasterizing takes a scale and
 * finds the area itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Fixture.h"
#include "platform/display/Bitmap.h"
#include "platform/vector/Document.h"
#include "platform/vector/VectorError.h"
#include "support/TestEnvironment.h"

namespace {

using platform::display::Bitmap;
using platform::display::Matrix;
using platform::display::Rectangle;
using platform::vector::Document;
using platform::vector::Symbol;
using platform::vector::VectorError;

// Fully opaque colours as 0xAARRGGBB.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

std::uint8_t alphaAt(const Bitmap& b, int x, int y) { return static_cast<std::uint8_t>(b.getPixel(x, y) >> 24); }

class VectorSymbol : public ::testing::Test {
protected:
    // Must stay declared before the symbols, because members are initialised in order and both are
    // looked up in it. Loading it anew for each test also keeps a frame chosen in one test out of
    // the next.
    std::shared_ptr<Document> doc = Document::load(kestrune::test::kTwoSymbols);
    Symbol light = *doc->symbol("light");
    Symbol word = *doc->symbol("word");
};

TEST_F(VectorSymbol, CountsAndSelectsFrames) {
    EXPECT_EQ(light.frameCount(), 3);
    EXPECT_EQ(light.currentFrame(), 1);
    EXPECT_EQ(word.frameCount(), 1);  // no frame groups of its own

    EXPECT_TRUE(light.gotoFrame(3));
    EXPECT_EQ(light.currentFrame(), 3);
    EXPECT_EQ(doc->symbol("light")->currentFrame(), 3);  // one timeline per element
    for (int bad : {0, 4, -1}) {
        EXPECT_FALSE(light.gotoFrame(bad)) << bad;
        // A refused frame number leaves the earlier choice in place; it is neither clamped nor
        // reset to 1.
        EXPECT_EQ(light.currentFrame(), 3);
    }
    EXPECT_FALSE(word.gotoFrame(2));
    EXPECT_TRUE(word.gotoFrame(1));
}

TEST_F(VectorSymbol, EachFrameDrawsOnlyItself) {
    const struct {
        int x, y;
        std::uint32_t colour;
    } squares[] = {{30, 20, kRed}, {60, 20, kGreen}, {90, 20, kBlue}};
    // The sample points are the centres of the squares: the group's offset (20, 10) plus 10 into a
    // square gives (30, 20), and the others lie 30 further on. The blurred third square still has
    // its pure colour there, as its centre is 10 from the edge and the blur reaches 6.
    for (int frame = 1; frame <= 3; ++frame) {
        ASSERT_TRUE(light.gotoFrame(frame));
        // A new bitmap per frame, since drawing adds to what is already there and an earlier frame
        // would remain visible.
        Bitmap target(200, 100);
        light.draw(target, {});  // parent units are the root's: one pixel each
        for (int i = 0; i < 3; ++i) {
            const auto& s = squares[i];
            EXPECT_EQ(target.getPixel(s.x, s.y), i + 1 == frame ? s.colour : 0u) << "frame " << frame << " square " << i;
        }
        // The other symbol is never part of it.
        EXPECT_EQ(target.getPixel(14, 60), 0u);
    }
    // Going back to the first frame shows the first again.
    ASSERT_TRUE(light.gotoFrame(1));
    Bitmap again(200, 100);
    light.draw(again, {});
    EXPECT_EQ(again.getPixel(30, 20), kRed);
    EXPECT_EQ(again.getPixel(90, 20), 0u);
}

TEST_F(VectorSymbol, FramesOfOneSymbolLeaveTheOthersAlone) {
    ASSERT_TRUE(light.gotoFrame(2));
    Bitmap target(200, 100);
    word.draw(target, {});
    EXPECT_EQ(target.getPixel(14, 60), 0xFFFF00FFu);
    EXPECT_EQ(word.bounds(), (Rectangle{10, 50, 60, 25}));
}

TEST_F(VectorSymbol, BoundsFollowTheFrameAndReachOfItsBlur) {
    EXPECT_EQ(light.bounds(), (Rectangle{20, 10, 20, 20}));
    ASSERT_TRUE(light.gotoFrame(2));
    EXPECT_EQ(light.bounds(), (Rectangle{50, 10, 20, 20}));
    ASSERT_TRUE(light.gotoFrame(3));
    EXPECT_EQ(light.inkBounds(), (Rectangle{80, 10, 20, 20}));
    // Three standard deviations of 2 on every side, inside the filter region.
    EXPECT_EQ(light.bounds(), (Rectangle{74, 4, 32, 32}));

    const auto raster = light.rasterize(1);
    EXPECT_EQ(raster.bounds, (Rectangle{74, 4, 32, 32}));
    ASSERT_EQ(raster.bitmap.width(), 32);
    ASSERT_EQ(raster.bitmap.height(), 32);
    // The blur shows outside the square and has faded out by the edge.
    EXPECT_GT(alphaAt(raster.bitmap, 4, 16), 0);
    // The square begins at column 6 of the raster, so column 4 lies in the blur, neither empty nor
    // solid.
    EXPECT_LT(alphaAt(raster.bitmap, 4, 16), 255);
    EXPECT_EQ(alphaAt(raster.bitmap, 0, 16), 0);
    EXPECT_EQ(raster.bitmap.getPixel(16, 16), kBlue);
}

TEST_F(VectorSymbol, NestedFramesShowOnlyTheirFirst) {
    // The badge's second frame would reach down to y 100.
    EXPECT_EQ(word.bounds(), (Rectangle{10, 50, 60, 25}));
    Bitmap target(200, 100);
    word.draw(target, {});
    // Word's offset, the group's offset and its scale of 2 put the first badge frame at x 60 to
    // 70, y 50 to 60. The second would start at y 50 + 2 * 20 = 90.
    EXPECT_EQ(target.getPixel(65, 52), 0xFF000000u);
    EXPECT_EQ(target.getPixel(65, 95), 0u);
}

TEST_F(VectorSymbol, ScaleTwoGivesTwiceTheSize) {
    const auto one = word.rasterize(1);
    const auto two = word.rasterize(2);
    EXPECT_EQ(one.bounds, (Rectangle{10, 50, 60, 25}));
    // Bounds are in units, not pixels, so the scale changes the bitmap's size and leaves them
    // alone.
    EXPECT_EQ(two.bounds, one.bounds);
    EXPECT_EQ(one.bitmap.width(), 60);
    EXPECT_EQ(one.bitmap.height(), 25);
    EXPECT_EQ(two.bitmap.width(), 120);
    EXPECT_EQ(two.bitmap.height(), 50);
    // The same art at the same place: magenta letter, cyan letter, yellow block.
    for (auto [x, y] : {std::pair{4, 10}, std::pair{16, 15}, std::pair{35, 10}, std::pair{55, 2}}) {
        EXPECT_EQ(two.bitmap.getPixel(2 * x, 2 * y), one.bitmap.getPixel(x, y)) << x << "," << y;
        // Guards the comparison above, which two blank bitmaps would also pass.
        EXPECT_NE(one.bitmap.getPixel(x, y), 0u) << x << "," << y;
    }
    // The first letter ends at 8 and the second starts at 12, so 10 lies between them.
    EXPECT_EQ(two.bitmap.getPixel(2 * 10, 2 * 2), 0u);  // the gap between the letters

    Bitmap picture(200, 100, 0xFFFFFFFF);
    light.draw(picture, {});
    word.draw(picture, {});
    picture.savePng(kestrune::test::outputDir() + "/vector_symbols.png");
    two.bitmap.savePng(kestrune::test::outputDir() + "/vector_word_x2.png");
}

TEST_F(VectorSymbol, ChildrenByIndexMeasureAndDrawInTheirParentsUnits) {
    ASSERT_EQ(word.numChildren(), 2);  // <desc> is not drawn
    auto letters = word.childAt(0);
    ASSERT_TRUE(letters);
    EXPECT_EQ(letters->name(), "first");
    // Word's own offset of (10, 50) is missing here because a child is measured in the units of
    // its parent. The height is 25 since the second letter is moved down by 5.
    EXPECT_EQ(letters->bounds(), (Rectangle{0, 0, 20, 25}));
    ASSERT_EQ(letters->numChildren(), 2);
    EXPECT_FALSE(word.childAt(2));
    EXPECT_FALSE(word.childAt(-1));

    auto second = letters->childAt(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name(), "");
    EXPECT_EQ(second->transform(), Matrix::translation(0, 5));
    // The element's own transform is included: y 0 becomes 5.
    EXPECT_EQ(second->bounds(), (Rectangle{12, 5, 8, 20}));
    const auto letter = second->rasterize(2);
    EXPECT_EQ(letter.bitmap.width(), 16);
    EXPECT_EQ(letter.bitmap.height(), 40);
    EXPECT_EQ(letter.bitmap.getPixel(8, 20), 0xFF00FFFFu);
    // The raster is cropped to the letter, so even its first pixel is painted.
    EXPECT_EQ(letter.bitmap.getPixel(0, 0), 0xFF00FFFFu);

    // Inside a scaled group, sizes are in the group's own units.
    auto scaled = word.childAt(1);
    EXPECT_EQ(scaled->transform(), (Matrix{2, 0, 0, 2, 30, 0}));
    // The group's scale of 2 is not applied to its children's bounds: 5 by 10, not 10 by 20.
    EXPECT_EQ(scaled->childAt(0)->bounds(), (Rectangle{0, 0, 5, 10}));

    // Moving a letter down its group: draw it with the group's matrix shifted.
    Bitmap still(30, 40), moved(30, 40);
    second->draw(still, {});
    // The matrix comes on top of the letter's own offset of 5. The letter covers rows 5 to 25 in
    // the first bitmap and 15 to 35 in the second, so row 14 separates the two.
    second->draw(moved, Matrix::translation(0, 10));
    EXPECT_EQ(still.getPixel(15, 14), 0xFF00FFFFu);
    EXPECT_EQ(moved.getPixel(15, 14), 0u);
    EXPECT_EQ(moved.getPixel(15, 16), 0xFF00FFFFu);
}

TEST_F(VectorSymbol, DrawsOverWhatTheBitmapHolds) {
    Bitmap target(200, 100, 0xFF808080);
    // The corner (20, 10) maps to 2 * 20 - 40 = 0 and 2 * 10 - 20 = 0. The 20-unit square
    // therefore fills pixels 0 to 39, and the grey beyond it must survive.
    light.draw(target, {2, 0, 0, 2, -40, -20});  // scale 2 about the frame's corner
    EXPECT_EQ(target.getPixel(1, 1), kRed);
    EXPECT_EQ(target.getPixel(39, 39), kRed);
    EXPECT_EQ(target.getPixel(41, 41), 0xFF808080u);

    Bitmap flat(10, 10);
    light.draw(flat, {0, 0, 0, 0, 0, 0});  // nothing is drawn by a flat matrix
    EXPECT_EQ(flat.getPixel(5, 5), 0u);
    // Unlike the all-zero matrix, which quietly draws nothing, a matrix with NaN is an error.
    EXPECT_THROW(light.draw(flat, {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0}), VectorError);
}

TEST_F(VectorSymbol, RasterSizesAreCheckedBeforeAnythingIsMade) {
    for (double scale : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // A scale has to be positive and finite. NaN needs its own case because it fails every
        // ordered comparison.
        EXPECT_THROW(light.rasterize(scale), VectorError) << scale;
    }
    // 20 units at 1e6 or 1e300 pixels each: refused, not wrapped around.
    EXPECT_THROW(light.rasterize(1e6), VectorError);
    EXPECT_THROW(light.rasterize(1e300), VectorError);

    // A blur that would need a layer far larger than any bitmap.
    auto wide = Document::load(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
        <filter id="f" filterUnits="userSpaceOnUse" x="-1e7" y="-1e7" width="2e7" height="2e7">
        <feGaussianBlur stdDeviation="100000"/></filter>
        <rect id="r" width="5" height="5" filter="url(#f)"/></svg>)SVG");
    Bitmap small(10, 10);
    // Three deviations are 300000 units each way and the region is wide enough not to cut them.
    // The small target does not help, so drawing is refused just as rasterizing is.
    EXPECT_THROW(wide->symbol("r")->draw(small, {}), VectorError);
    EXPECT_THROW(wide->symbol("r")->rasterize(1), VectorError);

    auto empty = Document::load(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
        <g id="nothing"/><g id="hidden" display="none"><rect width="5" height="5"/></g>
        <g id="line"><rect x="1" y="1" width="5" height="0"/></g></svg>)SVG");
    for (const char* name : {"nothing", "hidden", "line"}) {
        auto s = empty->symbol(name);
        // An element that paints nothing is still a symbol and can be measured, with an empty box.
        // Rasterizing it is an error, as there is no area to make a bitmap from.
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->bounds().isEmpty()) << name;
        EXPECT_THROW(s->rasterize(2), VectorError) << name;
    }
}

TEST_F(VectorSymbol, DrawingPartOfASymbolMatchesThatPartOfTheWhole) {
    ASSERT_TRUE(light.gotoFrame(3));
    const auto whole = light.rasterize(2);  // 64 x 64 from (74, 4)
    // A 10 x 10 window onto the blurred left edge, drawn on its own.
    Bitmap part(10, 10);
    // Puts unit (76, 14) at pixel (0, 0), which is pixel (4, 20) of the whole: (76 - 74) * 2 and
    // (14 - 4) * 2. Ten pixels cover five units, so the window crosses the square's edge at x 80.
    light.draw(part, {2, 0, 0, 2, -(74 + 2) * 2.0, -(4 + 10) * 2.0});
    int compared = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Premultiplied values are compared because dividing by a small alpha would magnify
            // rounding differences in the faint parts of the blur.
            const std::uint32_t expected = whole.bitmap.getPixelPremultiplied(4 + x, 20 + y);
            const std::uint32_t got = part.getPixelPremultiplied(x, y);
            for (int shift : {0, 8, 16, 24}) {
                // Compares alpha and the colours byte by byte, allowing a difference of 2 for
                // rounding.
                EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 2)
                    << x << "," << y;
            }
            compared += expected != 0;
        }
    }
    // Two empty areas would match as well, so more than half of the 100 pixels must hold
    // something.
    EXPECT_GT(compared, 50);
}

TEST(VectorSymbolFrames, FrameSelectionWorksForAnyId) {
    // Ids that need escaping in a stylesheet.
    auto doc = Document::load(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 10">
        <g id="2 tone.x">
          <g class="frame"><rect x="0" width="10" height="10" fill="#ff0000"/></g>
          <g class="frame other" id="-9"><rect x="20" width="10" height="10" fill="#00ff00"/></g>
        </g></svg>)SVG");
    auto s = doc->symbol("2 tone.x");
    ASSERT_TRUE(s);
    // The second frame carries another class and an id of its own, yet still counts as a frame.
    ASSERT_EQ(s->frameCount(), 2);
    ASSERT_TRUE(s->gotoFrame(2));
    EXPECT_EQ(s->bounds(), (Rectangle{20, 0, 10, 10}));
    Bitmap target(40, 10);
    s->draw(target, {});
    EXPECT_EQ(target.getPixel(5, 5), 0u);
    // The second frame shows and the first, at x 0 to 10, is hidden, so the unusual id hinders
    // neither.
    EXPECT_EQ(target.getPixel(25, 5), kGreen);
}

TEST(VectorSymbolFilters, DropShadowsArePaintedAndReachTheirOffset) {
    auto doc = Document::load(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
        <defs><filter id="shadow" x="-1" y="-1" width="3" height="3">
          <feDropShadow dx="8" dy="8" stdDeviation="1" flood-color="#0000ff"/></filter></defs>
        <g id="s" filter="url(#shadow)"><rect x="10" y="10" width="20" height="20" fill="#ff0000"/></g>
        </svg>)SVG");
    auto s = doc->symbol("s");
    // Three deviations each way, moved by the offset.
    EXPECT_EQ(s->bounds(), (Rectangle{10, 10, 31, 31}));
    const auto raster = s->rasterize(1);
    EXPECT_EQ(raster.bitmap.getPixel(10, 10), kRed);
    // The shadow shows past the square's corner.
    const std::uint32_t shadow = raster.bitmap.getPixel(25, 25);
    // Raster pixel (25, 25) is unit (35, 35), past the square's end at 30 and 3 inside the
    // unblurred shadow's end at 38. The shadow is nearly solid there, so the limits leave a little
    // room below 255.
    EXPECT_GT(shadow >> 24, 240u);
    // The mask picks out red and green, so none of the square's colour may leak into the shadow.
    EXPECT_EQ(shadow & 0xFFFF00, 0u);
    EXPECT_GT(shadow & 0xFF, 240u);
}

}  // namespace
