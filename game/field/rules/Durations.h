#pragma once
#include <string>

#include "game/field/rules/ClipLengths.h"
#include "game/field/rules/Ticks.h"

namespace game::field::rules {

// The durations that decide races on the board, counted in ticks. The removal
// and blast phases last as long as their clips.
struct Durations {
    double removeBlockBlick = clip::removeBlockBlick;    // strike before a pair member vanishes
    double removeBlockMain = clip::removeBlockMain;      // the vanishing itself
    double explosionDinamite = clip::explosionDinamite;  // blast of a bomb or dynamite
    double coinRemoval = 0.5;          // coins sliding together
    double step = 0.1;                 // one cell step of a piece
    double playbackStep = 0.2;         // one cell step while a solution plays
    double undoPause = 0.2;            // between two undo cycles that moved pieces
    double coinAlternation = 3.3;      // coins swap their shine
    double idleTime = 10;              // board counts as idle
    double shineInterval = 7;          // gems shine

    int pairRemovalTicks() const { return ticksFor(removeBlockBlick) + ticksFor(removeBlockMain); }
    int blastTicks() const { return ticksFor(explosionDinamite); }
    int coinRemovalTicks() const { return ticksFor(coinRemoval); }

    static const Durations& standard();
};

}  // namespace game::field::rules
