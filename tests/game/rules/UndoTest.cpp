/*
 * Checks that undo restores layouts, score and coins, and that a stored solution plays back in
 * full or in part. The undo tests dump the board before a move, play it, call the undo helper and
 * compare the dumps. The playback tests start a share of the solution with skipSolutionByValue,
 * tick until the board leaves auto play or is won, and read the outcome from a Recorder. Both
 * kinds settle the board before a player's drag, since moves name cells at rest.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

using namespace rulestest;

namespace {

// The coins stand on their own ledges at the top, so they neither meet nor get in the way of the
// rows under test.
const std::string kShelves = "C......C\n#......#\n";
// Two shelf rows and these four leave four rows for a case, so the first row a case adds is row 7
// and its last is row 10.
const std::string kEmpty4 = "........\n........\n........\n........\n";

// Undoes until the board is back at rest.
void undo(Board& b) {
    // A failed ASSERT leaves just this helper; the calling test goes on and its own comparison
    // fails as well.
    ASSERT_TRUE(b.checkAvaliableUndo()) << b.dump();
    ASSERT_TRUE(b.undoTouched());
    // undoTouched only starts the undo, and the ticks carry it out. The bound of 2000 keeps an
    // undo that does not end from hanging the test.
    for (int i = 0; i < 2000 && b.checkUndo(); ++i) b.tick();
    EXPECT_FALSE(b.checkUndo());
    settle(b);
}

struct UndoCase {
    const char* name;
    std::string layout;
    // Later moves name the cell where an earlier one left the piece: the lift dragged from column
    // 2 by 3 is next addressed at column 5.
    std::vector<Move> moves;
};

class BoardUndo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(BoardUndo, TakesBackEachMoveToTheLayoutBeforeIt) {
    const UndoCase& c = GetParam();
    Board b(levelFrom(c.layout), {});
    settle(b);
    std::vector<std::string> before;
    for (const Move& m : c.moves) {
        // The dumps form a stack: the last one pushed is the layout the first undo has to reach.
        before.push_back(b.dump());
        play(b, {m});
    }
    while (!before.empty()) {
        undo(b);
        EXPECT_EQ(b.dump(), before.back()) << c.name;
        before.pop_back();
    }
    // Back at the start: the creation entries stay and no further undo starts.
    EXPECT_EQ(b.historyLength(), 1);
    // The move history is used up, so a further request must be refused and not touch the creation
    // entries.
    EXPECT_FALSE(b.checkAvaliableUndo());
    EXPECT_FALSE(b.undoTouched());
}

// In the first case the gem goes to (2,9), then the stone steps off its stack to (4,7) and falls
// to (4,9), where the rest of its drag is dropped. Two undos must reverse fall and step together,
// one move at a time.
INSTANTIATE_TEST_SUITE_P(Table, BoardUndo, ::testing::Values(
    UndoCase{"steps and falls", kShelves + kEmpty4 + "..o.....\n..b.....\nb.#.....\n########\n", {{1, 9, 1}, {3, 7, 3}}},
    UndoCase{"a pair comes back where it was", kShelves + kEmpty4 + "........\n........\nb.b....r\n########\n", {{1, 9, 1}}},
    UndoCase{"a lift ride", kShelves + kEmpty4 + "........\n.b......\n.o......\n.H......\n", {{2, 10, 3}, {5, 10, -2}}},
    UndoCase{"a vertical lift up and down", kShelves + kEmpty4 + "........\n..b.....\n..V.....\n########\n", {{3, 9, -3}, {3, 6, 2}}},
    UndoCase{"a blast brings back every blasted piece",
             kShelves + kEmpty4 + "....h...\n....#...\ng.B..yo.\n########\n", {{5, 7, -1}}}));

TEST(BoardUndo, AnExplosiveBroughtBackDoesNotGoOffByItself) {
    Board b(levelFrom(kShelves + kEmpty4 + "........\n.B......\n.#.g....\n.#######\n"), {});
    settle(b);
    const std::string start = b.dump();
    // The bomb steps to (3,8), falls to (3,9) and blasts the gem at (4,9).
    play(b, {{2, 8, 1}});
    ASSERT_EQ(b.codeAt(4, 9), 0);  // the bomb fell next to the gem and went off
    undo(b);
    EXPECT_EQ(b.dump(), start);
    // Waiting well past the undo would show a restored bomb that still counts as fallen and goes
    // off late.
    for (int i = 0; i < 300; ++i) b.tick();
    EXPECT_EQ(b.dump(), start);
}

TEST(BoardUndo, ChainedStepsOfOnePassComeBackInSpatialOrder) {
    Board b(levelFrom(kShelves + kEmpty4 + "........\n........\n..ob....\n########\n"), {});
    settle(b);
    const std::string start = b.dump();
    // Both pieces step left in the same pass, the second into the cell the first left.
    b.drag({3, 9, -1});
    // No tick may run between the two drags, or the steps would fall into different passes. One
    // undo then takes both back, and the gem must leave column 3 before the stone can return
    // there.
    b.drag({4, 9, -1});
    settle(b);
    ASSERT_EQ(b.dump(), Layout::fromText(kShelves + kEmpty4 + "........\n........\n.ob.....\n########\n")->toText());
    undo(b);
    EXPECT_EQ(b.dump(), start);
}

// The pieces a vertical lift carries keep its count, so while a carried
// piece holds one, a drag that moves nothing still marks a move, and undo
// takes back only that.
TEST(BoardUndo, APieceCarriedByAVerticalLiftKeepsItsCount) {
    struct Case {
        const char* name;
        std::vector<Move> rides;
        int carried;  // the stone's count after the rides
        int undone;   // rides that the undo after a blocked drag takes back
    };
    const Case cases[] = {{"up two", {{3, 9, -2}}, 2, 0}, {"up two and down two", {{3, 9, -2}, {3, 7, 2}}, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b(levelFrom(kShelves + kEmpty4 + "........\n..o.....\n..V.....\n########\n"), {});
        settle(b);
        std::vector<std::string> before;
        for (const Move& m : c.rides) {
            before.push_back(b.dump());
            play(b, {m});
        }
        before.push_back(b.dump());
        // The lift takes the stone from row 8 to row 6, and the second ride brings it down again,
        // so a count of 0 goes with row 8.
        const int stone = b.cell(3, c.carried ? 6 : 8);
        ASSERT_GE(stone, 0) << b.dump();
        ASSERT_EQ(b.pieces()[stone].code, code::STONE);
        EXPECT_EQ(b.pieces()[stone].moveY, c.carried);
        play(b, {{1, 1, -1}});  // the coin against the border
        EXPECT_EQ(b.dump(), before.back());
        undo(b);
        // After "up two" the blocked drag is a move of its own, so its undo leaves the lift
        // raised: before[2 - 1 - 0]. After "up two and down two" it adds none, and the undo takes
        // back the ride down: before[3 - 1 - 1], again the raised lift.
        EXPECT_EQ(b.dump(), before[before.size() - 1 - c.undone]);
    }
}

TEST(BoardUndo, RefusedWhileARemovalRunsOrAFingerHoldsAPiece) {
    Recorder rec;
    Board b(levelFrom(kShelves + kEmpty4 + "........\n........\nb.b..o..\n########\n"), {}, Durations::standard(), &rec);
    settle(b);
    // This finished move gives undo something to take back, so the refusals below cannot come from
    // an empty history.
    b.drag({6, 9, 1});
    settle(b);
    b.drag({1, 9, 1});
    // Step until the pair removal runs.
    for (int i = 0; i < 200 && b.blocksToRemove().empty(); ++i) b.tick();
    ASSERT_FALSE(b.blocksToRemove().empty());
    EXPECT_FALSE(b.checkAvaliableUndo());
    EXPECT_FALSE(b.undoTouched());
    settle(b);
    b.touchBegin(7 * 76 + 38, 9 * 76 + 38);
    ASSERT_GE(b.activeBlock(), 0);
    EXPECT_FALSE(b.undoTouched());
    b.touchEnd();
    EXPECT_TRUE(b.undoTouched());
    // The refused requests must not have reported a start, so one event is left from the accepted
    // one.
    EXPECT_EQ(rec.undos, 1);
}

// What an undone removal paid goes back with it, so undoing and replaying a
// move any number of times leaves the win's score, coins and counts as they
// were without it. A time limit of 0 keeps the clock out of the score.
TEST(BoardUndo, AnUndoneRemovalTakesBackWhatItPaid) {
    struct Case {
        const char* name;
        std::string rows;
        Move move;
        int score, coins;
    };
    // The context sets a coin multiplier of 3. The pair pays 2 x 100 points and 2 x 2 x 3 = 12
    // coins. The blast removes the dynamite, the bomb, the yellow gem and the stone, which pays 4
    // x 50 points and 4 x 4 x 3 = 48 coins.
    const Case cases[] = {
        {"a pair", "........\n........\nb.b....r\n########\n", {1, 9, 1}, 200, 4 * 3},
        {"a blast", "....h...\n....#...\ng.B..yo.\n########\n", {5, 7, -1}, 4 * 50, 4 * 4 * 3},
    };
    // Six steps bring the left coin to column 7, beside the one in column 8. That needs the solid
    // second row used below; on the shelves it would fall after one step.
    const Move win{1, 1, 6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Level level = levelFrom("C......C\n########\n" + kEmpty4 + c.rows);
        const LevelContext context{3, 2, "t", 3, 0};

        // This run without an undo supplies the values the other board has to match.
        Recorder once;
        Board a(level, context, Durations::standard(), &once);
        settle(a);
        play(a, {c.move});
        ASSERT_EQ(a.totalScore(), c.score) << a.dump();
        ASSERT_EQ(a.coinsCollected(), c.coins);
        play(a, {win});
        ASSERT_EQ(once.wins, 1) << a.dump();

        Recorder undone;
        Board b(level, context, Durations::standard(), &undone);
        settle(b);
        // Five rounds make a payment that is not fully taken back add up, and the checks inside
        // the loop name the total that kept it.
        for (int n = 0; n < 5; ++n) {
            play(b, {c.move});
            undo(b);
            EXPECT_EQ(b.totalScore(), 0);
            EXPECT_EQ(b.coinsCollected(), 0);
            EXPECT_EQ(b.numCrushedBlocks(), 0);
            EXPECT_EQ(b.totalBlocksCrushed(), 0);
        }
        play(b, {c.move, win});
        ASSERT_EQ(undone.wins, 1) << b.dump();
        EXPECT_EQ(undone.last.score, once.last.score);
        EXPECT_EQ(undone.last.coins, once.last.coins);
        EXPECT_EQ(undone.last.stars, once.last.stars);
        EXPECT_EQ(undone.last.removedByPairs, once.last.removedByPairs);
        EXPECT_EQ(b.totalBlocksCrushed(), a.totalBlocksCrushed());
    }
}

TEST(BoardSolution, StepCountsOfTheGrades) {
    struct G { int stored, value, steps; };
    // The results agree with rounding the share up: of 7 steps, grade 25 is 1.75 and gives 2,
    // grade 50 is 3.5 and gives 4. No stored steps give 0, while a grade outside the known ones,
    // such as 30, gives -1.
    const G grades[] = {{7, 10, 1}, {7, 25, 2}, {7, 50, 4}, {7, 100, 7}, {1, 10, 1}, {1, 25, 1}, {1, 50, 1},
                        {1, 100, 1}, {0, 10, 0}, {0, 100, 0}, {7, 30, -1}};
    for (const G& g : grades) EXPECT_EQ(Board::solutionSteps(g.value, g.stored), g.steps) << g.stored << " " << g.value;
}

const std::string kThreeMoves = kShelves + kEmpty4 + "........\n........\nCb..b..C\n########\n";

TEST(BoardSolution, PlaybackOfTheWholeSolutionWinsAndIsSkipped) {
    // The first step pairs the gems at columns 5 and 6 and clears the row; the coins then go to
    // columns 6 and 7 and meet.
    Level level = levelFrom(kEmpty4 + "........\n........\n........\n........\nC.b..b.C\n########\n",
                            {{3, 9, 2}, {1, 9, 5}, {8, 9, -1}});
    Recorder rec;
    Board b(level, {2, 3, "t", 1, 80}, Durations::standard(), &rec);
    settle(b);
    b.drag({8, 9, -2});  // a move of the player that the restart throws away
    settle(b);
    ASSERT_TRUE(b.skipSolutionByValue(100));
    EXPECT_EQ(b.hintsCount(), 1);
    for (int i = 0; i < 5000 && !b.isFinished(); ++i) b.advanceTime(1.0 / 30);
    ASSERT_TRUE(b.isFinished()) << b.dump();
    EXPECT_TRUE(rec.last.skipped);
    EXPECT_EQ(rec.last.stars, 3);
    // A playback that ends in the win reports the win alone, not solutionComplete as well.
    EXPECT_EQ(rec.solutions, 0);
}

// The whole solution earns the stars of a clean win even with a gem left;
// a partial one finished by hand does not.
TEST(BoardSolution, OnlyTheWholeSolutionLiftsTheStarsOfAWinWithAGemLeft) {
    // The red gem rests on the right coin and has no partner, so it is still there when the coins
    // meet.
    const Level level = levelFrom(kEmpty4 + "........\n........\n........\n.......r\nC.b..b.C\n########\n",
                                  {{3, 9, 2}, {1, 9, 5}, {8, 9, -1}});
    struct Case {
        int grade;
        int stars;
        bool skipped;
    };
    for (const Case& c : {Case{100, 3, true}, Case{50, 1, false}}) {
        SCOPED_TRACE(c.grade);
        Recorder rec;
        Board b(level, {2, 3, "t", 1, 80}, Durations::standard(), &rec);
        settle(b);
        // These ticks move the clock off zero, without which the check after the restart would
        // prove nothing.
        for (int i = 0; i < 120; ++i) b.tick();
        ASSERT_TRUE(b.skipSolutionByValue(c.grade));
        EXPECT_EQ(b.levelTicks(), 0) << "the clock starts again with the playback";
        for (int i = 0; i < 5000 && b.isAutoPlay() && !b.isFinished(); ++i) b.tick();
        // Grade 50 plays two of the three steps, so the last one is left to the player.
        if (!b.isFinished()) play(b, {{8, 9, -1}});
        ASSERT_TRUE(b.isFinished()) << b.dump();
        EXPECT_FALSE(rec.last.allGemsCrushed);
        EXPECT_EQ(rec.last.stars, c.stars);
        EXPECT_EQ(rec.last.skipped, c.skipped);
    }
}

TEST(BoardSolution, APartialPlaybackHandsTheBoardBack) {
    Level level = levelFrom(kEmpty4 + "........\n........\n........\n........\nC.b..b.C\n########\n",
                            {{3, 9, 2}, {1, 9, 5}, {8, 9, -1}});
    Recorder rec;
    Board b(level, {}, Durations::standard(), &rec);
    settle(b);
    ASSERT_TRUE(b.skipSolutionByValue(25));  // 1 of 3 steps
    for (int i = 0; i < 3000 && b.isAutoPlay(); ++i) b.tick();
    EXPECT_FALSE(b.isAutoPlay());
    EXPECT_EQ(rec.solutions, 1);
    EXPECT_FALSE(b.isFinished());
    // The one step played removed a pair, at 100 points a gem.
    EXPECT_EQ(b.totalScore(), 200);
    // The player goes on from the reached state.
    play(b, {{1, 9, 5}, {8, 9, -1}});
    EXPECT_TRUE(b.isFinished());
    EXPECT_FALSE(rec.last.skipped);
}

TEST(BoardSolution, NothingToPlayAndUnknownGrades) {
    Recorder rec;
    Board b(levelFrom(kThreeMoves), {}, Durations::standard(), &rec);
    settle(b);
    // The level stores no solution, so a known grade has zero steps to play: it reports completion
    // at once but returns false and counts no hint. The unknown grade below reports nothing.
    EXPECT_FALSE(b.skipSolutionByValue(50));
    EXPECT_EQ(rec.solutions, 1);
    EXPECT_FALSE(b.isAutoPlay());
    EXPECT_FALSE(b.skipSolutionByValue(30));
    EXPECT_EQ(rec.solutions, 1);
    EXPECT_EQ(b.hintsCount(), 0);
}

TEST(BoardSolution, AStepOnAnEmptyCellEndsThePlaybackExceptOnLevelsSixtyAndSeventy) {
    const std::string layout = kEmpty4 + "........\n........\n........\n........\nC.b..b.C\n########\n";
    // The second step names a cell in the empty upper rows. If it ends the playback, the coins
    // have not moved yet and the board stays unfinished; if it is passed over, the last two steps
    // win.
    const std::vector<Move> steps{{3, 9, 2}, {4, 4, 1}, {1, 9, 5}, {8, 9, -1}};
    for (const char* id : {"59", "60", "70"}) {
        Board b(levelFrom(layout, steps, std::nullopt, id), {1, 2, id, 1, 80});
        ASSERT_TRUE(b.skipSolutionByValue(100));
        for (int i = 0; i < 5000 && b.isAutoPlay() && !b.isFinished(); ++i) b.tick();
        EXPECT_EQ(b.isFinished(), std::string(id) != "59") << id;
    }
}

}  // namespace
