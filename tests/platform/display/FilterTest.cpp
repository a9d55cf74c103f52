/*
 * Checks bitmap filters pixel by pixel and checks that the display tree caches filtered objects.
 * The first tests apply filters directly to small bitmaps, where the result carries an offset that
 * says where the source's top-left corner went. The cache test draws through the framework and
 * counts filter runs with a subclass that still does the real work. The last test compares the two
 * blur directions float by float.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "DisplayFixture.h"
#include "platform/display/BitmapFilters.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

using namespace platform::display;

namespace {

constexpr double kPi = std::numbers::pi;

// A filter's reach for a 100 x 20 source must match the offset and size of the bitmap it really
// produces. One blur pass of 4 adds 4 on each side, giving 108 x 28; three passes of 10 by 2 add
// 15 and 3, giving 130 x 26. A shadow widens only the side it falls towards: at 45 degrees it
// moves about 2.83, so the right edge 100 + 4 + 2.83 rounds up to 107, which is 111 from the left
// edge at -4.
TEST(Filters, ReachCoversTheBlurOnEverySideAndTheShadowOffset) {
    struct Case {
        const char* what;
        std::shared_ptr<Filter> filter;
        Rectangle reach;
    };
    const Case cases[] = {
        {"blur 4", std::make_shared<BlurFilter>(4, 4, 1), {-4, -4, 108, 28}},
        {"blur passes spread", std::make_shared<BlurFilter>(10, 2, 3), {-15, -3, 130, 26}},
        {"outer glow", std::make_shared<GlowFilter>(0xFF0000, 1, 6, 6, 2, 1), {-6, -6, 112, 32}},
        {"inner glow", std::make_shared<GlowFilter>(0xFF0000, 1, 6, 6, 2, 1, true), {0, 0, 100, 20}},
        {"shadow 45 degrees", std::make_shared<DropShadowFilter>(4, kPi / 4), {-4, -4, 111, 31}},
        {"shadow to the left", std::make_shared<DropShadowFilter>(4, kPi), {-8, -4, 112, 28}},
        {"colour matrix", std::make_shared<ColorMatrixFilter>(), {0, 0, 100, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.filter->reach(100, 20), c.reach) << c.what;
        FilterResult r = c.filter->apply(Bitmap(100, 20, 0xFF336699));
        // The expected reaches are whole numbers, so the casts lose nothing.
        EXPECT_EQ(r.offsetX, int(c.reach.x)) << c.what;
        EXPECT_EQ(r.offsetY, int(c.reach.y)) << c.what;
        EXPECT_EQ(r.bitmap.width(), int(c.reach.width)) << c.what;
        EXPECT_EQ(r.bitmap.height(), int(c.reach.height)) << c.what;
    }
}

TEST(Filters, GlowSurroundsTheShapeAndKeepsItInPlace) {
    Bitmap square(10, 10, 0xFF0000FF);
    FilterResult r = GlowFilter(0xFFFF00, 1, 3, 3, 10, 3).apply(square);
    ASSERT_LT(r.offsetX, 0);
    // A negative offset means the result starts left of and above the source, so source pixel (x,
    // y) is found at (ox + x, oy + y).
    int ox = -r.offsetX, oy = -r.offsetY;
    EXPECT_EQ(r.bitmap.getPixel(ox + 5, oy + 5), 0xFF0000FFu) << "the source shows unchanged";
    EXPECT_EQ(r.bitmap.getPixel(ox - 1, oy + 5), 0xFFFFFF00u) << "a strong glow right beside it";
    EXPECT_LT(r.bitmap.getPixel(0, 0) >> 24, 16u) << "little in the far corner";

    // The blur settings are the same as before, so ox and oy still locate the square.
    FilterResult knocked = GlowFilter(0xFFFF00, 1, 3, 3, 10, 3, false, true).apply(square);
    EXPECT_EQ(knocked.bitmap.getPixel(ox + 5, oy + 5) >> 24, 0u) << "knockout leaves the shape out";
    EXPECT_EQ(knocked.bitmap.getPixel(ox - 1, oy + 5), 0xFFFFFF00u) << "and keeps the glow beside it";

    // An inner glow adds no margin, so source coordinates can be used directly. The bitmap is 30
    // wide so that its middle lies beyond the blur.
    FilterResult inner = GlowFilter(0xFFFF00, 1, 3, 3, 10, 3, true).apply(Bitmap(30, 30, 0xFF0000FF));
    EXPECT_EQ(inner.bitmap.width(), 30);
    EXPECT_TRUE(pixelNear(inner.bitmap.getPixel(0, 15), 0xFFFFFF00, 8)) << "inner glow at the edge";
    EXPECT_EQ(inner.bitmap.getPixel(15, 15), 0xFF0000FFu) << "not in the middle";
}

TEST(Filters, ShadowFallsAlongItsAngleAndColourMatrixAdjusts) {
    Bitmap dot(4, 4, 0xFFFFFFFF);
    // The dot covers rows 0 to 3 and its shadow rows 6 to 9, so row 8 shows shadow alone and row 1
    // the dot alone.
    FilterResult r = DropShadowFilter(6, kPi / 2, 0x000000, 1, 1, 1).apply(dot);  // straight down, no blur
    int ox = -r.offsetX, oy = -r.offsetY;
    EXPECT_EQ(r.bitmap.getPixel(ox + 1, oy + 8), 0xFF000000u) << "shadow below";
    EXPECT_EQ(r.bitmap.getPixel(ox + 1, oy - 1) >> 24, 0u) << "nothing above";
    EXPECT_EQ(r.bitmap.getPixel(ox + 1, oy + 1), 0xFFFFFFFFu) << "object over its shadow";

    ColorMatrixFilter grey;
    // Minus one removes all colour. Pure red becomes grey 0x4C, which is 76 or about 0.3 of 255,
    // the share of red in the brightness.
    grey.adjustSaturation(-1);
    Bitmap red(1, 1, 0xFFFF0000);
    EXPECT_TRUE(pixelNear(grey.apply(red).bitmap.getPixel(0, 0), 0xFF4C4C4C, 1));

    ColorMatrixFilter bright;
    bright.adjustBrightness(0.5);
    // Half of 255 is added to black's straight channels, giving 0x80 in each although the pixel is
    // half transparent.
    EXPECT_TRUE(pixelNear(bright.apply(Bitmap(1, 1, 0x80000000)).bitmap.getPixel(0, 0), 0x80808080, 2))
        << "straight colours change, alpha stays";

    Bitmap line(1, 1, 0xFFFFFFFF);
    // One white pixel is spread over three, so each gets 255 / 3 = 85 = 0x55 as alpha while the
    // straight colour stays white. The source lands at x = 3; its neighbour at 2 gets an equal
    // share and x = 1 gets nothing, though it lies within the margin.
    FilterResult blurred = BlurFilter(3, 1, 1).apply(line);
    EXPECT_EQ(blurred.bitmap.width(), 1 + 2 * 3);
    EXPECT_TRUE(pixelNear(blurred.bitmap.getPixel(3, -blurred.offsetY), 0x55FFFFFF, 2)) << "a third of the pixel";
    EXPECT_TRUE(pixelNear(blurred.bitmap.getPixel(2, -blurred.offsetY), 0x55FFFFFF, 2));
    EXPECT_EQ(blurred.bitmap.getPixel(1, -blurred.offsetY), 0u);
}

// Counts real filter runs, which tells a redraw from the cache apart from a fresh one. The counter
// is mutable because apply is const.
class CountingGlow : public GlowFilter {
public:
    using GlowFilter::GlowFilter;
    FilterResult apply(const Bitmap& source) const override {
        ++applied;
        return GlowFilter::apply(source);
    }
    mutable int applied = 0;
};

class FilterCacheTest : public DisplayFixture {};

TEST_F(FilterCacheTest, FilteredObjectIsDrawnFromItsCacheUntilItsContentChanges) {
    auto glow = std::make_shared<CountingGlow>(0xFFFF00, 1, 2, 2, 20, 1);
    auto holder = std::make_shared<Sprite>();
    holder->setX(50);
    holder->setY(50);
    auto image = std::make_shared<Image>(solid(20, 20, 0xFF0000FF));
    holder->addChild(image);
    holder->setFilter(glow);
    stage().addChild(holder);

    // The image covers 50 to 69 both ways: x = 60 is inside, 49 is the first pixel of glow, and 40
    // is far beyond a blur of 2.
    Bitmap shot = capture();
    EXPECT_EQ(glow->applied, 1);
    EXPECT_TRUE(near(shot.getPixel(60, 60), 0xFF0000FF));
    EXPECT_TRUE(near(shot.getPixel(49, 60), 0xFFFFFF00, 8)) << "glow beside the image";
    EXPECT_TRUE(near(shot.getPixel(40, 60), 0xFF000000)) << "stage colour further out";

    capture();
    holder->setX(100);
    holder->setAlpha(0.5);
    shot = capture();
    EXPECT_EQ(glow->applied, 1) << "moving or fading the filtered object reuses the cache";
    // Half-transparent blue over the black stage gives 128, or 0x80, of blue.
    EXPECT_TRUE(near(shot.getPixel(110, 60), 0xFF000080));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up on the same objects. Each has to cause exactly one new filter run at the
    // next capture, and a second capture without a change must cause none.
    const Change changes[] = {
        {"a child moved", [&] { image->setX(2); }},
        {"a child's colour", [&] { image->setColor(0xFF0000); }},
        {"a child's texture", [&] { image->setTexture(solid(20, 20, 0xFF00FF00)); }},
        {"a child added", [&] { holder->addChild(std::make_shared<Image>(solid(2, 2, 0xFFFFFFFF))); }},
        {"the filter's parameters", [&] { glow->setBlurX(3); }},
    };
    int expected = 1;
    for (const Change& c : changes) {
        c.apply();
        capture();
        EXPECT_EQ(glow->applied, ++expected) << c.what;
        capture();
        EXPECT_EQ(glow->applied, expected) << c.what << ", drawn again";
    }

    holder->setFilter(nullptr);
    shot = capture();
    EXPECT_TRUE(near(shot.getPixel(99, 60), 0xFF000000)) << "no glow without the filter";
}

}  // namespace

// The pass down the columns gives exactly what the pass along the rows gives
// on the transposed plane, for whole and fractional blurs and several passes.
TEST(Filters, ColumnPassEqualsTheRowPassOfTheTransposedPlane) {
    const int w = 300, h = 23;  // wider than one band of columns
    std::vector<float> plane(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) plane[static_cast<std::size_t>(y) * w + x] = float(((x * 31 + y * 17) % 23) / 22.0);
    // A blur of 40 is wider than the 23 samples of a column, and 3.5 needs fractional weights at
    // the ends of the window.
    for (double blur : {2.0, 3.5, 7.0, 40.0}) {
        for (int quality : {1, 3}) {
            std::vector<float> down = plane;
            platform::display::BitmapFilters::blurPlane(down, w, h, 0, blur, quality);
            std::vector<float> across(plane.size());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) across[static_cast<std::size_t>(x) * h + y] = plane[static_cast<std::size_t>(y) * w + x];
            platform::display::BitmapFilters::blurPlane(across, h, w, blur, 0, quality);
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    differing += down[static_cast<std::size_t>(y) * w + x] != across[static_cast<std::size_t>(x) * h + y];
            EXPECT_EQ(differing, 0) << "blur " << blur << " quality " << quality;
        }
    }
}
