#pragma once
#include <string>

namespace game::field::rules {

// What the board reports at a win.
struct WinResult {
    int score = 0;
    int stars = 0;
    int coins = 0;
    bool allGemsCrushed = false;
    int levelSeconds = 0;      // level clock cut to whole seconds
    int levelTicks = 0;
    bool skipped = false;      // won while a solution played back
    int removedByPairs = 0;    // pieces removed by pairs since the board was made
    int hintsCount = 0;
    int meetX = 0, meetY = 0;  // coin 1 in cell-layer design units
};

// The board's outside needs. Every call is optional; tests record them.
class BoardEvents {
public:
    virtual ~BoardEvents() = default;
    // id "move", "matchColor" on instance 0; "connectCoin", "Bomb" as new instances
    virtual void sound(const std::string& id, bool newInstance) { (void)id, (void)newInstance; }
    // a step tween began: the piece left (fromCol, fromRow)
    virtual void stepStarted(int piece, int fromCol, int fromRow) { (void)piece, (void)fromCol, (void)fromRow; }
    virtual void undoStarted(int levelSeconds) { (void)levelSeconds; }
    virtual void solutionComplete() {}
    virtual void win(const WinResult& result) { (void)result; }
    virtual void coinsMet() {}
    virtual void coinAlternation(bool coin1Plays) { (void)coin1Plays; }
    virtual void idle() {}
    virtual void active() {}
    virtual void shine() {}
};

}  // namespace game::field::rules
