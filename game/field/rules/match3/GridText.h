#pragma once
#include <string>
#include <vector>

#include "game/field/rules/match3/Board.h"

namespace game::field::rules::match3 {

// A small text form of the grid, one line per row, cells apart by blanks:
// B G R Y P L for codes 11 to 16, "." for an empty cell, then "*" for ice,
// "d" for a diamond and the bonus kind as a digit, as in "R*d" or "Y3".
std::string dumpGrid(const Board& board);
std::vector<std::vector<CellSpec>> parseGrid(const std::string& text);

}  // namespace game::field::rules::match3
