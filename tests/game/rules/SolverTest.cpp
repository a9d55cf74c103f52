#include <gtest/gtest.h>

#include <ostream>

#include "BoardFixture.h"
#include "game/field/rules/Solver.h"

using namespace rulestest;

namespace game::field::rules {
void PrintTo(const Move& m, std::ostream* os) { *os << m.column << "," << m.row << " by " << m.count; }
}  // namespace game::field::rules

namespace {

// The coins cannot meet until the stone fills the pit.
const std::string kPit =
    "........\n........\n........\n........\n........\n........\n........\n........\nC.o...C.\n###.####\n";

struct SolveCase {
    const char* name;
    std::string picture;
    std::optional<TeleportPair> teleport;
    std::vector<Move> shortest;
};

// A found solution, played by hand through plain ticks, wins.
void expectWinsByHand(const Level& level, const std::vector<Move>& moves, const char* name) {
    Board b(level, {});
    settle(b);
    play(b, moves);
    EXPECT_TRUE(b.isFinished()) << name << "\n" << b.dump();
}

TEST(Solver, FindsTheShortestSolutionAndItWinsWhenPlayed) {
    const SolveCase cases[] = {
        // Dragged right, the coin would fall at the gap; the teleport above
        // the gap sends it on to the floor, where the rest of the drag
        // brings it beside the other coin.
        {"a drag goes on through a teleport above a gap",
         "........\n........\nC.......\n#.######\n........\n........\n........\n........\n.......C\n########\n",
         TeleportPair{2, 3, 4, 9},
         {{1, 3, 4}}},
        // Without the teleport the same drag falls into the gap.
        {"a drag off a ledge falls and stops",
         "........\n........\nC.......\n#.######\n........\n........\n........\n........\n.C......\n########\n",
         std::nullopt,
         {{1, 3, 1}}},
        {"a stone is dropped into a pit first",
         kPit, std::nullopt, {{3, 9, 1}, {1, 9, 5}}},
    };
    for (const SolveCase& c : cases) {
        const Level level = levelFrom(c.picture, {}, c.teleport);
        const Solver::Result r = Solver::solve(level, {});
        ASSERT_TRUE(r.solved) << c.name;
        EXPECT_FALSE(r.exhausted) << c.name;
        EXPECT_EQ(r.moves, c.shortest) << c.name;
        expectWinsByHand(level, r.moves, c.name);
    }
}

TEST(Solver, StopsAtTheStateBudget) {
    const Level level = levelFrom(kPit);
    const Solver::Result r = Solver::solve(level, {}, 3);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.exhausted);
    EXPECT_EQ(r.states, 3u);
}

}  // namespace
