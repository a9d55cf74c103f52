#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

using platform::audio::Audio;
using platform::audio::SdlAudio;

namespace {

// A mono 16-bit PCM WAV file of a sine tone.
std::vector<std::uint8_t> makeWav(int milliseconds, int rate = 22050) {
    const std::uint32_t samples = static_cast<std::uint32_t>(rate) * milliseconds / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    return out;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never a real device, also when the runner's environment does not say so.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = SdlAudio::create();
        ASSERT_TRUE(audio->isOpen()) << SDL_GetError();
        Audio::setBackend(audio);
    }
    void TearDown() override {
        Audio::setBackend(nullptr);
        audio.reset();
    }

    // Runs the loop's share of the audio layer until `done` or the timeout.
    template <class F>
    void pump(int timeoutMs, F done) {
        Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
        while (!done() && SDL_GetTicks64() < until) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) Audio::handleEvent(event);
            SDL_Delay(5);
        }
    }

    std::shared_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, PlaysAWavFromMemoryToItsEnd) {
    auto wav = makeWav(60);
    auto sound = audio->decode(wav);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(sound->length(), 60, 1);

    auto channel = audio->play(sound, 0, 1, 0.5);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(channel->volume(), 0.5);
    int completes = 0;
    channel->setOnComplete([&] { ++completes; });

    pump(3000, [&] { return completes > 0; });
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), sound->length());

    // Played twice in all, from a position: it still ends and reports once.
    auto again = audio->play(sound, 30, 2, 1);
    ASSERT_NE(again, nullptr);
    again->setOnComplete([&] { ++completes; });
    pump(3000, [&] { return completes > 1; });
    EXPECT_EQ(completes, 2);
}

TEST_F(SdlAudioTest, StoppedOrCutChannelsDoNotReport) {
    auto sound = audio->decode(makeWav(200));
    ASSERT_NE(sound, nullptr);
    int completes = 0;
    auto stopped = audio->play(sound, 0, 1000, 1);
    auto cut = audio->play(sound, 0, 1000, 1);
    ASSERT_TRUE(stopped && cut);
    stopped->setOnComplete([&] { ++completes; });
    cut->setOnComplete([&] { ++completes; });
    SDL_Delay(50);

    stopped->stop();
    double at = stopped->position();
    EXPECT_GE(at, 0);
    EXPECT_LT(at, sound->length());
    audio->setMasterVolume(0);
    EXPECT_EQ(audio->masterVolume(), 0);
    audio->stopAll();
    EXPECT_FALSE(cut->isPlaying());

    // A short sound played afterwards on a freed channel reports only its own end.
    auto shortSound = audio->decode(makeWav(20));
    auto next = audio->play(shortSound, 0, 1, 1);
    ASSERT_NE(next, nullptr);
    bool nextDone = false;
    next->setOnComplete([&] { nextDone = true; });
    pump(3000, [&] { return nextDone; });
    EXPECT_TRUE(nextDone);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(stopped->position(), at);
}

// Music plays as the mixer's one stream, read from its file or its bytes.
TEST_F(SdlAudioTest, StreamsMusicOneTrackAtATime) {
    auto wav = makeWav(80);
    const std::string path = ::testing::TempDir() + "/kestrune-stream-" + std::to_string(getpid()) + ".wav";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    auto fromFile = audio->loadStream(path);
    auto fromBytes = audio->decodeStream(wav);
    std::remove(path.c_str());
    ASSERT_TRUE(fromFile && fromBytes);
    EXPECT_NEAR(fromFile->length(), 80, 1);
    EXPECT_NEAR(fromBytes->length(), 80, 1);

    // Played twice in all it ends once, and takes no mixer channel from the effects.
    int completes = 0;
    auto track = audio->play(fromFile, 0, 2, 0.5);
    ASSERT_NE(track, nullptr);
    track->setOnComplete([&] { ++completes; });
    std::vector<std::shared_ptr<platform::audio::SoundChannel>> effects;
    auto effect = audio->decode(makeWav(300));
    for (int i = 0; i < SdlAudio::CHANNELS; ++i) effects.push_back(audio->play(effect, 0, 1, 1));
    EXPECT_NE(effects.back(), nullptr);
    audio->stopAll();
    EXPECT_FALSE(track->isPlaying());
    EXPECT_EQ(completes, 0);

    // A newer track cuts the one playing, which reports nothing; the newer one ends by itself.
    auto first = audio->play(fromFile, 0, 1000, 1);
    auto second = audio->play(fromBytes, 40, 1, 1);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    first->setOnComplete([&] { completes += 100; });
    second->setOnComplete([&] { ++completes; });
    pump(3000, [&] { return completes > 0; });
    EXPECT_EQ(completes, 1);
    EXPECT_DOUBLE_EQ(second->position(), fromBytes->length());
    // Stopping the cut track later leaves whatever plays now alone.
    auto third = audio->play(fromBytes, 0, 1000, 1);
    ASSERT_NE(third, nullptr);
    first->stop();
    EXPECT_TRUE(third->isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // The master volume reaches the stream as well.
    audio->setMasterVolume(0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio->setMasterVolume(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    third->stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio->loadStream("/nonexistent/music.wav"), nullptr);
}

TEST_F(SdlAudioTest, RefusesDataItCannotDecode) {
    std::vector<std::uint8_t> garbage(64, 0x5a);
    EXPECT_EQ(audio->decode(garbage), nullptr);
    EXPECT_EQ(audio->decode({}), nullptr);
    auto wav = makeWav(60);
    wav.resize(30);  // cut inside the header
    EXPECT_EQ(audio->decode(wav), nullptr);
    EXPECT_EQ(audio->load("/nonexistent/sound.wav"), nullptr);
}

}  // namespace
