#pragma once
#include <memory>
#include <string>

#include "platform/bones/Transform.h"
#include "platform/display/Matrix.h"

namespace platform::bones {

class Armature;
class Bone;

// What an armature is made of: bones and slots. Each has a name, a rest
// transform in its parent bone's space and, after the armature's update, a
// matrix to armature space.
class ArmatureObject {
public:
    explicit ArmatureObject(std::string name);
    virtual ~ArmatureObject();
    ArmatureObject(const ArmatureObject&) = delete;
    ArmatureObject& operator=(const ArmatureObject&) = delete;

    const std::string& name() const { return mName; }
    const Transform& origin() const { return mOrigin; }
    void setOrigin(const Transform& origin) { mOrigin = origin; }
    // The parent bone, or null at the armature's top or outside an armature.
    std::shared_ptr<Bone> parent() const { return mParent.lock(); }
    // The armature this object belongs to, or null.
    Armature* armature() const { return mArmature; }
    // Armature space from local space, as of the last update.
    const display::Matrix& globalMatrix() const { return mGlobal; }

protected:
    friend class Armature;
    friend class Bone;

    std::string mName;
    Transform mOrigin;
    std::weak_ptr<Bone> mParent;
    Armature* mArmature = nullptr;
    display::Matrix mGlobal;
};

}  // namespace platform::bones
