/*
 * Writes a board's grid as text and reads such text back as cell specs. Both directions share one
 * letter table, whose order follows the gem codes from 11 up. The reader works word by word and
 * doesn't check the size of the grid, so the caller gets as many rows and cells as the text holds.
 */
#include "game/field/rules/match3/GridText.h"

#include <sstream>

namespace game::field::rules::match3 {

namespace {
constexpr char LETTERS[] = "BGRYPL";
}

std::string dumpGrid(const Board& board) {
    std::string out;
    for (int r = 0; r < Board::ROWS; ++r) {
        for (int c = 0; c < Board::COLS; ++c) {
            std::string cell;
            int id = board.pieceAt(c, r);
            if (id < 0) {
                cell = ".";
            } else {
                const Piece& p = board.piece(id);
                // The letter's place is the code less 11: code 13 reads LETTERS[2], 'R'.
                cell += LETTERS[p.code - BLOCK_BLUE_TYPE];
                if (p.frozen) cell += '*';
                if (p.diamond) cell += 'd';
                // The test for above 0 also drops BONUS_NONE, which is -1 and has no digit.
                if (p.bonus > 0) cell += static_cast<char>('0' + p.bonus);
            }
            cell.resize(4, ' ');
            out += cell;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
    return out;
}

std::vector<std::vector<CellSpec>> parseGrid(const std::string& text) {
    std::vector<std::vector<CellSpec>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        std::vector<CellSpec> row;
        while (words >> word) {
            CellSpec cell;
            // Marks may come in any order within a word, as each character sets its own field:
            // "R*d" and "d*R" give the same cell.
            for (char ch : word) {
                if (ch == '*') {
                    cell.frozen = true;
                } else if (ch == 'd') {
                    cell.diamond = true;
                } else if (ch >= '1' && ch <= '4') {
                    cell.bonus = ch - '0';
                } else {
                    // The bound of 6 leaves out the string's closing zero. 'Y' is found at 3 and
                    // gives code 14; a '.' matches nothing, so the code stays 0, an empty cell.
                    for (int i = 0; i < 6; ++i)
                        if (LETTERS[i] == ch) cell.code = BLOCK_BLUE_TYPE + i;
                }
            }
            row.push_back(cell);
        }
        // Blank lines add no row, so the text may start with a line break without shifting the
        // grid down.
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace game::field::rules::match3
