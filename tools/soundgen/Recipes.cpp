#include "tools/soundgen/Recipes.h"

#include <sstream>

namespace tools::soundgen {

namespace {

// A short friendly pop: a falling sine with a soft tick at its start.
Buffer buttonPop() {
    Buffer out(0.18);
    Tone pop;
    pop.hz = 880;
    pop.toHz = 520;
    pop.glide = 0.05;
    pop.partials[1] = 0.25;
    pop.envelope = {0.002, 0.045, 0.16};
    pop.level = 0.7;
    addTone(out, 0, pop);
    Noise noise(101);
    addNoise(out, 0, {0.0005, 0.004, 0.012}, 0.35, 1500, 6000, noise);
    out.master(0.8);
    return out;
}

// A rising bloop with a little sparkle on top.
Buffer buttonBloop() {
    Buffer out(0.22);
    Tone bloop;
    bloop.hz = 520;
    bloop.toHz = 820;
    bloop.glide = 0.06;
    bloop.partials[1] = 0.15;
    bloop.ratios[1] = 3;
    bloop.envelope = {0.003, 0.06, 0.2};
    bloop.level = 0.7;
    addTone(out, 0, bloop);
    Tone sparkle;
    sparkle.hz = 1568;
    sparkle.envelope = {0.002, 0.03, 0.1};
    sparkle.level = 0.14;
    addTone(out, 0.03, sparkle);
    out.master(0.8);
    return out;
}

// The island tune: 16 bars at 112 beats a minute in C major with a marimba
// melody, offbeat plucked chords, a round bass, a soft kick, shaker and clave.
// The buffer loops, so the last bar's tails ring into the first.
Buffer islandTune() {
    constexpr double kBeat = 60.0 / 112;
    constexpr double kEighth = kBeat / 2;
    constexpr int kBars = 16;
    constexpr double kBar = kBeat * 4;
    Buffer out(kBar * kBars, 44100, true);
    Noise noise(2026);

    struct Chord {
        int root;
        const char* notes[4];
    };
    const Chord C{48, {"C4", "E4", "G4", "C5"}}, Am{45, {"A3", "C4", "E4", "A4"}}, F{41, {"F3", "A3", "C4", "F4"}},
        G{43, {"G3", "B3", "D4", "G4"}}, Em{40, {"E3", "G3", "B3", "E4"}};
    const Chord* chords[kBars] = {&C, &Am, &F, &G, &C, &Am, &F, &G, &F, &G, &Em, &Am, &F, &G, &C, &G};

    // Eight eighths a bar: a note, "-" to hold the one before, "." for rest.
    const char* melody[kBars] = {
        "E5 - G5 - C6 - A5 G5", "A5 - - . G5 E5 D5 E5", "C5 - D5 - E5 - G5 -",  "D5 - - . B4 . D5 .",
        "E5 - G5 - C6 - D6 C6", "A5 - - . C6 A5 G5 E5", "F5 - A5 - G5 - E5 D5", "D5 - - - . . . .",
        "A5 - C6 - A5 G5 F5 -", "G5 - B5 - D6 - B5 -",  "G5 - E5 - B4 - E5 G5", "A5 - - . E5 . A5 C6",
        "C6 - A5 - F5 - A5 -",  "B5 - D6 - B5 G5 D5 -", "E5 - G5 E5 C5 - E5 G5", "D5 - - . G4 A4 B4 D5",
    };

    Tone marimba;
    marimba.partials[1] = 0.3;
    marimba.partials[2] = 0.08;
    marimba.ratios[1] = 4;
    marimba.ratios[2] = 10;
    marimba.level = 0.3;

    for (int bar = 0; bar < kBars; ++bar) {
        std::istringstream tokens(melody[bar]);
        std::string token;
        int slot = 0;
        int held = -1;  // slot of the sounding note
        int note = -1;
        auto play = [&](int endSlot) {
            if (note < 0) return;
            const double length = (endSlot - held) * kEighth;
            marimba.hz = noteHz(note);
            marimba.envelope = {0.002, 0.3 + 0.2 * length, length + 0.35};
            addTone(out, bar * kBar + held * kEighth, marimba);
            note = -1;
        };
        while (tokens >> token && slot < 8) {
            if (token == "-") {
                ++slot;
                continue;
            }
            play(slot);
            if (token != ".") {
                note = noteNumber(token.c_str());
                held = slot;
            }
            ++slot;
        }
        play(8);
    }

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = *chords[bar];
        const double t0 = bar * kBar;
        // Plucked chords on the offbeats, strummed down 12 ms a string.
        for (int beat = 0; beat < 4; ++beat)
            for (int s = 0; s < 4; ++s)
                addPluck(out, t0 + beat * kBeat + kEighth + s * 0.012, noteHz(noteNumber(chord.notes[s])), 0.24,
                         0.12, 0.996, noise);
        // Bass: the root on 1 and the "and" of 2, the fifth on 3.
        const int fifth = chord.root + 7 <= 50 ? chord.root + 7 : chord.root - 5;
        Tone bass;
        bass.partials[1] = 0.3;
        bass.level = 0.5;
        const struct {
            double at;
            int note;
            double length;
        } bassNotes[] = {{0, chord.root, kBeat * 1.4}, {kBeat * 1.5, chord.root, kBeat * 0.45}, {kBeat * 2, fifth, kBeat * 1.8}};
        for (const auto& b : bassNotes) {
            bass.hz = noteHz(b.note);
            bass.envelope = {0.006, 0.4, b.length};
            addTone(out, t0 + b.at, bass);
        }
        // A soft kick on 1 and 3.
        for (int beat : {0, 2}) {
            Tone kick;
            kick.hz = 110;
            kick.toHz = 45;
            kick.glide = 0.08;
            kick.envelope = {0.002, 0.12, 0.3};
            kick.level = 0.45;
            addTone(out, t0 + beat * kBeat, kick);
        }
        // Shaker on every eighth, leaning on the offbeats.
        for (int e = 0; e < 8; ++e)
            addNoise(out, t0 + e * kEighth, {0.004, 0.025, 0.09}, e % 2 ? 0.16 : 0.09, 5000, 11000, noise);
    }
    // Clave, three-two, over each pair of bars.
    for (int pair = 0; pair < kBars / 2; ++pair)
        for (int e : {0, 3, 6, 10, 12}) {
            Tone clave;
            clave.hz = 1800;
            clave.partials[1] = 0.3;
            clave.ratios[1] = 2.7;
            clave.envelope = {0.001, 0.025, 0.12};
            clave.level = 0.12;
            addTone(out, pair * 2 * kBar + e * kEighth, clave);
        }
    out.master(0.85);
    return out;
}

}  // namespace

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> list = {
        {"btn1", "button tap: a short pop", buttonPop},
        {"btn2", "button tap: a rising bloop", buttonBloop},
        {"music", "the island tune, looping", islandTune},

        // start screen and splash

        // settings, terms, help and demo pop-ups

        // level screen

        // map
        {"MoveToNewLevel", "the avatar sets off: soft hops rising over a breeze", [] {
             Buffer buf(1.2);
             Noise noise(202);
             addNoise(buf, 0, {0.25, 0.3, 0.6}, 0.12, 300, 1800, noise);
             const double steps[] = {392, 440, 494, 523, 587};
             for (int i = 0; i < 5; ++i) {
                 Tone hop;
                 hop.hz = steps[i];
                 hop.toHz = steps[i] * 1.25;
                 hop.glide = 0.04;
                 hop.partials[1] = 0.2;
                 hop.envelope = {0.003, 0.05, 0.12};
                 hop.level = 0.35;
                 addTone(buf, 0.1 + i * 0.2, hop);
             }
             buf.master(0.8);
             return buf;
         }},
        {"UnlockNewLevel", "a level opens: a bright rising chime", [] {
             Buffer buf(1.4);
             const double notes[] = {523.25, 659.25, 783.99, 1046.5};
             for (int i = 0; i < 4; ++i) {
                 Tone bell;
                 bell.hz = notes[i];
                 bell.partials[1] = 0.35;
                 bell.ratios[1] = 2.76;
                 bell.partials[2] = 0.15;
                 bell.ratios[2] = 5.4;
                 bell.envelope = {0.002, 0.12, 0.7};
                 bell.level = 0.32;
                 addTone(buf, i * 0.09, bell);
             }
             Noise noise(303);
             addNoise(buf, 0.3, {0.01, 0.2, 0.5}, 0.06, 4000, 9000, noise);
             buf.master(0.85);
             return buf;
         }},

        // level flow

        // match-3

        // more games

        // developer
    };
    return list;
}

const Recipe* findRecipe(const std::string& name) {
    for (const Recipe& r : recipes())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace tools::soundgen
