/*
 * Drives the board through tutorials, idle hints and whole games, and checks what it reports. The
 * tutorial and hint tests use layouts with known moves and count exact ticks, 60 to a second, so a
 * change in swap or hint timing shows up here. The last two tests build their own boards from
 * seeded sources and pick moves from lookForAllPossibles(): one compares two frame rates, the
 * other checks the board after every tick until a win or fail is reported.
 */
#include "Fixture.h"

namespace game::field::rules::match3::testing {
namespace {

// Turns the G at column 5, row 4 into L. Row 3 of that column already holds L ((5 + 6) mod 6 = 5)
// and so does row 6, so lifting the L from row 6 to row 5 makes a run over rows 3 to 5.
const Change KEEPER{5, 4, "L"};

using Tutorials = BoardFixture;

TEST_F(Tutorials, FirstSwapTutorialOpensOnceAndHoldsTheClock) {
    make(2, false);
    layout(gridWith({KEEPER}));  // one move: (5,6) with (5,5)
    board->checkTutorial();
    ASSERT_EQ(count(Event::Type::OpenTutorial), 1);
    EXPECT_EQ(events.back().name, Board::TUTORIAL_SWAP);
    EXPECT_TRUE(savedFlags.count(Board::TUTORIAL_SWAP));
    EXPECT_TRUE(board->isShowTutorial());
    // The highlight covers the pair: 0.3 cells out from the upper gem, 1.4 x 2.8 cells.
    const Rect& r = events.back().rect;
    // Unlike touches, the rectangle includes the board origin: 16 + 357.2 rounds to 373, 200 +
    // 357.2 to 557, and the size to 106 x 213.
    EXPECT_EQ(r, (Rect{std::round(16 + 4.7 * 76), std::round(200 + 4.7 * 76), std::round(1.4 * 76),
                       std::round(2.8 * 76)}));
    EXPECT_EQ(board->hintArrow().rotation, 90);

    // Three seconds of ticks must add no report to the opening 90.
    ticks(180);
    EXPECT_EQ(times, std::vector<int>{90}) << "the clock waits";
    tap(0, 0);
    EXPECT_EQ(board->selected(), -1) << "only the pair and its neighbours are active";
    tap(4, 5);
    EXPECT_EQ(board->selected(), board->pieceAt(4, 5)) << "a neighbour can be picked";

    // The gem picked at (4, 5) is diagonal to (5, 6), so this tap cannot swap the two; the tap on
    // (5, 5) completes the pair.
    tap(5, 6);
    tap(5, 5);
    ticks(18);
    EXPECT_FALSE(board->isShowTutorial());
    EXPECT_EQ(count(Event::Type::CloseTutorial), 1);
    EXPECT_FALSE(board->hintArrow().visible);
    for (int id : board->pieces()) EXPECT_TRUE(board->piece(id).active);
    ticks(60);
    EXPECT_EQ(times.back(), 89);

    // The next game of this player shows nothing.
    events.clear();
    // savedFlags still holds the swap flag from the first game. The events were cleared so that
    // the count below covers this game alone.
    make(2, false);
    board->checkTutorial();
    EXPECT_EQ(count(Event::Type::OpenTutorial), 0);
    EXPECT_FALSE(board->isShowTutorial());
}

TEST_F(Tutorials, FirstSwapTutorialStaysAfterASwapWithoutRun) {
    make(2, false);
    layout(gridWith({KEEPER}));
    board->checkTutorial();
    tap(5, 5);
    tap(4, 5);
    // 18 ticks for the swap and 18 for the way back, since this pair makes no run.
    ticks(36);
    EXPECT_TRUE(board->isShowTutorial());
    EXPECT_EQ(count(Event::Type::CloseTutorial), 0);
}

TEST_F(Tutorials, DiamondTutorialStopsTheBoardUntilAccepted) {
    // With the other two flags set, the first OpenTutorial event can be counted as the diamond
    // one.
    savedFlags = {Board::TUTORIAL_SWAP, Board::TUTORIAL_BOOSTER};
    make(2, false);
    // The quiet grid already has P here ((6 + 4) mod 6 = 4), so the diamond is added without
    // changing a colour, and KEEPER's move stays the only one.
    layout(gridWith({KEEPER, {6, 2, "Pd"}}));
    // A swap without run comes back and the board settles.
    tap(1, 1);
    tap(2, 1);
    ticks(36);
    ASSERT_EQ(count(Event::Type::OpenTutorial), 1);
    EXPECT_EQ(events.back().name, Board::TUTORIAL_DIAMOND);
    EXPECT_EQ(events.back().rect, (Rect{std::round(16 + 5.8 * 76), std::round(200 + 1.8 * 76), std::round(1.4 * 76),
                                        std::round(1.5 * 76)}));
    EXPECT_TRUE(board->isTutorialModal());
    EXPECT_TRUE(savedFlags.count(Board::TUTORIAL_DIAMOND));
    // Compares the number of reports before and after, as the clock has already run during the
    // swap.
    std::size_t reports = times.size();
    ticks(180);
    EXPECT_EQ(times.size(), reports);
    tap(5, 6);
    EXPECT_EQ(board->selected(), -1) << "touches are ignored";
    board->tutorialSpecComplete();
    ticks(120);
    EXPECT_GT(times.size(), reports);
    tap(5, 6);
    EXPECT_EQ(board->selected(), board->pieceAt(5, 6));
}

TEST_F(Tutorials, BoosterTutorialWaitsForStillnessAndEndsWithAStrike) {
    savedFlags = {Board::TUTORIAL_SWAP, Board::TUTORIAL_DIAMOND};
    make(2, false);
    // Two B wait at columns 0 and 1 of row 7. Swapping the B at (2, 6) down to (2, 7) completes
    // the run, so gems fall while booster 0 is already charged.
    layout(gridWith({{0, 7, "B"}, {1, 7, "B"}, {2, 6, "B"}, KEEPER}));
    board->setBoosterCharge(0, 100);
    tap(2, 6);
    tap(2, 7);
    bool opened = false;
    for (int i = 0; i < 600 && !opened; ++i) {
        board->tick();
        opened = count(Event::Type::OpenTutorial) > 0;
        if (opened) {
            // Checked right after the tick that opened the pop-up, because a later look could miss
            // a piece that was still moving at that moment.
            for (int id : board->pieces()) {
                const Piece& p = board->piece(id);
                EXPECT_FALSE(p.swapping || p.dropping || p.isTweening() || p.isAnimating());
            }
        }
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(events.back().name, Board::TUTORIAL_BOOSTER);
    EXPECT_EQ(events.back().rect, (Rect{10, 850, 100, 100}));
    EXPECT_TRUE(board->isTutorialModal());

    // Picking up the booster closes the pop-up and sends a Blocker event in its place; the release
    // then decides whether the tutorial is over.
    board->boostTouchBegin(0);
    EXPECT_EQ(count(Event::Type::CloseTutorial), 1);
    ASSERT_EQ(events.back().type, Event::Type::Blocker);
    EXPECT_EQ(events.back().rects.size(), 2u);
    EXPECT_FALSE(board->boostTouchEnd(0, -400, -400));
    EXPECT_EQ(count(Event::Type::OpenTutorial), 2) << "a miss reopens the pop-up";
    EXPECT_TRUE(board->isShowTutorial());

    board->boostTouchBegin(0);
    EXPECT_TRUE(board->boostTouchEnd(0, 3 * 76, 3 * 76));
    EXPECT_FALSE(board->isShowTutorial());
    for (int id : board->pieces()) EXPECT_TRUE(board->piece(id).active);
    EXPECT_EQ(board->booster(0), 0);
    EXPECT_TRUE(settle());
    // Still the first opening and the reopening after the miss: the gems that fall after the
    // strike bring up no third.
    EXPECT_EQ(count(Event::Type::OpenTutorial), 2);
}

using Hint = BoardFixture;

TEST_F(Hint, TenIdleSecondsShowAnArrowAndASwapThereAndBack) {
    make();
    layout(gridWith({KEEPER}));
    // Ids are taken before the hint so that the same two pieces can be followed while their drawn
    // positions change.
    int mover = board->pieceAt(5, 6), target = board->pieceAt(5, 5);
    ticks(599);
    EXPECT_FALSE(board->hintArrow().visible);
    ticks(1);
    ASSERT_TRUE(board->hintArrow().visible);
    EXPECT_EQ(board->hintArrow().rotation, 90);
    EXPECT_EQ(board->hintArrow().x, 6 * 76);
    // Both coordinates come to 456: the right edge of column 5 and the border between rows 5 and
    // 6.
    EXPECT_EQ(board->hintArrow().y, 5.5 * 76 + 38);
    EXPECT_TRUE(board->piece(mover).isTweening());
    ticks(36);
    EXPECT_EQ(board->piece(mover).y, 5 * 76) << "at its partner's cell";
    EXPECT_EQ(board->piece(mover).row, 6) << "cells do not change";
    ticks(36);
    EXPECT_EQ(board->piece(mover).y, 6 * 76);
    EXPECT_EQ(board->piece(target).y, 5 * 76);
    EXPECT_TRUE(board->hintArrow().visible);
    ticks(12);
    EXPECT_FALSE(board->hintArrow().visible);
    // 36 + 36 + 12 = 84 ticks have passed since the hint began, so this stops at tick 599 of the
    // new wait.
    ticks(600 - 84 - 1);
    EXPECT_FALSE(board->hintArrow().visible);
    ticks(1);
    EXPECT_TRUE(board->hintArrow().visible) << "ten seconds after the previous hint began";
}

TEST_F(Hint, TouchRestartsTheWaitAndAReachedGoalShowsNone) {
    make();
    layout(gridWith({KEEPER}));
    ticks(500);
    // A touch outside the board counts too. At 500 + 500 ticks there is still no arrow; it comes
    // 600 ticks after the touch.
    board->touchBegin(-200, -200);
    board->touchEnd();
    ticks(500);
    EXPECT_FALSE(board->hintArrow().visible);
    ticks(100);
    EXPECT_TRUE(board->hintArrow().visible);

    make();
    layout(gridWith({KEEPER}));
    board->setDiamondsCollected(20);
    // More than two full waits of 600 ticks, so a hint that was merely late would be seen.
    ticks(1300);
    EXPECT_FALSE(board->hintArrow().visible);
}

// The same moves at the same moments give the same game at 30 and 60 frames per second.
TEST(FrameRate, SameGameAtThirtyAndSixty) {
    auto play = [](int fps) {
        Rng rng(99);
        BoardConfig c;
        c.random = [&rng] { return rng(); };
        c.flags.get = [](const std::string&) { return true; };
        Board board(c);
        board.setTimeUpdate(nullptr, 90);
        board.start();
        std::vector<int> reports;
        // Set again after start() with a recording callback, so that reports holds only what comes
        // from here on.
        board.setTimeUpdate([&](int s) { reports.push_back(s); }, 90);
        double dt = 1.0 / fps;
        int frame = 0;
        int frames = 20 * fps;
        for (int second = 0; second < 20; ++second) {
            for (int f = 0; f < fps; ++f, ++frame) board.advanceTime(dt);
            // Moves fall on whole seconds, which both frame rates reach exactly; after seconds 0,
            // 3, 6 and so on to 18 that makes up to seven swaps.
            if (second % 3 == 0) {
                auto moves = board.lookForAllPossibles();
                if (!moves.empty()) {
                    const Piece& a = board.piece(moves.front().first);
                    const Piece& b = board.piece(moves.front().second);
                    board.apply(Move::swap(a.col, a.row, b.col, b.row));
                }
            }
            if (second == 10) {
                board.setBoosterCharge(2, 100);
                board.apply(Move::boost(2, 4, 4));
            }
        }
        EXPECT_EQ(frame, frames);
        std::string out = dumpGrid(board);
        out += std::to_string(board.ticks()) + " " + std::to_string(board.remaining()) + " " +
               std::to_string(board.diamondsCollected()) + " " + std::to_string(board.boosterCharge(0)) + " " +
               std::to_string(board.boosterCharge(1)) + " " + std::to_string(reports.size());
        // The drawn heights are compared as well, so a piece caught in mid-fall must be at the
        // same place in both games.
        for (int id : board.pieces()) out += " " + std::to_string(static_cast<int>(board.piece(id).y));
        return out;
    };
    std::string at30 = play(30);
    std::string at60 = play(60);
    EXPECT_EQ(at30, at60);
    // 20 seconds at 60 ticks each. Equal strings alone would not show a tick lost at both rates
    // through adding up rounded frame times.
    EXPECT_NE(at30.find("1200 "), std::string::npos) << at30;
}

}  // namespace
}  // namespace game::field::rules::match3::testing

namespace game::field::rules::match3::testing {
namespace {

// Whole games from many seeds, with swaps and boosters: the board never
// sticks with holes, stays consistent, and every game ends with one result.
TEST(Games, EveryGameSettlesAndEndsWithOneResult) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Rng rng(seed);
        BoardConfig c;
        c.random = [&rng] { return rng(); };
        c.flags.get = [](const std::string&) { return true; };
        Board board(c);
        int results = 0;
        board.setListener([&](const Event& e) {
            results += e.type == Event::Type::OpenWin || e.type == Event::Type::OpenFail;
        });
        board.setTimeUpdate(nullptr, 90);
        board.start();
        int stillWithHoles = 0;
        // 100 seconds of ticks against a clock of 90 leave time for the last moves to finish; a
        // game without a result by then fails below.
        for (int t = 0; t < 100 * 60 && results == 0; ++t) {
            board.tick();
            if (t % 90 == 0) {
                auto moves = board.lookForAllPossibles();
                if (!moves.empty()) {
                    // The index grows with each attempt and wraps at the list's size, so the games
                    // do not keep to the first move found.
                    auto [m, g] = moves[static_cast<std::size_t>(t / 90) % moves.size()];
                    board.apply(Move::swap(board.piece(m).col, board.piece(m).row, board.piece(g).col,
                                           board.piece(g).row));
                }
            }
            if (t % 700 == 350) {
                // First at t = 350: booster 350 mod 3 = 2, aimed at 50 mod 8 = 2 and 31 mod 8 = 7.
                // As 700 mod 3 is 1, the following strikes go on to boosters 0 and 1.
                board.setBoosterCharge(t % 3, 100);
                board.apply(Move::boost(t % 3, (t / 7) % 8, (t / 11) % 8));
            }
            bool moving = false;
            for (int id : board.pieces()) {
                const Piece& p = board.piece(id);
                // Two pieces that claim one cell would fail here, since pieceAt gives back a
                // single id.
                ASSERT_EQ(board.pieceAt(p.col, p.row), id) << "seed " << seed;
                moving = moving || p.swapping || p.dropping || p.isTweening() || p.isAnimating();
            }
            // Counts ticks in a row with fewer than 64 pieces and nothing moving. One such tick is
            // allowed between two phases, a second means the board is stuck.
            stillWithHoles = !moving && board.pieces().size() < 64 ? stillWithHoles + 1 : 0;
            ASSERT_LT(stillWithHoles, 2) << "seed " << seed << " t " << t << "\n" << dumpGrid(board);
        }
        EXPECT_EQ(results, 1) << "seed " << seed;
        // Ten more seconds must not bring a second win or fail.
        for (int i = 0; i < 600; ++i) board.tick();
        EXPECT_EQ(results, 1) << "seed " << seed;
    }
}

}  // namespace
}  // namespace game::field::rules::match3::testing
