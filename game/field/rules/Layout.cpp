/*
 * Converts a start layout between cell codes and a text drawing. Both directions use one table
 * indexed by the code, so a layout whose codes have their own character survives the round trip.
 * Parsing is all or nothing: a wrong row count, row width or character gives no layout.
 */
#include "game/field/rules/Layout.h"

#include <sstream>

namespace game::field::rules {

namespace {
// The index is the cell code: 'B' stands at 7 and 'b' at 11. Codes 5 and 6 print as '?', which
// cellCode refuses to read back.
constexpr const char* kChars = ".#oHV??Bhv" "Cbgrypl";
}

char cellChar(int code) {
    if (code < 0 || code > 16) return '?';
    return kChars[code];
}

int cellCode(char c) {
    for (int i = 0; i <= 16; ++i)
        if (kChars[i] == c && c != '?') return i;
    return -1;
}

int Layout::count(int value) const {
    int n = 0;
    for (const auto& row : cells)
        for (int c : row) n += c == value;
    return n;
}

std::optional<Layout> Layout::fromText(const std::string& text) {
    Layout l;
    std::istringstream in(text);
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        std::string cells;
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '\r') cells += c;
        // Blank lines do not count as rows, so the drawing may be spaced out freely.
        if (cells.empty()) continue;
        if (row >= FIELD_ROWS || cells.size() != FIELD_COLS) return std::nullopt;
        for (int col = 0; col < FIELD_COLS; ++col) {
            int code = cellCode(cells[col]);
            if (code < 0) return std::nullopt;
            l.cells[row][col] = code;
        }
        ++row;
    }
    if (row != FIELD_ROWS) return std::nullopt;
    return l;
}

std::string Layout::toText() const {
    std::string out;
    for (const auto& row : cells) {
        for (int c : row) out += cellChar(c);
        out += '\n';
    }
    return out;
}

}  // namespace game::field::rules
