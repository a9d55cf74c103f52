/*
 * Packs lists of rectangles into atlases and compares the resulting sizes and positions with fixed
 * layouts. The first tests drive the growing packer for a single atlas, the others go through the
 * packager, which tries sort orders, splits sparse atlases and opens further ones for leftovers.
 * Both take the items they place out of the caller's list, so each run needs a fresh one. Items
 * are named i0, i1 and so on by their place in the input, which lets a layout be traced back to
 * its sizes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/textures/GrowingPacker.h"
#include "engine/textures/TextureAtlasPackager.h"
#include "platform/display/Bitmap.h"
#include "tests/engine/textures/PackerTestSupport.h"

namespace {

using engine::textures::GrowingPacker;
using engine::textures::TextureAtlasPackager;
using namespace packer_test;

// 100x50, 60x60, 30x30, 200x10 sorted by height: taken from the last, 60x60 first.
const std::vector<Size> kExample = {{200, 10}, {30, 30}, {100, 50}, {60, 60}};

// Each item claims one extra pixel to the right and below. The 60x60 goes to 0,0, the 100x50 to x
// = 61, the strip to x = 61 + 101 = 162 and the 30x30 to y = 61. The strip ends at 362 and the
// 30x30 at 91, which gives 512 x 128.
TEST(PackerGrowing, FillsOneAtlasGrowingRightAndDown) {
    ItemList items = makeItems(kExample);
    GrowingPacker packer;
    auto atlas = packer.fitItems(items, 2048, 2048);

    EXPECT_TRUE(items.empty());
    EXPECT_EQ(layoutOf({atlas}), (std::vector<AtlasLayout>{{512, 128, {{"i3", 0, 0}, {"i2", 61, 0}, {"i1", 0, 61},
                                                                        {"i0", 162, 0}}}}));
    // Efficiency counts the bare items, 11500 of 65536 pixels, about 0.18. The items area below
    // includes the extra pixel on both sides and comes to 12044.
    EXPECT_DOUBLE_EQ(atlas->efficiency(), (100.0 * 50 + 60 * 60 + 30 * 30 + 200 * 10) / (512 * 128));
    EXPECT_EQ(atlas->itemsArea(), 101 * 51 + 61 * 61 + 31 * 31 + 201 * 11);
}

TEST(PackerGrowing, EdgesOfTheMaximum) {
    // The extra pixel may hang over the edge: 2048 wide still fits 2048. The pair starts at 0 and
    // 1024 + 1 = 1025 and ends at 2047. An item above the maximum gets an atlas of its own, 512
    // for a side of 300. In the last row the second 200x200 finds no room and stays, while the
    // 10x10 after it is still placed.
    const struct {
        const char* name;
        std::vector<Size> sizes;
        int max;
        std::vector<AtlasLayout> atlases;  // one fitItems call
        std::size_t left;
    } cases[] = {
        {"one item", {{100, 50}}, 2048, {{128, 64, {{"i0", 0, 0}}}}, 0},
        {"exactly the maximum wide", {{2048, 50}}, 2048, {{2048, 64, {{"i0", 0, 0}}}}, 0},
        {"larger than the maximum, alone", {{300, 300}}, 256, {{512, 512, {{"i0", 0, 0}}}}, 0},
        {"two side by side filling the maximum", {{1022, 2000}, {1024, 2000}}, 2048,
         {{2048, 2048, {{"i1", 0, 0}, {"i0", 1025, 0}}}}, 0},
        {"what does not fit stays, in order", {{10, 10}, {200, 200}, {20, 20}, {200, 200}}, 256,
         {{256, 256, {{"i3", 0, 0}, {"i2", 201, 0}, {"i0", 201, 21}}}}, 1},
    };
    for (const auto& c : cases) {
        ItemList items = makeItems(c.sizes);
        GrowingPacker packer;
        auto atlas = packer.fitItems(items, c.max, c.max);
        EXPECT_EQ(layoutOf({atlas}), c.atlases) << c.name;
        EXPECT_EQ(items.size(), c.left) << c.name;
    }

    // With nothing to place, the atlas keeps the full size passed in and does not shrink to a
    // minimum.
    ItemList none;
    auto empty = GrowingPacker().fitItems(none, 512, 256);
    EXPECT_TRUE(empty->items().empty());
    EXPECT_EQ(empty->w(), 512);
    EXPECT_EQ(empty->h(), 256);
}

TEST(PackerGenerate, EmptyListGivesNoAtlasList) {
    ItemList items;
    // The result is an empty optional, not an empty list, so callers must test it before use.
    EXPECT_FALSE(TextureAtlasPackager::generateAtlasses(items, 2048, 2048, false, false).has_value());
}

TEST(PackerGenerate, Layouts) {
    const struct {
        const char* name;
        std::vector<Size> sizes;
        int max;
        // Solo forbids the split of a sparse atlas: the same four items stay in one 512x128 here
        // and become two atlases without it.
        bool solo;
        // Square raises the shorter side to the longer one, so 128x64 becomes 128x128.
        bool square;
        // An empty list means the default orders. The name "nonsense" in one row shows that an
        // unknown order does no harm.
        std::vector<std::string> sortTypes;
        std::vector<AtlasLayout> atlases;
    } cases[] = {
        {"one item", {{100, 50}}, 2048, false, false, {}, {{128, 64, {{"i0", 0, 0}}}}},
        {"one item, square", {{100, 50}}, 2048, false, true, {}, {{128, 128, {{"i0", 0, 0}}}}},
        {"larger than the maximum", {{300, 300}}, 256, false, false, {}, {{512, 512, {{"i0", 0, 0}}}}},
        {"exactly the maximum", {{2048, 50}}, 2048, false, false, {}, {{2048, 64, {{"i0", 0, 0}}}}},
        {"solo keeps one atlas", kExample, 2048, true, false, {"height"},
         {{512, 128, {{"i3", 0, 0}, {"i2", 61, 0}, {"i1", 0, 61}, {"i0", 162, 0}}}}},
        // The sparse 512x128 atlas is cut to half height and width: the
        // three squares fill a 256x64, the strip goes to a 256x16.
        {"sparse atlas is split", kExample, 2048, false, false, {"height", "nonsense"},
         {{256, 64, {{"i3", 0, 0}, {"i2", 61, 0}, {"i1", 162, 0}}}, {256, 16, {{"i0", 0, 0}}}}},
        {"leftovers go to further atlases", {{200, 200}, {200, 200}, {200, 200}}, 256, false, false, {},
         {{256, 256, {{"i2", 0, 0}}}, {256, 256, {{"i1", 0, 0}}}, {256, 256, {{"i0", 0, 0}}}}},
    };
    for (const auto& c : cases) {
        ItemList items = makeItems(c.sizes);
        auto atlases = TextureAtlasPackager::generateAtlasses(items, c.max, c.max, c.solo, c.square, c.sortTypes);
        ASSERT_TRUE(atlases.has_value()) << c.name;
        EXPECT_EQ(layoutOf(*atlases), c.atlases) << c.name;
        // Unlike a single fitItems call, the packager goes on until each item has a place, opening
        // a new atlas for what is left.
        EXPECT_TRUE(items.empty()) << c.name;
    }
}

// A split packs copies of the items. The copies must share the bitmaps of the originals, so that
// splitting does not duplicate pixels.
TEST(PackerGenerate, SplitAtlasesHoldClonesOnTheSameBitmaps) {
    ItemList items;
    std::vector<std::shared_ptr<const platform::display::Bitmap>> bitmaps;
    for (std::size_t i = 0; i < kExample.size(); ++i) {
        bitmaps.push_back(std::make_shared<const platform::display::Bitmap>(kExample[i].w, kExample[i].h));
        items.push_back(std::make_shared<engine::textures::Item>("i" + std::to_string(i), bitmaps.back()));
    }
    // The call empties the list, so the original pointers are kept here for comparison.
    const ItemList originals = items;
    auto atlases = TextureAtlasPackager::generateAtlasses(items, 2048, 2048, false, false, {"height"});
    ASSERT_TRUE(atlases.has_value());
    ASSERT_EQ(atlases->size(), 2u);
    for (const auto& atlas : *atlases) {
        for (const auto& item : atlas->items()) {
            // The number after the "i" leads back to the input index, whichever atlas the item
            // landed in.
            const std::size_t index = std::stoul(item->id.substr(1));
            EXPECT_NE(item, originals[index]);
            EXPECT_EQ(item->bd.get(), bitmaps[index].get());
            EXPECT_EQ(item->groupId, engine::textures::Item::DEFAULT_GROUP);
        }
    }
}

// Runs the packer with one sort order, or the default ones.
std::vector<AtlasLayout> packWith(const std::vector<Size>& sizes, const std::vector<std::string>& sortTypes) {
    // The result is dereferenced without a check, so sizes must not be empty: an empty list yields
    // no value.
    ItemList items = makeItems(sizes);
    return layoutOf(*TextureAtlasPackager::generateAtlasses(items, 2048, 2048, false, false, sortTypes));
}

TEST(PackerGenerate, EqualMeasuresKeepTheOrderTriedFirst) {
    // One atlas whatever the order, so the three measures are equal, but the
    // three layouts differ.
    const std::vector<Size> sizes = {{60, 10}, {10, 50}, {40, 40}};
    const auto byHeight = packWith(sizes, {"height"});
    const auto byWidth = packWith(sizes, {"width"});
    const auto bySide = packWith(sizes, {"side"});
    ASSERT_EQ(byHeight.size(), 1u);
    ASSERT_EQ(byWidth.size(), 1u);
    ASSERT_EQ(bySide.size(), 1u);
    // If two orders gave the same layout, the checks below could not tell which of them had won,
    // so the difference is asserted first.
    ASSERT_NE(bySide, byWidth);
    ASSERT_NE(bySide, byHeight);
    ASSERT_NE(byWidth, byHeight);

    EXPECT_EQ(packWith(sizes, {}), bySide);
    // The orders are tried from the end of the list and an equal result does not replace the
    // earlier one, so the last name wins a tie. With the default orders, side wins it.
    EXPECT_EQ(packWith(sizes, {"height", "width"}), byWidth);
    EXPECT_EQ(packWith(sizes, {"width", "height"}), byHeight);
}

// Fingerprints of whole layouts of seeded sets of mixed items, taken from the
// straightforward packer: a faster search must place every item where it did.
// The 10 000 items try the default orders, as a window without sort types.
TEST(PackerGenerate, LargeSetsKeepTheirLayouts) {
    struct Case {
        const char* order;  // null: the default orders
        int count;
        bool square;
        std::size_t atlases;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        {"height", 3000, false, 10, 0xfa28730c6c4851d8ull},
        {"width", 3000, false, 11, 0x57ef40bcb8fcba9aull},
        {"side", 3000, false, 10, 0xe6314c8192a52527ull},
        {"side", 3000, true, 12, 0x7d781b6ed0abc68aull},
        {nullptr, 10000, false, 32, 0xbbf49d5d13f86828ull},
    };
    for (const Case& c : cases) {
        // A fixed seed and plain remainders are used because the standard defines the sequence of
        // mt19937 but not the results of its distributions. Width and height are drawn in separate
        // statements to keep the order of the draws fixed.
        std::mt19937 rng(2024);
        ItemList items;
        for (int i = 0; i < c.count; ++i) {
            // About three items in four are small, 4 to 63 on each side. The others are 40 to 539
            // wide and 20 to 319 high.
            const std::uint32_t kind = rng() % 100;
            const int w = kind < 75 ? 4 + static_cast<int>(rng() % 60) : 40 + static_cast<int>(rng() % 500);
            const int h = kind < 75 ? 4 + static_cast<int>(rng() % 60) : 20 + static_cast<int>(rng() % 300);
            items.push_back(std::make_shared<engine::textures::Item>("i" + std::to_string(i), w, h));
        }
        const std::vector<std::string> orders = c.order ? std::vector<std::string>{c.order} : std::vector<std::string>{};
        const auto atlases = *TextureAtlasPackager::generateAtlasses(items, 2048, 2048, false, c.square, orders);
        std::uint64_t hash = 1469598103934665603ull;
        // Each value is folded in by xor and multiplication, with unsigned wraparound. The result
        // depends on the order of the values, so items listed in another order change it too.
        auto mix = [&](std::uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
        for (const auto& atlas : atlases) {
            mix(static_cast<std::uint64_t>(atlas->w()));
            mix(static_cast<std::uint64_t>(atlas->h()));
            for (const auto& item : atlas->items()) {
                mix(std::stoull(item->id.substr(1)));
                mix(static_cast<std::uint64_t>(item->x));
                mix(static_cast<std::uint64_t>(item->y));
            }
        }
        const char* name = c.order ? c.order : "default orders";
        EXPECT_EQ(atlases.size(), c.atlases) << name << " square " << c.square;
        // The new hash is printed in hexadecimal, the notation of the table, so a failure can be
        // compared with it directly.
        EXPECT_EQ(hash, c.fingerprint) << name << " square " << c.square << " 0x" << std::hex << hash;
    }
}

// Stacked, the two items are 526 wide and 132 + 144 = 276 high, which needs 1024 x 512. Side by
// side they are 527 + 170 = 697 wide and 144 high, and 1024 x 256 is enough.
TEST(PackerGenerate, TheOrderOfLeastAtlasAreaWins) {
    // By side or width: one 1024 x 512 atlas; by height the same two items
    // share 1024 x 256. The weighted measure alone cannot tell them apart.
    auto pack = [](const std::vector<std::string>& sortTypes) {
        ItemList items = makeItems({{526, 131}, {170, 144}});
        return layoutOf(*TextureAtlasPackager::generateAtlasses(items, 1024, 1024, false, false, sortTypes));
    };
    const auto byHeight = pack({"height"});
    ASSERT_EQ(byHeight.size(), 1u);
    EXPECT_EQ(byHeight.front().w * byHeight.front().h, 1024 * 256);
    ASSERT_EQ(pack({"side"}).size(), 1u);
    EXPECT_EQ(pack({"side"}).front().w * pack({"side"}).front().h, 1024 * 512);
    // No tie this time: the default orders must settle on the height layout, which has half the
    // area of the others.
    EXPECT_EQ(pack({}), byHeight);
}

}  // namespace
