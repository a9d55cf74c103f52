/*
 * Follows the texture behind an image through its life. An image made from a bitmap registers a
 * texture in the library under an id and releases it on dispose, while one made from a texture, or
 * by clone, has an empty id and releases nothing from the library. Pixel reads and a count of live
 * textures confirm that a shared texture lasts until its last holder lets go.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HeadlessDisplay.h"
#include "engine/display/OImage.h"
#include "engine/textures/TextureLibrary.h"
#include "platform/display/TextureBase.h"

namespace {

using namespace engine::display;
using engine::textures::TextureLibrary;
using kestrune::test::HeadlessDisplay;

using OImageTest = HeadlessDisplay;

TEST_F(OImageTest, ABitmapIsOwnedAndReleasedOnceATextureIsBorrowed) {
    auto owner = std::make_shared<OImage>(solid(8, 8, 0xFFFF0000));
    ASSERT_FALSE(owner->textureId().empty());
    EXPECT_NE(TextureLibrary::getTexture(owner->textureId()), nullptr);

    auto borrower = std::make_shared<OImage>(owner->texture());
    EXPECT_TRUE(borrower->textureId().empty());
    borrower->dispose();
    EXPECT_FALSE(owner->texture()->isDisposed());

    // Copied before the dispose, which empties the image's own id.
    std::string id = owner->textureId();
    owner->dispose();
    EXPECT_EQ(TextureLibrary::getTexture(id), nullptr);
    EXPECT_TRUE(owner->textureId().empty());
    owner->dispose();  // a second dispose releases nothing more
}

TEST_F(OImageTest, CustomSizeStretchesTheWholeTextureAndCloneKeepsIt) {
    auto image = std::make_shared<OImage>(solid(10, 10, 0xFF0000FF));
    image->customSize(200, 50);
    EXPECT_DOUBLE_EQ(image->width(), 200);
    EXPECT_DOUBLE_EQ(image->height(), 50);

    image->setPrX(5);
    image->setOffsetX(2);
    image->setAlpha(0.5);
    auto copy = image->clone();
    EXPECT_EQ(copy->texture(), image->texture());
    EXPECT_TRUE(copy->textureId().empty());
    EXPECT_DOUBLE_EQ(copy->width(), 200);
    EXPECT_DOUBLE_EQ(copy->height(), 50);
    // Position, offsets and alpha are not copied.
    EXPECT_DOUBLE_EQ(copy->x(), 0);
    EXPECT_EQ(copy->offsetX(), 0);
    EXPECT_DOUBLE_EQ(copy->alpha(), 1);

    root->addChild(copy);
    // The last pixel of the 200 x 50 area, so the texture must cover the full stretched size and
    // not just its original 10 x 10.
    EXPECT_EQ(pixelAt(199, 49), 0xFF0000FFu);
}

TEST_F(OImageTest, ACloneThatOutlivesItsSourceStillDraws) {
    std::shared_ptr<OImage> copy;
    // Read a pixel before counting, so anything created by a first draw is already in the
    // baseline.
    pixelAt(0, 0);
    std::size_t before = platform::display::TextureBase::liveCount(framework->sdlRenderer());
    {
        auto owner = std::make_shared<OImage>(solid(6, 6, 0xFF00FF00));
        copy = owner->clone();
        // The id is released here, but the copy still refers to the texture and must draw with it
        // after the owner has gone.
        owner->dispose();
    }
    root->addChild(copy);
    EXPECT_EQ(pixelAt(3, 3), 0xFF00FF00u);
    // The GPU texture goes with the last holder.
    copy->dispose();
    // The dispose has taken the copy off the root, so this is the last reference. If the root
    // still held it, the count would stay one too high.
    copy.reset();
    EXPECT_EQ(platform::display::TextureBase::liveCount(framework->sdlRenderer()), before);
}

TEST_F(OImageTest, DisposeLeavesTheParentAndDropsListeners) {
    auto image = std::make_shared<OImage>(solid(2, 2, 0xFFFFFFFF));
    root->addChild(image);
    image->addEventListener("x", engine::events::Listener(this, "k", [] {}));
    image->dispose();
    EXPECT_EQ(image->parent(), nullptr);
    EXPECT_FALSE(image->hasEventListener("x"));
}

}  // namespace
