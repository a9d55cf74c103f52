#pragma once
#include <string_view>
#include <vector>

#include "engine/textures/Item.h"

namespace engine::textures {

// Orders of packer items, smallest first. Each answers -1, 0 or 1.
class Comparators {
public:
    using Comparator = int (*)(const Item& a, const Item& b);

    Comparators() = delete;

    static int comparatorByHeightNonDecrease(const Item& a, const Item& b);
    static int comparatorByWidthNonDecrease(const Item& a, const Item& b);
    // By the longer side.
    static int comparatorByBestSideNonDecrease(const Item& a, const Item& b);

    // By height, by width, by longer side.
    static const std::vector<Comparator>& defaultComparators();

    // The order of a sort name: "height", "width" or "side"; null for any other.
    static Comparator byName(std::string_view name);
};

}  // namespace engine::textures
