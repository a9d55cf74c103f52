#pragma once
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform::bones {

class Armature;
class Slot;

// The display of an armature: a sprite holding the displays of its slots,
// kept in the slots' z order (other children stay above them).
class ArmatureDisplay : public display::Sprite {
public:
    ArmatureDisplay();

    // The armature, while it lives.
    std::shared_ptr<Armature> armature() const { return mArmature.lock(); }

    // Armature internals.
    void setArmature(const std::shared_ptr<Armature>& armature) { mArmature = armature; }
    void sortBySlots(const std::vector<std::shared_ptr<Slot>>& slots);

private:
    std::weak_ptr<Armature> mArmature;
};

}  // namespace platform::bones
