/*
 * Follows one play from construction to its end and works out its position from a steady clock,
 * without asking the mixer. The methods stop, finished and cut each settle mStoppedAt and clear
 * mPlaying before release, which refuses to free the chunk while mPlaying is set. Halting and
 * volume changes first ask the owner whether this play still holds its channel, since a newer play
 * may have taken the same number.
 */
#include "platform/audio/SdlChannel.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/Sound.h"

namespace platform::audio {

SdlChannel::SdlChannel(std::weak_ptr<SdlAudio> owner, std::shared_ptr<Sound> sound, Mix_Chunk* view, int channel,
                       double startMs, int repeatCount, double volume)
    : mOwner(std::move(owner)),
      mSound(std::move(sound)),
      mView(view),
      mChannel(channel),
      mStartMs(startMs),
      mRepeatCount(std::max(1, repeatCount)),
      mVolume(volume),
      mStarted(std::chrono::steady_clock::now()) {}

SdlChannel::~SdlChannel() {
    if (mPlaying) {
        mPlaying = false;
        halt();
    }
    release();
}

bool SdlChannel::isMusic() const { return mChannel == SdlAudio::MUSIC; }

// Stops the mixer's channel or stream while it is still this play's.
void SdlChannel::halt() {
    auto owner = mOwner.lock();
    if (!owner || !owner->owns(mChannel, this)) return;
    if (isMusic()) mix().HaltMusic();
    else mix().HaltChannel(mChannel);
}

double SdlChannel::runningPosition() const {
    double length = mSound->length();
    double span = length - mStartMs;
    if (span <= 0) return length;
    double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mStarted).count();
    if (isMusic()) {
        // The stream repeats from its start.
        if (elapsed < span) return mStartMs + elapsed;
        // The first pass covers only the span, later ones the full length. With length 1000, start
        // 400 and two plays, the end comes at 1600 ms, and 700 ms elapsed gives position 100.
        if (elapsed >= span + length * (mRepeatCount - 1)) return length;
        return std::fmod(elapsed - span, length);
    }
    if (elapsed >= span * mRepeatCount) return length;
    // Here each repeat replays the view, which begins at mStartMs: the same numbers end at 1200
    // ms, and 700 ms elapsed gives position 500.
    return mStartMs + std::fmod(elapsed, span);
}

double SdlChannel::position() const { return mPlaying ? runningPosition() : mStoppedAt; }

void SdlChannel::stop() {
    if (!mPlaying) return;
    mStoppedAt = runningPosition();
    mPlaying = false;
    // Must precede release, because the mixer may read the chunk until it is halted.
    halt();
    release();
}

void SdlChannel::setVolume(double volume) {
    // NaN is replaced first, as clamp would let it through to lround.
    mVolume = std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0);
    if (!mPlaying) return;
    auto owner = mOwner.lock();
    if (!owner || !owner->owns(mChannel, this)) return;
    // The mixer's master volume leaves the music stream out: it is applied here.
    if (isMusic()) mix().VolumeMusic(static_cast<int>(std::lround(mVolume * owner->masterVolume() * MIX_MAX_VOLUME)));
    else mix().Volume(mChannel, static_cast<int>(std::lround(mVolume * MIX_MAX_VOLUME)));
}

void SdlChannel::finished() {
    if (!mPlaying) return;
    mPlaying = false;
    mStoppedAt = mSound->length();
    release();
    // Comes last, so the handler already sees a stopped channel.
    notifyComplete();
}

void SdlChannel::cut() {
    if (!mPlaying) return;
    mStoppedAt = runningPosition();
    mPlaying = false;
    release();
}

void SdlChannel::release() {
    if (!mView) return;
    if (mPlaying) return;
    // A halted or finished channel no longer reads the chunk.
    if (mOwner.lock()) mix().FreeChunk(mView);
    else SDL_free(mView);
    mView = nullptr;
}

}  // namespace platform::audio
