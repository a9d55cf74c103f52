/*
 * Turns bare sizes into items for the packer, and packed atlases back into plain values that can
 * be compared and printed. makeItems comes before packing and layoutOf after it.
 */
#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/textures/Atlas.h"
#include "engine/textures/Item.h"

namespace packer_test {

using engine::textures::AtlasList;
using engine::textures::Item;
using engine::textures::ItemList;

struct Size {
    int w;
    int h;
};

// Items named "i0", "i1", ... of bare sizes.
inline ItemList makeItems(const std::vector<Size>& sizes) {
    ItemList items;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The number in the id is the index into sizes; checkInvariants parses it back, so the
        // one-letter prefix must stay.
        items.push_back(std::make_shared<Item>("i" + std::to_string(i), sizes[i].w, sizes[i].h));
    }
    return items;
}

struct Placed {
    std::string id;
    int x;
    int y;
    bool operator==(const Placed&) const = default;
};

// Equality includes the order of the items: the same places filled in another order make a
// different layout.
struct AtlasLayout {
    int w;
    int h;
    std::vector<Placed> items;
    bool operator==(const AtlasLayout&) const = default;
};

inline std::vector<AtlasLayout> layoutOf(const AtlasList& atlases) {
    std::vector<AtlasLayout> out;
    for (const auto& atlas : atlases) {
        AtlasLayout layout{atlas->w(), atlas->h(), {}};
        for (const auto& item : atlas->items()) layout.items.push_back({item->id, item->x, item->y});
        out.push_back(std::move(layout));
    }
    return out;
}

// Lets GoogleTest print a readable layout when a comparison fails, such as "128x64 { i0@0,0
// i1@31,0 }".
inline std::ostream& operator<<(std::ostream& os, const AtlasLayout& layout) {
    os << layout.w << "x" << layout.h << " {";
    for (const auto& p : layout.items) os << " " << p.id << "@" << p.x << "," << p.y;
    return os << " }";
}

}  // namespace packer_test
