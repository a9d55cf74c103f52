/*
 * Checks the sound generator's recipes, its note names and sample buffers, and the WAV files it
 * writes. Sounds are made in memory, and one test encodes every recipe and reads it back through
 * SDL, so the encoder is judged by an independent reader. Loudness, length and the loop's seam are
 * measured on the raw samples. The last test reads files already in the application folder, so it
 * needs the build to have put them there.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Wav.h"

namespace {

using namespace tools::soundgen;

struct Loaded {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples;
    bool ok = false;
};

// Reads WAV bytes back through SDL's own loader.
Loaded load(const std::vector<std::uint8_t>& bytes) {
    Loaded out;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL, which closes it on failure too, so the early return leaks
    // nothing and leaves ok false.
    if (!SDL_LoadWAV_RW(rw, 1, &out.spec, &data, &length)) return out;
    // The length is in bytes and a sample takes two, so 200 bytes give 100 samples; they are
    // copied because the next line frees SDL's buffer.
    out.samples.assign(reinterpret_cast<std::int16_t*>(data), reinterpret_cast<std::int16_t*>(data) + length / 2);
    SDL_FreeWAV(data);
    out.ok = true;
    return out;
}

TEST(SoundgenTest, EveryRecipeMakesAPlayableSoundOfItsKind) {
    ASSERT_FALSE(recipes().empty());
    for (const Recipe& r : recipes()) {
        SCOPED_TRACE(r.name);
        Buffer sound = r.make();
        Loaded wav = load(wavBytes(sound));
        ASSERT_TRUE(wav.ok) << SDL_GetError();
        EXPECT_EQ(wav.spec.format, AUDIO_S16LSB);
        EXPECT_EQ(wav.spec.channels, 1);
        EXPECT_EQ(wav.spec.freq, sound.sampleRate());
        EXPECT_EQ(wav.samples.size(), sound.size());
        const double peak = sound.peak();
        EXPECT_GT(peak, 0.3);
        EXPECT_LE(peak, 0.9);
        EXPECT_TRUE(std::all_of(sound.samples().begin(), sound.samples().end(), [](float s) { return std::isfinite(s); }));
    }
}

TEST(SoundgenTest, ButtonSoundsAreShortAndImmediate) {
    for (const char* name : {"btn1", "btn2"}) {
        SCOPED_TRACE(name);
        const Recipe* r = findRecipe(name);
        ASSERT_NE(r, nullptr);
        Buffer sound = r->make();
        EXPECT_LT(sound.seconds(), 0.5);
        EXPECT_FALSE(sound.loops());
        // Heard within the first 5 ms, silent at the end.
        const std::size_t early = static_cast<std::size_t>(sound.sampleRate() * 0.005);
        double first = 0;
        // Five milliseconds is 220 samples at a rate of 44100 Hz, for example; the loudest of them
        // counts, whatever its sign.
        for (std::size_t i = 0; i < early; ++i) first = std::max(first, double(std::fabs(sound[i])));
        EXPECT_GT(first, 0.2);
        EXPECT_LT(std::fabs(sound[sound.size() - 1]), 0.01);
    }
}

// The tune is 20 to 40 s and its end runs into its start without a click: the
// step across the seam is no bigger than the steps inside the tune.
TEST(SoundgenTest, MusicLoopsSeamlessly) {
    const Recipe* r = findRecipe("music");
    ASSERT_NE(r, nullptr);
    Buffer music = r->make();
    EXPECT_TRUE(music.loops());
    EXPECT_GE(music.seconds(), 20);
    EXPECT_LE(music.seconds(), 40);
    double largest = 0;
    // The largest step between neighbours inside the tune is the yardstick for the step from the
    // last sample back to the first.
    for (std::size_t i = 1; i < music.size(); ++i) largest = std::max(largest, double(std::fabs(music[i] - music[i - 1])));
    EXPECT_LE(std::fabs(music[0] - music[music.size() - 1]), largest);
    // Never silent for a whole second.
    const std::size_t second = music.sampleRate();
    // Only whole seconds are measured: a tune of 20.5 s gives 20 windows, and its last half second
    // is left out.
    for (std::size_t s = 0; s + second <= music.size(); s += second) {
        double energy = 0;
        for (std::size_t i = s; i < s + second; ++i) energy += music[i] * music[i];
        EXPECT_GT(std::sqrt(energy / second), 0.05) << "second " << s / second;
    }
}

TEST(SoundgenTest, RecipesAreDeterministic) {
    // Each recipe is made twice and compared as encoded bytes, so state carried from one call to
    // the next would show.
    for (const Recipe& r : recipes()) EXPECT_EQ(wavBytes(r.make()), wavBytes(r.make())) << r.name;
    EXPECT_EQ(findRecipe("nothing"), nullptr);
}

TEST(SoundgenTest, NoteNamesAndLoopingBuffers) {
    // Numbers follow 12 * (octave + 1) + semitone: A4 is 12 * 5 + 9 = 69 and Bb5 is 12 * 6 + 10 =
    // 82. Unknown letters, a missing octave, a two-digit octave and an empty name give -1.
    const std::pair<const char*, int> notes[] = {{"A4", 69}, {"C4", 60}, {"F#3", 54}, {"Bb5", 82}, {"c2", 36},
                                                 {"H4", -1}, {"C", -1},  {"C44", -1}, {"", -1}};
    for (const auto& [name, number] : notes) EXPECT_EQ(noteNumber(name), number) << name;
    EXPECT_DOUBLE_EQ(noteHz(69), 440);

    // At 1000 Hz these hold one sample and four. The plain buffer drops writes past its end, while
    // the looping one wraps them: 5 lands on 1 and -1 on 3.
    Buffer once(0.001, 1000), loop(0.004, 1000, true);
    once.add(1, 0.5);
    once.add(5, 0.5);
    loop.add(5, 0.25);
    loop.add(-1, 0.125);
    EXPECT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0], 0);
    EXPECT_FLOAT_EQ(loop[1], 0.25);
    EXPECT_FLOAT_EQ(loop[3], 0.125);
}

TEST(SoundgenTest, WritesWholeFilesOrReportsFailure) {
    kestrune::test::TempDir dir;
    const std::string path = (dir.path() / "pop.wav").string();
    Buffer sound = findRecipe("btn1")->make();
    ASSERT_TRUE(writeWav(path, sound));
    // A 44-byte header, then two bytes for each sample of the single channel.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + sound.size() * 2);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // Only the sound itself may be there, so a temporary file left behind would fail this.
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(writeWav((dir.path() / "missing" / "pop.wav").string(), sound));
}

// The build writes every sound the game plays into the application folder.
TEST(SoundgenTest, BuildPutsTheSoundsInTheApplicationFolder) {
    const char* app = std::getenv("KESTRUNE_APP_DIR");
    ASSERT_NE(app, nullptr);
    for (const char* name : {"btn1", "btn2", "music"}) {
        const std::filesystem::path file = std::filesystem::path(app) / "sounds" / (std::string(name) + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        SDL_AudioSpec spec{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        ASSERT_TRUE(SDL_LoadWAV(file.c_str(), &spec, &data, &length)) << SDL_GetError();
        EXPECT_GT(length, 0u);
        SDL_FreeWAV(data);
    }
}

}  // namespace
