/*
 * Moves one play of a clip forward and collects the events this causes in the caller's list,
 * dispatching none itself. Each step goes through advance, which settles the fade first and then
 * decides how much of the step the play head gets. That share, scaled by mTimeScale, goes to play,
 * which counts plays and hands each stretch of frames passed to fireFrames. Time is kept in
 * seconds, and frameAt turns it into clip frames where events are looked up.
 */
#include "platform/bones/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/bones/BonesEvent.h"

namespace platform::bones {

namespace {

// Whole plays run one by one (with their events) up to this many per step;
// beyond it the rest are skipped silently.
constexpr int kMaxPlaysPerStep = 64;

// Infinity becomes 0 along with NaN and negatives, so an infinite step or length counts as none.
double cleanTime(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Frames of `frames` that start in (from, to].
template <class F>
void eachStartingIn(const std::vector<FrameData>& frames, double from, double to, F&& f) {
    // The binary search needs frames sorted by position. Leaving out `from` keeps a frame from
    // firing twice: steps 0 to 5 and 5 to 9 fire frame 5 once.
    auto less = [](double v, const FrameData& fr) { return v < fr.position; };
    auto first = std::upper_bound(frames.begin(), frames.end(), from, less);
    auto last = std::upper_bound(frames.begin(), frames.end(), to, less);
    for (auto it = first; it < last; ++it) f(*it);
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const AnimationData> clip, int layer, std::string group,
                               double fadeInTime, int playTimes, double totalTime, bool displayControl,
                               bool pauseFadeIn)
    : mClip(std::move(clip)),
      mLayer(layer),
      mGroup(std::move(group)),
      mPlayTimes(std::max(0, playTimes)),
      mTotal(cleanTime(totalTime)),
      mDisplayControl(displayControl),
      mPauseFadeIn(pauseFadeIn),
      mFadeInTime(cleanTime(fadeInTime)) {}

double AnimationState::currentFrame() const { return frameAt(mTime); }

double AnimationState::frameAt(double time) const {
    // A play stretched to 2 seconds over a 48-frame clip is at frame 12 after 0.5 seconds.
    return mTotal > 0 ? std::min(time / mTotal, 1.0) * mClip->duration : 0;
}

void AnimationState::setWeight(double weight) { mWeight = std::isfinite(weight) ? std::max(0.0, weight) : 0; }

void AnimationState::setTimeScale(double scale) { mTimeScale = cleanTime(scale); }

void AnimationState::fadeOut(double seconds, bool pause) {
    // A second call changes nothing, so the first fade-out keeps its length and pause flag.
    if (mFade == Fade::Out) return;
    mFade = Fade::Out;
    // Starts from the weight reached so far, so a state only half faded in goes down from 0.5
    // without a jump.
    mFadeFrom = mFadeWeight;
    mFadeOutTime = cleanTime(seconds);
    mFadeTime = 0;
    mFadeAnnounced = false;
    mPauseFadeOut = pause;
}

void AnimationState::advance(double seconds, std::vector<Fired>& out) {
    if (mFinished) return;
    seconds = cleanTime(seconds);
    double playTime = -1;  // below 0: the play head stands still this step
    if (mFade == Fade::In) {
        if (!mFadeAnnounced) {
            mFadeAnnounced = true;
            out.push_back({&BonesEvent::FADE_IN, {}, {}, {}});
        }
        mFadeTime += seconds;
        // Without a fade time this holds on the first step, so the division below never sees a
        // zero.
        if (mFadeTime >= mFadeInTime) {
            mFade = Fade::None;
            mFadeWeight = 1;
            out.push_back({&BonesEvent::FADE_IN_COMPLETE, {}, {}, {}});
            // A paused play head gets only what the fade leaves over: with 0.25 of 0.3 seconds
            // done, a step of 0.1 leaves 0.05.
            playTime = mPauseFadeIn ? mFadeTime - mFadeInTime : seconds;
        } else {
            mFadeWeight = mFadeTime / mFadeInTime;
            if (!mPauseFadeIn) playTime = seconds;
        }
    } else if (mFade == Fade::Out) {
        if (!mFadeAnnounced) {
            mFadeAnnounced = true;
            out.push_back({&BonesEvent::FADE_OUT, {}, {}, {}});
        }
        mFadeTime += seconds;
        if (mFadeTime >= mFadeOutTime) {
            mFadeWeight = 0;
            mFinished = true;
            out.push_back({&BonesEvent::FADE_OUT_COMPLETE, {}, {}, {}});
            return;
        }
        mFadeWeight = mFadeFrom * (1 - mFadeTime / mFadeOutTime);
        if (!mPauseFadeOut) playTime = seconds;
    } else {
        playTime = seconds;
    }
    // A share of 0 still gets through, so even a step of no length can send the start event. The
    // fade above ran on unscaled time.
    if (playTime >= 0 && !mComplete) play(playTime * mTimeScale, out);
}

void AnimationState::play(double seconds, std::vector<Fired>& out) {
    if (!mStarted) {
        mStarted = true;
        out.push_back({&BonesEvent::START, {}, {}, {}});
        // -1 lies below position 0, so frames at 0 fall inside a range that leaves out its lower
        // end.
        fireFrames(-1, 0, out);
    }
    if (mTotal <= 0) {
        // A pose without length: one play ends at once; an endless one holds.
        if (mPlayTimes != 0) {
            mPlaysDone = mPlayTimes;
            mComplete = true;
            out.push_back({&BonesEvent::COMPLETE, {}, {}, {}});
        }
        return;
    }
    double t = mTime + seconds;
    int plays = 0;
    // With plays of 1 second, a step of 1.5 from 0.8 gives 2.3: two plays end and the head stands
    // at 0.3.
    while (t >= mTotal) {
        fireFrames(frameAt(mTime), mClip->duration, out);
        ++mPlaysDone;
        if (mPlayTimes != 0 && mPlaysDone >= mPlayTimes) {
            mTime = mTotal;
            mComplete = true;
            out.push_back({&BonesEvent::COMPLETE, {}, {}, {}});
            return;
        }
        out.push_back({&BonesEvent::LOOP_COMPLETE, {}, {}, {}});
        t -= mTotal;
        mTime = 0;
        if (++plays == kMaxPlaysPerStep && t >= mTotal) {
            double whole = std::floor(t / mTotal);
            // Take 100 plays of 1 second and a step of 500: after 64 plays, 436 seconds remain for
            // 36 plays. The count jumps to 99 and one more pass runs the last play, so its events
            // and "complete" are still sent.
            if (mPlayTimes != 0 && whole >= double(mPlayTimes - mPlaysDone)) {
                mPlaysDone = mPlayTimes - 1;
                t = mTotal;
            } else {
                // Capped before the cast, because converting a double too large for the integer
                // type is undefined.
                constexpr double kMaxCount = 1e18;
                mPlaysDone = double(mPlaysDone) + whole >= kMaxCount ? std::int64_t(kMaxCount)
                                                                     : mPlaysDone + std::int64_t(whole);
                t = std::fmod(t, mTotal);
            }
        }
        fireFrames(-1, 0, out);
    }
    fireFrames(frameAt(mTime), frameAt(t), out);
    mTime = t;
}

void AnimationState::fireFrames(double from, double to, std::vector<Fired>& out) const {
    if (mFade == Fade::Out || !(to > from)) return;
    // Only what this call appends is sorted; events already in the list keep their place.
    std::size_t begin = out.size();
    // Holds one position per appended event, so a frame with both label and sound adds two and the
    // indexes stay in step.
    std::vector<double> positions;
    auto add = [&](const FrameData& f, const std::string* bone) {
        if (f.event.empty() && f.sound.empty()) return;
        if (!f.event.empty())
            out.push_back({bone ? &BonesEvent::BONE_FRAME_EVENT : &BonesEvent::ANIMATION_FRAME_EVENT,
                           bone ? *bone : std::string(), f.event, {}});
        if (!f.sound.empty()) out.push_back({&BonesEvent::SOUND, bone ? *bone : std::string(), {}, f.sound});
        while (positions.size() < out.size() - begin) positions.push_back(f.position);
    };
    eachStartingIn(mClip->frames, from, to, [&](const FrameData& f) { add(f, nullptr); });
    for (const auto& timeline : mClip->timelines)
        eachStartingIn(timeline.frames, from, to, [&](const FrameData& f) { add(f, &timeline.bone); });
    if (positions.empty()) return;
    // In time order; at one moment the animation's own frames come first.
    std::vector<std::size_t> order(positions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    std::vector<Fired> sorted;
    sorted.reserve(order.size());
    for (auto i : order) sorted.push_back(std::move(out[begin + i]));
    out.resize(begin);
    for (auto& f : sorted) out.push_back(std::move(f));
}

}  // namespace platform::bones
