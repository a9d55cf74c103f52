#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform::display {
class Bitmap;
}

namespace engine::textures {

// One bitmap to place in an atlas. The packer only reads its size; the
// bitmap is shared, never copied, and goes to the combiner untouched.
class Item {
public:
    static inline const std::string DEFAULT_GROUP = "DEFAULT_GROUP";
    // Sides beyond this are refused, so that padded sums cannot overflow.
    static constexpr int kMaxSide = 1 << 20;

    // Size taken from the bitmap; std::invalid_argument for a null bitmap.
    Item(std::string id, std::shared_ptr<const platform::display::Bitmap> bd, std::string groupId = DEFAULT_GROUP);
    // An item of a bare size; std::invalid_argument outside 0 .. kMaxSide.
    Item(std::string id, int w, int h, std::string groupId = DEFAULT_GROUP);

    int w() const { return mW; }
    int h() const { return mH; }

    // Same id, bitmap and group, at 0, 0.
    std::shared_ptr<Item> clone() const;
    // Drops the item's hold on its bitmap.
    void dispose() { bd.reset(); }

    std::string id;
    std::shared_ptr<const platform::display::Bitmap> bd;
    std::string groupId;
    int x = 0;
    int y = 0;

private:
    int mW = 0;
    int mH = 0;
};

using ItemList = std::vector<std::shared_ptr<Item>>;

}  // namespace engine::textures
