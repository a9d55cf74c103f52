/*
 * Builds items whose sides are checked once, at construction, and then kept apart from the bitmap,
 * so the size outlives dispose().
 */
#include "engine/textures/Item.h"

#include <stdexcept>
#include <utility>

#include "platform/display/Bitmap.h"

namespace engine::textures {

namespace {

void checkSide(int side) {
    // Both ends are allowed: 0 and 1048576 pass, -1 and 1048577 throw.
    if (side < 0 || side > Item::kMaxSide) throw std::invalid_argument("Item: side out of range");
}

}  // namespace

Item::Item(std::string id_, std::shared_ptr<const platform::display::Bitmap> bd_, std::string groupId_)
    : id(std::move(id_)), bd(std::move(bd_)), groupId(std::move(groupId_)) {
    // Tests the member, since the parameter has already been moved from.
    if (!bd) throw std::invalid_argument("Item: no bitmap");
    mW = bd->width();
    mH = bd->height();
    checkSide(mW);
    checkSide(mH);
}

Item::Item(std::string id_, int w, int h, std::string groupId_)
    : id(std::move(id_)), groupId(std::move(groupId_)), mW(w), mH(h) {
    checkSide(mW);
    checkSide(mH);
}

std::shared_ptr<Item> Item::clone() const {
    // The copy shares the bitmap; only the position starts over.
    auto copy = std::make_shared<Item>(*this);
    copy->x = 0;
    copy->y = 0;
    return copy;
}

}  // namespace engine::textures
