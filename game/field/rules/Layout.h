#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/field/rules/Codes.h"

namespace game::field::rules {

// The start layout of a level: rows 1..10 from the top, columns 1..8 from the left.
struct Layout {
    std::array<std::array<int, FIELD_COLS>, FIELD_ROWS> cells{};

    int at(int column, int row) const { return cells[row - 1][column - 1]; }
    void set(int column, int row, int value) { cells[row - 1][column - 1] = value; }
    int count(int value) const;
    bool operator==(const Layout&) const = default;

    // Text form, one line per row, one character per cell:
    // . empty  # wall  o stone  H/V lifts  B bomb  h/v dynamite  C coin
    // b g r y p l  the gems 11..16
    static std::optional<Layout> fromText(const std::string& text);
    std::string toText() const;
};

char cellChar(int code);
int cellCode(char c);  // -1 for an unknown character

struct TeleportPair {
    int inCol = 0, inRow = 0, outCol = 0, outRow = 0;
    bool operator==(const TeleportPair&) const = default;
};

// A drag as data: the piece in (column, row) is handed count one-cell steps,
// down for a vertical lift and right for every other piece when positive.
struct Move {
    int column = 0;
    int row = 0;
    int count = 0;
    bool operator==(const Move&) const = default;
};

struct Level {
    std::string id;
    Layout layout;
    std::optional<TeleportPair> teleport;
    std::vector<Move> solution;
};

// Where a level plays and what it pays.
struct LevelContext {
    int pack = 1;
    int slot = 1;
    std::string levelId;
    int coinMultiplier = 1;
    int timeLimit = 100;  // seconds
};

}  // namespace game::field::rules
