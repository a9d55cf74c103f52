#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

union SDL_Event;

namespace platform::audio {

class Sound;
class SoundChannel;

// Sound decoding and playback: channels with volume, a master volume, stop-all.
class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    // WAV or OGG; null when the data cannot be decoded.
    virtual std::shared_ptr<Sound> decode(std::span<const std::uint8_t> bytes) = 0;
    virtual std::shared_ptr<Sound> load(const std::string& path) = 0;
    // A long sound (music), read from its data while it plays instead of
    // decoded whole. Back ends that cannot stream decode it.
    virtual std::shared_ptr<Sound> decodeStream(std::span<const std::uint8_t> bytes) { return decode(bytes); }
    virtual std::shared_ptr<Sound> loadStream(const std::string& path) { return load(path); }

    // Plays `sound` from `startMs`, `repeatCount` times in all (0 or 1: once),
    // at `volume`. Null when no channel is free or the sound is not this back end's.
    virtual std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int repeatCount,
                                               double volume) = 0;

    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;
    // Stops every channel at once; none of them reports completion.
    virtual void stopAll() = 0;

    // Turns this back end's own SDL events into completion notices; true when consumed.
    virtual bool handleEvent(const SDL_Event& event);
};

}  // namespace platform::audio
