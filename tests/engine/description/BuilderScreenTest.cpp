/*
 * Builds one showcase window from a resource description and an SVG document, puts it on the
 * framework's stage, captures the stage and compares single pixels with expected colours. The
 * harness is started and the texture source installed before the window is created and built. Log
 * and id checks come before the drawing, so a resource that failed to build is reported by name
 * and not just as a wrong pixel.
 */
#include "fixtures/ResourceHarness.h"
#include "fixtures/TestWindows.h"
#include "fixtures/builders/LibraryTextures.h"

#include <cstdlib>

#include "engine/shader/OShader.h"
#include "engine/shader/OShaderGlow.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"
#include "support/TestEnvironment.h"

using namespace resman_test;
using builders_test::LibraryTextures;

namespace {

// Colour distance of a straight ARGB pixel from an RGB colour, alpha ignored.
int distance(std::uint32_t argb, std::uint32_t rgb) {
    // Sums the three channel differences: 0 for equal colours, at most 765. 0xFF8E44AD against
    // 0x8E44AD gives 0, since the shifts never reach the alpha byte.
    int d = 0;
    for (int shift : {16, 8, 0})
        d += std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF));
    return d;
}

}  // namespace

// One of each display resource kind, built from the description and the
// document through the real atlases, then drawn. Design 320 x 480 on a
// 640 x 960 stage: every design unit is two pixels.
TEST(BuilderScreen, AScreenOfEveryKindShowsWhereItsDescriptionSays) {
    // The address of this local goes to WindowTextures::install, so it is declared before the
    // harness and outlives it.
    LibraryTextures textures;
    Harness h(640, 960);
    h.app.write("global/res.xml", readFixture("builders/showcase/global/res.xml"));
    h.app.write("graphics/showcase.svg", readFixture("builders/showcase/graphics/showcase.svg"));
    h.app.writePng("graphics/photo.png", 40, 40, 0xFF8E44AD);
    engine::shader::OShader::registerType("showcaseGlow",
                                          std::make_shared<engine::shader::OShaderGlow>(0xFFFF00, 1, 6, 6, 3));
    ASSERT_TRUE(h.start({}));
    // The probe coordinates below are stage pixels worked out for this scale; at another scale
    // they would hit other shapes.
    ASSERT_DOUBLE_EQ(engine::core::OApplication::scale(), 2);
    engine::description::resourse::WindowTextures::install(&textures);
    auto window = h.create<OWOpen>("builders.OWShowcase");
    ASSERT_TRUE(h.build(window)) << h.log.all();
    // The two fragments mean "was not" and "failed to", the wording engine messages use for
    // resources that could not be created or loaded, so a problem that is logged while build
    // returns true is caught too.
    EXPECT_FALSE(h.log.contains("не был")) << h.log.all();
    EXPECT_FALSE(h.log.contains("Не удалось")) << h.log.all();
    for (const char* id : {"bg", "tile", "glowing", "rounded", "dot", "oval", "title", "entry", "play", "walk", "flip",
                           "group", "row", "photo", "secret"})
        EXPECT_TRUE(window->res().contains(id) && window->res().at(id).has_value()) << id;
    // Everything but the texts came out of the window's atlases.
    EXPECT_FALSE(engine::textures::TextureLibrary::getWindowData("builders.OWShowcase")->textures().empty());

    auto* framework = platform::display::Framework::current();
    ASSERT_TRUE(framework);
    platform::display::Stage& stage = framework->stage();
    stage.setStageSize(640, 960);
    stage.addChild(window);
    const platform::display::Bitmap shot = stage.capture();
    ASSERT_EQ(shot.width(), 640);
    const std::string png = kestrune::test::outputDir() + "/builders_showcase.png";
    EXPECT_TRUE(shot.savePng(png)) << png;

    // Spots where nothing may be drawn expect the background 0x203040: the cut corners, the gap in
    // the list and the hidden image.
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    } probes[] = {
        {"full-screen background", 2, 2, 0x203040},
        {"background, bottom right", 637, 957, 0x203040},
        {"image", 60, 60, 0xFF8800},
        {"image with a glow", 150, 50, 0x0033FF},
        {"rounded rect", 260, 60, 0xFF0000},
        {"rounded rect's curved corner", 222, 22, 0x203040},
        {"circle, 2r pixels", 340, 40, 0xFFD700},
        {"ellipse", 480, 60, 0x00AAFF},
        {"ellipse's corner", 424, 34, 0x203040},
        {"button's up state", 24, 304, 0x2E7D32},
        {"movie's first frame", 290, 330, 0xFF0000},
        {"frame list's first frame", 400, 340, 0xFF8800},
        {"sprite's image", 60, 440, 0xFF8800},
        {"sprite's circle", 140, 420, 0xFFD700},
        {"nested sprite's rect", 240, 420, 0x00FF00},
        {"list element 1", 60, 560, 0xFF8800},
        {"between list elements", 110, 560, 0x203040},
        {"list element 3", 260, 560, 0xFF8800},
        {"picture file", 440, 560, 0x8E44AD},
        {"hidden image", 560, 560, 0x203040},
    };
    // The limit applies to the channel sum: 3 off in each channel gives 9 and passes, 4 off gives
    // 12 and fails.
    for (const Probe& p : probes)
        EXPECT_LT(distance(shot.getPixel(p.x, p.y), p.rgb), 12)
            << p.what << " at " << p.x << ", " << p.y << ": " << std::hex << shot.getPixel(p.x, p.y);
    // The glow reaches past the picture into the background.
    EXPECT_GT(distance(shot.getPixel(116, 50), 0x203040), 40);
    // The title draws light pixels in its box.
    int light = 0;
    // The background is 223 + 207 + 191 = 621 away from white, so it never counts as light.
    for (int y = 140; y < 200; ++y)
        for (int x = 20; x < 620; ++x)
            if (distance(shot.getPixel(x, y), 0xFFFFFF) < 60) ++light;
    EXPECT_GT(light, 50);
    // The stage belongs to the framework, so the window is taken off before the test lets go of
    // it.
    stage.removeChild(window.get());
}
