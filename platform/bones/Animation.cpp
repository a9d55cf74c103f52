/*
 * Plays clips on an armature as a list of states that may overlap and fade, and mixes them into
 * one pose per bone. gotoAndPlay starts a fade-out on the states its mode picks and appends a new
 * one; advanceTime moves the states on, queues the events they fired, drops finished ones and then
 * calls blend. The accumulators blend uses live on the bones themselves, and its result goes to
 * mTween. mLastState answers the playing and completion queries and may outlive its place in the
 * list.
 */
#include "platform/bones/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/bones/Armature.h"
#include "platform/bones/SkeletonParser.h"

namespace platform::bones {

namespace {

// The key frame current at `position` of a timeline with frames.
std::size_t frameIndex(const TimelineData& timeline, double position) {
    // Needs frames sorted by position. With frames at 0, 5 and 10, position 7 finds the frame at
    // 10 and steps back to the one at 5; a position before the first frame uses index 0.
    auto it = std::upper_bound(timeline.frames.begin(), timeline.frames.end(), position,
                               [](double v, const FrameData& f) { return v < f.position; });
    return it == timeline.frames.begin() ? 0 : std::size_t(it - timeline.frames.begin()) - 1;
}

Transform sample(const TimelineData& timeline, double position, bool tween) {
    std::size_t i = frameIndex(timeline, position);
    const FrameData& f = timeline.frames[i];
    if (!tween || f.tween == TweenEasing::None || i + 1 >= timeline.frames.size() || f.duration <= 0)
        return f.transform;
    // The duration was checked above, so the division is sound. For a frame at 10 lasting 5,
    // position 12 gives 0.4 before easing.
    double p = std::clamp((position - f.position) / f.duration, 0.0, 1.0);
    double e = applyEasing(f.tween, p);
    const Transform& a = f.transform;
    const Transform& b = timeline.frames[i + 1].transform;
    auto mix = [e](double from, double to) { return from + (to - from) * e; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.rotation, b.rotation), mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY)};
}

bool picked(const AnimationState& s, FadeOutMode mode, int layer, const std::string& group) {
    switch (mode) {
        case FadeOutMode::None: return false;
        case FadeOutMode::SameLayer: return s.layer() == layer;
        case FadeOutMode::SameGroup: return s.group() == group;
        case FadeOutMode::SameLayerAndGroup: return s.layer() == layer && s.group() == group;
        case FadeOutMode::All: return true;
    }
    return false;
}

}  // namespace

Animation::Animation(Armature* armature) : mArmature(armature) {}

std::vector<std::string> Animation::animationList() const {
    std::vector<std::string> names;
    names.reserve(mDataList.size());
    for (const auto& d : mDataList) names.push_back(d->name);
    return names;
}

std::string Animation::movementID() const { return mLastState ? mLastState->name() : std::string(); }

// Looks at the latest state alone: older states still fading out do not count.
bool Animation::isPlaying() const { return mIsPlaying && mLastState && !mLastState->isComplete(); }

bool Animation::isComplete() const { return mLastState && mLastState->isComplete(); }

void Animation::setAnimationDataList(std::vector<std::shared_ptr<const AnimationData>> list) {
    // Nulls are dropped here because the other methods dereference each entry unchecked.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    mDataList = std::move(list);
}

// A scale that is negative, zero or not finite becomes 0, which holds the states in place while
// advanceTime still runs.
void Animation::setTimeScale(double scale) { mTimeScale = std::isfinite(scale) && scale > 0 ? scale : 0; }

void Animation::play() {
    if (!mLastState) {
        if (!mDataList.empty()) gotoAndPlay(mDataList.front()->name);
    } else if (mLastState->isComplete()) {
        // The -1s and the NaN fail the range checks in gotoAndPlay, so the clip's own fade,
        // duration and loop count apply; only layer and group carry over from the completed state.
        gotoAndPlay(mLastState->name(), -1, -1, std::numeric_limits<double>::quiet_NaN(), mLastState->layer(),
                    mLastState->group());
    } else {
        mIsPlaying = true;
    }
}

void Animation::stop() { mIsPlaying = false; }

std::shared_ptr<AnimationState> Animation::gotoAndPlay(const std::string& animationName, double fadeInTime,
                                                       double duration, double loop, int layer,
                                                       const std::string& group, FadeOutMode fadeOutMode,
                                                       bool displayControl, bool pauseFadeOut, bool pauseFadeIn) {
    if (!mArmature) return nullptr;
    std::shared_ptr<const AnimationData> data;
    for (const auto& d : mDataList)
        if (d->name == animationName) {
            // When names repeat, the first clip in the list wins.
            data = d;
            break;
        }
    if (!data) return nullptr;

    double fade = std::isfinite(fadeInTime) && fadeInTime >= 0 ? fadeInTime : data->fadeInTime;
    double total = std::isfinite(duration) && duration >= 0 ? duration : data->seconds();
    int plays = data->loop;
    // Zero is passed on as it is, while other values are floored and held between 1 and the
    // maximum: 0.5 becomes 1 and 2.9 becomes 2.
    if (std::isfinite(loop) && loop >= 0)
        plays = loop == 0 ? 0 : int(std::clamp(std::floor(loop), 1.0, double(SkeletonParser::kMaxLoop)));

    // Runs before the new state is added, so that a mode matching its layer or group cannot fade
    // it out too. States already fading keep the fade they have.
    for (const auto& s : mStates)
        if (!s->isFadingOut() && picked(*s, fadeOutMode, layer, group)) s->fadeOut(fade, pauseFadeOut);
    auto state =
        std::make_shared<AnimationState>(data, layer, group, fade, plays, total, displayControl, pauseFadeIn);
    mStates.push_back(state);
    mLastState = state;
    mIsPlaying = true;
    return state;
}

std::shared_ptr<AnimationState> Animation::getState(const std::string& name, int layer) const {
    // Searches from the newest, so a replayed clip returns its latest state and not one still
    // fading out.
    for (auto it = mStates.rbegin(); it != mStates.rend(); ++it)
        if ((*it)->name() == name && (*it)->layer() == layer) return *it;
    return nullptr;
}

bool Animation::hasAnimation(const std::string& animationName) const {
    for (const auto& d : mDataList)
        if (d->name == animationName) return true;
    return false;
}

void Animation::advanceTime(double seconds) {
    if (!mArmature) return;
    if (mIsPlaying) {
        double passed = seconds * mTimeScale;
        std::vector<AnimationState::Fired> fired;
        // Iterating over a copy keeps the loop valid, and its states alive, should mStates change
        // meanwhile.
        auto states = mStates;
        for (const auto& s : states) {
            fired.clear();
            s->advance(passed, fired);
            for (auto& f : fired)
                mArmature->queue(BonesEvent(*f.type, s, f.bone.empty() ? nullptr : mArmature->getBone(f.bone),
                                            std::move(f.label), std::move(f.sound)));
        }
        // Removal waits until the events are queued. mLastState keeps its own reference, so play
        // can still restart a clip whose state has left the list.
        mStates.erase(std::remove_if(mStates.begin(), mStates.end(),
                                     [](const std::shared_ptr<AnimationState>& s) { return s->isFinished(); }),
                      mStates.end());
    }
    // Runs even when stopped, so the pose still reflects the current states.
    blend();
}

void Animation::clear() {
    mStates.clear();
    mLastState.reset();
    mIsPlaying = false;
}

// Higher layers take their weight first and leave the rest to lower ones;
// weight left over keeps the rest pose. The topmost state with display
// control decides each bone's visibility and z offset.
void Animation::blend() {
    const auto& bones = mArmature->mBones;
    for (const auto& b : bones) {
        b->mSum = {0, 0, 0, 0, 0};
        b->mRemaining = 1;
        b->mLayerSum = {0, 0, 0, 0, 0};
        b->mLayerWeight = 0;
        b->mZOffset = 0;
        b->mShown = true;
    }
    std::vector<AnimationState*> order;
    order.reserve(mStates.size());
    for (const auto& s : mStates) order.push_back(s.get());
    // Puts states of equal layer next to each other, as the grouping loop below requires.
    std::stable_sort(order.begin(), order.end(),
                     [](const AnimationState* a, const AnimationState* b) { return a->layer() > b->layer(); });

    std::vector<Bone*> touched;
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j < order.size() && order[j]->layer() == order[i]->layer()) ++j;
        touched.clear();
        for (std::size_t k = i; k < j; ++k) {
            const AnimationState& s = *order[k];
            double w = s.weight() * s.fadeWeight();
            if (!(w > 0)) continue;
            double position = s.currentFrame();
            for (const auto& timeline : s.clip()->timelines) {
                Bone* b = mArmature->findBone(timeline.bone);
                if (!b || timeline.frames.empty()) continue;
                // A zero weight means this layer has not met the bone yet. As only positive
                // weights are added, each bone enters the list once per layer; this relies on the
                // reset after the layer is folded in.
                if (b->mLayerWeight == 0) touched.push_back(b);
                Transform v = sample(timeline, position, mTweenEnabled);
                b->mLayerSum.x += w * v.x;
                b->mLayerSum.y += w * v.y;
                b->mLayerSum.rotation += w * v.rotation;
                // Scale is summed as its distance from 1, so missing weight leaves it at rest.
                // Scale 3 at weight 0.5 adds 1, and mTween ends up with 2.
                b->mLayerSum.scaleX += w * (v.scaleX - 1);
                b->mLayerSum.scaleY += w * (v.scaleY - 1);
                b->mLayerWeight += w;
            }
        }
        for (Bone* b : touched) {
            if (b->mRemaining > 0) {
                // Shrinks a layer that asks for more than is left. If a higher layer took 0.7, a
                // lower one weighing 0.6 gets a factor of 0.5 and uses up the remaining 0.3. A
                // layer asking for less is not scaled up.
                double f = b->mLayerWeight <= b->mRemaining ? 1 : b->mRemaining / b->mLayerWeight;
                b->mSum.x += f * b->mLayerSum.x;
                b->mSum.y += f * b->mLayerSum.y;
                b->mSum.rotation += f * b->mLayerSum.rotation;
                b->mSum.scaleX += f * b->mLayerSum.scaleX;
                b->mSum.scaleY += f * b->mLayerSum.scaleY;
                b->mRemaining -= f * b->mLayerWeight;
            }
            b->mLayerSum = {0, 0, 0, 0, 0};
            b->mLayerWeight = 0;
        }
        i = j;
    }
    for (const auto& b : bones)
        b->mTween = {b->mSum.x, b->mSum.y, b->mSum.rotation, 1 + b->mSum.scaleX, 1 + b->mSum.scaleY};

    // Lowest layer and oldest first, so that the topmost state is applied last.
    std::stable_sort(order.begin(), order.end(),
                     [](const AnimationState* a, const AnimationState* b) { return a->layer() < b->layer(); });
    for (std::size_t k = 0; k < order.size(); ++k) {
        const AnimationState& s = *order[k];
        // A state on its way out has no say here, though it still adds to the pose above.
        if (!s.displayControl() || s.isFadingOut()) continue;
        double position = s.currentFrame();
        for (const auto& timeline : s.clip()->timelines) {
            Bone* b = mArmature->findBone(timeline.bone);
            if (!b || timeline.frames.empty()) continue;
            // Visibility and z offset switch at key frames and are not tweened or weighted. Later
            // states overwrite earlier ones, and a bone that none of them names keeps the defaults
            // set at the top.
            const FrameData& f = timeline.frames[frameIndex(timeline, position)];
            b->mZOffset = f.zOffset;
            b->mShown = f.visible;
        }
    }
}

}  // namespace platform::bones
