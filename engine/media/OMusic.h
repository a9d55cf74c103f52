#pragma once
#include <memory>
#include <string>

#include "engine/animation/IAnimatable.h"
#include "engine/events/OEventDispatcher.h"

namespace platform::audio {
class Sound;
class SoundChannel;
}  // namespace platform::audio

namespace engine::media {

// One music track: at most one channel, linear fades on the sound manager's
// juggler. Dispatches "complete" when its channel ends by itself.
class OMusic : public events::OEventDispatcher, public animation::IAnimatable {
public:
    OMusic(std::string resId, std::shared_ptr<platform::audio::Sound> sound, double volume = 1, bool loop = false,
           double panning = 0);
    ~OMusic() override;

    const std::string& resId() const { return mResId; }
    const std::shared_ptr<platform::audio::Sound>& sound() const { return mSound; }
    bool loop() const { return mLoop; }
    double panning() const { return mPanning; }
    // The base volume, and the one that moves during fades.
    double volume() const { return mVolume; }
    double currentVolume() const { return mCurrentVolume; }
    // Where resume starts, in milliseconds.
    double position() const { return mPosition; }
    bool hasChannel() const { return static_cast<bool>(mChannel); }
    bool isFading() const { return mFading; }

    // Always 0.
    int play(bool fading = true);
    void resume(bool fading = true);
    void stop(bool fading = true);
    void updateVolume();
    void advanceTime(double time) override;
    bool isPlaying() const { return mIsPlaying; }

private:
    void startChannel(double from);
    void dropChannel();
    void startFade(double from, double to);
    void finishFade();

    std::string mResId;
    std::shared_ptr<platform::audio::Sound> mSound;
    double mVolume;
    double mCurrentVolume;
    bool mLoop;
    double mPanning;
    std::shared_ptr<platform::audio::SoundChannel> mChannel;
    double mPosition = 0;
    bool mIsPlaying = false;
    bool mFading = false;
    double mFadeFrom = 0;
    double mFadeTo = 0;
};

}  // namespace engine::media
