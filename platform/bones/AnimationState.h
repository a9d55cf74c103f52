#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bones/AnimationData.h"

namespace platform::bones {

// One play of an animation on an armature: its time, loop count and fade.
// Made by Animation::gotoAndPlay and advanced by the armature. Its events:
// "fadeIn" at its first step and "fadeInComplete" when fully in (at once
// without a fade time), "start" when its play head first moves, frame labels
// and sounds as the play head passes their frames (not while fading out),
// "loopComplete" after each play but the last and "complete" after the last;
// "fadeOut" and "fadeOutComplete" when another animation replaces it.
class AnimationState {
public:
    AnimationState(std::shared_ptr<const AnimationData> clip, int layer, std::string group, double fadeInTime,
                   int playTimes, double totalTime, bool displayControl, bool pauseFadeIn);

    const std::string& name() const { return mClip->name; }
    const std::shared_ptr<const AnimationData>& clip() const { return mClip; }
    int layer() const { return mLayer; }
    const std::string& group() const { return mGroup; }

    // Seconds into the current play, and the seconds of one play.
    double currentTime() const { return mTime; }
    double totalTime() const { return mTotal; }
    // Position in the animation's frames.
    double currentFrame() const;
    // Plays asked for (0 = endless) and plays finished.
    int playTimes() const { return mPlayTimes; }
    std::int64_t currentPlayTimes() const { return mPlaysDone; }

    // The blend weight set by the user (1) and the current fade (0..1).
    double weight() const { return mWeight; }
    void setWeight(double weight);
    double fadeWeight() const { return mFadeWeight; }
    bool isFadingIn() const { return mFade == Fade::In; }
    bool isFadingOut() const { return mFade == Fade::Out; }

    // Speed factor of this state alone; negative and NaN read as 0.
    double timeScale() const { return mTimeScale; }
    void setTimeScale(double scale);
    // Whether this state drives the visibility and z order of the slots.
    bool displayControl() const { return mDisplayControl; }

    // Every play is done; the last frame holds.
    bool isComplete() const { return mComplete; }
    // Started, not complete and not on its way out.
    bool isPlaying() const { return mStarted && !mComplete && mFade != Fade::Out; }

    // Armature internals.
    struct Fired {
        const std::string* type;
        std::string bone;
        std::string label;
        std::string sound;
    };
    void fadeOut(double seconds, bool pause);
    void advance(double seconds, std::vector<Fired>& out);
    // Fade-out done: the state leaves the armature.
    bool isFinished() const { return mFinished; }

private:
    enum class Fade { In, None, Out };

    void play(double seconds, std::vector<Fired>& out);
    void fireFrames(double from, double to, std::vector<Fired>& out) const;
    double frameAt(double time) const;

    std::shared_ptr<const AnimationData> mClip;
    int mLayer;
    std::string mGroup;
    int mPlayTimes;
    double mTotal;
    bool mDisplayControl;
    bool mPauseFadeIn;
    bool mPauseFadeOut = true;

    double mTime = 0;
    std::int64_t mPlaysDone = 0;
    double mWeight = 1;
    double mTimeScale = 1;
    Fade mFade = Fade::In;
    double mFadeInTime;
    double mFadeOutTime = 0;
    double mFadeTime = 0;
    double mFadeFrom = 0;
    double mFadeWeight = 0;
    bool mFadeAnnounced = false;
    bool mStarted = false;
    bool mComplete = false;
    bool mFinished = false;
};

}  // namespace platform::bones
