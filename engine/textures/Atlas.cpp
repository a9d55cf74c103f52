/*
 * Keeps an atlas's items together with a measure of how full it is. Pushing an item adds its
 * padded area to a running figure, while changing a side recomputes the figure from the plain
 * areas of all items. The two figures differ, so the efficiency depends on which operation came
 * last.
 */
#include "engine/textures/Atlas.h"

#include <algorithm>
#include <utility>

namespace engine::textures {

namespace {

// Counts one extra pixel per side: a 10 x 20 item takes 11 x 21 = 231. Widening before the product
// keeps large sides from overflowing int.
std::int64_t paddedArea(const Item& item) {
    return (static_cast<std::int64_t>(item.w()) + 1) * (static_cast<std::int64_t>(item.h()) + 1);
}

}  // namespace

void Atlas::setW(int value) {
    mW = value;
    recountEfficiency();
}

void Atlas::setH(int value) {
    mH = value;
    recountEfficiency();
}

void Atlas::push(std::shared_ptr<Item> item) {
    // Measured before the move, which leaves the pointer empty.
    const std::int64_t padded = paddedArea(*item);
    mItems.push_back(std::move(item));
    mItemsArea += padded;
    const std::int64_t area = static_cast<std::int64_t>(mW) * mH;
    // In a 100 x 100 atlas the 10 x 20 item adds 0.0231, while a recount would give it 0.02.
    // Without an area nothing is added, which avoids a division by zero.
    if (area > 0) mEfficiency += static_cast<double>(padded) / static_cast<double>(area);
}

void Atlas::recountEfficiency() {
    const std::int64_t area = static_cast<std::int64_t>(mW) * mH;
    if (area <= 0) {
        mEfficiency = 0;
        return;
    }
    std::int64_t used = 0;
    for (const auto& item : mItems) used += static_cast<std::int64_t>(item->w()) * item->h();
    mEfficiency = std::clamp(static_cast<double>(used) / static_cast<double>(area), 0.0, 1.0);
}

std::shared_ptr<Atlas> Atlas::clone() const {
    auto copy = std::make_shared<Atlas>(mW, mH);
    // Pushing also rebuilds the copy's area and efficiency, so its efficiency is the padded sum
    // even if the source's was recounted.
    for (const auto& item : mItems) copy->push(item->clone());
    return copy;
}

std::string Atlas::toString() const {
    const int percent = static_cast<int>(mEfficiency * 100);
    return "[Atlas " + std::to_string(mW) + ":" + std::to_string(mH) + ", " + std::to_string(mItems.size()) + ", " +
           std::to_string(percent) + "%]";
}

}  // namespace engine::textures
