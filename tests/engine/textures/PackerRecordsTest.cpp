/*
 * Pins down the parts the packer is built from: rounding a side up to a power of two, the size and
 * bitmap ownership of Item, the area figures of Atlas, and the named comparators. The numbers are
 * small enough to recount by hand. Atlas efficiency depends on the order of calls: push measures
 * it with padding, while setting a side recounts it without.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/textures/Atlas.h"
#include "engine/textures/Comparators.h"
#include "engine/textures/Item.h"
#include "engine/textures/TextureAtlasPackager.h"
#include "platform/display/Bitmap.h"

namespace {

using engine::textures::Atlas;
using engine::textures::Comparators;
using engine::textures::Item;
using engine::textures::TextureAtlasPackager;
using platform::display::Bitmap;

TEST(PackerRecords, SideToPowOfTwoSide) {
    // The cases sit on both sides of a power: 128 stays, 129 goes to 256. Zero and negative sides
    // give 1, and 2049 gives 4096, so the function itself sets no limit at 2048.
    const struct {
        int side;
        int expected;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {100, 128}, {128, 128}, {129, 256}, {2048, 2048}, {2049, 4096}};
    for (const auto& c : cases) EXPECT_EQ(TextureAtlasPackager::sideToPowOfTwoSide(c.side), c.expected) << c.side;
}

TEST(PackerRecords, ItemTakesItsSizeFromTheSharedBitmapAndClonesShareIt) {
    auto bitmap = std::make_shared<const Bitmap>(30, 20);
    Item item("image_a", bitmap);
    EXPECT_EQ(item.w(), 30);
    EXPECT_EQ(item.h(), 20);
    EXPECT_EQ(item.groupId, Item::DEFAULT_GROUP);
    EXPECT_EQ(item.bd.get(), bitmap.get());

    // Nonzero on purpose, so that the zeros found in the clone below show that the position is not
    // carried over.
    item.x = 7;
    item.y = 9;
    auto copy = item.clone();
    EXPECT_NE(copy.get(), &item);
    EXPECT_EQ(copy->id, "image_a");
    EXPECT_EQ(copy->bd.get(), bitmap.get());
    EXPECT_EQ(copy->groupId, Item::DEFAULT_GROUP);
    EXPECT_EQ(copy->x, 0);
    EXPECT_EQ(copy->y, 0);

    // Taken after cloning, when the copy holds a reference of its own. Disposing the original must
    // therefore lower the count by exactly one and leave the copy's bitmap alone.
    const long before = bitmap.use_count();
    item.dispose();
    EXPECT_EQ(item.bd, nullptr);
    EXPECT_EQ(bitmap.use_count(), before - 1);
    // The size outlives the bitmap, so a disposed item can still be measured.
    EXPECT_EQ(item.w(), 30);

    // A null bitmap and a negative side are both refused at construction.
    EXPECT_THROW(Item("x", std::shared_ptr<const Bitmap>()), std::invalid_argument);
    EXPECT_THROW(Item("x", -1, 5), std::invalid_argument);
}

TEST(PackerRecords, AtlasPushAddsPaddedAreaAndSidesRecountPlainArea) {
    Atlas atlas(128, 64);
    EXPECT_EQ(atlas.efficiency(), 0);
    EXPECT_EQ(atlas.itemsArea(), 0);

    atlas.push(std::make_shared<Item>("a", 100, 50));
    // One free pixel to the right and one below turn 100x50 into 101 * 51 = 5151, which over 128 *
    // 64 = 8192 is about 0.63.
    EXPECT_EQ(atlas.itemsArea(), 101 * 51);
    EXPECT_DOUBLE_EQ(atlas.efficiency(), 101.0 * 51 / (128 * 64));
    atlas.push(std::make_shared<Item>("b", 10, 10));
    EXPECT_DOUBLE_EQ(atlas.efficiency(), (101.0 * 51 + 11 * 11) / (128 * 64));

    // Setting a side recounts efficiency from the plain sizes: 100 * 50 + 10 * 10 = 5100 over
    // 16384, about 0.31. itemsArea is untouched and keeps the padded 5151 + 121 = 5272.
    atlas.setW(256);
    EXPECT_DOUBLE_EQ(atlas.efficiency(), 5100.0 / (256 * 64));
    EXPECT_EQ(atlas.itemsArea(), 101 * 51 + 11 * 11);

    // The push measure has no bound; the recount is clamped.
    Atlas small(4, 4);
    small.push(std::make_shared<Item>("big", 10, 10));
    // 11 * 11 over 16 is about 7.6. Setting the height to the value it already has still recounts,
    // and the plain 100 over 16 is then cut to 1.
    EXPECT_GT(small.efficiency(), 1);
    small.setH(4);
    EXPECT_EQ(small.efficiency(), 1);
}

TEST(PackerRecords, AtlasCloneRepushesClonedItemsOverTheCurrentSides) {
    auto bitmap = std::make_shared<const Bitmap>(100, 50);
    Atlas atlas(2048, 2048);
    auto item = std::make_shared<Item>("a", bitmap);
    atlas.push(item);
    // The item is pushed over 2048x2048 and the sides shrink afterwards, so the original ends with
    // the plain 5000 / 8192, the 61% printed below. The clone pushes its items again over the
    // final sides and shows the padded 5151 / 8192.
    atlas.setW(128);
    atlas.setH(64);
    item->x = 3;

    auto copy = atlas.clone();
    EXPECT_EQ(copy->w(), 128);
    EXPECT_EQ(copy->h(), 64);
    ASSERT_EQ(copy->items().size(), 1u);
    EXPECT_NE(copy->items()[0], item);
    EXPECT_EQ(copy->items()[0]->bd.get(), bitmap.get());
    EXPECT_EQ(copy->items()[0]->x, 0);
    EXPECT_DOUBLE_EQ(copy->efficiency(), 101.0 * 51 / (128 * 64));
    EXPECT_EQ(copy->pair(), nullptr);

    EXPECT_EQ(atlas.toString(), "[Atlas 128:64, 1, 61%]");
    EXPECT_EQ(Atlas(16, 8).toString(), "[Atlas 16:8, 0, 0%]");
}

TEST(PackerRecords, ComparatorsOrderSmallestFirst) {
    // By best side, wide counts 50, square 45, and both tall and wideLong 40, so the longer side
    // decides and the last case is a tie despite different shapes.
    const Item wide("wide", 50, 10);
    const Item tall("tall", 10, 40);
    const Item square("square", 45, 45);
    const Item wideLong("wideLong", 40, 7);
    const struct {
        Comparators::Comparator order;
        const Item& a;
        const Item& b;
        int expected;
    } cases[] = {
        {Comparators::comparatorByHeightNonDecrease, wide, tall, -1},
        {Comparators::comparatorByHeightNonDecrease, tall, wide, 1},
        {Comparators::comparatorByHeightNonDecrease, wide, wide, 0},
        {Comparators::comparatorByWidthNonDecrease, wide, tall, 1},
        {Comparators::comparatorByWidthNonDecrease, tall, square, -1},
        {Comparators::comparatorByBestSideNonDecrease, wide, square, 1},
        {Comparators::comparatorByBestSideNonDecrease, tall, square, -1},
        {Comparators::comparatorByBestSideNonDecrease, wideLong, tall, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.order(c.a, c.b), c.expected) << c.a.id << " vs " << c.b.id;

    // The list runs height, width, side, the reverse of the order in which
    // DefaultOrdersPickTheLeastArea tries the names.
    const auto& defaults = Comparators::defaultComparators();
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[0], Comparators::comparatorByHeightNonDecrease);
    EXPECT_EQ(defaults[1], Comparators::comparatorByWidthNonDecrease);
    EXPECT_EQ(defaults[2], Comparators::comparatorByBestSideNonDecrease);
    EXPECT_EQ(Comparators::byName("height"), Comparators::comparatorByHeightNonDecrease);
    EXPECT_EQ(Comparators::byName("width"), Comparators::comparatorByWidthNonDecrease);
    EXPECT_EQ(Comparators::byName("side"), Comparators::comparatorByBestSideNonDecrease);
    // An unknown name gives null and does not fall back to a default order.
    EXPECT_EQ(Comparators::byName("area"), nullptr);
}

}  // namespace
