#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game::field::rules {

// One entry of a piece's move history.
struct HistoryEntry {
    enum class Kind : std::uint8_t { Start, Save, MX, MY, Stand, Contacted, Blowed, Teleport };
    Kind kind = Kind::Start;
    int value = 0;
    bool operator==(const HistoryEntry&) const = default;
};

// "start", "save", "mX", "mY", "stand", "contacted", "blowed", "teleport"
const char* historyKindName(HistoryEntry::Kind kind);

// A piece of the puzzle board as the rules see it. Positions are design units
// in the cell layer; the piece in column c and row r rests at (c x 76, r x 76).
struct Piece {
    enum class Removal : std::uint8_t { None, Pair, Coin, Blast };
    enum class Completion : std::uint8_t { None, Group, Blast };

    int code = 0;
    int col = 0, row = 0;
    int moveX = 0, moveY = 0;
    int prevMoveX = 0, prevMoveY = 0;
    bool canBlow = false;
    bool mustBlow = false;
    bool onBoard = true;
    bool selected = false;

    int x = 0, y = 0;

    // Step tween, counted in ticks.
    bool tweening = false;
    int tweenFromX = 0, tweenFromY = 0, tweenToX = 0, tweenToY = 0;
    int tweenTicks = 0, tweenElapsed = 0;
    Completion tweenCompletion = Completion::None;

    // Removal animation, counted in ticks.
    Removal removal = Removal::None;
    bool animating = false;
    bool removing = false;
    int animLeft = 0;
    Completion completion = Completion::None;
    int group = -1;

    std::vector<HistoryEntry> movesList;

    bool isTweening() const { return tweening; }
    bool isAnimating() const { return animating; }
};

}  // namespace game::field::rules
