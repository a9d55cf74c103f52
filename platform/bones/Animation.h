#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/bones/AnimationData.h"
#include "platform/bones/AnimationState.h"
#include "platform/bones/FadeOutMode.h"

namespace platform::bones {

class Armature;

// The animation controller of an armature: plays its animations by name,
// cross-fades between them and blends layers. Its time runs only through the
// armature's advanceTime.
class Animation {
public:
    explicit Animation(Armature* armature);

    // Whether poses between key frames are interpolated (true) or key frames held.
    bool tweenEnabled() const { return mTweenEnabled; }
    void setTweenEnabled(bool enabled) { mTweenEnabled = enabled; }

    // The names of the animations, in file order.
    std::vector<std::string> animationList() const;
    std::vector<std::string> movementList() const { return animationList(); }
    // The name of the animation played last, or empty.
    std::string movementID() const;
    const std::shared_ptr<AnimationState>& lastAnimationState() const { return mLastState; }
    // The last animation is playing: not stopped and not complete.
    bool isPlaying() const;
    // The last animation has finished all of its plays.
    bool isComplete() const;

    const std::vector<std::shared_ptr<const AnimationData>>& animationDataList() const { return mDataList; }
    // Replaces the animations that can be played; playing states go on.
    void setAnimationDataList(std::vector<std::shared_ptr<const AnimationData>> list);

    // Speed factor of every state; negative and NaN read as 0.
    double timeScale() const { return mTimeScale; }
    void setTimeScale(double scale);

    // Resumes after stop(); with nothing played yet plays the first
    // animation, and plays a complete last animation again.
    void play();
    // Freezes time: no state advances, fades or sends events until play().
    void stop();

    // Starts the animation and returns its state (null for an unknown name).
    // fadeInTime and duration (seconds of one play) below 0 or NaN keep the
    // animation's own; loop is the number of plays (0 endless), NaN or below
    // 0 the animation's own. States picked by fadeOutMode fade out over the
    // fade-in time; the pause flags stop the play head of states while they
    // fade. With displayControl the state drives the slots' visibility and
    // z order.
    std::shared_ptr<AnimationState> gotoAndPlay(const std::string& animationName, double fadeInTime = -1,
                                                double duration = -1,
                                                double loop = std::numeric_limits<double>::quiet_NaN(),
                                                int layer = 0, const std::string& group = {},
                                                FadeOutMode fadeOutMode = FadeOutMode::SameLayerAndGroup,
                                                bool displayControl = true, bool pauseFadeOut = true,
                                                bool pauseFadeIn = true);

    // The newest state of that animation in the layer, or null.
    std::shared_ptr<AnimationState> getState(const std::string& name, int layer = 0) const;
    bool hasAnimation(const std::string& animationName) const;
    // Every state, oldest first.
    const std::vector<std::shared_ptr<AnimationState>>& states() const { return mStates; }

    // Armature internals.
    void advanceTime(double seconds);
    void clear();
    void detach() { mArmature = nullptr; }

private:
    void blend();

    Armature* mArmature;
    std::vector<std::shared_ptr<const AnimationData>> mDataList;
    std::vector<std::shared_ptr<AnimationState>> mStates;
    std::shared_ptr<AnimationState> mLastState;
    bool mTweenEnabled = true;
    bool mIsPlaying = false;
    double mTimeScale = 1;
};

}  // namespace platform::bones
