/*
 * Carries what happened in an armature: the type string handed to OEvent says which event it is,
 * and the state, bone, label and sound id hold the details. The constructor fills them in and
 * there are no setters, so a receiver reads them through the accessors.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/events/OEvent.h"

namespace platform::bones {

class AnimationState;
class Bone;

// An event of an armature: animation progress, fades, frame labels, sounds
// and z-order changes. Fields that do not apply are null or empty.
class BonesEvent : public engine::events::OEvent {
public:
    static inline const std::string Z_ORDER_UPDATED = "zOrderUpdated";
    static inline const std::string FADE_IN = "fadeIn";
    static inline const std::string FADE_OUT = "fadeOut";
    static inline const std::string START = "start";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string LOOP_COMPLETE = "loopComplete";
    static inline const std::string FADE_IN_COMPLETE = "fadeInComplete";
    static inline const std::string FADE_OUT_COMPLETE = "fadeOutComplete";
    static inline const std::string ANIMATION_FRAME_EVENT = "animationFrameEvent";
    static inline const std::string BONE_FRAME_EVENT = "boneFrameEvent";
    static inline const std::string SOUND = "sound";

    // Explicit, because the type alone is enough to build an event and a plain string should not
    // turn into one unnoticed.
    explicit BonesEvent(std::string type, std::shared_ptr<AnimationState> animationState = nullptr,
                        std::shared_ptr<Bone> bone = nullptr, std::string frameLabel = {}, std::string soundId = {});

    const std::shared_ptr<AnimationState>& animationState() const { return mAnimationState; }
    const std::shared_ptr<Bone>& bone() const { return mBone; }
    const std::string& frameLabel() const { return mFrameLabel; }
    const std::string& soundId() const { return mSoundId; }
    // The name of the animation, or empty.
    std::string movementID() const;

    std::string className() const override { return "BonesEvent"; }

private:
    // Shared ownership keeps the state and the bone alive as long as the event, even if the
    // armature lets go of them meanwhile.
    std::shared_ptr<AnimationState> mAnimationState;
    std::shared_ptr<Bone> mBone;
    std::string mFrameLabel;
    std::string mSoundId;
};

}  // namespace platform::bones
