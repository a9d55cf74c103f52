#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OSprite.h"
#include "engine/utils/ClassName.h"

namespace platform::bones {
class AnimationState;
class Armature;
class ArmatureObject;
class Bone;
class BonesEvent;
class Factory;
class Slot;
struct AnimationData;
}  // namespace platform::bones

namespace platform::display {
class DisplayObject;
}

namespace engine::display {

// One skeletal animation shown as an engine sprite. It builds the armature
// "undefined" from its factory, shows the armature's display scaled by the
// application scale (the armature itself is laid out in design units), and
// relays the armature's events as OBonesEvent's; sound events play their
// sound id through the sound manager. It is a member of the main juggler
// while it is on stage, enabled and not disposed; `active` does not stop it.
class OBones : public OSprite, public animation::IAnimatable {
    O_CLASS(engine::display, OBones)

public:
    using AnimationState = platform::bones::AnimationState;
    using Slot = platform::bones::Slot;
    using Bone = platform::bones::Bone;

    // Made only through create(): it listens to its armature once owned.
    struct Token {
    private:
        Token() = default;
        friend class OBones;
    };

    // The factory is shared with the resource that made it and never disposed here.
    static std::shared_ptr<OBones> create(std::shared_ptr<platform::bones::Factory> factory);
    OBones(Token, std::shared_ptr<platform::bones::Factory> factory);
    ~OBones() override;

    bool tweenEnabled() const;
    void setTweenEnabled(bool value);
    std::vector<std::string> movementList() const;
    std::string movementID() const;
    std::shared_ptr<AnimationState> lastAnimationState() const;
    std::vector<std::string> animationList() const;
    bool isPlaying() const;
    bool isComplete() const;
    std::vector<std::shared_ptr<const platform::bones::AnimationData>> animationDataList() const;
    void setAnimationDataList(std::vector<std::shared_ptr<const platform::bones::AnimationData>> list);
    double timeScale() const;
    void setTimeScale(double value);

    void play();
    void stop();
    std::shared_ptr<AnimationState> getState(const std::string& name, int layer = 0) const;
    bool hasAnimation(const std::string& animationName) const;
    // -1 for fadeInTime and duration keeps the animation's own; loop 0 plays
    // endlessly, 1 once, NaN as the animation says. Null for an unknown name.
    std::shared_ptr<AnimationState> playFrom(const std::string& animationName, double fadeInTime = -1,
                                             double duration = -1,
                                             double loop = std::numeric_limits<double>::quiet_NaN(), int layer = 0,
                                             const std::string& group = {},
                                             const std::string& fadeOutMode = "sameLayerAndGroup",
                                             bool displayControl = true, bool pauseFadeOut = true,
                                             bool pauseFadeIn = true);

    // The armature's slots in z order and bones parents first (copies either way).
    std::vector<std::shared_ptr<Slot>> getSlots(bool returnCopy = true) const;
    std::vector<std::shared_ptr<Bone>> getBones(bool returnCopy = true) const;
    std::shared_ptr<Slot> getSlot(const std::string& slotName) const;
    std::shared_ptr<Slot> getSlotByDisplay(const platform::display::DisplayObject* display) const;
    void removeSlot(const std::shared_ptr<Slot>& slot);
    void removeSlotByName(const std::string& slotName);
    std::shared_ptr<Bone> getBone(const std::string& boneName) const;
    std::shared_ptr<Bone> getBoneByDisplay(const platform::display::DisplayObject* display) const;
    void removeBone(const std::shared_ptr<Bone>& bone);
    void removeBoneByName(const std::string& boneName);
    // Under the bone of that name, or at the top for an empty name.
    void addObject(std::shared_ptr<platform::bones::ArmatureObject> object, const std::string& parentName = {});
    void addBone(std::shared_ptr<Bone> bone, const std::string& parentName = {});
    void updateSlotsZOrder();

    // Only set: nothing happens when unchanged.
    void setEnabled(bool value);

    // Advances the armature by `time` seconds.
    void advanceTime(double time) override;

    // A fresh object on the same factory: a new armature, nothing of this
    // object's state copied. Null after dispose.
    std::shared_ptr<OBones> clone() const;

    void dispose() override;

    // The armature and its display; null without one (after dispose, or when
    // the factory has no armature "undefined").
    const std::shared_ptr<platform::bones::Armature>& armature() const { return mArmature; }
    bool enabled() const { return mEnabled; }

    static inline const std::string ARMATURE_NAME = "undefined";

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void updateJugglerMembership();
    void listenArmature(bool on);
    void onArmatureEvent(platform::bones::BonesEvent& event);

    std::shared_ptr<platform::bones::Factory> mFactory;
    std::shared_ptr<platform::bones::Armature> mArmature;
    bool mDisposed = false;
    bool mOnStage = false;
    bool mEnabled = true;
};

}  // namespace engine::display
