/*
 * Reads the JSON level files, checks them and turns them into typed levels, and writes the same
 * forms back. The check functions report a fault as text, while the converters quietly replace bad
 * values with defaults, so a check has to come before its converter wherever a fault matters.
 * LevelSet::load follows that order for each level, collects the faults and carries on with the
 * next one. In the stored data "col" names the board row and "row" the board column; the
 * conversions here swap them.
 */
#include "game/field/rules/LevelFormat.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace game::field::rules {

using nlohmann::json;

namespace {

// A whole number that fits 32 bits; a larger one is refused, never truncated.
std::optional<int> int32Of(const json& v) {
    // Unsigned values are tested first because is_number_integer is true for them too, and reading
    // one beyond the signed 64-bit range as signed would wrap. 2147483648 is refused here, being
    // one above the largest int.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
    // refused.
    if (!v.is_number_integer()) return std::nullopt;
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

// The result -1 covers a missing key, a value of the wrong kind and a stored -1 alike; the check
// functions call int32Of directly to tell them apart.
int intValue(const json& obj, const std::string& key) {
    if (!obj.is_object()) return -1;
    auto it = obj.find(key);
    if (it == obj.end()) return -1;
    return int32Of(*it).value_or(-1);
}

// Fault when obj's entries are not exactly prefix0..prefix(n-1).
std::optional<std::string> checkNumbering(const json& obj, const std::string& prefix, int first, int count,
                                          const std::string& where) {
    if (!obj.is_object()) return where + " is not an object";
    // Keys in an object are unique, so the right number of entries together with the presence of
    // each expected key leaves no room for a stray one.
    if (static_cast<int>(obj.size()) != count)
        return where + " holds " + std::to_string(obj.size()) + " entries, " + std::to_string(count) + " expected";
    for (int i = first; i < first + count; ++i)
        if (!obj.contains(prefix + std::to_string(i)))
            return where + " lacks " + prefix + std::to_string(i) + " (gap in numbering)";
    return std::nullopt;
}

}  // namespace

// A missing or malformed line still adds an empty row, so the index in the result keeps matching
// the number in the key.
std::vector<std::vector<int>> LevelFormat::readGrid(const json& grid, const std::string& outer,
                                                    const std::string& inner) {
    std::vector<std::vector<int>> out;
    if (!grid.is_object()) return out;
    const int n = static_cast<int>(grid.size());
    for (int i = 0; i < n; ++i) {
        std::vector<int> line;
        auto it = grid.find(outer + std::to_string(i));
        if (it != grid.end() && it->is_object()) {
            const int m = static_cast<int>(it->size());
            for (int j = 0; j < m; ++j) line.push_back(intValue(*it, inner + std::to_string(j)));
        }
        out.push_back(std::move(line));
    }
    return out;
}

std::optional<std::string> LevelFormat::checkGrid(const json& grid, const std::string& outer, int n,
                                                  const std::string& inner, int m) {
    // The numbering is checked before the cells are read, because operator[] on a constant JSON
    // object requires the key to exist. The same holds for each line below.
    if (auto f = checkNumbering(grid, outer, 0, n, "the grid")) return f;
    for (int i = 0; i < n; ++i) {
        const std::string o = outer + std::to_string(i);
        const json& line = grid[o];
        if (auto f = checkNumbering(line, inner, 0, m, o)) return f;
        for (int j = 0; j < m; ++j) {
            const std::string k = inner + std::to_string(j);
            const auto value = int32Of(line[k]);
            if (!value) return o + " " + k + " is not a whole number";
            const int code = *value;
            if (!isKnownCode(code)) return "unknown code " + std::to_string(code) + " at " + o + " " + k;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LevelFormat::checkLayout(const json& level) {
    // The outer "col_" entries are the board's rows, which is why they are counted against
    // FIELD_ROWS.
    if (auto f = checkGrid(level, "col_", FIELD_ROWS, "row_", FIELD_COLS)) return f;
    int coins = 0;
    // The grid has passed its check by now, so readGrid meets no missing cell and the coin count
    // is exact.
    for (const auto& row : readGrid(level, "col_", "row_"))
        for (int c : row) coins += c == code::BLOCK_COIN;
    if (coins != 2) return std::to_string(coins) + " coins, exactly 2 expected";
    return std::nullopt;
}

// Accepts a grid of any size: surplus cells are ignored, missing ones keep their initial 0, and
// unknown codes become EMPTY. Nothing is reported, so checkLayout has to run first if that
// matters.
Layout LevelFormat::toLayout(const std::vector<std::vector<int>>& rows) {
    Layout l;
    for (int r = 0; r < FIELD_ROWS && r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < FIELD_COLS && c < static_cast<int>(rows[r].size()); ++c)
            l.cells[r][c] = isKnownCode(rows[r][c]) ? rows[r][c] : code::EMPTY;
    return l;
}

json LevelFormat::writeLayout(const Layout& layout) {
    json level = json::object();
    for (int r = 0; r < FIELD_ROWS; ++r) {
        json row = json::object();
        for (int c = 0; c < FIELD_COLS; ++c) row["row_" + std::to_string(c)] = layout.cells[r][c];
        level["col_" + std::to_string(r)] = row;
    }
    return level;
}

std::vector<json> LevelFormat::readSteps(const json& solution) {
    std::vector<json> out;
    if (!solution.is_object()) return out;
    const int n = static_cast<int>(solution.size());
    for (int i = 1; i <= n; ++i) {
        auto it = solution.find("step_" + std::to_string(i));
        // A gap in the numbering yields a null step instead of shifting the later ones; toMove
        // turns it into a move with count 0.
        out.push_back(it != solution.end() ? *it : json());
    }
    return out;
}

std::optional<std::string> LevelFormat::checkSteps(const json& solution) {
    // The expected count is the object's own size, so this can only fail on a gap, a foreign key
    // or a value that is no object. An empty solution passes.
    if (auto f = checkNumbering(solution, "step_", 1, static_cast<int>(solution.size()), "the solution")) return f;
    for (size_t i = 1; i <= solution.size(); ++i) {
        const std::string k = "step_" + std::to_string(i);
        const json& s = solution[k];
        if (!s.is_object()) return k + " is not an object";
        for (const char* f : {"col", "row", "move"})
            if (!s.contains(f) || !int32Of(s[f])) return k + " lacks a whole number " + f;
        const int col = *int32Of(s["col"]), row = *int32Of(s["row"]);
        // "col" is held against the 10 rows and "row" against the 8 columns: col 10 row 8 is on
        // the board, col 8 row 10 is not.
        if (col < 1 || col > FIELD_ROWS || row < 1 || row > FIELD_COLS)
            return k + " names the cell col " + std::to_string(col) + " row " + std::to_string(row) +
                   " outside the board";
    }
    return std::nullopt;
}

Move LevelFormat::toMove(const json& step) {
    Move m;
    m.column = intValue(step, "row");
    m.row = intValue(step, "col");
    // The fallback is 0 and not the -1 of intValue, since -1 would be a real step in the negative
    // direction.
    m.count = step.is_object() && step.contains("move") ? int32Of(step["move"]).value_or(0) : 0;
    return m;
}

std::optional<std::vector<Move>> LevelFormat::parseStepList(const std::string& text) {
    std::vector<Move> list;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ';')) {
        Move m;
        char tail = 0;
        // The trailing %c catches leftovers: "3,2,-1" converts three fields and is accepted,
        // "3,2,-1x" converts four and "3,2" two, and both are refused. An empty part between two
        // semicolons fails as well, while one semicolon at the very end adds no part.
        if (std::sscanf(part.c_str(), "%d,%d,%d%c", &m.row, &m.column, &m.count, &tail) != 3) return std::nullopt;
        list.push_back(m);
    }
    return list;
}

json LevelFormat::writeSteps(const std::vector<Move>& moves) {
    json out = json::object();
    // Numbering starts at 1, as checkSteps expects, and row and column change names just as toMove
    // changes them back.
    for (size_t i = 0; i < moves.size(); ++i)
        out["step_" + std::to_string(i + 1)] = {{"col", moves[i].row}, {"row", moves[i].column}, {"move", moves[i].count}};
    return out;
}

std::optional<std::string> LevelFormat::checkTeleport(const json& t) {
    if (!t.is_object()) return "the teleport is not an object";
    for (const char* f : {"xPosI", "yPosI", "xPosO", "yPosO"})
        if (!t.contains(f) || !int32Of(t[f])) return std::string("the teleport lacks a whole number ") + f;
    // The four numbers are known to be present here, so a -1 can come only from the data itself
    // and fails the range test below.
    const TeleportPair p = toTeleport(t);
    auto on = [](int c, int r) { return c >= 1 && c <= FIELD_COLS && r >= 1 && r <= FIELD_ROWS; };
    if (!on(p.inCol, p.inRow)) return "the teleport entrance lies outside the board";
    if (!on(p.outCol, p.outRow)) return "the teleport exit lies outside the board";
    if (p.inCol == p.outCol && p.inRow == p.outRow) return "the teleport entrance is its exit";
    return std::nullopt;
}

TeleportPair LevelFormat::toTeleport(const json& t) {
    return {intValue(t, "xPosI"), intValue(t, "yPosI"), intValue(t, "xPosO"), intValue(t, "yPosO")};
}

json LevelFormat::writeTeleport(const TeleportPair& t) {
    return {{"xPosI", t.inCol}, {"yPosI", t.inRow}, {"xPosO", t.outCol}, {"yPosO", t.outRow}};
}

std::optional<json> LevelFormat::readFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // next.
    json value = json::parse(text.str(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        error = path + " is not a JSON object";
        return std::nullopt;
    }
    return value;
}

LevelSet LevelSet::load(const std::string& dataDir) {
    LevelSet set;
    std::string error;
    // A file that cannot be read adds a fault and stands in as an empty object, so loading goes
    // on: without the teleport file the levels simply have no teleport, and without the layout
    // file there are no levels.
    auto file = [&](const char* name) {
        auto v = LevelFormat::readFile(dataDir + "/" + name, error);
        if (!v) {
            set.faults.push_back(error);
            return json::object();
        }
        return *v;
    };
    const json layouts = file("levelData.json");
    const json skips = file("levelSkip.json");
    const json teleports = file("levelTeleports.json");
    set.packs = file("packsData.json");
    for (auto it = layouts.begin(); it != layouts.end(); ++it) {
        const std::string& key = it.key();
        // rfind with position 0 is a prefix test. The prefix "level_" has six characters, so
        // "level_12" gives the id "12".
        if (key.rfind("level_", 0) != 0) continue;
        const std::string id = key.substr(6);
        if (auto f = LevelFormat::checkLayout(*it)) {
            set.faults.push_back("level " + id + ": " + *f);
            continue;
        }
        Level level;
        level.id = id;
        level.layout = LevelFormat::toLayout(LevelFormat::readGrid(*it, "col_", "row_"));
        auto t = teleports.find(LevelFormat::teleportKey(id));
        if (t != teleports.end()) {
            if (auto f = LevelFormat::checkTeleport(*t)) {
                set.faults.push_back("level " + id + ": " + *f);
                // A bad teleport or solution drops the whole level; it is not kept without the
                // part that failed.
                continue;
            }
            level.teleport = LevelFormat::toTeleport(*t);
        }
        auto s = skips.find(LevelFormat::solutionKey(id));
        if (s != skips.end()) {
            if (auto f = LevelFormat::checkSteps(*s)) {
                set.faults.push_back("level " + id + ": " + *f);
                continue;
            }
            for (const auto& step : LevelFormat::readSteps(*s)) level.solution.push_back(LevelFormat::toMove(step));
        }
        set.levels.emplace(id, std::move(level));
    }
    return set;
}

std::string LevelSet::levelId(int pack, int slot) const {
    auto p = packs.find("pack_" + std::to_string(pack));
    if (p == packs.end() || !p->is_object()) return {};
    auto s = p->find("lvl_" + std::to_string(slot));
    if (s == p->end()) return {};
    if (s->is_string()) return s->get<std::string>();
    // The pack table may hold an id as text or as a number. A number 12 becomes "12", the form
    // used as the key of the levels map.
    if (auto n = int32Of(*s)) return std::to_string(*n);
    return {};
}

std::vector<std::pair<int, int>> LevelSet::playSlots(int packCount) const {
    std::vector<std::pair<int, int>> out;
    for (int p = 1; p <= packCount; ++p) {
        auto it = packs.find("pack_" + std::to_string(p));
        if (it == packs.end() || !it->is_object()) continue;
        // Slots are probed from 1 up to the number of entries. A number without an entry gives an
        // empty id and is skipped, and the slots kept retain their own number: with "bonus" in
        // slot 3 of 4 the result holds 1, 2 and 4.
        const int n = static_cast<int>(it->size());
        for (int s = 1; s <= n; ++s) {
            const std::string id = levelId(p, s);
            if (!id.empty() && id != "bonus") out.emplace_back(p, s);
        }
    }
    return out;
}

}  // namespace game::field::rules
