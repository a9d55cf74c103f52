/*
 * Loads the level data once and runs it through the same layout, replay and solver code the rules
 * provide. shipped() holds the loaded set, slotsInPlay() flattens it into a list in play order,
 * and shortest() caches one search result per level id. A slot whose id has no layout carries a
 * null level: one test reports it, and the loops that need a layout pass over it. Stored solutions
 * are replayed by frame rate and by hand, then measured against the shortest ones found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "game/field/rules/LevelFormat.h"
#include "game/field/rules/Replay.h"
#include "game/field/rules/Solver.h"

using namespace game::field::rules;

namespace {

// The data lists 12 packs of 11 slots, and ten packs are played. With one slot in each pack being
// the bonus, that gives the 100 levels counted below.
constexpr int kPacksInPlay = 10;

// KESTRUNE_APP_DIR must be set before the first call, since a std::string cannot be built from a
// null pointer. The set then lives until the process ends, so pointers into it stay valid.
const LevelSet& shipped() {
    static const LevelSet set = LevelSet::load(std::string(std::getenv("KESTRUNE_APP_DIR")) + "/global/data");
    return set;
}

// Packs 1 and 2 get 80 as the last value, later packs 100. Solver and replay both take their
// context from here, so a solution is searched and played under equal conditions.
LevelContext contextOf(int pack, int slot, const std::string& id) { return {pack, slot, id, 1, pack <= 2 ? 80 : 100}; }

struct Slot {
    int pack, slot;
    std::string id;
    // Points into the static set, not owned; null when the id has no layout.
    const Level* level;
};

std::vector<Slot> slotsInPlay() {
    std::vector<Slot> out;
    for (auto [p, s] : shipped().playSlots(kPacksInPlay)) {
        std::string id = shipped().levelId(p, s);
        auto it = shipped().levels.find(id);
        out.push_back({p, s, id, it == shipped().levels.end() ? nullptr : &it->second});
    }
    return out;
}

// Shortest solutions, found once. The searches share nothing, so a few run side by side.
const std::map<std::string, Solver::Result>& shortest() {
    // The lambda runs on the first call only, so the searches are paid for once however many
    // checks ask for them.
    static const std::map<std::string, Solver::Result> found = [] {
        const auto slots = slotsInPlay();
        // Sized before the threads start: each result has its own element, the vector never
        // reallocates, and no lock is needed.
        std::vector<Solver::Result> results(slots.size());
        std::atomic<size_t> next{0};
        auto work = [&] {
            // The atomic counter hands each index to exactly one thread. A thread that draws a
            // quick level simply comes back sooner for the next one.
            for (size_t i = next++; i < slots.size(); i = next++)
                if (slots[i].level)
                    results[i] = Solver::solve(*slots[i].level, contextOf(slots[i].pack, slots[i].slot, slots[i].id), 400000);
        };
        std::vector<std::thread> threads;
        // hardware_concurrency() may return 0 when the count is unknown. The clamp turns 0 into 1
        // and 16 into 4.
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        for (unsigned t = 0; t < n; ++t) threads.emplace_back(work);
        // The threads write to locals by reference, so all must finish before the results are
        // moved out.
        for (auto& t : threads) t.join();
        std::map<std::string, Solver::Result> m;
        // A slot without a layout still gets an entry, with a default result, so at() finds every
        // id in play.
        for (size_t i = 0; i < slots.size(); ++i) m[slots[i].id] = std::move(results[i]);
        return m;
    }();
    return found;
}

bool holds(const Level& l, int code) { return l.layout.count(code) > 0; }

TEST(ShippedLevels, FilesLoadWithoutFaults) {
    EXPECT_TRUE(shipped().faults.empty()) << ::testing::PrintToString(shipped().faults);
}

TEST(ShippedLevels, TenPacksOfTenLevelsAndAChestInEleventhSlots) {
    const auto& packs = shipped().packs;
    EXPECT_EQ(packs.size(), 12u);
    std::set<std::string> ids;
    for (int p = 1; p <= 12; ++p) {
        // Stops the test here if the pack is absent, because the next line indexes by the same
        // key.
        ASSERT_TRUE(packs.contains("pack_" + std::to_string(p)));
        EXPECT_EQ(packs["pack_" + std::to_string(p)].size(), 11u);
        EXPECT_EQ(shipped().levelId(p, 6), "bonus");
    }
    const auto slots = slotsInPlay();
    EXPECT_EQ(slots.size(), 100u);
    for (const Slot& s : slots) {
        EXPECT_NE(s.level, nullptr) << "pack " << s.pack << " slot " << s.slot << " names " << s.id << ", which has no layout";
        EXPECT_TRUE(ids.insert(s.id).second) << s.id << " plays twice";
        if (s.level) {
            EXPECT_FALSE(s.level->solution.empty()) << s.id << " has no stored solution";
        }
    }
}

TEST(ShippedLevels, NoTwoLevelsAlike) {
    std::map<std::string, std::string> seen;
    for (const Slot& s : slotsInPlay()) {
        if (!s.level) continue;
        std::string text = s.level->layout.toText(), mirrored;
        // Reverses each row in place, taking a row as FIELD_COLS characters and a newline. With
        // three columns, "abc\n" has size 4, so at i = 0 the range runs from rbegin + 1 to rbegin
        // + 4 and yields "cba".
        for (size_t i = 0; i < text.size(); i += FIELD_COLS + 1)
            mirrored += std::string(text.rbegin() + (text.size() - i - FIELD_COLS), text.rbegin() + (text.size() - i)) + "\n";
        // Both forms are stored, so a later level matches an earlier one either way round. A
        // symmetric level meets its own text on the second insert, which the id comparison allows.
        for (const std::string& key : {text, mirrored}) {
            auto [it, fresh] = seen.emplace(key, s.id);
            EXPECT_TRUE(fresh || it->second == s.id) << s.id << " is like " << it->second;
        }
    }
}

TEST(ShippedLevels, PiecesFirstAppearWhereTheirDemoOpens) {
    // piece -> level where it first shows
    const std::vector<std::pair<std::string, std::string>> firsts = {
        {"stone", "10_simple"}, {"lift H", "18"}, {"lift V", "19"}, {"dynamite V", "28"},
        {"dynamite H", "29"},   {"bomb", "42"},   {"teleport", "55"}};
    auto has = [](const Level& l, const std::string& piece) {
        if (piece == "stone") return holds(l, code::STONE);
        if (piece == "lift H") return holds(l, code::LIFT_H);
        if (piece == "lift V") return holds(l, code::LIFT_V);
        if (piece == "dynamite V") return holds(l, code::DYNAMITE_V);
        if (piece == "dynamite H") return holds(l, code::DYNAMITE_H);
        if (piece == "bomb") return holds(l, code::BOMB);
        // The teleport is kept beside the cells rather than in them, so there is no cell code to
        // look for.
        return l.teleport.has_value();
    };
    for (const auto& [piece, id] : firsts) {
        // Stays empty if no level has the piece, which then fails the comparison.
        std::string first;
        for (const Slot& s : slotsInPlay())
            if (s.level && has(*s.level, piece)) {
                first = s.id;
                break;
            }
        EXPECT_EQ(first, id) << piece;
    }
    ASSERT_TRUE(shipped().levels.count("64"));
    EXPECT_EQ(shipped().levels.at("64").teleport, (TeleportPair{4, 6, 6, 6}));
}

// The parameter is the frame rate of the replay.
class StoredSolution : public ::testing::TestWithParam<double> {};

TEST_P(StoredSolution, EveryLevelReplaysToTheWin) {
    const double fps = GetParam();
    for (const Slot& s : slotsInPlay()) {
        if (!s.level) continue;
        Replay::Result r = Replay::grade(*s.level, contextOf(s.pack, s.slot, s.id), 100, fps);
        EXPECT_TRUE(r.won) << "level " << s.id << " at " << fps << " fps ends\n" << r.grid;
        // Winning is not enough: the run must also report itself as skipped and earn two stars or
        // more.
        EXPECT_TRUE(r.skipped) << s.id;
        EXPECT_GE(r.stars, 2) << s.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, StoredSolution, ::testing::Values(60.0, 30.0));

TEST(ShippedLevels, StoredSolutionsAreDragsAPlayerCanMake) {
    for (const Slot& s : slotsInPlay()) {
        if (!s.level) continue;
        Replay::Result r = Replay::drags(*s.level, contextOf(s.pack, s.slot, s.id), s.level->solution);
        // A refused drag fails the test even when the remaining moves still reach the win.
        EXPECT_TRUE(r.won && !r.refused) << "level " << s.id << " played by hand ends\n" << r.grid;
    }
}

// Solving every level is the costly part, so one test holds what rests on it.
// The replay tool's move list, written field by field as the stored steps read.
TEST(ShippedLevels, StoredStepsTypedInTheirOrderReadAsTheStoredSolution) {
    std::ifstream file(std::string(std::getenv("KESTRUNE_APP_DIR")) + "/global/data/levelSkip.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // object, so the next line stops the test.
    const auto stored = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    for (const Slot& s : slotsInPlay()) {
        if (!s.level) continue;
        std::string typed;
        // A step with col 9, row 2 and move 3 becomes "9,2,3;". The last step keeps its semicolon
        // too, so the parser has to accept a trailing one.
        for (const auto& step : LevelFormat::readSteps(stored[LevelFormat::solutionKey(s.id)]))
            typed += std::to_string(step["col"].get<int>()) + "," + std::to_string(step["row"].get<int>()) + "," +
                     std::to_string(step["move"].get<int>()) + ";";
        const auto moves = LevelFormat::parseStepList(typed);
        ASSERT_TRUE(moves) << typed;
        EXPECT_EQ(*moves, s.level->solution) << s.id << ": " << typed;
    }
    // A step lacking its third number and a number with a stray character after it must both be
    // refused, not read in part.
    EXPECT_FALSE(LevelFormat::parseStepList("9,2"));
    EXPECT_FALSE(LevelFormat::parseStepList("9,2,3x"));
}

TEST(ShippedLevels, SolverFindsEveryLevelStoredSolutionsAreShortAndDifficultyRises) {
#ifdef KESTRUNE_SANITIZE
    GTEST_SKIP() << "the searches take minutes under the sanitizers; the normal build runs them";
#endif
    for (const Slot& s : slotsInPlay()) {
        if (!s.level) continue;
        const Solver::Result& r = shortest().at(s.id);
        ASSERT_TRUE(r.solved) << "level " << s.id << " is unsolvable" << (r.exhausted ? " within the budget" : "");
        std::cout << "level " << s.id << " (pack " << s.pack << " slot " << s.slot << "): shortest " << r.moves.size()
                  << ", stored " << s.level->solution.size() << ", states " << r.states << "\n";
        // The stored solution may take up to twice the shortest: 14 moves where 7 would do.
        EXPECT_LE(s.level->solution.size(), 2 * r.moves.size()) << s.id;
        // Plays the solver's answer through the replay, so the two must agree on the rules.
        const Replay::Result played = Replay::drags(*s.level, contextOf(s.pack, s.slot, s.id), r.moves);
        EXPECT_TRUE(played.won && !played.refused) << "the solution found for level " << s.id << " ends\n"
                                                   << played.grid;
    }
    // The hardest search: a teleport level whose drags are not all tried.
    EXPECT_EQ(shortest().at("96").moves.size(), 7u);
    // The exact state count pins the search itself: a change in its order or pruning shows here
    // even if the length stays 7.
    EXPECT_EQ(shortest().at("96").states, 59565u);

    // Difficulty: the shortest solutions and the pieces in play.
    std::map<int, std::vector<size_t>> lengths;
    std::map<int, std::set<int>> kinds;
    for (const Slot& s : slotsInPlay()) {
        if (!s.level) continue;
        lengths[s.pack].push_back(shortest().at(s.id).moves.size());
        // Codes up to WALL are not counted, and all gems count as one kind. A pack with two gem
        // colours and stone has two kinds.
        for (const auto& row : s.level->layout.cells)
            for (int c : row)
                if (c > code::WALL) kinds[s.pack].insert(isGem(c) ? code::BLOCK_BLUE_TYPE : c);
        // Adds one more entry for the teleport, which no cell shows.
        if (s.level->teleport) kinds[s.pack].insert(100);
    }
    double previous = 0;
    size_t previousKinds = 0;
    // The map walks packs in ascending number, so each is compared with the one before it.
    for (auto& [pack, list] : lengths) {
        double mean = 0;
        for (size_t n : list) mean += n;
        mean /= list.size();
        // A mean may dip by a quarter of a move: after 5.0, 4.75 passes and 4.7 fails. The number
        // of kinds below has no such slack.
        EXPECT_GE(mean + 0.25, previous) << "pack " << pack << " is easier than the one before";
        EXPECT_LE(list.front(), list.back()) << "pack " << pack << " ends easier than it starts";
        EXPECT_GE(kinds[pack].size(), previousKinds) << "pack " << pack << " has fewer pieces in play";
        previous = mean;
        previousKinds = kinds[pack].size();
    }
}

}  // namespace
