/*
 * Checks when a bitmap font builder generates its glyphs, which characters it covers and at what
 * size. A font description is parsed into a node, the node goes into a builder, and stepping the
 * harness lets the build finish; the glyphs are then looked up in the texture library by screen
 * name and a key made of character and font name. The localiser and the texture size limit are
 * global state, so the tests reset or restore them around their own use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/OConfiguration.h"
#include "engine/description/format/NodeBitmapFont.h"
#include "engine/description/resourse/ResourseBitmapFont.h"
#include "engine/localize/OLocalizer.h"
#include "engine/textures/TextureLibrary.h"
#include "fixtures/data/CachedTextures.h"
#include "fixtures/data/DataHarness.h"

using namespace data_test;
using engine::core::OConfiguration;
using engine::description::format::NodeBitmapFont;
using engine::description::resourse::ResourseBitmapFont;
using engine::localize::OLocalizer;
using engine::textures::TextureLibrary;

namespace {

// The largest texture side for one test.
class MaxTextureSide {
public:
    // The initialiser runs before the body, so the old limit is read before the new one replaces
    // it.
    explicit MaxTextureSide(double side) : mSaved(OConfiguration::MAX_TEXTURE_SIZE()) {
        OConfiguration::setMaxTextureSize(side);
    }
    // Runs on a failed ASSERT too, since that returns from the test body, so the changed limit
    // does not leak into later tests.
    ~MaxTextureSide() { OConfiguration::setMaxTextureSize(mSaved); }
    MaxTextureSide(const MaxTextureSide&) = delete;
    MaxTextureSide& operator=(const MaxTextureSide&) = delete;

private:
    double mSaved;
};

// Takes text elements without a root and wraps them in one; the id doubles as the language's
// display name.
void addLanguage(const std::string& id, const std::string& texts) {
    pugi::xml_document doc;
    doc.load_string(("<root>" + texts + "</root>").c_str());
    OLocalizer::addLanguage(id, id, doc);
}

// A font builder, built; the engine boot registers the type, not the manager.
std::shared_ptr<ResourseBitmapFont> fontOf(const std::string& xml, const std::string& screen) {
    pugi::xml_document doc;
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    auto node = NodeBitmapFont::create();
    node->init(doc.document_element());
    // The screen name is set by hand here, and the tests look the glyphs up under this same name.
    node->screenName = screen;
    auto builder = std::make_shared<ResourseBitmapFont>(node);
    // Only starts the work: the builder may still be waiting for the localiser when this returns.
    builder->build();
    return builder;
}

const char* kFont = R"(<res type="bitmap_font" id="font" fontFamily="DejaVu Sans" customId="face" size="16" case="upper">
    <characters>12</characters><localized>*</localized></res>)";

TEST(DataBitmapFont, GeneratesOnceTheLocaliserIsComplete) {
    Harness h;
    ASSERT_TRUE(h.start(kApplication));
    // Drops the languages set up by the start, which leaves the localiser incomplete until
    // complete() is called below.
    OLocalizer::dispose();
    addLanguage("en", R"(<text id="a">ab</text>)");
    addLanguage("de", R"(<text id="b">Ba</text>)");
    auto builder = fontOf(kFont, "OFonts");
    h.step(20);
    EXPECT_FALSE(builder->isBuildDone());
    EXPECT_EQ(TextureLibrary::getFontData("OFonts", "1_face"), nullptr);

    OLocalizer::complete();
    h.step(2);
    ASSERT_TRUE(builder->isBuildDone());
    EXPECT_FALSE(builder->create().has_value());
    // "12" comes first, then "ab" in upper case; "Ba" becomes "BA" and adds nothing, as repeated
    // characters are dropped. The space glyph checked below is generated although this set does
    // not list it.
    EXPECT_EQ(builder->characterSet(), "12AB");
    for (const char* key : {"1_face", "2_face", "A_face", "B_face", " _face"})
        EXPECT_NE(TextureLibrary::getFontData("OFonts", key), nullptr) << key;
    EXPECT_EQ(TextureLibrary::getFontData("OFonts", "a_face"), nullptr);

    // Languages the localiser does not know add nothing.
    auto unknown = fontOf(R"(<res type="bitmap_font" id="f2" fontFamily="DejaVu Sans" customId="other"
        language="fr, jp" case="upper"><characters>x1x</characters><localized>*</localized></res>)",
                             "OFonts");
    ASSERT_TRUE(buildDone(h, *unknown));
    EXPECT_EQ(unknown->characterSet(), "X1");
    EXPECT_EQ(TextureLibrary::getFontData("OFonts", "A_other"), nullptr);
    EXPECT_NE(TextureLibrary::getFontData("OFonts", "X_other"), nullptr);
}

TEST(DataBitmapFont, CachedWindowOrSkippedNodeGeneratesNothing) {
    Harness h;
    CachedTextures textures;
    // The skipped font uses another screen, so it can be done at once only through skip="1", not
    // through the cache.
    textures.cached = {"OCached"};
    ASSERT_TRUE(h.start(kApplication));
    OLocalizer::dispose();
    auto cached = fontOf(kFont, "OCached");
    auto skipped = fontOf(R"(<res type="bitmap_font" id="s" fontFamily="DejaVu Sans" skip="1">
        <characters>1</characters></res>)",
                             "OFonts");
    // At once, without waiting for the localiser.
    EXPECT_TRUE(cached->isBuildDone());
    EXPECT_TRUE(skipped->isBuildDone());
    // Completing the localiser and stepping on shows that neither font is generated late.
    OLocalizer::complete();
    h.step(5);
    EXPECT_EQ(TextureLibrary::getFontData("OCached", "1_face"), nullptr);
    // Without a customId, the font family forms the second half of the key.
    EXPECT_EQ(TextureLibrary::getFontData("OFonts", "1_DejaVu Sans"), nullptr);
}

TEST(DataBitmapFont, SizeFollowsTheScaleWhereTexturesAllowIt) {
    // The scale is the stage size over 640 x 960: 1280 / 640 = 2 and 480 / 640 = 0.75. A size of
    // 16 thus becomes 32 or 12, except that at scale 2 a 2048 limit keeps it at 16.
    const struct {
        int stageWidth, stageHeight;
        double maxSide;
        double size;
    } cases[] = {
        {1280, 1920, 2048, 16},  // scale 2 on a 2048 device: design size
        {1280, 1920, 4096, 32},  // scale 2 with 4096: device size
        {480, 720, 2048, 12},    // scale 0.75: always scaled, fraction dropped
        {640, 960, 4096, 16},
    };
    for (const auto& c : cases) {
        Harness h(c.stageWidth, c.stageHeight);
        // Set before the start and the build, so that the glyph size is worked out under this
        // limit.
        MaxTextureSide side(c.maxSide);
        ASSERT_TRUE(h.start(kApplication));
        auto builder = fontOf(R"(<res type="bitmap_font" id="f" fontFamily="DejaVu Sans" size="16">
            <characters>1</characters></res>)",
                                 "OFonts");
        ASSERT_TRUE(buildDone(h, *builder));
        const auto* glyph = TextureLibrary::getFontData("OFonts", "1_DejaVu Sans");
        ASSERT_NE(glyph, nullptr) << c.stageWidth;
        EXPECT_EQ(glyph->fontSize, c.size) << c.stageWidth << " " << c.maxSide;
    }
}

}  // namespace
