/*
 * Times the packing of many rectangles into atlases of at most 2048 by 2048, for 1000 and 10000
 * pictures. mixedSizes makes the list of sizes once; each pass then wraps it in new items, with
 * the timer paused, and packs them. Besides the time, the benchmark reports how full the atlases
 * are and how many were needed, so a faster but looser packing shows up.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/textures/Item.h"
#include "engine/textures/TextureAtlasPackager.h"

namespace {

using engine::textures::Item;
using engine::textures::ItemList;
using engine::textures::TextureAtlasPackager;

struct Size {
    int w;
    int h;
};

// A window's worth of pictures: mostly icons and glyph-sized bits, then
// buttons and strips, a few panels.
std::vector<Size> mixedSizes(int count) {
    // The fixed seed repeats the same list on each run, and the list for 1000 is the start of the
    // list for 10000. The distributions may give other numbers with another standard library.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> small(8, 64);
    std::uniform_int_distribution<int> mediumW(80, 320);
    std::uniform_int_distribution<int> mediumH(30, 120);
    std::uniform_int_distribution<int> large(200, 700);
    std::vector<Size> sizes;
    sizes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int k = kind(rng);
        if (k < 70) {
            sizes.push_back({small(rng), small(rng)});
        } else if (k < 95) {
            // Odd k gives a lying rectangle range and even k a standing one: 71 draws a width of
            // 80 to 320, 72 a width of 30 to 120.
            sizes.push_back(k % 2 ? Size{mediumW(rng), mediumH(rng)} : Size{mediumH(rng), mediumW(rng)});
        } else {
            sizes.push_back({large(rng), large(rng)});
        }
    }
    return sizes;
}

void BM_GenerateAtlasses(benchmark::State& state) {
    const auto sizes = mixedSizes(static_cast<int>(state.range(0)));
    const int maxSide = 2048;
    double fill = 0;
    double atlasCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ItemList items;
        items.reserve(sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            items.push_back(std::make_shared<Item>("image_" + std::to_string(i), sizes[i].w, sizes[i].h));
        }
        state.ResumeTiming();

        auto atlases = TextureAtlasPackager::generateAtlasses(items, maxSide, maxSide, false, false);

        state.PauseTiming();
        // 64 bits, because 512 full atlases of 2048 by 2048 already reach 2^31.
        std::int64_t itemArea = 0;
        std::int64_t atlasArea = 0;
        for (const auto& atlas : *atlases) {
            atlasArea += static_cast<std::int64_t>(atlas->w()) * atlas->h();
            for (const auto& item : atlas->items()) itemArea += static_cast<std::int64_t>(item->w()) * item->h();
        }
        // The share of atlas area covered by pictures: 0.9 means a tenth is empty.
        fill = static_cast<double>(itemArea) / static_cast<double>(atlasArea);
        atlasCount = static_cast<double>(atlases->size());
        // Items and atlases are destroyed after this point, so freeing them is timed.
        state.ResumeTiming();
    }
    state.counters["fill"] = fill;
    state.counters["atlases"] = atlasCount;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateAtlasses)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
