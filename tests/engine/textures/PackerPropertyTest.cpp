/*
 * Packs pseudo-random sets of sizes with TextureAtlasPackager and checks the atlases against
 * figures recounted from the input, not against stored layouts. randomSizes feeds makeItems, and
 * the index inside an item's id leads checkInvariants from a placed item back to its expected
 * size. The last test repeats the choice among the default sort orders by hand, with totalArea and
 * weightedMeasure, and compares layouts. The generators have fixed seeds, so a failing round comes
 * back on a rerun with the same standard library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/textures/TextureAtlasPackager.h"
#include "tests/engine/textures/PackerTestSupport.h"

namespace {

using engine::textures::Atlas;
using engine::textures::AtlasList;
using engine::textures::TextureAtlasPackager;
using namespace packer_test;

// Mostly small pictures, some medium ones, a few near the maximum and a few
// empty ones.
std::vector<Size> randomSizes(std::mt19937& rng, int count, int max) {
    std::vector<Size> sizes;
    std::uniform_int_distribution<int> kind(0, 99);
    for (int i = 0; i < count; ++i) {
        const int k = kind(rng);
        // Draws 0-69 cap the sides at 48, 70-91 at 300, 92-97 at max, and 98-99 at 0. std::min
        // keeps the caps within a small maximum: with max 256 the middle group is capped at 256.
        const int top = k < 70 ? std::min(max, 48) : k < 92 ? std::min(max, 300) : k < 98 ? max : 0;
        // The distribution needs its lower bound not above its upper one, so an empty picture uses
        // the range 0..0 instead of 1..0.
        std::uniform_int_distribution<int> side(top == 0 ? 0 : 1, top);
        sizes.push_back({side(rng), side(rng)});
    }
    return sizes;
}

// Every item placed once with its own size, inside its atlas, one free
// pixel right of and below each; power-of-two sides within the maximum;
// efficiency and padded area as recounted from the items.
void checkInvariants(const std::vector<Size>& sizes, const AtlasList& atlases, int max, bool square,
                     const std::string& label) {
    std::map<std::string, int> seen;
    for (const auto& atlas : atlases) {
        SCOPED_TRACE(label + " " + atlas->toString());
        EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(atlas->w())));
        EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(atlas->h())));
        EXPECT_LE(atlas->w(), max);
        EXPECT_LE(atlas->h(), max);
        if (square) {
            EXPECT_EQ(atlas->w(), atlas->h());
        }

        std::int64_t plain = 0;
        std::int64_t padded = 0;
        const auto& items = atlas->items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& a = *items[i];
            ++seen[a.id];
            // The id "i12" loses its letter and gives index 12. at() throws for an index outside
            // the input, so an item that was never handed in cannot pass.
            const Size expected = sizes.at(std::stoul(a.id.substr(1)));
            EXPECT_EQ(a.w(), expected.w) << a.id;
            EXPECT_EQ(a.h(), expected.h) << a.id;
            EXPECT_GE(a.x, 0) << a.id;
            EXPECT_GE(a.y, 0) << a.id;
            // The free pixel is not counted at the atlas border: an item 128 wide at x 0 fits a
            // 128 wide atlas.
            EXPECT_LE(a.x + a.w(), atlas->w()) << a.id;
            EXPECT_LE(a.y + a.h(), atlas->h()) << a.id;
            plain += static_cast<std::int64_t>(a.w()) * a.h();
            // A 30x20 item counts 600 plain and 31 * 21 = 651 padded. An empty item still adds 1
            // to the padded area. The cast comes before the product so that it is computed in 64
            // bits.
            padded += static_cast<std::int64_t>(a.w() + 1) * (a.h() + 1);
            for (std::size_t j = 0; j < i; ++j) {
                const auto& b = *items[j];
                // One separating side is enough. An item at x 0 with width 10 leaves room from x
                // 11 on; a neighbour at x 10 has to be clear of it above or below.
                const bool apart = a.x + a.w() + 1 <= b.x || b.x + b.w() + 1 <= a.x || a.y + a.h() + 1 <= b.y ||
                                   b.y + b.h() + 1 <= a.y;
                EXPECT_TRUE(apart) << a.id << "@" << a.x << "," << a.y << " meets " << b.id << "@" << b.x << ","
                                   << b.y;
            }
        }
        EXPECT_EQ(atlas->itemsArea(), padded);
        // Efficiency is expected over the plain area here, while itemsArea stays padded, so the
        // two figures cannot be derived from one another.
        EXPECT_DOUBLE_EQ(atlas->efficiency(), static_cast<double>(plain) / (static_cast<double>(atlas->w()) * atlas->h()));
    }
    // As many distinct ids as sizes, together with a count of 1 for each, means that nothing was
    // lost or placed twice.
    EXPECT_EQ(seen.size(), sizes.size()) << label;
    for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << label << " " << id;
}

// Mean over the atlases of the item area as a share of a max by max square. Efficiency times both
// sides gives the area back: a 512x256 atlas at 0.5 with max 512 adds 0.25. The list must not be
// empty, or the division is 0 by 0.
double weightedMeasure(const AtlasList& atlases, int max) {
    double sum = 0;
    for (const auto& atlas : atlases) {
        sum += atlas->efficiency() * atlas->w() * atlas->h() / (static_cast<double>(max) * max);
    }
    return sum / static_cast<double>(atlases.size());
}

TEST(PackerProperty, RandomSetsKeepTheInvariants) {
    std::mt19937 rng(20240611);
    const struct {
        int max;
        bool solo;
        bool square;
        std::vector<std::string> sortTypes;
    } configs[] = {
        {2048, false, false, {}},        {512, false, false, {}},         {256, false, true, {}},
        {1024, true, false, {"side"}},   {512, true, true, {}},           {256, false, false, {"width", "height"}},
    };
    for (int round = 0; round < 40; ++round) {
        // Forty rounds over six configurations: the first four run seven times, the last two six
        // times. An empty sortTypes leaves the choice of order to the packer.
        const auto& config = configs[round % std::size(configs)];
        std::uniform_int_distribution<int> count(1, 80);
        const auto sizes = randomSizes(rng, count(rng), config.max);
        ItemList items = makeItems(sizes);
        auto atlases = TextureAtlasPackager::generateAtlasses(items, config.max, config.max, config.solo,
                                                              config.square, config.sortTypes);
        const std::string label = "round " + std::to_string(round) + " (" + std::to_string(sizes.size()) + " items)";
        // Has to be fatal, because the optional is dereferenced below.
        ASSERT_TRUE(atlases.has_value()) << label;
        // The packer empties the list it is given. The sizes are kept apart from the items for
        // this reason, and checkInvariants works from them.
        EXPECT_TRUE(items.empty()) << label;
        checkInvariants(sizes, *atlases, config.max, config.square, label);
    }
}

TEST(PackerProperty, ThousandItemsKeepTheInvariants) {
    std::mt19937 rng(7);
    const auto sizes = randomSizes(rng, 1000, 2048);
    ItemList items = makeItems(sizes);
    auto atlases = TextureAtlasPackager::generateAtlasses(items, 2048, 2048, false, false);
    ASSERT_TRUE(atlases.has_value());
    // Makes sure that the set really spills over, so that the invariants are checked across
    // several atlases and not just within one.
    EXPECT_GT(atlases->size(), 1u);
    checkInvariants(sizes, *atlases, 2048, false, "1000 items");
}

std::int64_t totalArea(const AtlasList& atlases) {
    std::int64_t area = 0;
    for (const auto& atlas : atlases) area += static_cast<std::int64_t>(atlas->w()) * atlas->h();
    return area;
}

// The default orders are tried side, width, height; the least texture area
// wins, then the strictly greater weighted measure, then the order tried first.
TEST(PackerProperty, DefaultOrdersPickTheLeastArea) {
    std::mt19937 rng(99);
    for (int round = 0; round < 30; ++round) {
        std::uniform_int_distribution<int> count(2, 60);
        const auto sizes = randomSizes(rng, count(rng), 512);
        // Builds fresh items for every call, since generateAtlasses empties its list and a second
        // run on the same one would have nothing to pack.
        auto pack = [&](const std::vector<std::string>& sortTypes) {
            ItemList items = makeItems(sizes);
            return *TextureAtlasPackager::generateAtlasses(items, 512, 512, false, false, sortTypes);
        };
        const AtlasList chosen = pack({});
        AtlasList best;
        for (const char* name : {"side", "width", "height"}) {
            AtlasList atlases = pack({name});
            // Both comparisons are strict, so a full tie keeps the earlier candidate: side before
            // width, width before height. An empty best means that no candidate has been taken
            // yet.
            if (best.empty() || totalArea(atlases) < totalArea(best) ||
                (totalArea(atlases) == totalArea(best) && weightedMeasure(atlases, 512) > weightedMeasure(best, 512)))
                best = atlases;
        }
        // Compared as plain values, because every pack call makes its own items and the atlas
        // pointers would differ even for equal layouts.
        EXPECT_EQ(layoutOf(chosen), layoutOf(best)) << "round " << round;
    }
}

}  // namespace
