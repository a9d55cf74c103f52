/*
 * Tests how textures measure and draw, who may dispose them, and what happens to them when the
 * render device is reset or the framework goes away. A sub-texture shares the base of the texture
 * it is cut from, so one GPU texture can serve many images, and disposing it affects all of them.
 * Pixels read back from capture show whether a texture still has its content.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "engine/events/OEvent.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureBase.h"

using namespace platform::display;
using engine::events::Listener;
using engine::events::OEvent;

namespace {

class TextureTest : public DisplayFixture {};

TEST_F(TextureTest, SubTexturesMeasureInUnitsAndDrawTheirRegionInsideTheFrame) {
    Bitmap atlas(64, 32, 0xFFFF0000);
    atlas.fillRect(32, 0, 32, 32, 0xFF0000FF);
    // At scale 2, the 64 by 32 pixels measure 32 by 16 units.
    auto whole = Texture::fromBitmap(atlas, 2);
    ASSERT_TRUE(whole);
    EXPECT_DOUBLE_EQ(whole->width(), 32);
    EXPECT_DOUBLE_EQ(whole->height(), 16);

    // The region is given in units and stored in pixels, so 16, 0, 16, 16 becomes 32, 0, 32, 32,
    // the blue half.
    auto right = Texture::fromTexture(whole, {16, 0, 16, 16});
    EXPECT_EQ(right->region(), (Rectangle{32, 0, 32, 32}));
    EXPECT_DOUBLE_EQ(right->width(), 16);
    EXPECT_EQ(right->base(), whole->base()) << "one GPU texture";

    // A frame starting at -4 and 24 wide puts a margin of 4 on each side of the 16 wide region.
    // With the image at 100, blue runs from 104 to 120.
    auto trimmed = Texture::fromTexture(whole, {16, 0, 16, 16}, Rectangle{-4, -4, 24, 24});
    EXPECT_DOUBLE_EQ(trimmed->width(), 24);
    auto image = std::make_shared<Image>(trimmed);
    image->setX(100);
    image->setY(100);
    EXPECT_DOUBLE_EQ(image->width(), 24);
    stage().addChild(image);
    Bitmap shot = capture();
    EXPECT_TRUE(near(shot.getPixel(102, 102), 0xFF000000)) << "the frame's empty margin";
    EXPECT_TRUE(near(shot.getPixel(110, 110), 0xFF0000FF)) << "the region inside it";
    EXPECT_TRUE(near(shot.getPixel(121, 110), 0xFF000000));

    // Stretched to a custom size, the frame scales with it.
    image->setVertexPosition(1, 48, 0);
    // Vertices 1 and 3 are the right corners. Doubling the width to 48 doubles the margin to 8, so
    // blue now runs from 108 to 140.
    image->setVertexPosition(3, 48, 24);
    shot = capture();
    EXPECT_TRUE(near(shot.getPixel(106, 110), 0xFF000000));
    EXPECT_TRUE(near(shot.getPixel(135, 110), 0xFF0000FF));
}

TEST_F(TextureTest, AnImageThatBorrowsATextureOutlivesItsSource) {
    auto source = std::make_shared<Image>(solid(10, 10, 0xFF00FF00));
    auto clone = std::make_shared<Image>(source->texture());
    clone->setX(20);
    stage().addChild(clone);
    // The texture is shared with the clone, so disposing the source image must leave it alone.
    source->dispose();
    source.reset();
    EXPECT_TRUE(near(capture().getPixel(25, 5), 0xFF00FF00));

    // Disposing the texture itself stops every holder from drawing, safely.
    clone->texture()->dispose();
    EXPECT_TRUE(clone->texture()->isDisposed());
    EXPECT_TRUE(near(capture().getPixel(25, 5), 0xFF000000));
}

TEST_F(TextureTest, LostContextIsAnnouncedAndOwnersRestoreTheirTextures) {
    auto texture = solid(10, 10, 0xFFFF0000);
    auto image = std::make_shared<Image>(texture);
    stage().addChild(image);
    auto text = std::make_shared<TextField>(60, 30, "Lost", "Verdana", 16, 0xFFFFFF);
    text->setY(40);
    stage().addChild(text);
    int announced = 0;
    framework->addEventListener(OEvent::CONTEXT3D_CREATE, Listener(this, "restore", [&] {
                                    ++announced;
                                    // Uploads blue in place of the first red, so the pixel check
                                    // can tell restored content from old content.
                                    texture->uploadBitmap(Bitmap(10, 10, 0xFF0000FF));
                                }));
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;

    // With handling off, the reset only marks the content as lost and nobody is told.
    Framework::setHandleLostContext(false);
    framework->handleEvent(reset);
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(texture->base()->contentLost());

    Framework::setHandleLostContext(true);
    framework->handleEvent(reset);
    // The setting is static and would otherwise carry over into later tests.
    Framework::setHandleLostContext(false);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(texture->base()->contentLost());
    Bitmap shot = capture();
    EXPECT_TRUE(near(shot.getPixel(5, 5), 0xFF0000FF)) << "the owner's new pixels";
    int light = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = 0; x < 60; ++x)
            if ((shot.getPixel(x, y) & 0xFF) > 128) ++light;
    // This test registers no restore step for the text field, so it has to recover by itself.
    EXPECT_GT(light, 10) << "the text field drew itself again";
}

TEST_F(TextureTest, DisposingTheFrameworkFreesEveryGpuTexture) {
    auto texture = solid(4, 4, 0xFFFFFFFF);
    auto sub = Texture::fromTexture(texture, {0, 0, 2, 2});
    EXPECT_GT(TextureBase::liveCount(sRenderer), 0u);
    // The texture and its sub-texture are still held here. The objects live on but report
    // themselves disposed, and no GPU texture is left on the renderer.
    framework.reset();
    EXPECT_EQ(TextureBase::liveCount(sRenderer), 0u);
    EXPECT_TRUE(texture->isDisposed());
    EXPECT_TRUE(sub->isDisposed());
}

}  // namespace
