/*
 * Checks how an atlas turns XML rectangles into regions of one texture, and which atlases it
 * refuses. The tests use the bones fixture because a texture needs its renderer. The XML
 * coordinates are divided by the scale to get texture pixels, and the results are then checked
 * against the texture's size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BonesFixture.h"

using namespace platform::bones;
using platform::display::Rectangle;

using TextureAtlasTest = BonesFixture;

TEST_F(TextureAtlasTest, CutsRegionsAndFramesDividedByTheScale) {
    // The picture was drawn at twice the size the XML describes.
    auto texture = heroTexture(2);
    const char* xml = R"(<TextureAtlas><SubTexture name="red" x="0" y="0" width="20" height="10"/>
        <SubTexture name="blue" x="20" y="0" width="18" height="20" frameX="-1" frameY="0" frameWidth="20" frameHeight="20"/>
        </TextureAtlas>)";
    std::string error;
    // The texture is 80 x 40 while the XML speaks of 40 x 20, so a scale of 0.5 doubles the
    // coordinates.
    auto atlas = TextureAtlas::create(texture, xml, 0.5, &error);
    ASSERT_NE(atlas, nullptr) << error;
    // Names keep the document's order; sorted by letter, blue would come first.
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(atlas->getTexture("green"), nullptr);

    auto red = atlas->getTexture("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->region(), (Rectangle{0, 0, 40, 20}));
    EXPECT_DOUBLE_EQ(red->width(), 40);
    auto blue = atlas->getTexture("blue");
    ASSERT_NE(blue, nullptr);
    // 20 / 0.5 = 40 for x, 18 / 0.5 = 36 for the width and 20 / 0.5 = 40 for the height.
    EXPECT_EQ(blue->region(), (Rectangle{40, 0, 36, 40}));
    ASSERT_TRUE(blue->frame().has_value());
    // The frame is scaled like the region. Its x of -2 places the 36-pixel region 2 pixels into a
    // box 40 wide, leaving 2 empty pixels on either side.
    EXPECT_EQ(*blue->frame(), (Rectangle{-2, 0, 40, 40}));
    // Regions are views on the same GPU texture, not copies of it.
    EXPECT_EQ(blue->base(), texture->base());

    // Dropping the atlas leaves the shared GPU texture alone.
    atlas->dispose();
    EXPECT_EQ(atlas->getTexture("red"), nullptr);
    EXPECT_FALSE(texture->isDisposed());
}

TEST_F(TextureAtlasTest, RejectsDamagedAtlases) {
    auto texture = heroTexture();
    auto one = [](const std::string& attrs) { return "<TextureAtlas><SubTexture " + attrs + "/></TextureAtlas>"; };
    // The texture is 40 x 20 and the scale 1, so x 30 plus width 20 reaches 50 and runs past the
    // right edge.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not XML", "<TextureAtlas><SubTexture"},
        {"wrong root", "<atlas/>"},
        {"no name", one("x=\"0\" y=\"0\" width=\"4\" height=\"4\"")},
        {"no size", one("name=\"a\" x=\"0\" y=\"0\"")},
        {"negative size", one("name=\"a\" width=\"-4\" height=\"4\"")},
        {"text number", one("name=\"a\" width=\"four\" height=\"4\"")},
        {"infinite number", one("name=\"a\" width=\"inf\" height=\"4\"")},
        {"outside the texture", one("name=\"a\" x=\"30\" width=\"20\" height=\"4\"")},
        {"negative position", one("name=\"a\" x=\"-1\" width=\"2\" height=\"4\"")},
        {"bad frame", one("name=\"a\" width=\"2\" height=\"4\" frameWidth=\"0\" frameHeight=\"4\"")},
        {"duplicate name",
         "<TextureAtlas><SubTexture name=\"a\" width=\"2\" height=\"2\"/><SubTexture name=\"a\" width=\"2\" "
         "height=\"2\"/></TextureAtlas>"},
    };
    for (const auto& [what, xml] : cases) {
        std::string error;
        EXPECT_EQ(TextureAtlas::create(texture, xml, 1, &error), nullptr) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    std::string error;
    EXPECT_EQ(TextureAtlas::create(nullptr, kHeroAtlasXml, 1, &error), nullptr);
    // Coordinates are divided by the scale, so zero has to be refused before the XML values are
    // used.
    EXPECT_EQ(TextureAtlas::create(texture, kHeroAtlasXml, 0, &error), nullptr);
}
