/*
 * Generates sound by adding samples into a shared mono buffer. The tone, pluck and noise functions
 * turn seconds into sample positions, shape their signal with an envelope and mix it in through
 * Buffer::add, which alone decides whether a position outside the buffer wraps or is dropped. Sums
 * may exceed 1 while mixing, so master has to run after the last sound is added.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace tools::soundgen {

Buffer::Buffer(double seconds, int sampleRate, bool loop)
    : mRate(sampleRate), mLoop(loop), mSamples(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate), 0.0f) {}

void Buffer::add(long index, double value) {
    const long n = static_cast<long>(mSamples.size());
    if (n == 0) return;
    if (index < 0 || index >= n) {
        if (!mLoop) return;
        // The remainder of a negative number is negative in C++, hence the second step: with 100
        // samples, 105 becomes 5 and -3 becomes 97.
        index = ((index % n) + n) % n;
    }
    mSamples[index] += static_cast<float>(value);
}

double Buffer::peak() const {
    double p = 0;
    for (float s : mSamples) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

void Buffer::master(double target) {
    const double p = peak();
    // Silence has no peak to scale by and would cause a division by zero.
    if (p <= 0) return;
    // tanh keeps the shape of quiet parts and rounds the loudest ones; the
    // gain is chosen so the loudest sample lands on the target.
    const double drive = 1.2;
    // The cap matters because atanh(1) is infinite. With a peak of 2 and a target of 0.8, a sample
    // of 2 ends at 0.8 and one of 1 at 0.5, more than the 0.4 of plain scaling.
    const double gain = std::atanh(std::min(target, 0.999)) / drive / p;
    for (float& s : mSamples) s = static_cast<float>(std::tanh(s * gain * drive));
}

// The xorshift state must not be 0, or it would stay 0; the constructor replaces a zero seed with
// 1.
double Noise::next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return static_cast<double>(mState) / 2147483648.0 - 1.0;
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The octave is a single digit. "F#3" gives (3 + 1) * 12 + 6 = 54, while "C10" gives -1.
int noteNumber(const char* name) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (!name || !*name) return -1;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semis = base[letter - 'A'];
    const char* p = name + 1;
    if (*p == '#') ++semis, ++p;
    else if (*p == 'b') --semis, ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return -1;
    int octave = *p - '0';
    if (p[1] != '\0') return -1;
    return (octave + 1) * 12 + semis;
}

// An attack of 0 skips the rising branch, so nothing is divided by zero.
double Envelope::at(double t) const {
    if (t < 0 || t >= length) return 0;
    double level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    const double fade = 0.005;
    if (length - t < fade) level *= (length - t) / fade;
    return level;
}

void addTone(Buffer& out, double start, const Tone& tone) {
    const double rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long count = std::lround(tone.envelope.length * rate);
    // Phases are accumulated sample by sample so that the wave stays continuous while a glide
    // changes the pitch.
    double phase[4] = {0, 0, 0, 0};
    for (long i = 0; i < count; ++i) {
        const double t = i / rate;
        double hz = tone.hz;
        if (tone.toHz > 0) {
            const double k = std::min(1.0, t / tone.glide);
            hz = tone.hz * std::pow(tone.toHz / tone.hz, k);
        }
        double v = 0;
        for (int p = 0; p < 4; ++p) {
            if (tone.partials[p] == 0) continue;
            phase[p] += 2 * std::numbers::pi * hz * tone.ratios[p] / rate;
            // Higher partials die away faster, as on struck wood or metal.
            v += tone.partials[p] * std::sin(phase[p]) * std::exp(-t * 6.0 * p);
        }
        out.add(first + i, v * tone.envelope.at(t) * tone.level);
    }
}

void addPluck(Buffer& out, double start, double hz, double seconds, double level, double damping, Noise& noise) {
    const double rate = out.sampleRate();
    // The line holds one period in whole samples, so pitch is rounded: 440 Hz gets 100 samples and
    // sounds at 441 Hz.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(rate / hz)));
    std::vector<double> line(period);
    // A softened noise burst gives a warmer string.
    double prev = 0;
    for (double& s : line) {
        prev = 0.5 * prev + 0.5 * noise.next();
        s = prev;
    }
    const long first = std::lround(start * rate);
    const long count = std::lround(seconds * rate);
    // The huge decay keeps this envelope flat between its attack and final fade; the string dies
    // away through the averaging below.
    Envelope tail{0.001, 1e9, seconds};
    std::size_t at = 0;
    for (long i = 0; i < count; ++i) {
        const std::size_t next = (at + 1) % period;
        const double v = line[at];
        line[at] = damping * 0.5 * (line[at] + line[next]);
        at = next;
        out.add(first + i, v * level * tail.at(i / rate));
    }
}

void addNoise(Buffer& out, double start, const Envelope& envelope, double level, double lowHz, double highHz,
              Noise& noise) {
    const double rate = out.sampleRate();
    // Turns a cutoff into a one-pole filter step: at 44100 Hz, 6000 Hz gives about 0.57 and 1500
    // Hz about 0.19.
    const double kHigh = 1 - std::exp(-2 * std::numbers::pi * highHz / rate);
    const double kLow = 1 - std::exp(-2 * std::numbers::pi * lowHz / rate);
    const long first = std::lround(start * rate);
    const long count = std::lround(envelope.length * rate);
    double below = 0, floor = 0;
    for (long i = 0; i < count; ++i) {
        below += kHigh * (noise.next() - below);  // cuts above highHz
        floor += kLow * (below - floor);           // the part under lowHz, taken away
        out.add(first + i, (below - floor) * level * envelope.at(i / rate));
    }
}

}  // namespace tools::soundgen
