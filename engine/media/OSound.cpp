/*
 * Runs any number of overlapping plays of one effect, each on its own channel under an instance
 * id. mChannels and mStopPositions share those ids: play fills both, a stop records the position
 * but keeps the channel entry, and resume replaces that channel with a new one started from the
 * recorded position. When a channel ends by itself, the callback set in watch removes both entries
 * and then dispatches.
 */
#include "engine/media/OSound.h"

#include <vector>

#include "engine/media/OSoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/Sound.h"

namespace engine::media {

namespace {
constexpr int LOOP_REPEATS = 1000;
}

OSound::OSound(std::string resId, std::shared_ptr<platform::audio::Sound> sound, double volume, bool loop,
               double panning)
    : mResId(std::move(resId)), mSound(std::move(sound)), mVolume(volume), mLoop(loop), mPanning(panning) {}

OSound::~OSound() {
    // The callbacks capture this, so they are cleared before the object goes.
    for (auto& [id, channel] : mChannels) {
        channel->setOnComplete(nullptr);
        channel->stop();
    }
}

double OSound::length() const { return mSound ? mSound->length() : -1; }

// For example, a base volume of 0.5 under an effects volume of 0.4 plays at 0.2.
double OSound::effectiveVolume() const { return mVolume * OSoundManager::soundVolume(); }

void OSound::watch(int instance, const std::shared_ptr<platform::audio::SoundChannel>& channel) {
    platform::audio::SoundChannel* raw = channel.get();
    channel->setOnComplete([this, instance, raw] {
        auto it = mChannels.find(instance);
        // The id may by now belong to a newer channel, whose entries must stay.
        if (it == mChannels.end() || it->second.get() != raw) return;
        auto keep = it->second;
        mChannels.erase(it);
        mStopPositions.erase(instance);
        dispatchEventWith(events::OEvent::COMPLETE);
    });
}

int OSound::play(int soundInstanseId, bool) {
    if (!mSound) return -1;
    // Automatic ids count up from 1; -1 asks for one and also reports failure.
    int instance = soundInstanseId != -1 ? soundInstanseId : ++mLastInstance;
    if (auto it = mChannels.find(instance); it != mChannels.end()) {
        auto old = it->second;
        // A restart takes the old channel out silently: no completion is dispatched for it.
        mChannels.erase(it);
        mStopPositions.erase(instance);
        old->setOnComplete(nullptr);
        old->stop();
    }
    auto channel = platform::audio::Audio::backend()->play(mSound, 0, mLoop ? LOOP_REPEATS : 1, effectiveVolume());
    if (!channel) return -1;
    mChannels[instance] = channel;
    mStopPositions[instance] = 0;
    watch(instance, channel);
    mIsPlaying = true;
    return instance;
}

void OSound::stopInstance(int instance) {
    auto it = mChannels.find(instance);
    if (it == mChannels.end()) return;
    auto channel = it->second;
    // The entry in mChannels stays, since resumeInstance restarts only ids it finds there.
    mStopPositions[instance] = channel->position();
    channel->stop();
}

void OSound::stop(int soundInstanseId, bool) {
    if (soundInstanseId == -1) {
        for (auto& [id, channel] : mChannels) stopInstance(id);
    } else {
        stopInstance(soundInstanseId);
    }
    mIsPlaying = false;
}

void OSound::resumeInstance(int instance) {
    auto it = mChannels.find(instance);
    if (it == mChannels.end() || !mSound) return;
    auto old = it->second;
    old->setOnComplete(nullptr);
    old->stop();
    auto pos = mStopPositions.find(instance);
    double from = pos != mStopPositions.end() ? pos->second : 0;
    auto channel = platform::audio::Audio::backend()->play(mSound, from, 1, effectiveVolume());
    if (!channel) {
        // Without a new channel the instance is gone, and a later resume of its id does nothing.
        mChannels.erase(instance);
        return;
    }
    mChannels[instance] = channel;
    watch(instance, channel);
    mIsPlaying = true;
}

void OSound::resume(int soundInstanseId, bool) {
    if (soundInstanseId == -1) {
        // The ids are copied first, because resumeInstance can erase from mChannels, which would
        // break a loop running over the map itself.
        std::vector<int> ids;
        for (auto& [id, channel] : mChannels) ids.push_back(id);
        for (int id : ids) resumeInstance(id);
    } else {
        resumeInstance(soundInstanseId);
    }
}

void OSound::updateVolume() {
    double v = effectiveVolume();
    for (auto& [id, channel] : mChannels) channel->setVolume(v);
}

}  // namespace engine::media
