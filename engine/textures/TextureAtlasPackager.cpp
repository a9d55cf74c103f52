#include "engine/textures/TextureAtlasPackager.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/errors/OError.h"

namespace engine::textures {

namespace {

struct TrialSize {
    int width;
    int height;
    int kind;  // 0 wider, 1 taller, 2 level
};

// The sort key of the known orders; none for another.
int (*keyOf(Comparators::Comparator order))(const Item&) {
    if (order == Comparators::comparatorByHeightNonDecrease) return [](const Item& i) { return i.h(); };
    if (order == Comparators::comparatorByWidthNonDecrease) return [](const Item& i) { return i.w(); };
    if (order == Comparators::comparatorByBestSideNonDecrease) return [](const Item& i) { return std::max(i.w(), i.h()); };
    return nullptr;
}

constexpr std::int64_t kCountingRange = 1 << 16;

// A stable sort; the known orders sort by their key alone, as they compare.
void sortItems(ItemList& items, Comparators::Comparator order) {
    const auto key = keyOf(order);
    if (!key) {
        std::stable_sort(items.begin(), items.end(), [order](const auto& a, const auto& b) { return order(*a, *b) < 0; });
        return;
    }
    std::vector<int> keys(items.size());
    int low = 0, high = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys[i] = key(*items[i]);
        low = i == 0 ? keys[i] : std::min(low, keys[i]);
        high = i == 0 ? keys[i] : std::max(high, keys[i]);
    }
    ItemList sorted(items.size());
    if (static_cast<std::int64_t>(high) - low < kCountingRange) {
        // Picture sides span a small range: a counting sort, stable like the other.
        std::vector<std::uint32_t> start(static_cast<std::size_t>(high - low) + 2, 0);
        for (const int k : keys) ++start[static_cast<std::size_t>(k - low) + 1];
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (std::size_t i = 0; i < items.size(); ++i)
            sorted[start[static_cast<std::size_t>(keys[i] - low)]++] = std::move(items[i]);
    } else {
        std::vector<std::pair<int, std::uint32_t>> keyed;
        keyed.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) keyed.emplace_back(keys[i], static_cast<std::uint32_t>(i));
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) sorted[i] = std::move(items[keyed[i].second]);
    }
    items = std::move(sorted);
}

}  // namespace

std::optional<AtlasList> TextureAtlasPackager::generateAtlasses(ItemList& items, int atlasMaxWidth,
                                                                int atlasMaxHeigth, bool soloAtlas, bool square,
                                                                const std::vector<std::string>& sortTypes) {
    std::vector<Comparators::Comparator> orders;
    for (const auto& name : sortTypes) {
        if (auto order = Comparators::byName(name)) orders.push_back(order);
    }
    if (orders.empty()) orders = Comparators::defaultComparators();
    if (items.empty()) return std::nullopt;

    TextureAtlasPackager packager(atlasMaxWidth, atlasMaxHeigth, soloAtlas, square);
    return packager.run(items, orders);
}

int TextureAtlasPackager::sideToPowOfTwoSide(int side) {
    if (side <= 1) return 1;
    return static_cast<int>(std::bit_ceil(static_cast<std::uint32_t>(std::min(side, 1 << 30))));
}

TextureAtlasPackager::TextureAtlasPackager(int maxWidth, int maxHeight, bool solo, bool square)
    : mMaxWidth(std::clamp(maxWidth, 1, Item::kMaxSide)),
      mMaxHeight(std::clamp(maxHeight, 1, Item::kMaxSide)),
      mSolo(solo),
      mSquare(square),
      mIncrease(square ? minEfficiencyIncrease / 2 : minEfficiencyIncrease) {}

AtlasList TextureAtlasPackager::run(ItemList& items, const std::vector<Comparators::Comparator>& orders) {
    AtlasList atlases;
    if (orders.size() == 1) {
        atlases = packSorted(items, orders.front());
    } else {
        // The least texture area wins, then the greater weighted measure;
        // later orders are tried first and win full ties.
        struct Placement {
            Item* item;
            int x;
            int y;
        };
        std::vector<Placement> placed;
        std::int64_t bestArea = 0;
        double bestMeasure = 0;
        bool first = true;
        for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
            // The last trial takes the caller's list, which ends empty anyway.
            ItemList copy;
            if (std::next(it) == orders.rend()) copy = std::move(items);
            else copy = items;
            AtlasList trial = packSorted(copy, *it);
            const std::int64_t area = totalArea(trial);
            const double measure = countWeightedEfficiency(trial);
            if (!first && (area > bestArea || (area == bestArea && !(measure > bestMeasure)))) continue;
            first = false;
            bestArea = area;
            bestMeasure = measure;
            atlases = std::move(trial);
            // Later trials move the shared items: note where this one put them.
            placed.clear();
            for (const auto& atlas : atlases)
                for (const auto& item : atlas->items()) placed.push_back({item.get(), item->x, item->y});
        }
        // The chosen trial is the result; packing it again would give the same.
        for (const auto& p : placed) {
            p.item->x = p.x;
            p.item->y = p.y;
        }
        items.clear();
    }
    if (mSquare) {
        for (const auto& atlas : atlases) {
            if (atlas->w() != atlas->h()) throw OError("Ошибка упаковки: не удалось сформировать квадратные атласы");
        }
    }
    return atlases;
}

AtlasList TextureAtlasPackager::packSorted(ItemList& items, Comparators::Comparator order) {
    sortItems(items, order);
    AtlasList atlases = packItemsIntoAtlasses(items, mMaxWidth, mMaxHeight);
    optimizeAtlases(atlases);
    return atlases;
}

AtlasList TextureAtlasPackager::packItemsIntoAtlasses(ItemList& items, int maxWidth, int maxHeight) {
    return mPacker.fitAll(items, maxWidth, maxHeight);
}

void TextureAtlasPackager::optimizeAtlases(AtlasList& atlases) {
    if (mSquare) {
        for (const auto& atlas : atlases) makeSquare(*atlas);
    }
    if (mSolo) {
        for (auto& atlas : atlases) atlas = optimizeAtlasSize(atlas);
        return;
    }
    // Only the atlases present now are examined; their replacements go to the end.
    for (auto i = static_cast<std::ptrdiff_t>(atlases.size()) - 1; i >= 0; --i) {
        const auto atlas = atlases[static_cast<std::size_t>(i)];
        if (atlas->efficiency() >= minEfficiency) continue;

        const auto [mw, mh] = maxSizes(*atlas);
        const int halfWidth = reduce(atlas->w());
        const int halfHeight = reduce(atlas->h());
        const bool cutWidth = mw <= halfWidth;
        const bool cutHeight = mh <= halfHeight;
        // A cut can only win when its best possible efficiency beats the
        // atlas by the increase; cuts that cannot are not packed at all.
        const double needed = atlas->efficiency() + mIncrease;
        std::vector<AtlasList> candidates;
        if (cutWidth && mayWin(halfWidth, atlas->h(), needed))
            candidates.push_back(cutAtlas(atlas->clone(), halfWidth, atlas->h()));
        if (cutHeight && mayWin(atlas->w(), halfHeight, needed))
            candidates.push_back(cutAtlas(atlas->clone(), atlas->w(), halfHeight));
        if (cutWidth && cutHeight && mayWin(halfWidth, halfHeight, needed))
            candidates.push_back(cutAtlas(atlas->clone(), halfWidth, halfHeight));

        double best = 0;
        const AtlasList* chosen = nullptr;
        for (const auto& candidate : candidates) {
            const double average = countAvarageEfficiency(candidate);
            if (average > best) {
                best = average;
                chosen = &candidate;
            }
        }
        if (chosen && best > atlas->efficiency() + mIncrease) {
            atlases.erase(atlases.begin() + i);
            atlases.insert(atlases.end(), chosen->rbegin(), chosen->rend());
        }
    }
}

// The atlases of a cut to w x h hold at most (w + 1) x (h + 1) of padded
// area, and those it packs again at a smaller size stay below 1, so no cut
// averages above (w + 1) (h + 1) / (w h).
bool TextureAtlasPackager::mayWin(int width, int height, double needed) {
    if (width <= 0 || height <= 0) return true;
    const double w = std::min(width, Item::kMaxSide), h = std::min(height, Item::kMaxSide);
    const double bound = std::max(1.0, (w + 1) * (h + 1) / (w * h));
    return bound * (1 + 1e-9) + 1e-9 > needed;
}

AtlasList TextureAtlasPackager::cutAtlas(const std::shared_ptr<Atlas>& clone, int width, int height) {
    // Reversed, so that the item placed first is taken first again.
    ItemList items(clone->items().rbegin(), clone->items().rend());
    AtlasList atlases = packItemsIntoAtlasses(items, width, height);
    for (auto i = static_cast<std::ptrdiff_t>(atlases.size()) - 1; i >= 0; --i) {
        const auto atlas = atlases[static_cast<std::size_t>(i)];
        if (atlas->efficiency() >= minEfficiency) continue;
        atlases.erase(atlases.begin() + i);
        atlases.push_back(optimizeAtlasSize(atlas));
    }
    if (mSquare) {
        for (const auto& atlas : atlases) makeSquare(*atlas);
    }
    return atlases;
}

std::shared_ptr<Atlas> TextureAtlasPackager::optimizeAtlasSize(const std::shared_ptr<Atlas>& atlas) {
    // Plain variables: the lambdas below capture them.
    const auto maxSize = maxSizes(*atlas);
    const int mw = maxSize.first;
    const int mh = maxSize.second;
    const auto clone = atlas->clone();
    const double baseline = clone->efficiency();
    const std::int64_t area = clone->itemsArea();
    int w = atlas->w();
    int h = atlas->h();

    std::vector<TrialSize> sizes;
    auto list = [&](int kind) {
        if (area < static_cast<std::int64_t>(w) * h) sizes.push_back({w, h, kind});
    };
    auto done = [&] { return reduce(w) <= mw || reduce(h) <= mh; };
    if (mSquare) {
        w = h = std::max(w, h);
        do {
            w = reduce(w);
            h = reduce(h);
            list(2);
        } while (!done());
    } else {
        while (w > h) {
            w = reduce(w);
            list(w > h ? 0 : (h > w ? 1 : 2));
        }
        while (h > w) {
            h = reduce(h);
            list(w > h ? 0 : (h > w ? 1 : 2));
        }
        do {
            h = reduce(h);
            list(0);
            h *= 2;
            w = reduce(w);
            list(1);
            h = reduce(h);
            list(2);
            h = reduce(h);
        } while (!done());
    }

    double best = 0;
    std::shared_ptr<Atlas> bestAtlas;
    // Every trial moves the clone's items: note where the best one put them.
    std::vector<std::pair<int, int>> bestPlaces;
    for (const auto& size : sizes) {
        // Only a size that takes every item in one atlas counts: the trial
        // ends at the first item left over.
        const std::shared_ptr<Atlas> packed = mPacker.fitAllInOne(clone->items(), size.width, size.height);
        if (!packed) {
            if (size.kind == 2) break;
            continue;
        }
        if (mSquare) makeSquare(*packed);
        if (packed->efficiency() > best) {
            best = packed->efficiency();
            bestAtlas = packed;
            bestPlaces.clear();
            for (const auto& item : bestAtlas->items()) bestPlaces.emplace_back(item->x, item->y);
        }
    }
    if (!bestAtlas || baseline >= best) return atlas;

    // The best trial is the result; packing its size again would give the same.
    const ItemList& placed = bestAtlas->items();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i]->x = bestPlaces[i].first;
        placed[i]->y = bestPlaces[i].second;
    }
    return bestAtlas;
}

std::int64_t TextureAtlasPackager::totalArea(const AtlasList& atlases) {
    std::int64_t area = 0;
    for (const auto& atlas : atlases) area += static_cast<std::int64_t>(atlas->w()) * atlas->h();
    return area;
}

double TextureAtlasPackager::countWeightedEfficiency(const AtlasList& atlases) const {
    if (atlases.empty()) return 0;
    const double maxArea = static_cast<double>(mMaxWidth) * mMaxHeight;
    double sum = 0;
    for (const auto& atlas : atlases) {
        sum += atlas->efficiency() * (static_cast<double>(atlas->w()) * atlas->h()) / maxArea;
    }
    return sum / static_cast<double>(atlases.size());
}

std::pair<int, int> TextureAtlasPackager::maxSizes(const Atlas& atlas) {
    int mw = 0;
    int mh = 0;
    for (const auto& item : atlas.items()) {
        mw = std::max(mw, item->w());
        mh = std::max(mh, item->h());
    }
    return {mw, mh};
}

double TextureAtlasPackager::countAvarageEfficiency(const AtlasList& atlases) {
    if (atlases.empty()) return 0;
    double sum = 0;
    for (const auto& atlas : atlases) sum += atlas->efficiency();
    return sum / static_cast<double>(atlases.size());
}

void TextureAtlasPackager::makeSquare(Atlas& atlas) {
    const int side = std::max(atlas.w(), atlas.h());
    atlas.setW(side);
    atlas.setH(side);
}

int TextureAtlasPackager::reduce(int side) {
    return static_cast<int>(side * sReduceStep);
}

}  // namespace engine::textures
