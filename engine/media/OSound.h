#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/events/OEventDispatcher.h"

namespace platform::audio {
class Sound;
class SoundChannel;
}  // namespace platform::audio

namespace engine::media {

// One sound effect. Each play is an instance with an instance id; the effect
// dispatches "complete" each time one instance ends by itself. The fading
// arguments are accepted and have no effect.
class OSound : public events::OEventDispatcher {
public:
    OSound(std::string resId, std::shared_ptr<platform::audio::Sound> sound, double volume = 1, bool loop = false,
           double panning = 0);
    ~OSound() override;

    const std::string& resId() const { return mResId; }
    double volume() const { return mVolume; }
    bool loop() const { return mLoop; }
    double panning() const { return mPanning; }
    const std::shared_ptr<platform::audio::Sound>& sound() const { return mSound; }

    // Milliseconds, -1 without sound.
    double length() const;
    // The instance id played, or -1.
    int play(int soundInstanseId = -1, bool fading = true);
    void resume(int soundInstanseId = -1, bool fading = true);
    void stop(int soundInstanseId = -1, bool fading = true);
    void updateVolume();
    bool isPlaying() const { return mIsPlaying; }

    // Whether an instance has a channel, playing or stopped.
    bool hasInstance(int soundInstanseId) const { return mChannels.count(soundInstanseId) != 0; }

private:
    double effectiveVolume() const;
    void watch(int instance, const std::shared_ptr<platform::audio::SoundChannel>& channel);
    void stopInstance(int instance);
    void resumeInstance(int instance);

    std::string mResId;
    std::shared_ptr<platform::audio::Sound> mSound;
    double mVolume;
    bool mLoop;
    double mPanning;
    int mLastInstance = 0;
    std::map<int, std::shared_ptr<platform::audio::SoundChannel>> mChannels;
    std::map<int, double> mStopPositions;
    bool mIsPlaying = false;
};

}  // namespace engine::media
