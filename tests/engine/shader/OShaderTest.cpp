/*
 * Exercises the lookup of shader presets by name in OShader and the rectangle that comes back with
 * a baked bitmap. Small probe presets stand in for real filters, so a result tells which
 * registered object ran and which settings it got. Registered presets live in static state that no
 * test empties, so a name used in one test stays taken for the later ones in the same program. The
 * last test bakes glows and shadows twice, once through applyShader and once through the function
 * that pixelPass hands out, and compares corner, size and bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/develop/Developer.h"
#include "engine/shader/BitmapDataInfo.h"
#include "engine/shader/OShader.h"
#include "engine/shader/OShaderGlow.h"
#include "engine/shader/OShaderShadow.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Rectangle.h"

using engine::develop::Developer;
using engine::shader::BitmapDataInfo;
using engine::shader::OShader;
using platform::display::Bitmap;
using platform::display::Rectangle;

namespace {

// A preset that reports which object ran and with which settings.
class ProbeShader : public OShader {
public:
    explicit ProbeShader(int tag) : tag(tag) {}

    BitmapDataInfo apply(const std::shared_ptr<Bitmap>& bitmapData, const OShader& params,
                         const std::optional<Rectangle>&) const override {
        // Kept before the result is built, so a test can compare the address of the settings with
        // that of the preset itself.
        seenParams = &params;
        return BitmapDataInfo(bitmapData, Rectangle{double(-tag), double(-tag), 1, 1});
    }

    // Comes back negated as the corner of the result: tag 2 gives x = -2. Since a bitmap's own
    // rectangle starts at 0, a nonzero tag also proves that some probe ran.
    int tag;
    // Mutable because apply is const. The pointer is only compared with another address and never
    // followed, so it need not keep the settings alive.
    mutable const OShader* seenParams = nullptr;
};

class OShaderTest : public testing::Test {
protected:
    void SetUp() override {
        Developer::enabled = true;
        // The sink writes into this fixture object, so it must not stay installed after the test;
        // TearDown takes it out while `lines` still exists.
        Developer::setScreenLog([this](const std::string& msg, const std::optional<std::string>&) {
            lines.push_back(msg);
        });
    }
    void TearDown() override {
        Developer::setScreenLog(nullptr);
        // The flag is static and would otherwise stay on for tests outside this fixture.
        Developer::enabled = false;
    }

    std::vector<std::string> lines;
};

}  // namespace

TEST_F(OShaderTest, UnknownNamePassesTheBitmapUnchangedWithAWarning) {
    auto bitmap = std::make_shared<Bitmap>(7, 3, 0x80FF8000);
    // A copy of the pixels, needed because the returned info is expected to hold the very same
    // bitmap object; comparing that with itself would prove nothing.
    const Bitmap before = *bitmap;

    BitmapDataInfo info = OShader::applyShader(bitmap, "neverRegistered");

    // Compares the pointers: no new bitmap may be made for an unknown name.
    EXPECT_EQ(info.bitmapData, bitmap);
    EXPECT_EQ(*info.bitmapData, before);
    EXPECT_EQ(info.rect, (Rectangle{0, 0, 7, 3}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[Warning] [OShader] Не найдены настройки шейдера с именем: neverRegistered");
}

TEST_F(OShaderTest, NoWarningOutsideDeveloperMode) {
    // Switches off what SetUp switched on, while the sink stays installed. An empty list therefore
    // means that the warning was held back, not that nobody was listening.
    Developer::enabled = false;
    OShader::applyShader(std::make_shared<Bitmap>(2, 2), "neverRegistered");
    EXPECT_TRUE(lines.empty());
}

TEST_F(OShaderTest, OverrideDecidesWhetherASecondRegistrationReplaces) {
    auto first = std::make_shared<ProbeShader>(1);
    auto second = std::make_shared<ProbeShader>(2);
    auto bitmap = std::make_shared<Bitmap>(4, 4);

    OShader::registerType("mapArial", first, true);
    // The name is taken and override is false, so the first probe has to stay and the corner reads
    // -1.
    OShader::registerType("mapArial", second, false);
    EXPECT_EQ(OShader::applyShader(bitmap, "mapArial").rect.x, -1);

    OShader::registerType("mapArial", second);  // override defaults to true
    EXPECT_EQ(OShader::applyShader(bitmap, "mapArial").rect.x, -2);

    // A free name takes a preset whatever `override` says; a null preset is not kept.
    OShader::registerType("probeFresh", first, false);
    // Override is true here, yet the null must not displace the first probe: the next line still
    // reads -1.
    OShader::registerType("probeFresh", nullptr, true);
    EXPECT_EQ(OShader::applyShader(bitmap, "probeFresh").rect.x, -1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(OShaderTest, ThePresetRunsWithItselfAsItsSettings) {
    auto probe = std::make_shared<ProbeShader>(3);
    OShader::registerType("probeSelf", probe);
    OShader::applyShader(std::make_shared<Bitmap>(1, 1), "probeSelf");
    // Same address, not merely equal settings: applyShader passes the registered object as its own
    // `params`.
    EXPECT_EQ(probe->seenParams, probe.get());
}

TEST(OShaderBase, ApplyLeavesTheBitmapAndGivesItsOwnRectangle) {
    auto bitmap = std::make_shared<Bitmap>(5, 9);
    OShader base;
    // The rectangle handed in is larger than the bitmap and starts at -3, -3. The base class
    // ignores it and answers with 0, 0, 5, 9, taken from the bitmap's size.
    BitmapDataInfo info = base.apply(bitmap, base, Rectangle{-3, -3, 20, 20});
    EXPECT_EQ(info.bitmapData, bitmap);
    EXPECT_EQ(info.rect, (Rectangle{0, 0, 5, 9}));

    // Without a bitmap there is no size to read, so the rectangle stays empty. With an explicit
    // rectangle, as in the next check, the bitmap's 5 x 9 is not used.
    EXPECT_EQ(BitmapDataInfo(nullptr).rect, Rectangle{});
    EXPECT_EQ(BitmapDataInfo(bitmap, Rectangle{-1, -2, 3, 4}).rect, (Rectangle{-1, -2, 3, 4}));
}

TEST(OShaderBase, MaximizeTakesTheSmallerCornerAndTheLargerSize) {
    struct Case {
        Rectangle target;
        std::optional<Rectangle> compare;
        Rectangle expected;
    };
    // In the second case x is min(0, -2) = -2, y is min(0, 3) = 0, the width max(10, 5) = 10 and
    // the height max(10, 30) = 30. In the last two the other rectangle has a width of 0 or a
    // height of -1 and is ignored as a whole, even though its corner of -10 is the smaller one.
    const Case cases[] = {
        {{-4, -4, 108, 28}, Rectangle{0, 0, 100, 20}, {-4, -4, 108, 28}},
        {{0, 0, 10, 10}, Rectangle{-2, 3, 5, 30}, {-2, 0, 10, 30}},
        // Sizes are compared, not right edges.
        {{-6, -6, 12, 12}, Rectangle{2, 2, 11, 5}, {-6, -6, 12, 12}},
        {{1, 2, 3, 4}, std::nullopt, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, Rectangle{-10, -10, 0, 50}, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, Rectangle{-10, -10, 50, -1}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Rectangle r = c.target;
        OShader::maximize(r, c.compare);
        EXPECT_EQ(r, c.expected) << "target " << c.target.x << "," << c.target.y << " " << c.target.width << "x"
                                 << c.target.height;
    }
}

// The pass a worker runs gives the bytes and the corner the loop's pass gives,
// for glows and shadows of several shapes and for an unfilterable size.
TEST(OShaderPixelPass, BakesWhatTheLoopsPassBakes) {
    OShader::registerType("pxGlow", std::make_shared<engine::shader::OShaderGlow>(0xFFCC00, 0.8, 5, 3, 2));
    OShader::registerType("pxInner", std::make_shared<engine::shader::OShaderGlow>(0x00FF00, 1, 2.5, 7, 1.5, true));
    OShader::registerType("pxShadow", std::make_shared<engine::shader::OShaderShadow>(4, 45, 0x000000, 0.6, 3, 3));
    OShader::registerType("pxShadowUp", std::make_shared<engine::shader::OShaderShadow>(6, 250, 0x3366FF, 1, 0, 9));
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {17, 5}, {40, 33}, {0, 0}};
    for (const char* name : {"pxGlow", "pxInner", "pxShadow", "pxShadowUp"}) {
        // Fetched once and then run on each size, so a single pass has to serve bitmaps of
        // different dimensions.
        const OShader::PixelPass pass = OShader::pixelPass(name);
        ASSERT_TRUE(pass) << name;
        for (const auto& s : sizes) {
            Bitmap source(s.w, s.h, 0);
            // Paints half-transparent pixels of changing colour and leaves holes where (7x + 3y) %
            // 5 is 0, for example at x = 0, 5 and 10 of the top row. The 1 x 1 bitmap consists of
            // such a hole only and stays fully transparent.
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    if ((x * 7 + y * 3) % 5 != 0) source.setPixel(x, y, 0x80000000u | ((x * 37 + y * 91) & 0xFFFFFF));
            // Works on a copy, so that `source` reaches the worker's pass with its pixels
            // untouched.
            const BitmapDataInfo loop = OShader::applyShader(std::make_shared<Bitmap>(source), name);
            const BitmapDataInfo worker = pass(source);
            const std::string what = std::string(name) + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
            ASSERT_TRUE(loop.bitmapData && worker.bitmapData) << what;
            EXPECT_EQ(worker.rect, loop.rect) << what;
            ASSERT_EQ(worker.bitmapData->width(), loop.bitmapData->width()) << what;
            ASSERT_EQ(worker.bitmapData->height(), loop.bitmapData->height()) << what;
            // Compares width x height x 4 bytes. The sizes were asserted equal just before;
            // otherwise the comparison could run past the end of the loop's buffer.
            EXPECT_TRUE(std::equal(worker.bitmapData->data(),
                                   worker.bitmapData->data() + std::size_t(worker.bitmapData->width()) *
                                                                   worker.bitmapData->height() * 4,
                                   loop.bitmapData->data()))
                << what;
        }
    }
    // Two reasons for getting an empty function: no preset under the name, and a preset of the
    // plain base class. A caller must test the result before calling it.
    EXPECT_FALSE(OShader::pixelPass("pxUnknown"));
    OShader::registerType("pxBase", std::make_shared<OShader>());
    EXPECT_FALSE(OShader::pixelPass("pxBase"));
}
