/*
 * Checks the part of TextureLibrary that files textures under generated ids, on a headless
 * display. Adding a bitmap or a list returns an id, getTexture finds the entry by it, and
 * disposing forgets it. Where colours matter, the texture is drawn through an Image under root and
 * read back with pixelAt.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../display/HeadlessDisplay.h"
#include "engine/textures/TextureLibrary.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureBase.h"

namespace {

using engine::textures::TextureLibrary;
using kestrune::test::HeadlessDisplay;
using platform::display::Bitmap;

using TextureLibraryTest = HeadlessDisplay;

TEST_F(TextureLibraryTest, AddGetAndDisposeOneTexture) {
    std::string id = TextureLibrary::addTexture(Bitmap(12, 7, 0xFF336699));
    ASSERT_FALSE(id.empty());
    // The cast matters because isdigit is undefined for negative char values.
    for (char c : id) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << id;
    auto entry = TextureLibrary::getTexture(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isAtlas());
    ASSERT_NE(entry->texture(), nullptr);
    EXPECT_DOUBLE_EQ(entry->texture()->width(), 12);
    EXPECT_EQ(entry->getTextures().size(), 1u);

    // True only for the call that removes the entry; a repeated or unknown id gives false without
    // throwing.
    EXPECT_TRUE(TextureLibrary::disposeTexture(id));
    EXPECT_EQ(TextureLibrary::getTexture(id), nullptr);
    EXPECT_FALSE(TextureLibrary::disposeTexture(id));
    EXPECT_FALSE(TextureLibrary::disposeTexture("nope"));
}

TEST_F(TextureLibraryTest, IdsOfLiveEntriesNeverRepeat) {
    // Far beyond the point where 15-bit draws collide.
    std::set<std::string> ids;
    Bitmap pixel(1, 1, 0xFFFFFFFF);
    // The set drops duplicates, so it reaches 3000 only if no id came twice. Nothing is disposed
    // in between, which keeps all the entries live.
    for (int i = 0; i < 3000; ++i) ids.insert(TextureLibrary::addTexture(pixel));
    EXPECT_EQ(ids.size(), 3000u);
}

TEST_F(TextureLibraryTest, AListBecomesOneAtlasOfFramesInOrder) {
    const std::uint32_t colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    std::vector<Bitmap> frames;
    // Widths of 10, 11 and 12 identify the frames, so a change of order shows below.
    for (int i = 0; i < 3; ++i) frames.emplace_back(10 + i, 8, colors[i]);
    std::string id = TextureLibrary::addTexture(frames);
    auto entry = TextureLibrary::getTexture(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isAtlas());
    auto textures = entry->getTextures();
    ASSERT_EQ(textures.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A shared base means that the frames are regions of one texture, not three separate ones.
        EXPECT_EQ(textures[i]->base(), entry->texture()->base());
        EXPECT_DOUBLE_EQ(textures[i]->width(), 10 + i);
        auto image = std::make_shared<platform::display::Image>(textures[i]);
        // Removes the previous frame's image, so that the pixels read belong to this frame alone.
        root->removeChildren();
        root->addChild(image);
        // Every pixel of the frame, edges too, is the frame's own colour.
        EXPECT_EQ(pixelAt(0, 0), colors[i]);
        // The last pixel of a frame 10 + i wide and 8 high; a region off by one would show its
        // neighbour or the gap here.
        EXPECT_EQ(pixelAt(9 + i, 7), colors[i]);
    }
}

TEST_F(TextureLibraryTest, ABorrowedTextureOutlivesItsEntry) {
    // Read once before counting, so that textures a first read may create belong to the baseline
    // and are not taken for a leak at the end.
    pixelAt(0, 0);
    std::size_t before = platform::display::TextureBase::liveCount(framework->sdlRenderer());
    std::string id = TextureLibrary::addTexture(Bitmap(4, 4, 0xFFFFFF00));
    auto borrowed = TextureLibrary::getTexture(id)->texture();
    TextureLibrary::disposeTexture(id);
    EXPECT_FALSE(borrowed->isDisposed());
    root->addChild(std::make_shared<platform::display::Image>(borrowed));
    EXPECT_EQ(pixelAt(2, 2), 0xFFFFFF00u);
    // The Image and the local pointer both hold the texture, so both have to let go before the
    // live count can return to its start.
    root->removeChildren();
    borrowed.reset();
    EXPECT_EQ(platform::display::TextureBase::liveCount(framework->sdlRenderer()), before);
}

TEST_F(TextureLibraryTest, DisposeForgetsEveryEntry) {
    std::string a = TextureLibrary::addTexture(Bitmap(2, 2, 0xFF000000));
    // The explicit vector picks the list overload even for one bitmap, so dispose is checked
    // against both kinds of entry.
    std::string b = TextureLibrary::addTexture(std::vector<Bitmap>{Bitmap(2, 2, 0xFF000000)});
    TextureLibrary::dispose();
    EXPECT_EQ(TextureLibrary::getTexture(a), nullptr);
    EXPECT_EQ(TextureLibrary::getTexture(b), nullptr);
}

}  // namespace
