#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/textures/Atlas.h"
#include "engine/textures/Comparators.h"
#include "engine/textures/GrowingPacker.h"
#include "engine/textures/Item.h"

namespace engine::textures {

// Packs a window's items into power-of-two atlases: tries the sort orders
// and keeps the one of least texture area, spreads leftovers over further
// atlases, splits sparse atlases and shrinks them. Works on sizes only; no
// pixel is touched.
class TextureAtlasPackager {
public:
    static constexpr double minEfficiency = 0.85;
    static constexpr double minEfficiencyIncrease = 0.25;
    static constexpr double sReduceStep = 0.5;

    // Every item placed once, or nullopt for an empty list. Sorts and empties
    // `items`; the returned atlases hold these items or clones of them.
    // soloAtlas: never split, only shrink each atlas (glyphs). square: every
    // atlas comes out square. sortTypes: "height", "width", "side"; other
    // names are ignored, and none means the default orders. Raises OError
    // when square atlases cannot be made.
    static std::optional<AtlasList> generateAtlasses(ItemList& items, int atlasMaxWidth, int atlasMaxHeigth,
                                                     bool soloAtlas, bool square,
                                                     const std::vector<std::string>& sortTypes = {});

    // The smallest power of two at least `side`; 1 for side 1 or less.
    static int sideToPowOfTwoSide(int side);

private:
    TextureAtlasPackager(int maxWidth, int maxHeight, bool solo, bool square);

    AtlasList run(ItemList& items, const std::vector<Comparators::Comparator>& orders);
    AtlasList packSorted(ItemList& items, Comparators::Comparator order);
    AtlasList packItemsIntoAtlasses(ItemList& items, int maxWidth, int maxHeight);
    void optimizeAtlases(AtlasList& atlases);
    AtlasList cutAtlas(const std::shared_ptr<Atlas>& clone, int width, int height);
    std::shared_ptr<Atlas> optimizeAtlasSize(const std::shared_ptr<Atlas>& atlas);
    double countWeightedEfficiency(const AtlasList& atlases) const;

    static std::int64_t totalArea(const AtlasList& atlases);
    static std::pair<int, int> maxSizes(const Atlas& atlas);
    static double countAvarageEfficiency(const AtlasList& atlases);
    static void makeSquare(Atlas& atlas);
    static int reduce(int side);
    // Whether a cut to width x height could average more than `needed`.
    static bool mayWin(int width, int height, double needed);

    GrowingPacker mPacker;
    int mMaxWidth;
    int mMaxHeight;
    bool mSolo;
    bool mSquare;
    double mIncrease;
};

}  // namespace engine::textures
