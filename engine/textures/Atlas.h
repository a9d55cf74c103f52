#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/textures/Item.h"

namespace engine::textures {

class WindowCachePair;

// One atlas being packed: its sides and the items placed in it, in the
// order they were added.
class Atlas {
public:
    Atlas() = default;
    Atlas(int w, int h) : mW(w), mH(h) {}

    int w() const { return mW; }
    int h() const { return mH; }
    // Each setter recounts the efficiency.
    void setW(int value);
    void setH(int value);

    const ItemList& items() const { return mItems; }
    // Sum of (w + 1) x (h + 1) over the pushed items.
    std::int64_t itemsArea() const { return mItemsArea; }
    double efficiency() const { return mEfficiency; }

    // Appends the item and adds its padded area over the current sides to
    // the efficiency, unbounded.
    void push(std::shared_ptr<Item> item);
    void reserve(std::size_t count) { mItems.reserve(count); }
    // Plain item area over the atlas area, clamped to 0 .. 1.
    void recountEfficiency();

    // Set when the atlas comes from the atlas cache.
    const std::shared_ptr<WindowCachePair>& pair() const { return mPair; }
    void setPair(std::shared_ptr<WindowCachePair> pair) { mPair = std::move(pair); }

    // Same sides, clones of the items pushed in order (so at 0, 0), no pair.
    std::shared_ptr<Atlas> clone() const;

    // "[Atlas w:h, count, percent%]"
    std::string toString() const;

private:
    int mW = 0;
    int mH = 0;
    ItemList mItems;
    std::int64_t mItemsArea = 0;
    double mEfficiency = 0;
    std::shared_ptr<WindowCachePair> mPair;
};

using AtlasList = std::vector<std::shared_ptr<Atlas>>;

}  // namespace engine::textures
