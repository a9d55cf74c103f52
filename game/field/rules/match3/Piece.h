#pragma once
#include <functional>

#include "game/field/rules/match3/Ease.h"

namespace game::field::rules::match3 {

inline constexpr int BLOCK_BLUE_TYPE = 11;
inline constexpr int BLOCK_GREEN_TYPE = 12;
inline constexpr int BLOCK_RED_TYPE = 13;
inline constexpr int BLOCK_YELLOW_TYPE = 14;
inline constexpr int BLOCK_PURPLE_TYPE = 15;
inline constexpr int BLOCK_LIGHTBLUE_TYPE = 16;

inline constexpr int BONUS_NONE = -1;
inline constexpr int BONUS_TIME = 1;
inline constexpr int BONUS_DIAGONAL = 2;
inline constexpr int BONUS_COLOR = 3;
inline constexpr int BONUS_SQUARE = 4;

enum class RemoveKind { None, Match3, Bomb };

// A move of the drawn position, counted in ticks.
struct Motion {
    bool running = false;
    bool reaction = false;  // a nudge: a plain move cancels it
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    double originX = 0, originY = 0;  // where a nudge began
    int ticks = 0, elapsed = 0;
    long long startTick = 0;  // a move begins in the tick after the one that started it
    Ease easing = Ease::Linear;
    std::function<void()> done;
};

// A gem of the board. The view draws it from these fields.
struct Piece {
    int id = 0;
    int code = BLOCK_BLUE_TYPE;
    unsigned generation = 0;  // grows each time the piece leaves its pool
    bool inUse = false;

    int col = 0, row = 0;
    double x = 0, y = 0;  // drawn position, board units

    bool active = false;
    bool swapping = false;
    bool dropping = false;
    bool frozen = false;
    bool diamond = false;
    bool queued = false;
    bool removedByBoost = false;
    bool match3Removal = false;
    int bonus = BONUS_NONE;

    Motion motion;
    RemoveKind removeKind = RemoveKind::None;
    int removeTicksLeft = 0;
    long long removeStartTick = 0;
    std::function<void()> removeDone;

    bool isTweening() const { return motion.running; }
    bool isAnimating() const { return removeTicksLeft > 0; }
};

}  // namespace game::field::rules::match3
