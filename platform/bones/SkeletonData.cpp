/*
 * Finds an armature by a linear search for an exact, case-sensitive name.
 */
#include "platform/bones/SkeletonData.h"

namespace platform::bones {

std::shared_ptr<const ArmatureData> SkeletonData::armature(std::string_view name) const {
    for (const auto& a : armatures)
        if (a->name == name) return a;
    return nullptr;
}

}  // namespace platform::bones
