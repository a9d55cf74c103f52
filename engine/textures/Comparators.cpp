/*
 * Ranks items by one integer measure each, so items of different shape can tie at 0. The functions
 * are plain pointers, handed out as a list or looked up by name.
 */
#include "engine/textures/Comparators.h"

#include <algorithm>

namespace engine::textures {

namespace {

int compare(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int Comparators::comparatorByHeightNonDecrease(const Item& a, const Item& b) {
    return compare(a.h(), b.h());
}

int Comparators::comparatorByWidthNonDecrease(const Item& a, const Item& b) {
    return compare(a.w(), b.w());
}

int Comparators::comparatorByBestSideNonDecrease(const Item& a, const Item& b) {
    // A 30x10 item against a 20x25 one compares 30 with 25 and gives 1, though by height it gives
    // -1.
    return compare(std::max(a.w(), a.h()), std::max(b.w(), b.h()));
}

const std::vector<Comparators::Comparator>& Comparators::defaultComparators() {
    static const std::vector<Comparator> orders{comparatorByHeightNonDecrease, comparatorByWidthNonDecrease,
                                                comparatorByBestSideNonDecrease};
    return orders;
}

Comparators::Comparator Comparators::byName(std::string_view name) {
    if (name == "height") return comparatorByHeightNonDecrease;
    if (name == "width") return comparatorByWidthNonDecrease;
    if (name == "side") return comparatorByBestSideNonDecrease;
    // Matching is exact and case-sensitive; test for null before calling the result.
    return nullptr;
}

}  // namespace engine::textures
