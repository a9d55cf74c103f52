#pragma once

namespace game::field::rules {

// Cell type codes of the puzzle board and the level files.
namespace code {
constexpr int EMPTY = 0;
constexpr int WALL = 1;
constexpr int STONE = 2;
constexpr int LIFT_H = 3;
constexpr int LIFT_V = 4;
constexpr int BOMB = 7;
constexpr int DYNAMITE_H = 8;
constexpr int DYNAMITE_V = 9;
constexpr int BLOCK_COIN = 10;
constexpr int BLOCK_BLUE_TYPE = 11;
constexpr int BLOCK_GREEN_TYPE = 12;
constexpr int BLOCK_RED_TYPE = 13;
constexpr int BLOCK_YELLOW_TYPE = 14;
constexpr int BLOCK_PURPURE_TYPE = 15;
constexpr int BLOCK_LIGHTBLUE_TYPE = 16;
}  // namespace code

constexpr bool isExplosive(int c) { return c >= code::BOMB && c <= code::DYNAMITE_V; }
constexpr bool isGem(int c) { return c >= code::BLOCK_BLUE_TYPE && c <= code::BLOCK_LIGHTBLUE_TYPE; }
constexpr bool isMovable(int c) { return c > code::WALL; }
// Stones, explosives, coins and gems: the pieces that fall and ride.
constexpr bool isLoose(int c) { return c == code::STONE || c > code::LIFT_V; }
// Codes a layout may hold.
constexpr bool isKnownCode(int c) { return (c >= 0 && c <= 4) || (c >= 7 && c <= 16); }

// The playing area and its cells.
constexpr int FIELD_COLS = 8;
constexpr int FIELD_ROWS = 10;
constexpr int BLOCK_SIZE = 76;

}  // namespace game::field::rules
