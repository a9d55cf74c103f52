/*
 * Finds bones and animations by exact name in a linear scan; the first match wins and a miss gives
 * null.
 */
#include "platform/bones/ArmatureData.h"

namespace platform::bones {

const BoneData* ArmatureData::bone(std::string_view name) const {
    for (const auto& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

std::shared_ptr<const AnimationData> ArmatureData::animation(std::string_view name) const {
    for (const auto& a : animations)
        if (a->name == name) return a;
    return nullptr;
}

}  // namespace platform::bones
