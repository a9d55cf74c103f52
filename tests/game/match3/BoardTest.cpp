/*
 * Plays the match-3 board without graphics: a fixture builds a board, lays out known gems, and the
 * tests send touches and advance the board tick by tick. A swap goes through fixed phases, 18
 * ticks for the exchange, 21 for the removal and then the nudges up to the refill, and many tests
 * stop at exact sums of these to look at one phase. Cells are 76 units wide and addressed as
 * (column, row) with row 0 at the top. Results are read from the pieces and from the gems, times,
 * events and sounds the fixture records. The layouts start from a quiet grid that has neither a
 * run nor a move, so a test adds just the gems its case needs.
 */
#include "Fixture.h"

namespace game::field::rules::match3::testing {
namespace {

// Row 7 becomes B B B when (2,6) and (2,7) swap; column 5 keeps a move
// (swap (5,5) and (5,6)) so that the board is not mixed after the refill.
std::vector<Change> bottomRun(const std::string& first = "B") {
    // The parameter replaces the gem at (0,7), which ends up in the run, so callers can add ice
    // ("B*"), a diamond ("Bd") or a time bonus ("B1") to it.
    return {{0, 7, first}, {1, 7, "B"}, {2, 6, "B"}, {5, 4, "L"}};
}

using Start = BoardFixture;

TEST_F(Start, LayoutHasNoRunAndAMoveAndNothingOnItsGems) {
    // The layout is random, so several seeds are tried; a failure prints the seed and the grid
    // needed to repeat it.
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        rng = Rng(seed);
        make();
        ASSERT_EQ(board->pieces().size(), 64u);
        EXPECT_TRUE(noRuns()) << "seed " << seed << "\n" << grid();
        EXPECT_TRUE(board->lookForPossibles()) << "seed " << seed << "\n" << grid();
        for (std::size_t i = 0; i < 64; ++i) {
            const Piece& p = board->piece(board->pieces()[i]);
            // pieces() is ordered column by column: index 10 is column 1, row 2.
            EXPECT_EQ(p.col, static_cast<int>(i / 8));
            EXPECT_EQ(p.row, static_cast<int>(i % 8));
            EXPECT_FALSE(p.frozen || p.diamond || p.bonus > 0);
        }
    }
}

TEST_F(Start, GoalIsTenInTheFirstPackAndReportedAtOnce) {
    make(1);
    ASSERT_FALSE(gems.empty());
    // The pair is diamonds collected and the goal. front() is the first report, which shows that
    // make() sends it before any tick.
    EXPECT_EQ(gems.front(), std::make_pair(0, 10));
    make(3);
    EXPECT_EQ(gems.back(), std::make_pair(0, 20));
    EXPECT_EQ(times.front(), 90);
}

using Touches = BoardFixture;

// A tap next to the selected gem swaps the two and ends the selection; a tap on any other gem
// selects that one instead. Each case checks both the swap flag and the selection, as a swap that
// left a gem selected would disturb the next tap.
TEST_F(Touches, TapRules) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> taps;
        bool swaps;
        int selCol, selRow;  // -1: nothing selected
    };
    const Case cases[] = {
        {"right neighbour swaps", {{2, 3}, {3, 3}}, true, -1, -1},
        {"lower neighbour swaps", {{2, 3}, {2, 4}}, true, -1, -1},
        {"same gem twice clears", {{2, 3}, {2, 3}}, false, -1, -1},
        {"two cells away moves the selection", {{2, 3}, {4, 3}}, false, 4, 3},
        {"diagonal moves the selection", {{2, 3}, {3, 4}}, false, 3, 4},
    };
    for (const Case& c : cases) {
        make();
        layout(parseGrid(quietGrid()));
        for (auto [col, row] : c.taps) tap(col, row);
        // The first tapped cell is enough to check, because both gems of a swap carry the flag.
        bool swapping = at(c.taps[0].first, c.taps[0].second).swapping;
        EXPECT_EQ(swapping, c.swaps) << c.name;
        int expected = c.selCol < 0 ? -1 : board->pieceAt(c.selCol, c.selRow);
        EXPECT_EQ(board->selected(), expected) << c.name;
    }
}

TEST_F(Touches, DragSwapsOnlyOverANeighbourInItsDirection) {
    struct Case {
        const char* name;
        double startX, startY, toX, toY;
        bool swaps;
    };
    // Gem (2,3) has its centre at (190, 266).
    const Case cases[] = {
        {"shorter than half a cell", 190, 266, 220, 266, false},
        {"mostly horizontal over the right neighbour", 190, 266, 262, 270, true},
        {"vertical over a gem of the same row", 190, 230, 250, 300, false},
        {"farther than one and a half cells", 190, 266, 310, 266, false},
        {"exactly half a cell", 190, 266, 228, 266, false},
        {"just past half a cell", 190, 266, 229, 266, true},
        {"exactly one and a half cells", 190, 266, 304, 266, true},
        {"just past one and a half cells", 190, 266, 305, 266, false},
    };
    for (const Case& c : cases) {
        make();
        layout(parseGrid(quietGrid()));
        int gem = board->pieceAt(2, 3);
        board->touchBegin(c.startX, c.startY);
        ASSERT_EQ(board->selected(), gem) << c.name;
        board->touchMove(c.toX, c.toY);
        EXPECT_EQ(board->piece(gem).swapping, c.swaps) << c.name;
    }
}

TEST_F(Touches, FrozenGemIsNeitherPickedNorDraggedOnto) {
    make();
    layout(gridWith({{2, 3, "Y*"}, {3, 3, "Y*"}}));
    tap(2, 3);
    EXPECT_EQ(board->selected(), -1);
    // The drag covers 66 units, more than half a cell, and ends over (2,3), so the ice on that gem
    // is the one thing that stops the swap.
    board->touchBegin(114, 266);  // gem (1,3)
    board->touchMove(180, 266);
    EXPECT_FALSE(at(1, 3).swapping);
    EXPECT_FALSE(at(2, 3).swapping);
}

using Swaps = BoardFixture;

TEST_F(Swaps, SwapWithoutRunGoesBackAfterTwoMoves) {
    make();
    // This gem gives the board a move. On the plain quiet grid a failed swap is followed by
    // mixing, and the grid could not be compared with the one before.
    layout(gridWith({{2, 3, "G"}}));
    const std::string before = grid();
    int a = board->pieceAt(2, 3);
    tap(2, 3);
    tap(3, 3);
    // After 18 ticks the exchange is complete, no run is found, and the gem gets its old column
    // back at once while it still travels. The way back takes another 18 ticks, so the flag falls
    // at tick 36 and not at 35.
    ticks(18);
    EXPECT_EQ(board->piece(a).col, 2) << "on its way back";
    EXPECT_TRUE(board->piece(a).swapping);
    ticks(17);
    EXPECT_TRUE(board->piece(a).swapping);
    ticks(1);
    EXPECT_FALSE(board->piece(a).swapping);
    EXPECT_EQ(board->piece(a).x, 2 * 76);
    EXPECT_EQ(grid(), before);
}

TEST_F(Swaps, SwapStandsWhenARunIsAnywhereOnTheBoard) {
    make();
    // Row 7 already holds B B B; the swap of (2,3) and (3,3) makes nothing.
    layout(gridWith({{0, 7, "B"}, {1, 7, "B"}, {2, 7, "B"}}));
    // The check after a swap looks at the whole board, not just at the two swapped gems, so the
    // run in row 7 is enough to keep this swap.
    int a = board->pieceAt(2, 3);
    tap(2, 3);
    tap(3, 3);
    ticks(18);
    EXPECT_EQ(board->piece(a).col, 3);
    EXPECT_FALSE(board->piece(a).swapping);
    EXPECT_TRUE(at(0, 7).queued && at(0, 7).isAnimating());
}

TEST_F(Swaps, RunsAreFoundRowsFirstAndAGemCanBeInTwo) {
    make();
    // An L: row 7 columns 0-2 and column 2 rows 5-7.
    layout(gridWith({{0, 7, "B"}, {1, 7, "B"}, {2, 7, "B"}, {2, 6, "B"}}));
    // The corner gem (2,7) is listed in both runs. Code that removes or counts gems run by run has
    // to expect the same id twice.
    auto runs = board->lookForMatches();
    ASSERT_EQ(runs.size(), 2u) << grid();
    EXPECT_EQ(runs[0], (std::vector<int>{board->pieceAt(0, 7), board->pieceAt(1, 7), board->pieceAt(2, 7)}));
    EXPECT_EQ(runs[1], (std::vector<int>{board->pieceAt(2, 5), board->pieceAt(2, 6), board->pieceAt(2, 7)}));
    // Column 1 of row 0 already holds a G, so columns 0 to 4 form one line. It must come back as a
    // single run of five and not as overlapping threes, since the length decides the bonus.
    layout(gridWith({{0, 0, "G"}, {2, 0, "G"}, {3, 0, "G"}, {4, 0, "G"}}));
    runs = board->lookForMatches();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].size(), 5u);
}

using Cascade = BoardFixture;

TEST_F(Cascade, FallsTakeLessTimeTheLowerTheCell) {
    make();
    layout(gridWith(bottomRun()));
    // This gem stands right above the removed (0,7) and falls one row. The id is taken before the
    // swap, because the cell will hold another gem afterwards.
    int faller = board->pieceAt(0, 6);
    tap(2, 6);
    tap(2, 7);
    int t = 0;
    // The limit keeps a board that never drops from hanging the test; the assertion below then
    // reports it.
    while (!board->piece(faller).dropping && t < 200) {
        board->tick();
        ++t;
    }
    ASSERT_TRUE(board->piece(faller).dropping) << grid();
    // The row is already the target cell when the fall starts; only the drawn position lags
    // behind.
    EXPECT_EQ(board->piece(faller).row, 7);
    int fresh = board->pieceAt(0, 0);
    ASSERT_TRUE(board->piece(fresh).dropping);
    int fallTicks = 0, freshTicks = 0;
    for (int i = 1; i <= 30; ++i) {
        board->tick();
        // Each count is stored once, at the first tick on which the gem no longer falls. A zero
        // means that it was still falling after 30 ticks, which fails the checks below.
        if (!fallTicks && !board->piece(faller).dropping) fallTicks = i;
        if (!freshTicks && !board->piece(fresh).dropping) freshTicks = i;
    }
    EXPECT_EQ(fallTicks, 3);
    EXPECT_EQ(freshTicks, 24);
    ASSERT_TRUE(settle()) << grid();
    EXPECT_TRUE(noRuns()) << grid();
    EXPECT_EQ(board->pieces().size(), 64u);
    EXPECT_GE(sounds("matchColor"), 1);
}

TEST_F(Cascade, NeighboursArePushedAwayFromTheFirstRemovedGemAndComeBack) {
    make();
    layout(gridWith(bottomRun()));
    struct Case {
        int col, row;
        double x, y;  // pushed position; the first removed gem is (0,7)
    };
    // For (3,6) the home position is (228, 456). The push is 9.5 x 0.7 = 6.65 upwards and 6.65 / 3
    // = 2.22 sideways, which gives 230.22 and 449.35, cut to 230 and 449.
    const Case cases[] = {
        {0, 6, 0, 449},        // own column: straight up by 9.5 x 0.7, cut to whole units
        {3, 6, 230, 449},      // three columns away: 9.5 x 0.7 / 3 sideways
        {3, 7, 230, 532},      // own row: sideways only
    };
    // The ids are collected before the swap, so the later checks follow these gems and not their
    // cells.
    std::vector<int> ids;
    for (const Case& c : cases) ids.push_back(board->pieceAt(c.col, c.row));
    tap(2, 6);
    tap(2, 7);
    // Swap, removal, and then six ticks of the nudge, at which point the gems are at their
    // farthest.
    ticks(18 + 21 + 6);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(board->piece(ids[i]).x, cases[i].x) << i;
        EXPECT_EQ(board->piece(ids[i]).y, cases[i].y) << i;
    }
    EXPECT_FALSE(at(5, 5).isTweening()) << "not a neighbour";
    // After another 18 ticks the gem in row 7 is back at 3 x 76 = 228 and its movement has ended.
    ticks(18);
    EXPECT_EQ(board->piece(ids[2]).x, 228);
    EXPECT_FALSE(board->piece(ids[2]).isTweening());
}

TEST_F(Cascade, RunWithIceRemovesTheOthersAndOnlyBreaksTheIce) {
    make();
    layout(gridWith(bottomRun("B*")));
    int iced = board->pieceAt(0, 7);
    tap(2, 6);
    tap(2, 7);
    ticks(18);
    // The ice breaks as soon as the run is found, but the gem is not queued for removal. It would
    // take a second run to remove it, so the same piece is still in the corner after the board
    // settles.
    EXPECT_FALSE(board->piece(iced).frozen);
    EXPECT_FALSE(board->piece(iced).queued);
    EXPECT_TRUE(at(1, 7).isAnimating());
    EXPECT_EQ(sounds("DestroyIceBlock"), 1);
    EXPECT_EQ(count(Event::Type::IceBreak), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->pieceAt(0, 7), iced);
}

TEST_F(Cascade, RefillPlacesNoMoreDiamondsThanOneAboveWhatIsMissing) {
    struct Case {
        int collected, onBoard, placed;
    };
    // The goal is 20. With 19 collected one is missing, so two may lie on the board: one there
    // leaves room for one more, and two leave none. With 15 collected and three there, the third
    // new gem gets none although its roll would allow it. An empty board takes all three.
    const Case cases[] = {{15, 3, 2}, {19, 1, 1}, {19, 2, 0}, {0, 0, 3}};
    for (const Case& c : cases) {
        make();
        std::vector<Change> changes = bottomRun();
        const char* own[] = {"Pd", "Ld", "Bd"};
        // Row 0 from column 4 on lies outside the columns that the run empties, so these diamonds
        // neither fall nor get collected before the count.
        for (int i = 0; i < c.onBoard; ++i) changes.push_back({4 + i, 0, own[i]});
        layout(gridWith(changes));
        board->setDiamondsCollected(c.collected);
        tap(2, 6);
        tap(2, 7);
        ticks(18 + 21 + 23);  // swap, removal, nudges up to the refill
        // Three new gems: code, ice roll, diamond roll each (the last only when allowed).
        for (int i = 0; i < 3; ++i) rng.script.insert(rng.script.end(), {Rng::code(14 + i), 0.5, 0.0});
        // The refill happens on this very tick. The script goes in just before it, so that no
        // earlier draw uses up its values.
        ticks(1);
        ASSERT_TRUE(at(0, 0).dropping) << grid();
        // The diamonds laid out by the test are subtracted, which leaves those the refill placed.
        EXPECT_EQ(board->diamondsOnBoard() - c.onBoard, c.placed) << c.collected << "/" << c.onBoard;
    }
}

TEST_F(Cascade, RefillWaitsForAHintSwapAndThenRuns) {
    make();
    layout(gridWith({{5, 4, "L"}}));
    // Long enough without input that the hint is about to start, so its swap falls into the 21
    // ticks in which the struck column vanishes. The refill must then wait and still run, or the
    // board would stay short of gems.
    ticks(580);
    board->setBoosterCharge(1, 100);
    board->boostTouchBegin(1);
    ASSERT_TRUE(board->boostTouchEnd(1, 0, 0));  // column 0 goes
    ticks(20);
    ASSERT_TRUE(board->hintArrow().visible) << "the hint swap runs while the column vanishes";
    ASSERT_TRUE(settle()) << grid();
    EXPECT_EQ(board->pieces().size(), 64u);
}

using Moves = BoardFixture;

TEST_F(Moves, PossibleMoveSearch) {
    struct Case {
        const char* name;
        std::vector<Change> changes;
        bool found;
    };
    // In the second case (1,3) and (2,3) are both G, and the G at (3,2) can move down to (3,3) to
    // make three in row 3. Ice on one of the pair or on the mover takes that move away, because a
    // frozen gem cannot be swapped.
    const Case cases[] = {
        {"quiet board", {}, false},
        {"pair with an inner mover", {{2, 3, "G"}}, true},
        {"first mover of the pattern on the outer ring", {{2, 3, "G"}, {0, 2, "G"}}, false},
        {"frozen origin", {{2, 3, "G"}, {1, 3, "G*"}}, false},
        {"frozen mover", {{2, 3, "G"}, {3, 2, "G*"}}, false},
        {"vertical pair", {{2, 4, "R"}, {3, 2, "R"}}, true},
    };
    for (const Case& c : cases) {
        make();
        layout(gridWith(c.changes));
        // A layout that already held a run would not test the search for moves, so this stops the
        // test first.
        ASSERT_TRUE(noRuns()) << c.name << "\n" << grid();
        EXPECT_EQ(board->lookForPossibles(), c.found) << c.name << "\n" << grid();
    }
}

TEST_F(Moves, HintPairsPointAtASwapThatMakesARun) {
    make();
    layout(gridWith({{2, 3, "G"}}));
    auto hints = board->lookForAllPossibles();
    ASSERT_EQ(hints.size(), 1u);
    // Swapping (3,2) with (3,3) brings a G next to those at (1,3) and (2,3). The mover comes first
    // in the pair and the gem it changes places with second.
    EXPECT_EQ(hints[0], std::make_pair(board->pieceAt(3, 2), board->pieceAt(3, 3)));
}

TEST_F(Moves, BoardWithoutMoveIsMixedUntilItHasOne) {
    make();
    layout(parseGrid(quietGrid()));
    // A multiset keeps how often each colour occurs, so the comparison at the end shows that
    // mixing moves gems around but neither adds, removes nor recolours one.
    std::multiset<int> codes;
    for (int id : board->pieces()) codes.insert(board->piece(id).code);
    tap(2, 3);
    tap(3, 3);
    // 18 ticks there and 18 back. The search for a move runs once the failed swap is over, finds
    // none on the quiet grid and starts the mixing.
    ticks(36);
    EXPECT_TRUE(at(0, 0).dropping) << "mixing";
    ASSERT_TRUE(settle()) << grid();
    EXPECT_TRUE(noRuns()) << grid();
    EXPECT_TRUE(board->lookForPossibles()) << grid();
    std::multiset<int> after;
    for (int id : board->pieces()) after.insert(board->piece(id).code);
    EXPECT_EQ(after, codes);
}

TEST_F(Moves, MixWithoutTweenPlacesAtOnce) {
    make();
    layout(gridWith({{2, 3, "G"}}));
    // With false the gems stand at their new cells when the call returns; no tick is needed and
    // none is left dropping.
    board->mixBoard(false);
    EXPECT_TRUE(noRuns());
    for (int id : board->pieces()) {
        const Piece& p = board->piece(id);
        EXPECT_EQ(p.x, p.col * 76);
        EXPECT_FALSE(p.dropping);
    }
}

using Clock = BoardFixture;

TEST_F(Clock, CountsDownAndEndsTheGameOnce) {
    make();
    // One second is 60 ticks. After 59 only the first report of 90 has been sent; the next tick
    // brings 89.
    ticks(59);
    EXPECT_EQ(times, std::vector<int>{90});
    ticks(1);
    EXPECT_EQ(times.back(), 89);
    board->touchBegin(-500, -500);  // a finger down keeps the idle hint away
    ticks(89 * 60);
    EXPECT_EQ(times.back(), 0);
    EXPECT_TRUE(board->isFinished());
    // Further ticks after the end must not send the result again.
    ticks(300);
    EXPECT_EQ(count(Event::Type::OpenFail), 1);
    EXPECT_EQ(count(Event::Type::OpenWin), 0);
    // The value is read only if the last event is the fail one; otherwise -1 makes the check fail.
    EXPECT_EQ(events.back().type == Event::Type::OpenFail ? events.back().value : -1, 20);
    for (int id : board->pieces()) EXPECT_FALSE(board->piece(id).active);
}

TEST_F(Clock, TimeBonusAddsFiveSeconds) {
    make();
    layout(gridWith(bottomRun("B1")));
    board->touchBegin(-500, -500);
    ticks(30 * 60);
    EXPECT_EQ(times.back(), 60);
    board->touchEnd();
    tap(2, 6);
    tap(2, 7);
    int t = 0;
    while (board->levelTime() == 90 && t++ < 600) board->tick();
    ASSERT_EQ(board->levelTime(), 95);
    // The bonus adds 5 to the time, but the next report comes with the next full second, which
    // takes 1 off. If the last report was 59, the next one is 63, so the difference is 4.
    int last = times.back();
    std::size_t reports = times.size();
    while (times.size() == reports) board->tick();
    EXPECT_EQ(times.back(), last + 4);
}

TEST_F(Clock, TimeOutDuringACascadeOpensTheResultWhenItSettles) {
    struct Case {
        const char* name;
        int collected;
        bool diamondInRun;
        bool win;
    };
    const Case cases[] = {{"goal missed", 0, false, false}, {"goal reached meanwhile", 19, true, true}};
    for (const Case& c : cases) {
        // The recorded events outlast make(), so without this the second case would also count the
        // result of the first.
        events.clear();
        make();
        layout(gridWith(bottomRun(c.diamondInRun ? "Bd" : "B")));
        board->setDiamondsCollected(c.collected);
        board->touchBegin(-500, -500);
        // Six ticks are left, fewer than the 18 of a swap, so the time runs out while the gems are
        // still changing places. The board then refuses new touches but finishes the cascade, and
        // only afterwards decides between win and fail with the diamonds collected by then.
        ticks(90 * 60 - 6);
        board->touchEnd();
        tap(2, 6);
        tap(2, 7);
        ticks(6);
        EXPECT_TRUE(board->isFinished()) << c.name;
        EXPECT_FALSE(board->resultOpened()) << c.name;
        tap(5, 5);
        EXPECT_EQ(board->selected(), -1) << c.name;
        for (int i = 0; i < 600; ++i) board->tick();
        EXPECT_EQ(count(Event::Type::OpenWin), c.win ? 1 : 0) << c.name;
        EXPECT_EQ(count(Event::Type::OpenFail), c.win ? 0 : 1) << c.name;
    }
}

TEST_F(Clock, TimeOutWhileTheLastDiamondFliesIsAWin) {
    make();
    layout(gridWith(bottomRun("Bd")));
    board->setDiamondsCollected(19);
    board->touchBegin(-500, -500);
    // Of the 100 ticks left, swap and removal take 39. The diamond is released after that and has
    // not arrived when the time ends, so the result has to wait for the flight as well as for the
    // board.
    ticks(90 * 60 - 100);
    board->touchEnd();
    tap(2, 6);
    tap(2, 7);
    bool flying = false;
    while (board->remaining() > 0) {
        board->tick();
    }
    flying = !board->flights().empty();
    EXPECT_TRUE(flying) << "the diamond is still in the air at the time-out";
    for (int i = 0; i < 600; ++i) board->tick();
    EXPECT_EQ(count(Event::Type::OpenWin), 1);
    EXPECT_EQ(count(Event::Type::OpenFail), 0);
    EXPECT_EQ(gems.back(), std::make_pair(20, 20));
}

TEST_F(Clock, GoalReachedOnAnIdleBoardWinsAtOnce) {
    make();
    layout(gridWith(bottomRun("Bd")));
    board->setDiamondsCollected(19);
    tap(2, 6);
    tap(2, 7);
    // 1200 ticks are 20 of the 90 seconds, so a result within this loop cannot come from the
    // clock.
    for (int i = 0; i < 1200 && !board->resultOpened(); ++i) board->tick();
    EXPECT_TRUE(board->resultOpened());
    EXPECT_TRUE(board->isFinished());
    EXPECT_EQ(count(Event::Type::OpenWin), 1);
    EXPECT_EQ(sounds("WinMatch3"), 1);
    for (int id : board->pieces()) EXPECT_FALSE(board->piece(id).active);
    tap(3, 3);
    EXPECT_EQ(board->selected(), -1);
}

TEST(GemPool, NeverHandsOutAPieceInUseAndGrows) {
    GemPool pool;
    pool.build();
    std::set<int> taken;
    // 64 is a full board of one colour. insert() reports false for an id already in the set, so a
    // piece handed out twice fails here.
    for (int i = 0; i < 64; ++i) EXPECT_TRUE(taken.insert(pool.take(BLOCK_RED_TYPE)).second);
    EXPECT_EQ(pool.freeCount(BLOCK_RED_TYPE), 0u);
    int back = *taken.begin();
    pool.free(back);
    EXPECT_EQ(pool.take(BLOCK_RED_TYPE), back) << "the freed piece is at the front";
    // The red pieces are all in use again at this point, so this take has to create one. The blue
    // count below shows that red growth leaves the other colour alone.
    EXPECT_EQ(pool.take(BLOCK_RED_TYPE) >= 0, true);
    EXPECT_EQ(pool.freeCount(BLOCK_BLUE_TYPE), 50u);
}

}  // namespace
}  // namespace game::field::rules::match3::testing
