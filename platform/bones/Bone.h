#pragma once
#include <memory>
#include <vector>

#include "platform/bones/ArmatureObject.h"

namespace platform::display {
class DisplayObject;
}

namespace platform::bones {

class Slot;

// A bone: a transform that child bones and slots follow. Animations move it
// by an offset from its rest transform.
class Bone : public ArmatureObject {
public:
    explicit Bone(std::string name);

    // The animation's offset from the rest transform, as of the last update.
    const Transform& tween() const { return mTween; }
    // The rest transform moved by the offset, in the parent's space.
    Transform local() const { return mOrigin.offsetBy(mTween); }

    // Bones and slots directly under this bone, in the order they were added.
    const std::vector<std::shared_ptr<ArmatureObject>>& children() const { return mChildren; }
    std::vector<std::shared_ptr<Slot>> slots() const;
    // The display of its first slot that has one, or null.
    std::shared_ptr<display::DisplayObject> display() const;
    // This bone or one below it.
    bool contains(const ArmatureObject* object) const;

private:
    friend class Armature;
    friend class Animation;
    friend class Slot;

    std::vector<std::shared_ptr<ArmatureObject>> mChildren;
    Transform mTween;
    // Set by the animation for the bone's slots.
    double mZOffset = 0;
    bool mShown = true;
    // Blending scratch of one update.
    Transform mSum;
    double mRemaining = 1;
    Transform mLayerSum;
    double mLayerWeight = 0;
};

}  // namespace platform::bones
