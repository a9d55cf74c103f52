/*
 * Stands in for the audio backend so that tests can see what was asked of it and move playback by
 * hand. play() turns an accepted request into a Channel and keeps it in a list that is never
 * pruned, so stopped channels can still be inspected. Time does not pass by itself: advance()
 * moves a position, and a channel ends through stop(), stopAll() or finish(), of which only
 * finish() reports completion.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

namespace fake {

struct Sound : platform::audio::Sound {
    explicit Sound(double ms) : ms(ms) {}
    double length() const override { return ms; }
    double ms;
};

// A channel whose clock and end the test drives.
struct Channel : platform::audio::SoundChannel {
    Channel(const platform::audio::Sound* sound, double start, int repeats, double volume)
        : sound(sound), start(start), pos(start), repeats(repeats), level(volume) {}

    double position() const override { return pos; }
    void stop() override { playing = false; }
    void setVolume(double v) override { level = v; }
    double volume() const override { return level; }
    bool isPlaying() const override { return playing; }

    void advance(double ms) { pos += ms; }
    // The sound ends by itself.
    void finish() {
        // Cleared before the notification, so a listener that starts the next sound inside it
        // already finds this channel inactive and its place free.
        playing = false;
        notifyComplete();
    }

    // Not owned, and compared by address in of(), so the test has to keep the sound alive.
    const platform::audio::Sound* sound;
    double start;
    double pos;
    int repeats;
    double level;
    bool playing = true;
};

struct Audio : platform::audio::AudioBackend {
    std::shared_ptr<platform::audio::Sound> decode(std::span<const std::uint8_t>) override { return nullptr; }
    std::shared_ptr<platform::audio::Sound> load(const std::string&) override { return nullptr; }

    std::shared_ptr<platform::audio::SoundChannel> play(const std::shared_ptr<platform::audio::Sound>& sound,
                                                        double startMs, int repeatCount, double volume) override {
        // Only playing channels count towards the limit, so stopping one frees a place; a limit of
        // 0 refuses all requests.
        if (!sound || static_cast<int>(active().size()) >= freeChannels) return nullptr;
        auto c = std::make_shared<Channel>(sound.get(), startMs, repeatCount, volume);
        channels.push_back(c);
        return c;
    }
    void setMasterVolume(double v) override { master = v; }
    double masterVolume() const override { return master; }
    void stopAll() override {
        ++stopAllCalls;
        for (auto& c : channels) c->playing = false;
    }

    // The channels that are playing, oldest first.
    std::vector<std::shared_ptr<Channel>> active() const {
        std::vector<std::shared_ptr<Channel>> out;
        for (auto& c : channels)
            if (c->playing) out.push_back(c);
        return out;
    }
    // Includes stopped channels, oldest first, so back() is the latest start of the sound.
    std::vector<std::shared_ptr<Channel>> of(const std::shared_ptr<platform::audio::Sound>& sound) const {
        std::vector<std::shared_ptr<Channel>> out;
        for (auto& c : channels)
            if (c->sound == sound.get()) out.push_back(c);
        return out;
    }
    std::shared_ptr<Channel> last() const { return channels.empty() ? nullptr : channels.back(); }

    std::vector<std::shared_ptr<Channel>> channels;
    int freeChannels = 32;
    double master = 1;
    int stopAllCalls = 0;
};

}  // namespace fake
