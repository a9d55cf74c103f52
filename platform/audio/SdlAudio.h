#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/audio/AudioBackend.h"

struct SDL_RWops;

namespace platform::audio {

class SdlChannel;
class SdlMusic;

// The audio back end over SDL_mixer. A sound is decoded into the mixer's
// format and played on one of its channels; a streamed one (music) plays as
// the mixer's one music stream, a newer music play cutting the one before.
// The mixer's "finished" callbacks, which run on SDL's audio thread, only
// push an SDL user event with the channel's number (MUSIC for the stream);
// handleEvent, called by the loop, turns it into the completion of the oldest
// play on that channel still waiting for its notice (every play gets exactly
// one). One may be open at a time.
class SdlAudio : public AudioBackend, public std::enable_shared_from_this<SdlAudio> {
public:
    static constexpr int CHANNELS = 32;
    // The channel number of the music stream.
    static constexpr int MUSIC = CHANNELS;

    // Opens the audio device; a back end that failed to open decodes and plays nothing.
    static std::shared_ptr<SdlAudio> create();
    ~SdlAudio() override;

    bool isOpen() const { return mOpen; }
    // The SDL event type of the completion notices; 0 when none could be registered.
    static std::uint32_t eventType();

    std::shared_ptr<Sound> decode(std::span<const std::uint8_t> bytes) override;
    std::shared_ptr<Sound> load(const std::string& path) override;
    std::shared_ptr<Sound> decodeStream(std::span<const std::uint8_t> bytes) override;
    std::shared_ptr<Sound> loadStream(const std::string& path) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int repeatCount,
                                       double volume) override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return mMasterVolume; }
    void stopAll() override;
    bool handleEvent(const SDL_Event& event) override;

    // For SdlChannel: whether that play is the latest one on the mixer channel.
    bool owns(int channel, const SdlChannel* play) const;

private:
    SdlAudio();
    void open();
    std::shared_ptr<Sound> decodeRw(SDL_RWops* rw);
    std::shared_ptr<SoundChannel> playMusic(const std::shared_ptr<SdlMusic>& music, double startMs, int repeatCount,
                                            double volume);
    void cutAll();

    bool mOpen = false;
    int mFrameBytes = 4;
    int mFrequency = 44100;
    double mMasterVolume = 1;
    std::uint32_t mSerial = 0;
    // Per mixer channel, the plays whose finished notice has not arrived, oldest first.
    struct Play {
        const SdlChannel* play;
        std::weak_ptr<SdlChannel> alive;
    };
    std::array<std::deque<Play>, CHANNELS + 1> mPending;
};

}  // namespace platform::audio
