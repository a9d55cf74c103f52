/*
 * Reorders the children to match the slots, using a map from display to slot index built anew on
 * each call, so comparing two children needs no search through the slots.
 */
#include "platform/bones/ArmatureDisplay.h"

#include <limits>
#include <unordered_map>

#include "platform/bones/Slot.h"

namespace platform::bones {

ArmatureDisplay::ArmatureDisplay() = default;

void ArmatureDisplay::sortBySlots(const std::vector<std::shared_ptr<Slot>>& slots) {
    std::unordered_map<const display::DisplayObject*, std::size_t> rank;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->display()) rank.emplace(slots[i]->display().get(), i);
    auto rankOf = [&](const display::DisplayObject& o) {
        auto it = rank.find(&o);
        // The largest rank puts children without a slot last, above the others.
        return it == rank.end() ? std::numeric_limits<std::size_t>::max() : it->second;
    };
    sortChildren(
        [&](const display::DisplayObject& a, const display::DisplayObject& b) { return rankOf(a) < rankOf(b); });
}

}  // namespace platform::bones
