#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/events/OEventDispatcher.h"
#include "platform/bones/Animation.h"
#include "platform/bones/ArmatureData.h"
#include "platform/bones/BonesEvent.h"
#include "platform/bones/Bone.h"
#include "platform/bones/Slot.h"

namespace platform::display {
class DisplayObject;
}

namespace platform::bones {

class ArmatureDisplay;

// A posed skeleton: bones, the slots that show images on them, the display
// object that holds those images in z order, and the animation controller.
// It dispatches BonesEvent's; events of one advanceTime are sent after the
// pose is updated.
class Armature : public engine::events::OEventDispatcher {
public:
    // An empty armature (bones and slots are added with addObject).
    static std::shared_ptr<Armature> create(std::shared_ptr<const ArmatureData> data = nullptr);

    explicit Armature(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;

    const std::string& name() const;
    const std::shared_ptr<const ArmatureData>& armatureData() const { return mData; }
    const std::shared_ptr<ArmatureDisplay>& display() const { return mDisplay; }
    Animation& animation() { return *mAnimation; }
    const Animation& animation() const { return *mAnimation; }

    // Runs the animations by `seconds`, poses bones and slots, re-sorts the
    // slots when their z order changed, then sends the events.
    void advanceTime(double seconds);

    // Slots in z order; bones with parents before children.
    const std::vector<std::shared_ptr<Slot>>& getSlots() const { return mSlots; }
    const std::vector<std::shared_ptr<Bone>>& getBones() const { return mBones; }
    std::shared_ptr<Slot> getSlot(std::string_view name) const;
    std::shared_ptr<Slot> getSlotByDisplay(const display::DisplayObject* display) const;
    std::shared_ptr<Bone> getBone(std::string_view name) const;
    // The bone of the slot that shows the display.
    std::shared_ptr<Bone> getBoneByDisplay(const display::DisplayObject* display) const;

    // Takes the slot (and its display) out of the armature; others are ignored.
    void removeSlot(const std::shared_ptr<Slot>& slot);
    void removeSlotByName(std::string_view name);
    // Takes the bone out with everything below it; the subtree stays whole.
    void removeBone(const std::shared_ptr<Bone>& bone);
    void removeBoneByName(std::string_view name);

    // Adds a bone or a slot (with what is below it) under the bone of that
    // name, or at the top for an empty name, moving it from where it was.
    // Throws std::invalid_argument for a null object, an unknown parent, or a
    // parent that lies inside the object.
    void addObject(std::shared_ptr<ArmatureObject> object, const std::string& parentName = {});
    void addBone(std::shared_ptr<Bone> bone, const std::string& parentName = {});

    // Sorts the slots and their displays by z order and sends "zOrderUpdated".
    void updateSlotsZOrder();

    // Stops the animations, drops listeners, bones and slots, and disposes the
    // display. Idempotent; advanceTime does nothing afterwards.
    void dispose();
    bool isDisposed() const { return mDisposed; }

private:
    friend class Animation;
    friend class Factory;

    void attach(const std::shared_ptr<ArmatureObject>& object, const std::shared_ptr<Bone>& parent);
    void detach(const std::shared_ptr<ArmatureObject>& object);
    void rebuild();
    void updatePose();
    bool sortSlots();
    void queue(BonesEvent event);
    void flushEvents();
    Bone* findBone(const std::string& name) const;

    std::shared_ptr<const ArmatureData> mData;
    std::shared_ptr<ArmatureDisplay> mDisplay;
    std::unique_ptr<Animation> mAnimation;
    std::vector<std::shared_ptr<ArmatureObject>> mTop;
    std::vector<std::shared_ptr<Bone>> mBones;
    std::vector<std::shared_ptr<Slot>> mSlots;
    std::unordered_map<std::string, Bone*> mBoneNames;
    std::vector<BonesEvent> mQueue;
    std::uint64_t mSequence = 0;
    int mAdvancing = 0;
    bool mDisposed = false;
};

}  // namespace platform::bones
