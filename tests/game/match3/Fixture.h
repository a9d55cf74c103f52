/*
 * Builds a repeatable match3 board for tests and gives short ways to drive and inspect it. A test
 * calls make(), may replace the seeded layout with a gridWith() grid through layout(), then
 * advances time with ticks() or settle() and touches cells with tap(). The board answers through
 * callbacks that fill events, times and gems; these records and rng carry over when make() is
 * called again.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/field/rules/match3/Board.h"
#include "game/field/rules/match3/GridText.h"

namespace game::field::rules::match3::testing {

// A seeded source that first hands out scripted values.
struct Rng {
    std::mt19937_64 engine;
    std::deque<double> script;
    explicit Rng(std::uint64_t seed = 7) : engine(seed) {}
    double operator()() {
        if (!script.empty()) {
            double v = script.front();
            script.pop_front();
            return v;
        }
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    }
    // The value that draws this gem code.
    static double code(int c) { return (c - BLOCK_BLUE_TYPE + 0.5) / 6.0; }
};

// A board with no run and no possible move: code index (col + 2 row) mod 6.
inline std::string quietGrid() {
    static const char* L = "BGRYPL";
    std::string s;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // Side neighbours differ by 1 and vertical ones by 2, so equal letters never touch:
            // row 0 starts B G R, row 1 starts at index 2 with R Y P.
            s += L[(c + 2 * r) % 6];
            s += c < 7 ? ' ' : '\n';
        }
    }
    return s;
}

struct Change {
    int col, row;
    std::string cell;
};

// quietGrid with some cells replaced.
inline std::vector<std::vector<CellSpec>> gridWith(const std::vector<Change>& changes) {
    auto rows = parseGrid(quietGrid());
    // Change names the column first, the grid is indexed by row first. A later change to the same
    // cell wins.
    for (const Change& ch : changes) rows[ch.row][ch.col] = parseGrid(ch.cell)[0][0];
    return rows;
}

class BoardFixture : public ::testing::Test {
protected:
    Rng rng;
    std::set<std::string> savedFlags;
    std::vector<Event> events;
    std::vector<int> times;
    std::vector<std::pair<int, int>> gems;
    // Declared last, so it is destroyed first, while the records its callbacks write to still
    // exist.
    std::unique_ptr<Board> board;

    BoardConfig config(int pack = 2) {
        BoardConfig c;
        c.pack = pack;
        c.originX = 16;
        c.originY = 200;
        c.random = [this] { return rng(); };
        c.flags.get = [this](const std::string& k) { return savedFlags.count(k) > 0; };
        c.flags.set = [this](const std::string& k) { savedFlags.insert(k); };
        return c;
    }

    // A started board (seeded layout), clock at 90 s.
    void make(int pack = 2, bool allTutorialsSeen = true) {
        // With false, savedFlags keeps what the test or an earlier game stored, which lets a
        // second make() act as the same player returning.
        if (allTutorialsSeen)
            savedFlags = {Board::TUTORIAL_SWAP, Board::TUTORIAL_DIAMOND, Board::TUTORIAL_BOOSTER};
        board = std::make_unique<Board>(config(pack));
        board->setListener([this](const Event& e) { events.push_back(e); });
        board->setTimeUpdate([this](int s) { times.push_back(s); }, 90);
        board->setGemsUpdate([this](int a, int b) { gems.emplace_back(a, b); });
        board->setBoostRect({10, 850, 100, 100});
        board->setBoostRect({120, 850, 100, 100});
        board->setBoostRect({230, 850, 100, 100});
        board->start();
    }

    void layout(const std::vector<std::vector<CellSpec>>& rows) { board->setLayout(rows); }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) board->tick();
    }
    // Ticks until nothing moves; false when that takes too long.
    bool settle(int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            board->tick();
            if (board->isSettled()) return true;
        }
        return false;
    }
    void tap(int c, int r) {
        // Board coordinates, without originX and originY: cell (5, 6) is touched at (418, 494).
        board->touchBegin(c * 76 + 38, r * 76 + 38);
        board->touchEnd();
    }
    std::string grid() const { return dumpGrid(*board); }
    int count(Event::Type t) const {
        int n = 0;
        for (const Event& e : events) n += e.type == t;
        return n;
    }
    int sounds(const std::string& name) const {
        int n = 0;
        for (const Event& e : events) n += e.type == Event::Type::Sound && e.name == name;
        return n;
    }
    const Piece& at(int c, int r) const { return board->piece(board->pieceAt(c, r)); }
    bool noRuns() const { return board->lookForMatches().empty(); }
};

}  // namespace game::field::rules::match3::testing
