#pragma once
#include <cstdint>
#include <vector>

namespace tools::soundgen {

// Mono samples in -1..1 at a fixed rate. A looping buffer wraps what is
// written past its end onto its start, so a tune's tails lead seamlessly
// into its first bar.
class Buffer {
public:
    Buffer(double seconds, int sampleRate = 44100, bool loop = false);

    int sampleRate() const { return mRate; }
    bool loops() const { return mLoop; }
    double seconds() const { return static_cast<double>(mSamples.size()) / mRate; }
    std::size_t size() const { return mSamples.size(); }
    const std::vector<float>& samples() const { return mSamples; }
    float operator[](std::size_t i) const { return mSamples[i]; }

    // Adds to the sample at `index`; past the end it wraps when looping, else
    // it is dropped.
    void add(long index, double value);
    // Scales so the loudest sample reaches `peak`, then rounds off the peaks
    // softly.
    void master(double peak = 0.89);
    double peak() const;

private:
    int mRate;
    bool mLoop;
    std::vector<float> mSamples;
};

// A small deterministic generator: the same recipe always gives the same file.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : mState(seed ? seed : 1) {}
    // -1..1.
    double next();

private:
    std::uint32_t mState;
};

double noteHz(int midi);
// A note name such as "C4", "F#3" or "Bb5" as a MIDI number; -1 when it is none.
int noteNumber(const char* name);

// An attack-then-exponential-decay envelope.
struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.2;     // seconds for the level to fall to 1/e
    double length = 1;      // seconds until the sound is cut (with a 5 ms fade)
    double at(double t) const;
};

// A tone of a few harmonics whose pitch may glide from `hz` to `toHz`.
struct Tone {
    double hz = 440, toHz = 0;   // toHz 0: no glide
    double glide = 0.05;         // seconds of the glide
    double partials[4] = {1, 0, 0, 0};  // levels of the 1st..4th partial ratios
    double ratios[4] = {1, 2, 3, 4};
    Envelope envelope;
    double level = 0.5;
};
void addTone(Buffer& out, double start, const Tone& tone);

// A plucked string (Karplus-Strong): `damping` near 1 rings long.
void addPluck(Buffer& out, double start, double hz, double seconds, double level, double damping, Noise& noise);

// A burst of noise through a one-pole band of `lowHz`..`highHz`.
void addNoise(Buffer& out, double start, const Envelope& envelope, double level, double lowHz, double highHz,
              Noise& noise);

}  // namespace tools::soundgen
