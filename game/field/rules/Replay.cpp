/*
 * Plays a level without a display by feeding a board frames of 1/fps seconds, then copies the
 * outcome into a plain result. Both ways of playing let the board settle before the first action
 * and after the last, because input belongs on a resting board. Frame limits keep a board that
 * never rests from looping forever.
 */
#include "game/field/rules/Replay.h"

namespace game::field::rules {

namespace {

Replay::Result resultOf(const Board& b) {
    Replay::Result r;
    // Stars and the other win fields keep their defaults unless the board finished with a win;
    // score, clock and grid are filled in either case.
    r.won = b.isFinished() && b.winResult().has_value();
    if (r.won) {
        const WinResult& w = *b.winResult();
        r.stars = w.stars;
        r.allGemsCrushed = w.allGemsCrushed;
        r.skipped = w.skipped;
    }
    r.score = b.totalScore();
    r.coins = b.coinsCollected();
    r.clock = b.levelTime();
    r.ticks = b.levelTicks();
    r.historyLength = b.historyLength();
    r.grid = b.dump();
    return r;
}

}  // namespace

bool Replay::settle(Board& b, double fps, int maxFrames) {
    int calm = 0;
    for (int i = 0; i < maxFrames && !b.isFinished(); ++i) {
        b.advanceTime(1.0 / fps);
        // One busy frame resets the count, so the two calm frames must follow each other.
        calm = (b.isAtRest() && !b.anyCellBusy() && !b.checkUndo() && !b.isAutoPlay()) ? calm + 1 : 0;
        if (calm >= 2) return true;
    }
    return b.isFinished();
}

Replay::Result Replay::grade(const Level& level, const LevelContext& context, int value, double fps) {
    Board b(level, context);
    settle(b, fps);
    // An unknown grade is refused before playback, and the result then describes the settled start
    // board.
    if (Board::solutionSteps(value, static_cast<int>(level.solution.size())) < 0) {
        Result r = resultOf(b);
        r.refused = true;
        return r;
    }
    b.skipSolutionByValue(value);
    // At 60 frames a second the limit is about 55 minutes of play.
    for (int i = 0; i < 200000 && b.isAutoPlay() && !b.isFinished(); ++i) b.advanceTime(1.0 / fps);
    settle(b, fps);
    return resultOf(b);
}

Replay::Result Replay::drags(const Level& level, const LevelContext& context, const std::vector<Move>& moves,
                             double fps) {
    Board b(level, context);
    bool refused = false;
    settle(b, fps);
    for (const Move& m : moves) {
        if (b.isFinished()) break;
        // A refused drag marks the result but does not stop the drags after it.
        if (!b.drag(m)) refused = true;
        settle(b, fps);
    }
    Result r = resultOf(b);
    r.refused = refused;
    return r;
}

}  // namespace game::field::rules
