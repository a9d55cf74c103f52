#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/audio/SoundChannel.h"

struct Mix_Chunk;

namespace platform::audio {

class SdlAudio;
class Sound;

// A sound playing on one of SDL_mixer's channels, or as its music stream.
class SdlChannel : public SoundChannel {
public:
    // `view` is a chunk over the sound's data from `startMs`; the channel frees
    // it. Music has no view and plays on SdlAudio::MUSIC, its repeats from the start.
    SdlChannel(std::weak_ptr<SdlAudio> owner, std::shared_ptr<Sound> sound, Mix_Chunk* view, int channel,
               double startMs, int repeatCount, double volume);
    ~SdlChannel() override;

    double position() const override;
    void stop() override;
    void setVolume(double volume) override;
    double volume() const override { return mVolume; }
    bool isPlaying() const override { return mPlaying; }

    // For SdlAudio.
    int channel() const { return mChannel; }
    // The mixer finished the sound by itself.
    void finished();
    // The mixer's channels were all halted (after the halt).
    void cut();

private:
    double runningPosition() const;
    void release();
    bool isMusic() const;
    void halt();

    std::weak_ptr<SdlAudio> mOwner;
    std::shared_ptr<Sound> mSound;
    Mix_Chunk* mView;
    int mChannel;
    double mStartMs;
    int mRepeatCount;
    double mVolume;
    bool mPlaying = true;
    double mStoppedAt = 0;
    std::chrono::steady_clock::time_point mStarted;
};

}  // namespace platform::audio
