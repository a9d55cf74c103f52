/*
 * Plays one track through a backend channel and ramps its volume for fades. What is heard is
 * mCurrentVolume times the manager's music volume. startFade hands the track to the juggler,
 * advanceTime then moves the volume step by step, and finishFade ends the ramp; a fade-out stops
 * the channel only there. mPosition carries the place from a stop to the next resume.
 */
#include "engine/media/OMusic.h"

#include "engine/animation/Juggler.h"
#include "engine/media/OSoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

namespace engine::media {

namespace {
constexpr int LOOP_REPEATS = 1000;
}

OMusic::OMusic(std::string resId, std::shared_ptr<platform::audio::Sound> sound, double volume, bool loop,
               double panning)
    : mResId(std::move(resId)),
      mSound(std::move(sound)),
      mVolume(volume),
      mCurrentVolume(volume),
      mLoop(loop),
      mPanning(panning) {}

OMusic::~OMusic() {
    if (mChannel) {
        mChannel->setOnComplete(nullptr);
        mChannel->stop();
    }
}

void OMusic::dropChannel() {
    if (!mChannel) return;
    auto channel = std::move(mChannel);
    mChannel.reset();
    // Cleared before the stop, so that a channel dropped on purpose cannot report a completion.
    channel->setOnComplete(nullptr);
    channel->stop();
}

void OMusic::startChannel(double from) {
    mChannel = platform::audio::Audio::backend()->play(mSound, from, mLoop ? LOOP_REPEATS : 1,
                                                       mCurrentVolume * OSoundManager::musicVolume());
    if (!mChannel) return;
    platform::audio::SoundChannel* raw = mChannel.get();
    mChannel->setOnComplete([this, raw] {
        // A completion from a channel that has since been replaced is ignored.
        if (mChannel.get() != raw) return;
        // Holds the channel while its own callback runs; mChannel is already empty at the
        // dispatch, so a listener may call play at once.
        auto keep = std::move(mChannel);
        mChannel.reset();
        mPosition = 0;
        dispatchEventWith(events::OEvent::COMPLETE);
    });
}

int OMusic::play(bool fading) {
    if (!mSound) return 0;
    dropChannel();
    // Also without a channel: a fade-out left running would cut the new start.
    finishFade();
    if (!fading) mCurrentVolume = mVolume;
    startChannel(0);
    if (mChannel) {
        mPosition = 0;
        mIsPlaying = true;
        if (fading) startFade(0, mVolume);
    }
    return 0;
}

void OMusic::resume(bool fading) {
    if (!mSound) return;
    // Before dropChannel, because a running fade-out ends here in stop(false), which must read the
    // position from the live channel for the restart below.
    finishFade();
    dropChannel();
    startChannel(mPosition);
    if (mChannel) {
        mIsPlaying = true;
        if (fading) startFade(0, mVolume);
    }
}

void OMusic::stop(bool fading) {
    if (!mSound) return;
    if (mChannel) {
        if (fading) {
            finishFade();
            startFade(mVolume, 0);
        } else {
            mPosition = mChannel->position();
            dropChannel();
        }
    }
    // Set at once, although a fading channel sounds on until its fade ends.
    mIsPlaying = false;
}

void OMusic::updateVolume() {
    if (mChannel) mChannel->setVolume(mCurrentVolume * OSoundManager::musicVolume());
}

void OMusic::startFade(double from, double to) {
    mFading = true;
    mCurrentVolume = from;
    updateVolume();
    mFadeFrom = from;
    mFadeTo = to;
    auto juggler = OSoundManager::juggler();
    // Yields null unless a shared_ptr owns the track; the fade then jumps straight to its end.
    auto self = std::dynamic_pointer_cast<OMusic>(weak_from_this().lock());
    if (juggler && self) juggler->add(self);
    else finishFade();  // nothing would advance it
}

void OMusic::advanceTime(double time) {
    if (!mFading) return;
    int fadingTime = OSoundManager::fadingTime();
    // time is in seconds: fading from 0 to 0.8 over 2000 ms, a step of 0.5 adds 0.8 * 500 / 2000 =
    // 0.2.
    if (fadingTime > 0) mCurrentVolume += (mFadeTo - mFadeFrom) * time * 1000.0 / fadingTime;
    else mCurrentVolume = mFadeTo;
    updateVolume();
    // A hair's tolerance, so that rounding does not cost the fade an extra frame.
    constexpr double EPSILON = 1e-9;
    bool rising = mFadeTo >= mFadeFrom;
    if (rising ? mCurrentVolume >= mFadeTo - EPSILON : mCurrentVolume <= mFadeTo + EPSILON) finishFade();
}

void OMusic::finishFade() {
    if (!mFading) return;
    mFading = false;
    if (mFadeFrom > mFadeTo) stop(false);
    mCurrentVolume = mFadeTo;
    updateVolume();
    if (auto juggler = OSoundManager::juggler()) {
        auto self = std::dynamic_pointer_cast<OMusic>(weak_from_this().lock());
        if (self) juggler->remove(self);
    }
}

}  // namespace engine::media
