/*
 * Plays short drags on small boards and compares the resting layout with an expected picture, one
 * table entry per rule of movement, matching, lifts or blasts. The single test body builds a fresh
 * board from the entry, settles it, plays the moves and compares the dump. A new rule therefore
 * needs a table entry and no new code. Scores, stars and events play no part here.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

using namespace rulestest;

namespace {

// Two coins parked on shelves out of the way.
const std::string kShelves =
    "C......C\n"
    "#......#\n";

// The pictures hold ten rows of eight characters, top row first. Moves count columns and rows from
// 1, so {1, 9, 3} takes the piece at the left end of the row above the bottom one. A positive
// count goes right, or down for a vertical lift; a negative one goes left or up.
struct Case {
    const char* name;
    std::string before;
    std::vector<Move> moves;
    std::string after;
};

class Rules : public ::testing::TestWithParam<Case> {};

TEST_P(Rules, MovesEndInLayout) {
    const Case& c = GetParam();
    // Settling before the first drag matters, because the moves name cells of the layout at rest.
    Board b(levelFrom(c.before), {});
    settle(b);
    // play also expects drag to return true, even in the entry where the lift under a wall cannot
    // rise. An accepted drag is thus no proof that a piece moved; the layout comparison shows
    // that.
    play(b, c.moves);
    // The expected picture goes through Layout and back to text, so both sides are written in the
    // same form.
    EXPECT_EQ(b.dump(), Layout::fromText(c.after)->toText()) << c.name;
}

// Entries must stay below kShelves, which their initializers read. For a traced case take the
// carried piece whose way is closed: the lift goes from (2,10) to (5,10) and the stone rides along
// to (5,9). The gem at (2,8) gets one column far, since the wall at (4,8) stops it at (3,8). Once
// the stone and the lift have left column 3, it falls to (3,10).
const Case kCases[] = {
    {"drag of 3 against a wall 2 away moves 2",
     kShelves + "........\n........\n........\n........\n........\n........\nb..#...r\n########\n",
     {{1, 9, 3}},
     kShelves + "........\n........\n........\n........\n........\n........\n..b#...r\n########\n"},
    {"a piece dragged off a ledge falls and its drag is dropped",
     kShelves + "........\n........\n........\n........\nb.......\n#.......\n#......r\n########\n",
     {{1, 7, 4}},
     kShelves + "........\n........\n........\n........\n........\n#.......\n#b.....r\n########\n"},
    {"a whole stack falls together",
     kShelves + "........\n........\n........\n..g.....\n..o.....\n..y.....\n.##....r\n########\n",
     {{3, 8, -2}},
     kShelves + "........\n........\n........\n........\n..g.....\n..o.....\ny##....r\n########\n"},
    {"a gem arriving between two of its colour removes all three",
     kShelves + "........\n........\n........\n........\n........\n........\nb.b....r\n#b######\n",
     {{1, 9, 1}},
     kShelves + "........\n........\n........\n........\n........\n........\n.......r\n#.######\n"},
    {"different colours do not match",
     kShelves + "........\n........\n........\n........\n........\n........\nb.g....r\n########\n",
     {{1, 9, 1}},
     kShelves + "........\n........\n........\n........\n........\n........\n.bg....r\n########\n"},
    {"a horizontal lift carries its stack",
     kShelves + "........\n........\n........\n........\n........\n.b......\n.H.....r\n########\n",
     {{2, 9, 3}},
     kShelves + "........\n........\n........\n........\n........\n....b...\n....H..r\n########\n"},
    {"a carried piece stops where its way is closed and falls",
     kShelves + "........\n........\n........\n........\n........\n.b.#....\n.o......\n.H.....r\n",
     {{2, 10, 3}},
     kShelves + "........\n........\n........\n........\n........\n...#....\n....o...\n..b.H..r\n"},
    {"a vertical lift rises with its stack",
     kShelves + "........\n........\n........\n........\n........\n..b.....\n..V....r\n########\n",
     {{3, 9, -3}},
     kShelves + "........\n........\n..b.....\n..V.....\n........\n........\n.......r\n########\n"},
    {"a vertical lift under a wall cannot rise",
     kShelves + "........\n........\n........\n........\n..#.....\n..b.....\n..V....r\n########\n",
     {{3, 9, -3}},
     kShelves + "........\n........\n........\n........\n..#.....\n..b.....\n..V....r\n########\n"},
    {"a vertical lift descends with its stack and leaves a second lift behind",
     kShelves + "........\n........\n..b.....\n..V.....\n..o.....\n..V.....\n.#.#...r\n.#.#####\n",
     {{3, 8, 2}},
     kShelves + "........\n........\n..b.....\n..V.....\n........\n........\n.#o#...r\n.#V#####\n"},
    {"a bomb that falls clears the square around it but not walls or lifts",
     kShelves + "........\n........\n........\n.B......\n.#.V....\n.Hgo....\n########\n.......r\n",
     {{2, 6, 1}},
     kShelves + "........\n........\n........\n........\n.#.V....\n.H......\n########\n.......r\n"},
    {"a bomb in the start layout waits until it falls",
     kShelves + "........\n........\n........\n........\n........\n........\nBg.....r\n########\n",
     {{2, 9, 1}},
     kShelves + "........\n........\n........\n........\n........\n........\nB.g....r\n########\n"},
    {"a horizontal dynamite's blast passes walls and lifts and stops at a coin",
     "C.......\n#......#\n........\n........\n........\n........\n....h...\n....#...\nyCo..#Hg\n########\n",
     {{5, 7, -1}},
     "C.......\n#......#\n........\n........\n........\n........\n........\n....#...\nyC...#H.\n########\n"},
    {"a vertical dynamite's blast stops at a vertical lift",
     "C......C\n#.y....#\n..V.....\n........\n.v......\n.#......\n........\n..g.....\n..r.....\n########\n",
     {{2, 5, 1}},
     "C......C\n#.y....#\n..V.....\n........\n........\n.#......\n........\n........\n........\n########\n"},
    {"an explosive on a dynamite's line is set off, ends the walk and goes off later",
     kShelves + "........\n........\n........\n........\n....h...\n....#...\ng.B..yo.\n########\n",
     {{5, 7, -1}},
     kShelves + "........\n........\n........\n........\n........\n....#...\ng.......\n########\n"},
    {"a bomb sets off the dynamite beside it, whose blast runs along its row",
     kShelves + "........\n........\n........\n........\nB.......\n#.......\n..h...g.\n########\n",
     {{1, 7, 1}},
     kShelves + "........\n........\n........\n........\n........\n#.......\n........\n########\n"},
    {"a lift's carry stops at a piece whose way is closed; the pieces above it stay",
     kShelves + "........\n........\n........\n........\n........\n.g......\n.o#.....\n.H......\n",
     {{2, 10, 2}},
     kShelves + "........\n........\n........\n........\n........\n........\n.g#.....\n.o.H....\n"},
    {"a horizontal lift does not carry a lift standing on it",
     kShelves + "........\n........\n........\n........\n........\n........\n.H......\n.H......\n",
     {{2, 10, 2}},
     kShelves + "........\n........\n........\n........\n........\n........\n.H......\n...H....\n"},
    {"a vertical lift descends and leaves a horizontal lift on its stack behind",
     kShelves + "........\n........\n..b.....\n..H.....\n..o.....\n..V.....\n.#.#...r\n.#.#####\n",
     {{3, 8, 2}},
     kShelves + "........\n........\n..b.....\n..H.....\n........\n........\n.#o#...r\n.#V#####\n"},
};

// Each entry runs as a test of its own, numbered by its place in the table, so an entry inserted
// in the middle shifts the numbers of those after it. The name field shows up in the failure
// message.
INSTANTIATE_TEST_SUITE_P(Table, Rules, ::testing::ValuesIn(kCases));

}  // namespace
