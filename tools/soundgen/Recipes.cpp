/*
 * Builds the game's sound effects and its looping tune from code. Each maker creates a buffer,
 * layers tones, plucks and noise bursts into it at given seconds, and calls master last, because
 * mastering scales the finished mix by its loudest sample. The levels inside a maker are therefore
 * relative to one another, not final volumes. Noise seeds are fixed, so a maker gives the same
 * samples on each run. The makers sit in one list that is built on first use, and lookup by name
 * returns a pointer into that list.
 */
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
    // The pitch falls by equal ratios, so it passes about 676 Hz at 25 ms, reaches 520 Hz at 50 ms
    // and stays there while the envelope dies away.
    pop.glide = 0.05;
    pop.partials[1] = 0.25;
    pop.envelope = {0.002, 0.045, 0.16};
    pop.level = 0.7;
    addTone(out, 0, pop);
    Noise noise(101);
    // This is the tick: 12 ms of noise that starts together with the tone and is gone long before
    // it.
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
    // The second partial sits at three times the pitch instead of twice, so it climbs from 1560 to
    // 2460 Hz along with the main tone.
    bloop.ratios[1] = 3;
    bloop.envelope = {0.003, 0.06, 0.2};
    bloop.level = 0.7;
    addTone(out, 0, bloop);
    Tone sparkle;
    sparkle.hz = 1568;
    sparkle.envelope = {0.002, 0.03, 0.1};
    sparkle.level = 0.14;
    // The sparkle enters at 30 ms, halfway through the glide, when the bloop has reached about 653
    // Hz.
    addTone(out, 0.03, sparkle);
    out.master(0.8);
    return out;
}

// The island tune: 16 bars at 112 beats a minute in C major with a marimba
// melody, offbeat plucked chords, a round bass, a soft kick, shaker and clave.
// The buffer loops, so the last bar's tails ring into the first.
Buffer islandTune() {
    // A beat lasts about 0.536 s, an eighth 0.268 s and a bar 2.143 s. Start times below are built
    // from these, so a new tempo moves the parts together; only the strum offset and most envelope
    // times are fixed in seconds.
    constexpr double kBeat = 60.0 / 112;
    constexpr double kEighth = kBeat / 2;
    constexpr int kBars = 16;
    constexpr double kBar = kBeat * 4;
    // The length has to be a whole number of bars, here about 34.3 s. A tail that runs past the
    // end is added at the start, and any other length would put it off the beat there.
    Buffer out(kBar * kBars, 44100, true);
    // Plucks and shaker draw from this one generator in turn, so adding, removing or reordering
    // their calls changes the noise in those that follow.
    Noise noise(2026);

    // The root is a separate note number for the bass and is not derived from the names, so the
    // two must be changed together. The names run from low to high, which is the order of the
    // strum.
    struct Chord {
        int root;
        const char* notes[4];
    };
    // Roots are numbered as in noteNumber: 48 is C3, 45 is A2, 41 is F2, 43 is G2 and 40 is E2.
    const Chord C{48, {"C4", "E4", "G4", "C5"}}, Am{45, {"A3", "C4", "E4", "A4"}}, F{41, {"F3", "A3", "C4", "F4"}},
        G{43, {"G3", "B3", "D4", "G4"}}, Em{40, {"E3", "G3", "B3", "E4"}};
    // One chord a bar, in step with the melody rows below. The closing G leads back to the opening
    // C when the buffer loops.
    const Chord* chords[kBars] = {&C, &Am, &F, &G, &C, &Am, &F, &G, &F, &G, &Em, &Am, &F, &G, &C, &G};

    // Eight eighths a bar: a note, "-" to hold the one before, "." for rest.
    const char* melody[kBars] = {
        "E5 - G5 - C6 - A5 G5", "A5 - - . G5 E5 D5 E5", "C5 - D5 - E5 - G5 -",  "D5 - - . B4 . D5 .",
        "E5 - G5 - C6 - D6 C6", "A5 - - . C6 A5 G5 E5", "F5 - A5 - G5 - E5 D5", "D5 - - - . . . .",
        "A5 - C6 - A5 G5 F5 -", "G5 - B5 - D6 - B5 -",  "G5 - E5 - B4 - E5 G5", "A5 - - . E5 . A5 C6",
        "C6 - A5 - F5 - A5 -",  "B5 - D6 - B5 G5 D5 -", "E5 - G5 E5 C5 - E5 G5", "D5 - - . G4 A4 B4 D5",
    };

    // The array index is not the harmonic number: index 1 sounds at four times the pitch and index
    // 2 at ten times. Index 0 keeps its default level of 1, and the tone is reused for each melody
    // note with a new pitch and envelope.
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
        // Valid only while note is 0 or more. Both are declared inside the bar loop, so a note
        // cannot be tied over a bar line.
        int held = -1;  // slot of the sounding note
        int note = -1;
        // Sounds the pending note, if there is one, up to endSlot and then clears it. A note's
        // length is unknown until the next note, rest or bar end, so it is added late but at its
        // own start time. In "E5 - G5" the G5 at slot 2 triggers E5 from slot 0 with a length of
        // two eighths, about 0.536 s.
        auto play = [&](int endSlot) {
            if (note < 0) return;
            const double length = (endSlot - held) * kEighth;
            marimba.hz = noteHz(note);
            // Longer notes also decay more slowly, and each one rings 0.35 s past its written end
            // into the next. Two eighths give a decay of about 0.41 s and a cut at about 0.89 s.
            marimba.envelope = {0.002, 0.3 + 0.2 * length, length + 0.35};
            addTone(out, bar * kBar + held * kEighth, marimba);
            note = -1;
        };
        while (tokens >> token && slot < 8) {
            // A hold only moves the slot on and leaves the note pending, which is what makes it
            // longer.
            if (token == "-") {
                ++slot;
                continue;
            }
            // The old note must be finished before note and held are overwritten. A rest stops
            // here, with nothing new pending; a name that noteNumber cannot read gives -1 and so
            // also acts as a rest.
            play(slot);
            if (token != ".") {
                note = noteNumber(token.c_str());
                held = slot;
            }
            ++slot;
        }
        // Flushes the note still pending at the bar's end; without this the last note of each bar
        // would be missing.
        play(8);
    }

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = *chords[bar];
        // Each part below is placed relative to this bar start. The four strings of a chord begin
        // 0, 12, 24 and 36 ms after the offbeat.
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
        // Start and length are both in seconds from the bar. The notes cover beats 0 to 1.4, 1.5
        // to 1.95 and 2 to 3.8, so there is a short gap after each and no two bass notes overlap.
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
            // The drum character comes from the fast drop from 110 to 45 Hz in 80 ms, not from
            // noise.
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
            // The steps count eighths across two bars: 0, 3 and 6 fall in the first bar, while 10
            // and 12 are slots 2 and 4 of the second.
            Tone clave;
            clave.hz = 1800;
            clave.partials[1] = 0.3;
            clave.ratios[1] = 2.7;
            clave.envelope = {0.001, 0.025, 0.12};
            clave.level = 0.12;
            addTone(out, pair * 2 * kBar + e * kEighth, clave);
        }
    // Mastering waits until the tails have wrapped round, since they raise the peak at the start
    // of the buffer.
    out.master(0.85);
    return out;
}

}  // namespace

// The list is built once, on the first call, and is not changed afterwards, so references and
// pointers to its entries stay valid until the program ends.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> list = {
        {"btn1", "button tap: a short pop", buttonPop},
        {"btn2", "button tap: a rising bloop", buttonBloop},
        {"music", "the island tune, looping", islandTune},

        // start screen and splash

        // settings, terms, help and demo pop-ups

        // level screen
        {"move", "a piece slides: a soft wooden swish", [] {
             Buffer buf(0.26);
             Noise noise(611);
             addNoise(buf, 0, {0.03, 0.08, 0.24}, 0.55, 300, 1800, noise);
             Tone knock;
             knock.hz = 220;
             knock.toHz = 180;
             knock.envelope = {0.002, 0.03, 0.1};
             knock.level = 0.35;
             // The knock comes in when the swish has faded to about a fifth, and ends exactly with
             // the buffer at 0.26 s. A longer knock needs a longer buffer, because samples past
             // the end are dropped.
             addTone(buf, 0.16, knock);
             buf.master(0.7);
             return buf;
         }},
        {"matchColor", "gems of one colour vanish: a bright two-note chime", [] {
             Buffer buf(0.5);
             Tone a;
             a.hz = noteHz(noteNumber("E5"));
             a.partials[1] = 0.3;
             a.envelope = {0.003, 0.12, 0.3};
             a.level = 0.5;
             addTone(buf, 0, a);
             // The copy keeps the timbre and envelope, so only the pitch differs: a fifth higher
             // and 80 ms later.
             Tone b = a;
             b.hz = noteHz(noteNumber("B5"));
             addTone(buf, 0.08, b);
             Noise noise(612);
             addNoise(buf, 0.0, {0.001, 0.05, 0.2}, 0.12, 4000, 9000, noise);
             buf.master(0.75);
             return buf;
         }},
        {"connectCoin", "the coins touch: a ringing gold clink", [] {
             Buffer buf(0.9);
             Tone clink;
             clink.hz = noteHz(noteNumber("C6"));
             clink.partials[1] = 0.45;
             clink.partials[2] = 0.25;
             // Ratios that are not whole numbers make the ring metallic; over C6 these partials
             // lie near 2888 and 5651 Hz.
             clink.ratios[1] = 2.76;
             clink.ratios[2] = 5.4;
             clink.envelope = {0.001, 0.25, 0.85};
             clink.level = 0.55;
             addTone(buf, 0, clink);
             Tone second = clink;
             second.hz = noteHz(noteNumber("G6"));
             second.level = 0.35;
             addTone(buf, 0.09, second);
             buf.master(0.8);
             return buf;
         }},
        {"Bomb", "a blast: a low thump under a burst of noise", [] {
             Buffer buf(0.8);
             Tone thump;
             thump.hz = 120;
             thump.toHz = 40;
             // The slide takes a quarter of a second, far slower than the music's kick, and passes
             // about 69 Hz halfway.
             thump.glide = 0.25;
             thump.envelope = {0.002, 0.18, 0.7};
             thump.level = 0.8;
             addTone(buf, 0, thump);
             Noise noise(613);
             addNoise(buf, 0, {0.002, 0.2, 0.75}, 0.7, 80, 2500, noise);
             buf.master(0.85);
             return buf;
         }},
        {"getCoin", "the level is won: a rising sparkle of coins", [] {
             Buffer buf(1.4);
             const char* notes[] = {"C5", "E5", "G5", "C6", "E6"};
             for (int i = 0; i < 5; ++i) {
                 Tone t;
                 t.hz = noteHz(noteNumber(notes[i]));
                 t.partials[1] = 0.3;
                 t.envelope = {0.002, 0.2, 0.6};
                 t.level = 0.45;
                 addTone(buf, i * 0.08, t);
             }
             Noise noise(614);
             // The eight bursts share one generator, so each has different noise. They start every
             // 90 ms from 0.35 s, just after the fifth note enters at 0.32 s.
             for (int i = 0; i < 8; ++i) addNoise(buf, 0.35 + i * 0.09, {0.001, 0.04, 0.12}, 0.18, 5000, 11000, noise);
             buf.master(0.8);
             return buf;
         }},
        {"musicGame", "the level music: the island tune, looping", [] { return islandTune(); }},

        // map
        {"MoveToNewLevel", "the avatar sets off: soft hops rising over a breeze", [] {
             Buffer buf(1.2);
             Noise noise(202);
             // The breeze swells for 0.25 s and ends at 0.6 s, so the last two hops, at 0.7 and
             // 0.9 s, sound without it.
             addNoise(buf, 0, {0.25, 0.3, 0.6}, 0.12, 300, 1800, noise);
             const double steps[] = {392, 440, 494, 523, 587};
             for (int i = 0; i < 5; ++i) {
                 Tone hop;
                 hop.hz = steps[i];
                 // Each hop bends up by a quarter of its own pitch within 40 ms, the first one
                 // from 392 to 490 Hz.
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
             // These are C5, E5, G5 and C6 written directly in hertz.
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
        {"starGet", "a star lands: a bright chime with a shimmer",
         [] {
             Buffer buf(0.6);
             Tone chime;
             chime.hz = noteHz(noteNumber("E6"));
             chime.partials[1] = 0.35;
             chime.ratios[1] = 2.76;
             chime.envelope = {0.002, 0.18, 0.55};
             chime.level = 0.5;
             addTone(buf, 0, chime);
             // Copying first keeps the bell partials and envelope; the second note is a fifth
             // higher and quieter.
             Tone high = chime;
             high.hz = noteHz(noteNumber("B6"));
             high.level = 0.3;
             addTone(buf, 0.06, high);
             Noise noise(77);
             addNoise(buf, 0, {0.001, 0.05, 0.2}, 0.12, 5000, 11000, noise);
             buf.master(0.8);
             return buf;
         }},
        {"countTick", "a counter step: a tiny wooden tick",
         [] {
             Buffer buf(0.05);
             Tone tick;
             tick.hz = 1760;
             tick.toHz = 1320;
             // The glide has to be this short because the whole tick lasts 40 ms, of which the
             // last 5 ms are the fade.
             tick.glide = 0.01;
             tick.envelope = {0.0005, 0.008, 0.04};
             tick.level = 0.45;
             addTone(buf, 0, tick);
             buf.master(0.7);
             return buf;
         }},
        {"lifeFloat", "a heart floats: a soft two-note lift",
         [] {
             Buffer buf(0.45);
             Tone a;
             a.hz = noteHz(noteNumber("G5"));
             a.partials[1] = 0.2;
             a.envelope = {0.004, 0.08, 0.2};
             a.level = 0.45;
             addTone(buf, 0, a);
             Tone b = a;
             b.hz = noteHz(noteNumber("C6"));
             // The second note starts while the first still sounds and decays more slowly, ending
             // at 0.42 s, inside the buffer.
             b.envelope = {0.004, 0.12, 0.32};
             addTone(buf, 0.1, b);
             buf.master(0.8);
             return buf;
         }},

        // match-3
        {"InitBonusMatch3", "a bonus appears: a rising sparkle", [] {
             Buffer buf(0.6);
             const char* notes[] = {"C5", "E5", "G5", "C6"};
             for (int i = 0; i < 4; ++i) {
                 Tone t;
                 t.hz = noteHz(noteNumber(notes[i]));
                 // Index 1 stays silent, so the only overtone is at three times the pitch, about
                 // 1570 Hz over C5.
                 t.partials[2] = 0.2;
                 t.envelope = {0.002, 0.12, 0.3};
                 t.level = 0.4;
                 addTone(buf, i * 0.06, t);
             }
             buf.master(0.8);
             return buf;
         }},
        {"DestroyIceBlock", "ice breaks: a glassy crack", [] {
             Buffer buf(0.4);
             Noise noise(311);
             addNoise(buf, 0, {0.001, 0.05, 0.3}, 0.6, 3000, 9000, noise);
             Tone ping;
             ping.hz = 2400;
             ping.toHz = 1900;
             ping.partials[1] = 0.4;
             ping.ratios[1] = 2.76;
             ping.envelope = {0.001, 0.08, 0.3};
             ping.level = 0.3;
             // The ping waits 5 ms so that the noise of the crack is heard first.
             addTone(buf, 0.005, ping);
             buf.master(0.75);
             return buf;
         }},
        {"WinMatch3", "the last diamond: a short fanfare", [] {
             Buffer buf(1.2);
             const char* notes[] = {"G4", "C5", "E5", "G5", "C6"};
             for (int i = 0; i < 5; ++i) {
                 Tone t;
                 t.hz = noteHz(noteNumber(notes[i]));
                 t.partials[1] = 0.35;
                 t.partials[2] = 0.15;
                 // The last of the five notes is held: it starts at 0.36 s and ends at 1.16 s,
                 // just inside the 1.2 s buffer.
                 t.envelope = {0.004, i == 4 ? 0.45 : 0.14, i == 4 ? 0.8 : 0.25};
                 t.level = 0.45;
                 addTone(buf, i * 0.09, t);
             }
             buf.master(0.85);
             return buf;
         }},
        {"OpenChest", "the chest opens: a creak and a shimmer", [] {
             Buffer buf(1.2);
             Tone creak;
             creak.hz = 180;
             creak.toHz = 260;
             creak.glide = 0.4;
             creak.partials[1] = 0.5;
             creak.partials[2] = 0.3;
             creak.envelope = {0.02, 0.25, 0.45};
             creak.level = 0.3;
             addTone(buf, 0, creak);
             Noise noise(55);
             // The shimmer starts as the creak reaches its top pitch at 0.4 s; the four notes
             // follow from 0.45 s, the moment the creak is cut.
             addNoise(buf, 0.4, {0.01, 0.3, 0.7}, 0.25, 5000, 12000, noise);
             const char* notes[] = {"E6", "G6", "B6", "E7"};
             for (int i = 0; i < 4; ++i) {
                 Tone t;
                 t.hz = noteHz(noteNumber(notes[i]));
                 t.envelope = {0.002, 0.15, 0.35};
                 t.level = 0.22;
                 addTone(buf, 0.45 + i * 0.08, t);
             }
             buf.master(0.8);
             return buf;
         }},

        // more games

        // developer
    };
    return list;
}

// Matches the exact name, including case, and returns the first entry if a name occurs twice. The
// caller does not own the result.
const Recipe* findRecipe(const std::string& name) {
    for (const Recipe& r : recipes())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace tools::soundgen
