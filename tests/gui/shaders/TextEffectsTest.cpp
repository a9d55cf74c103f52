/*
 * Runs the named text effects over rendered text and checks the resulting pixels. One table,
 * kEffects, drives most tests: a row gives the name, the kind of pass, the expected settings and a
 * way to build the preset class. Applying an effect returns a bitmap and a rectangle whose
 * negative x and y say how far the picture grew to the left and top; the helpers use these offsets
 * to line the result up with its source. The last test shows the effects through SDL and the
 * display framework and compares the captured frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "LibraryLeaks.h"
#include "TextBitmap.h"
#include "engine/shader/OShader.h"
#include "gui/shaders/ShaderBorder.h"
#include "gui/shaders/ShaderTextDarkBraun.h"
#include "gui/shaders/ShaderTextGlowBlue.h"
#include "gui/shaders/ShaderTextLevels.h"
#include "gui/shaders/ShaderTextMap.h"
#include "gui/shaders/ShaderTextResults.h"
#include "gui/shaders/ShaderTextShop1.h"
#include "gui/shaders/ShaderTextShop2.h"
#include "gui/shaders/ShaderTextShop3.h"
#include "gui/shaders/ShaderTextShopTittle.h"
#include "gui/shaders/ShaderTextSolutions.h"
#include "gui/shaders/TextShaders.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

using engine::shader::BitmapDataInfo;
using engine::shader::OShader;
using engine::shader::OShaderGlow;
using engine::shader::OShaderShadow;
using platform::display::Bitmap;
using platform::display::Rectangle;
using namespace gui::shaders;

namespace {

// Decides which geometry test a row goes through. Glows grow evenly, shadows lean to one side, and
// the border is drawn into the given bitmap.
enum class Pass { Border, Glow, Shadow };

// One shape for glow and shadow settings, so that a row can be compared with a single ==. Fields
// that a kind does not have stay 0 on both sides.
struct Settings {
    std::uint32_t color = 0;
    double alpha = 0, blurX = 0, blurY = 0, strength = 0;
    int distance = 0;
    double angle = 0;
    bool operator==(const Settings&) const = default;
};

// A glow has no distance or angle, and a shadow, below, has no strength; those places are filled
// with 0.
Settings of(const OShaderGlow& g) { return {g.color, g.alpha, g.blurX, g.blurY, g.strength, 0, 0}; }
Settings of(const OShaderShadow& s) { return {s.color, s.alpha, s.blurX, s.blurY, 0, s.distance, s.angle}; }

// The two functions build their objects when called, so the table itself holds no preset.
struct Effect {
    const char* name;
    Pass pass;
    Settings expected;
    // A fresh object of the preset class and its settings.
    std::function<std::shared_ptr<OShader>()> make;
    std::function<Settings()> settings;
    std::uint32_t textColor;  // for the picture people look at
};

// Each call of the returned function makes a new T, so nothing set on one preset can reach the
// next use.
template <class T>
std::function<std::shared_ptr<OShader>()> maker() {
    return [] { return std::make_shared<T>(); };
}

// Settings are listed as colour, alpha, blur x, blur y, strength, distance, angle. For example
// "mapArial" expects 0x3C260F at alpha 1, blur 8 by 8, no strength, distance 1 and angle 45. The
// border has none, so its row compares two empty sets. The stage height in the last test counts on
// eleven rows.
const Effect kEffects[] = {
    {"border", Pass::Border, {}, maker<ShaderBorder>(), [] { return Settings{}; }, 0xFFFFFF},
    {"levelText", Pass::Glow, {0x231800, 1, 1.5, 1.5, 10, 0, 0}, maker<ShaderTextLevels>(),
     [] { return of(ShaderTextLevels().glow); }, 0xFFE9A0},
    {"shopTittle", Pass::Glow, {0x000000, 1, 3, 3, 10, 0, 0}, maker<ShaderTextShopTittle>(),
     [] { return of(ShaderTextShopTittle().glow); }, 0xFFFFFF},
    {"shopArial", Pass::Glow, {0xFFFFCC, 1, 4, 4, 8, 0, 0}, maker<ShaderTextShop1>(),
     [] { return of(ShaderTextShop1().glow); }, 0x7A4A12},
    {"shopArial2", Pass::Shadow, {0x000000, 1, 5, 5, 0, 1, 45}, maker<ShaderTextShop2>(),
     [] { return of(ShaderTextShop2().shadow); }, 0xFFFFFF},
    {"shopArial3", Pass::Shadow, {0x291D12, 1, 2, 2, 0, 1, 45}, maker<ShaderTextShop3>(),
     [] { return of(ShaderTextShop3().shadow); }, 0xFFD860},
    {"mapArial", Pass::Shadow, {0x3C260F, 1, 8, 8, 0, 1, 45}, maker<ShaderTextMap>(),
     [] { return of(ShaderTextMap().shadow); }, 0xFFFFFF},
    {"shaderResults", Pass::Glow, {0xCC3300, 1, 3, 3, 10, 0, 0}, maker<ShaderTextResults>(),
     [] { return of(ShaderTextResults().glow); }, 0xFFF2C0},
    {"shaderTextBlue", Pass::Glow, {0x007CD9, 1, 3, 3, 10, 0, 0}, maker<ShaderTextGlowBlue>(),
     [] { return of(ShaderTextGlowBlue().glow); }, 0xFFFFFF},
    {"shaderTextBraun", Pass::Glow, {0x6B491D, 1, 3, 3, 20, 0, 0}, maker<ShaderTextSolutions>(),
     [] { return of(ShaderTextSolutions().glow); }, 0xFFF0B0},
    {"textDarkBraun", Pass::Glow, {0x660000, 0.5, 1.5, 1.5, 8, 0, 0}, maker<ShaderTextDarkBraun>(),
     [] { return of(ShaderTextDarkBraun().glow); }, 0xFFFFFF},
};

constexpr int kW = 100;
constexpr int kH = 20;

// Gives a new bitmap on each call, so an effect that draws into its source cannot spoil another
// test's picture.
std::shared_ptr<Bitmap> levelText(std::uint32_t rgb = 0xFFFFFF) {
    return kestrune::test::textBitmap("Level 12", kW, kH, rgb, 15);
}

// Shift 24 is alpha, 16 red, 8 green and 0 blue.
int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The tolerance holds for each channel separately, alpha included. It absorbs rounding, which
// would make an exact comparison fail.
bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
    return true;
}

// Every opaque pixel of the source shows unchanged where the result, moved by
// its offsets, puts it; no pixel of the source loses coverage.
::testing::AssertionResult sourceLandsInPlace(const Bitmap& source, const BitmapDataInfo& info) {
    // An offset of -4 means a margin of 4 pixels, so source pixel (0, 0) lies at x = 4 in the
    // result.
    const int dx = static_cast<int>(-info.rect.x), dy = static_cast<int>(-info.rect.y);
    int opaque = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const std::uint32_t s = source.getPixelPremultiplied(x, y);
            const std::uint32_t r = info.bitmapData->getPixelPremultiplied(x + dx, y + dy);
            if ((s >> 24) == 0xFF) {
                ++opaque;
                if (s != r) return ::testing::AssertionFailure() << "opaque pixel " << x << "," << y << " moved";
            }
            // Coverage may grow, since the effect lies behind the soft edges of the letters, but
            // it may not shrink.
            if ((r >> 24) < (s >> 24)) return ::testing::AssertionFailure() << "pixel " << x << "," << y << " lost";
        }
    }
    // Without this minimum an empty text would pass, having no pixel that could fail.
    if (opaque < 20) return ::testing::AssertionFailure() << "the text has hardly any opaque pixels";
    return ::testing::AssertionSuccess();
}

// The same effect on the source with a wide transparent margin draws nothing
// outside the area that the unpadded result covers, and the same inside it.
::testing::AssertionResult nothingCut(const Bitmap& source, const BitmapDataInfo& info, const std::string& name) {
    // Wider than the largest blur in the table, 8, so the padded source leaves the effect room on
    // each side. With it, a source of 100 x 20 becomes 180 x 100.
    constexpr int kPad = 40;
    auto padded = std::make_shared<Bitmap>(source.width() + 2 * kPad, source.height() + 2 * kPad);
    padded->drawBitmap(source, kPad, kPad);
    const BitmapDataInfo wide = OShader::applyShader(padded, name);
    const Bitmap& r = *info.bitmapData;
    // Position of the unpadded result inside the wide one. If both effects grow by 4 pixels, this
    // is 40 - 4 + 4 = 40.
    const int ox = static_cast<int>(kPad + info.rect.x - wide.rect.x);
    const int oy = static_cast<int>(kPad + info.rect.y - wide.rect.y);
    for (int y = 0; y < wide.bitmapData->height(); ++y) {
        for (int x = 0; x < wide.bitmapData->width(); ++x) {
            const std::uint32_t w = wide.bitmapData->getPixelPremultiplied(x, y);
            const int rx = x - ox, ry = y - oy;
            const bool inside = rx >= 0 && ry >= 0 && rx < r.width() && ry < r.height();
            // Coverage found outside means that the unpadded result was too small and cut the
            // effect off. Inside, one step per channel is allowed for rounding.
            if (!inside && (w >> 24) > 0)
                return ::testing::AssertionFailure() << "drawn beyond the result at " << rx << "," << ry;
            if (inside && !near(w, r.getPixelPremultiplied(rx, ry), 1))
                return ::testing::AssertionFailure() << "differs at " << rx << "," << ry;
        }
    }
    return ::testing::AssertionSuccess();
}

// The most opaque pixel of the result where the source is fully
// transparent: straight 0xAARRGGBB.
std::uint32_t strongestHalo(const Bitmap& source, const BitmapDataInfo& info) {
    // The loop runs over the larger result, so x - dx and y - dy can lie outside the source. This
    // relies on getPixel giving zero alpha there.
    const int dx = static_cast<int>(-info.rect.x), dy = static_cast<int>(-info.rect.y);
    std::uint32_t best = 0;
    const Bitmap& b = *info.bitmapData;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if ((source.getPixel(x - dx, y - dy) >> 24) != 0) continue;
            const std::uint32_t p = b.getPixel(x, y);
            // At the highest alpha the straight colour suffers least from rounding, which makes
            // this the pixel to compare with the effect's colour. It stays 0 if nothing was drawn
            // around the text.
            if ((p >> 24) > (best >> 24)) best = p;
        }
    return best;
}

// The effects are looked up by name, so they have to be registered before a test applies one.
class TextEffects : public ::testing::Test {
protected:
    void SetUp() override { TextShaders::registerAll(); }
};

}  // namespace

TEST_F(TextEffects, EachNameRunsItsClassWithTheSettingsOfItsName) {
    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.settings(), e.expected);
        const auto source = levelText();
        // The second run needs an untouched source: the border draws into the bitmap it is given,
        // and running it on the same one would compare the picture with itself.
        auto copy = std::make_shared<Bitmap>(*source);
        const BitmapDataInfo byName = OShader::applyShader(source, e.name);
        const auto preset = e.make();
        // The preset is passed to its own apply as the settings, which should match what the
        // lookup by name does.
        const BitmapDataInfo byClass = preset->apply(copy, *preset);
        EXPECT_EQ(byName.rect, byClass.rect);
        EXPECT_EQ(*byName.bitmapData, *byClass.bitmapData);
    }
}

TEST_F(TextEffects, GlowsGrowEvenlyOnAllFourSidesAndKeepTheTextInPlace) {
    for (const Effect& e : kEffects) {
        if (e.pass != Pass::Glow) continue;
        SCOPED_TRACE(e.name);
        const auto source = levelText();
        // A copy by value, taken before the effect, to show that a glow leaves its source alone.
        const Bitmap before = *source;
        const BitmapDataInfo info = OShader::applyShader(source, e.name);

        ASSERT_NE(info.bitmapData, source);
        EXPECT_EQ(*source, before);
        const Bitmap& out = *info.bitmapData;
        EXPECT_EQ(info.rect.width, out.width());
        EXPECT_EQ(info.rect.height, out.height());
        const double left = -info.rect.x, top = -info.rect.y;
        // The margin must hold at least the blur rounded up: 1.5 needs 2 pixels.
        EXPECT_GE(left, std::ceil(e.expected.blurX));
        EXPECT_GE(top, std::ceil(e.expected.blurY));
        // The left margin counted twice gives the full width, so the right margin has to be equal
        // to it.
        EXPECT_EQ(out.width(), kW + 2 * left);
        EXPECT_EQ(out.height(), kH + 2 * top);

        EXPECT_TRUE(sourceLandsInPlace(before, info));
        EXPECT_TRUE(nothingCut(before, info, e.name));
        const std::uint32_t halo = strongestHalo(before, info);
        EXPECT_TRUE(near(halo & 0xFFFFFF, e.expected.color, 2)) << std::hex << halo;
        // Next to the letters the glow reaches its full alpha: 255 for most rows, and 127.5 for
        // "textDarkBraun" with alpha 0.5, where 126 to 129 pass.
        EXPECT_NEAR(channel(halo, 24), 255 * e.expected.alpha, 2);
    }
}

TEST_F(TextEffects, ShadowsReachFurtherRightAndDown) {
    for (const Effect& e : kEffects) {
        if (e.pass != Pass::Shadow) continue;
        SCOPED_TRACE(e.name);
        const auto source = levelText();
        const Bitmap before = *source;
        const BitmapDataInfo info = OShader::applyShader(source, e.name);

        ASSERT_NE(info.bitmapData, source);
        const Bitmap& out = *info.bitmapData;
        EXPECT_EQ(info.rect.width, out.width());
        EXPECT_EQ(info.rect.height, out.height());
        EXPECT_LE(info.rect.x, 0);
        EXPECT_LE(info.rect.y, 0);
        const double left = -info.rect.x, top = -info.rect.y;
        // What is left of the result after the left margin and the text is the right margin, and
        // likewise below.
        const double right = out.width() - kW - left, bottom = out.height() - kH - top;
        // At 45 degrees the shadow is shifted right and down, so those margins must be larger,
        // while the left and top ones still have to hold the whole blur.
        EXPECT_GT(right, left);
        EXPECT_GT(bottom, top);
        EXPECT_GE(left, std::ceil(e.expected.blurX));
        EXPECT_GE(top, std::ceil(e.expected.blurY));

        EXPECT_TRUE(sourceLandsInPlace(before, info));
        EXPECT_TRUE(nothingCut(before, info, e.name));
        const std::uint32_t halo = strongestHalo(before, info);
        EXPECT_TRUE(near(halo & 0xFFFFFF, e.expected.color, 2)) << std::hex << halo;
    }
}

TEST_F(TextEffects, BorderOutlinesTheGivenBitmapItself) {
    const auto source = levelText();
    const Bitmap before = *source;
    const BitmapDataInfo info = OShader::applyShader(source, "border");

    // Here the same bitmap comes back, where the other effects return a new one, and the rectangle
    // has no offsets.
    EXPECT_EQ(info.bitmapData, source);
    EXPECT_EQ(info.rect, (Rectangle{0, 0, kW, kH}));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool edge = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
            // The outermost ring of pixels turns opaque red, and what lies inside it must equal
            // the copy taken before.
            ASSERT_EQ(source->getPixel(x, y), edge ? 0xFFFF0000u : before.getPixel(x, y)) << x << "," << y;
        }
}

TEST_F(TextEffects, ASmallPictureStillGetsTheWholeGlow) {
    // One opaque pixel: the glow around it is larger than the picture.
    auto dot = std::make_shared<Bitmap>(1, 1, 0xFFFFFFFF);
    // The blur of "shopArial" is 4 in each direction, so a result sized after the one-pixel source
    // would cut off nearly the whole glow.
    const BitmapDataInfo info = OShader::applyShader(dot, "shopArial");
    EXPECT_TRUE(nothingCut(*dot, info, "shopArial"));
    EXPECT_EQ(info.bitmapData->getPixel(static_cast<int>(-info.rect.x), static_cast<int>(-info.rect.y)),
              0xFFFFFFFFu);
    // One pixel with equal margins at its left and right.
    EXPECT_EQ(info.bitmapData->width(), 1 + 2 * -info.rect.x);
}

// The effects shown by the display framework: each result placed at its
// offsets shows the text where the plain bitmap shows it. The capture is
// written for people to look at.
TEST_F(TextEffects, DisplayedWithTheirOffsetsTheTextsStayInPlace) {
    using namespace platform::display;
    constexpr int kRowH = 56, kTextW = 240, kTextH = 40, kLabelW = 170, kGap = 30;
    // The width is 170 + 2 * 270 = 710. The height is 11 * 56 + 20 = 636, one row for each entry
    // of kEffects and 10 pixels above and below.
    constexpr int kStageW = kLabelW + 2 * (kTextW + kGap), kStageH = 11 * kRowH + 20;
    const int effectX = kLabelW, plainX = kLabelW + kTextW + kGap;

    struct Row {
        std::shared_ptr<Bitmap> label, plain;
        BitmapDataInfo effect;
        int y;
    };
    std::vector<Row> rows;
    for (const Effect& e : kEffects) {
        auto plain = kestrune::test::textBitmap("Kestrune 1234", kTextW, kTextH, e.textColor, 26);
        auto label = kestrune::test::textBitmap(e.name, kLabelW - 10, kTextH, 0x101820, 15);
        // The effect gets a copy because the border would otherwise draw into `plain`, which is
        // the reference for the comparison.
        BitmapDataInfo effect = OShader::applyShader(std::make_shared<Bitmap>(*plain), e.name);
        // The size is read before the new row is added, so rows start at 10, 66 and so on.
        rows.push_back({label, plain, effect, 10 + static_cast<int>(rows.size()) * kRowH});
    }

    // Declared outside the block so that the picture outlives the window and renderer it was
    // captured from.
    Bitmap shot;
    {
        kestrune::test::IgnoreLibraryLeaks glDriver;
        // The hint has to be set before the renderer is created, because SDL reads it then.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Window* window =
            SDL_CreateWindow("effects", 0, 0, kStageW, kStageH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        {
            // Lives in a block of its own, so that it and the textures made through it are gone
            // before the renderer is destroyed.
            Framework framework(nullptr, sdl);
            framework.start();
            Stage& stage = framework.stage();
            stage.setStageSize(kStageW, kStageH);
            stage.setColor(0x7C93A8);
            auto show = [&](const Bitmap& b, double x, double y) {
                auto image = std::make_shared<Image>(Texture::fromBitmap(b));
                // Without smoothing a bitmap pixel is shown as one stage pixel, which the
                // comparison at the end relies on.
                image->setSmoothing("none");
                image->setX(x);
                image->setY(y);
                stage.addChild(image);
            };
            for (const Row& row : rows) {
                show(*row.label, 5, row.y);
                // Adding the negative offsets moves the larger picture left and up, so its text
                // starts at effectX, just as the plain text starts at plainX.
                show(*row.effect.bitmapData, effectX + row.effect.rect.x, row.y + row.effect.rect.y);
                show(*row.plain, plainX, row.y);
            }
            shot = stage.capture();
        }
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    ASSERT_EQ(shot.width(), kStageW);
    const std::string path = kestrune::test::outputDir() + "/text_effects.png";
    EXPECT_TRUE(shot.savePng(path)) << path;

    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows were added in the order of kEffects, so one index serves both.
        SCOPED_TRACE(kEffects[i].name);
        int checked = 0;
        for (int py = 0; py < kTextH; ++py)
            for (int px = 0; px < kTextW; ++px) {
                // Only fully opaque text pixels are compared. At soft edges the effect shows
                // through, so the two pictures may differ there.
                if ((rows[i].plain->getPixel(px, py) >> 24) != 0xFF) continue;
                ++checked;
                const std::uint32_t shown = shot.getPixel(effectX + px, rows[i].y + py);
                const std::uint32_t plain = shot.getPixel(plainX + px, rows[i].y + py);
                ASSERT_TRUE(near(shown, plain, 2)) << px << "," << py << std::hex << " " << shown << " " << plain;
            }
        // Guards against a text that was not drawn, for which the loop would compare nothing and
        // pass.
        EXPECT_GT(checked, 100);
    }
}
