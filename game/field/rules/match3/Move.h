#pragma once

namespace game::field::rules::match3 {

// A player's move as data: a swap of two neighbouring cells, or a booster
// dropped so that it lands on a cell.
struct Move {
    enum class Kind { Swap, Booster };
    Kind kind = Kind::Swap;
    int col = 0, row = 0;
    int col2 = 0, row2 = 0;  // swap partner
    int booster = 0;

    static Move swap(int c, int r, int c2, int r2) { return {Kind::Swap, c, r, c2, r2, 0}; }
    static Move boost(int b, int c, int r) { return {Kind::Booster, c, r, 0, 0, b}; }
};

}  // namespace game::field::rules::match3
