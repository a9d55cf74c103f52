#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/events/OEvent.h"

namespace platform::bones {
class AnimationState;
class Bone;
}  // namespace platform::bones

namespace engine::display {

// An event of a skeletal animation, relayed by OBones from its armature.
// Fields that do not apply are none.
class OBonesEvent : public events::OEvent {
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

    explicit OBonesEvent(std::string type, bool bubbles = false);

    std::shared_ptr<platform::bones::AnimationState> animationState;
    std::optional<std::string> frameLabel;
    std::shared_ptr<platform::bones::Bone> bone;

    // The name of the animation the event concerns; empty without one.
    std::string movementID() const;

    std::string className() const override { return "OBonesEvent"; }
};

}  // namespace engine::display
