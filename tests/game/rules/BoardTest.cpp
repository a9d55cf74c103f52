#include <gtest/gtest.h>

#include "BoardFixture.h"

using namespace rulestest;

namespace {

const std::string kShelves = "C......C\n#......#\n";
const std::string kEmpty4 = "........\n........\n........\n........\n";

// Ticks from the drag to the win of a board that wins by that drag.
int ticksToWin(const Level& level, const LevelContext& ctx, const Move& m) {
    Board probe(level, ctx);
    settle(probe);
    const int t0 = probe.levelTicks();
    probe.drag(m);
    while (!probe.isFinished() && probe.levelTicks() < t0 + 10000) probe.tick();
    return probe.levelTicks() - t0;
}

// Wins with the drag m so that the win falls on the tick winTick.
WinResult winAt(const Level& level, const LevelContext& ctx, const Move& m, int winTick) {
    const int k = ticksToWin(level, ctx, m);
    Recorder rec;
    Board b(level, ctx, Durations::standard(), &rec);
    settle(b);
    while (b.levelTicks() < winTick - k) b.tick();
    b.drag(m);
    while (!b.isFinished()) b.tick();
    EXPECT_EQ(b.levelTicks(), winTick);
    EXPECT_EQ(rec.wins, 1);
    return rec.last;
}

TEST(BoardScore, ExampleOfAWonLevel) {
    // Four gems go in pairs at the start, then the coins meet at 40.5 s in pack 3.
    Level level = levelFrom(kEmpty4 + "........\n........\n........\nbbgg....\n########\nC.C.....\n");
    LevelContext ctx{3, 4, "t", 1, 100};
    WinResult w = winAt(level, ctx, {1, 10, 1}, 2430);
    EXPECT_EQ(w.score, 4 * 100 + 100 + 1000 + 1000 + 2000 + 500 + 2975 + 3000);
    EXPECT_EQ(w.stars, 3);
    EXPECT_EQ(w.coins, 5 * 2 + 30);
    EXPECT_TRUE(w.allGemsCrushed);
    EXPECT_EQ(w.levelSeconds, 40);
    EXPECT_EQ(w.removedByPairs, 5);
}

struct StarCase {
    const char* name;
    int pack, slot;
    bool gemLeft;
    int winTick;
    int stars;
    int timeBonus;  // score part above the fixed parts
    int coinMultiplier;
};

class BoardStars : public ::testing::TestWithParam<StarCase> {};

TEST_P(BoardStars, StarsAndScore) {
    const StarCase& c = GetParam();
    Level level = levelFrom(kEmpty4 + "........\n........\n........\n" + (c.gemLeft ? "r.......\n" : "........\n") +
                            "########\nC.C.....\n");
    LevelContext ctx{c.pack, c.slot, "t", c.coinMultiplier, c.pack <= 2 ? 80 : 100};
    WinResult w = winAt(level, ctx, {1, 10, 1}, c.winTick);
    EXPECT_EQ(w.stars, c.stars) << c.name;
    const int fixed = 100 + 2000 + (c.stars >= 2 ? 2000 : 0) + (c.stars == 3 ? 3000 : 0);
    EXPECT_EQ(w.score - fixed, c.timeBonus) << c.name;
    EXPECT_EQ(w.coins, (2 + 10 * c.stars) * c.coinMultiplier) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, BoardStars, ::testing::Values(
    StarCase{"exactly at the limit earns the bonus and the third star", 2, 3, false, 80 * 60, 3, 500, 1},
    StarCase{"one tick late earns two stars", 2, 3, false, 80 * 60 + 1, 2, 0, 1},
    StarCase{"a gem left gives one star and the bonus", 3, 2, true, 600, 1, 500 + 90 * 50, 1},
    StarCase{"pack 1 slot 1 always earns two", 1, 1, true, 80 * 60 + 30, 2, 0, 1},
    StarCase{"pack 1 slot 1 in time with a gem left", 1, 1, true, 1200, 2, 500 + 60 * 50, 2},
    StarCase{"only slot 1 of pack 1: slot 2 with a gem left earns one", 1, 2, true, 1200, 1, 500 + 60 * 50, 1},
    StarCase{"only pack 1: slot 1 of pack 2 with a gem left earns one", 2, 1, true, 1200, 1, 500 + 60 * 50, 1}));

TEST(BoardWin, CoinsMeetingWithAGemPairEndBeforeTheGemsAreCounted) {
    // The coins and a blue pair meet in one pass; the coins come first in the group.
    Recorder rec;
    Board b(levelFrom("........\n........\n........\n........\n........\n........\n...b....\n..bC....\n..Co....\n########\n"),
            {3, 2, "t", 1, 100}, Durations::standard(), &rec);
    settle(b);
    play(b, {{4, 9, 1}});
    ASSERT_TRUE(b.isFinished());
    EXPECT_EQ(rec.wins, 1);
    EXPECT_FALSE(rec.last.allGemsCrushed);
    EXPECT_EQ(rec.last.stars, 1);
    EXPECT_EQ(b.totalBlocksCrushed(), 0);
    EXPECT_EQ(rec.count("connectCoin"), 1);
}

TEST(BoardTouch, PickingReachesNineteenUnitsOutAndPrefersTheNearerCentre) {
    Board b(levelFrom(kShelves + kEmpty4 + "........\n........\n.bg.....\n########\n"), {});
    settle(b);
    struct Pick { double x, y; int column; };
    // Cell (2,9) spans x 152..228, y 684..760.
    // On the border between two pieces both centres are as near: the earlier piece wins.
    const Pick picks[] = {{152 - 19, 720, 2}, {152 - 20, 720, -1}, {190, 684 - 19, 2}, {227, 720, 2},
                          {228, 720, 2}, {229, 720, 3}, {190, 760 + 18, 2}};
    for (const Pick& p : picks) {
        b.touchBegin(p.x, p.y);
        int got = b.activeBlock() >= 0 ? b.pieces()[b.activeBlock()].col : -1;
        EXPECT_EQ(got, p.column) << p.x << "," << p.y;
        b.touchEnd();
    }
}

TEST(BoardTouch, DragCountFollowsTheFingerByWholeCells) {
    Board b(levelFrom(kShelves + kEmpty4 + "........\n........\nb.......\n########\n"), {});
    settle(b);
    const double cx = 76 + 38, cy = 9 * 76 + 38;
    b.touchBegin(cx, cy);
    const int piece = b.activeBlock();
    ASSERT_GE(piece, 0);
    struct Step { double dx; int moveX; };
    // Within half a cell the count stays as it was; a finger on a border counts for the nearer cell.
    const Step steps[] = {{38, 0}, {39, 1}, {114, 1}, {115, 2}, {30, 2}, {-39, -1}, {-200, -3}};
    for (const Step& s : steps) {
        b.touchMove(cx + s.dx, cy);
        EXPECT_EQ(b.pieces()[piece].moveX, s.moveX) << s.dx;
    }
    b.touchEnd();
    EXPECT_EQ(b.stepCounter(), 1);
    // A touch that moves nothing is no move.
    settle(b);
    b.touchBegin(4 * 76 + 38, cy);
    b.touchMove(4 * 76 + 38 + 20, cy);
    b.touchEnd();
    EXPECT_EQ(b.stepCounter(), 1);
}

TEST(BoardTouch, ReleasingTheFingerDoesNotStopThePiece) {
    Board b(levelFrom(kShelves + kEmpty4 + "........\n........\nb.......\n########\n"), {});
    settle(b);
    b.drag({1, 9, 5});
    settle(b);
    EXPECT_EQ(b.codeAt(6, 9), 11);
}

TEST(BoardTouch, AHeldPieceStopsTheCarryOfALift) {
    Board b(levelFrom(kShelves + kEmpty4 + "........\n.g......\n.o......\n.H......\n"), {});
    settle(b);
    b.drag({2, 10, 3});
    // Let the first step end, then hold the stone.
    for (int i = 0; i < 6; ++i) b.tick();
    ASSERT_EQ(b.codeAt(3, 9), 2);
    b.touchBegin(3 * 76 + 38, 9 * 76 + 38);
    ASSERT_GE(b.activeBlock(), 0);
    settle(b);
    b.touchEnd();
    // The lift went on alone; the stone and the gem above it fell where the lift left them.
    EXPECT_EQ(b.codeAt(5, 10), 3);
    EXPECT_EQ(b.codeAt(3, 10), 2);
    EXPECT_EQ(b.codeAt(3, 9), 12);
}

TEST(BoardTouch, GemsUnderTheFingerStillMatch) {
    Board b(levelFrom(kShelves + kEmpty4 + "........\n........\nb.b.....\n########\n"), {});
    settle(b);
    b.touchBegin(76 + 38, 9 * 76 + 38);
    b.touchMove(2 * 76 + 38, 9 * 76 + 38);
    settle(b);
    EXPECT_EQ(b.codeAt(2, 9), 0);
    EXPECT_EQ(b.codeAt(3, 9), 0);
    b.touchEnd();
}

TEST(BoardTeleport, PiecesGoThroughAndAnExplosiveLandingOnTheEntranceDoesNotGoOff) {
    // Entrance (3,9), exit (7,4) on a shelf.
    Level level = levelFrom(kShelves + "........\n........\n......#.\n........\n.h......\n.#......\n..r.....\n########\n",
                            {}, TeleportPair{3, 9, 7, 4});
    Board b(level, {});
    settle(b);
    // The red gem on the entrance went through at once.
    EXPECT_EQ(b.codeAt(7, 4), 13);
    EXPECT_EQ(b.codeAt(3, 9), 0);
    play(b, {{7, 4, 1}});
    EXPECT_EQ(b.codeAt(8, 9), 13);
    // The dynamite falls onto the entrance, goes through and stays whole on the exit.
    play(b, {{2, 7, 1}});
    EXPECT_EQ(b.codeAt(7, 4), 8);
    EXPECT_EQ(b.codeAt(8, 9), 13);
    for (int i = 0; i < 200; ++i) b.tick();
    EXPECT_EQ(b.codeAt(7, 4), 8);
}

// Entrance (3,9) on the floor, exit (7,4) on a shelf.
const std::string kTeleportRows = "........\n........\n......#.\n........\n........\n........\n";
const TeleportPair kTeleport{3, 9, 7, 4};

TEST(BoardTeleport, WhichPiecesGoThroughFromTheEntrance) {
    struct Case {
        char piece;
        bool through;
    };
    const Case cases[] = {{'o', true}, {'g', true}, {'B', true}, {'h', true}, {'v', true},
                          {'C', true}, {'H', false}, {'V', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.piece));
        std::string row = "........\n";
        row[2] = c.piece;
        // A coin on the entrance stands in for the right shelf's coin.
        const std::string top = c.piece == 'C' ? "C.......\n#.......\n" : kShelves;
        Board b(levelFrom(top + kTeleportRows + row + "########\n", {}, kTeleport), {});
        const int code = cellCode(c.piece);
        settle(b);
        EXPECT_EQ(b.codeAt(7, 4), c.through ? code : 0) << b.dump();
        EXPECT_EQ(b.codeAt(3, 9), c.through ? 0 : code);
    }
}

TEST(BoardTeleport, APieceSlidesInGoesOnFromTheExitAndUndoBringsItBack) {
    Board b(levelFrom(kShelves + kTeleportRows + "b.......\n########\n", {}, kTeleport), {});
    settle(b);
    // Two cells, onto the entrance: through, and it rests on the shelf.
    const std::string start = b.dump();
    play(b, {{1, 9, 2}});
    EXPECT_EQ(b.codeAt(7, 4), 11) << b.dump();
    EXPECT_EQ(b.codeAt(3, 9), 0);
    ASSERT_TRUE(b.undoTouched());
    for (int i = 0; i < 2000 && b.checkUndo(); ++i) b.tick();
    settle(b);
    EXPECT_EQ(b.dump(), start);
    // A drag past the entrance: the steps left go on from the exit, off the shelf and down.
    play(b, {{1, 9, 4}});
    EXPECT_EQ(b.codeAt(8, 9), 11) << b.dump();
    EXPECT_EQ(b.codeAt(3, 9), 0);
    EXPECT_EQ(b.codeAt(7, 4), 0);
}

TEST(BoardTeleport, APieceWaitsOnTheEntranceWhileTheExitIsTaken) {
    Level level = levelFrom(kShelves + "........\n........\n......#.\n........\n.h......\n.#......\n..r.....\n########\n",
                            {}, TeleportPair{3, 9, 7, 4});
    Board b(level, {});
    settle(b);
    play(b, {{2, 7, 1}});
    EXPECT_EQ(b.codeAt(3, 9), 8);
    EXPECT_EQ(b.codeAt(7, 4), 13);
    EXPECT_TRUE(b.blocksToBlow().empty());
    play(b, {{7, 4, 1}});
    settle(b);
    EXPECT_EQ(b.codeAt(7, 4), 8);
}

// After a removal the pieces above fall as one stack: every piece of it
// steps in the same pass, and none lands before the one below it.
TEST(BoardFall, AStackAboveARemovalFallsTogether) {
    const std::string empty3 = "........\n........\n........\n";
    Board b(levelFrom(kShelves + empty3 + "..y.....\n..o.....\n..g.....\nb.b.....\n########\n"), {});
    settle(b);
    // Pieces by their start cells, top to bottom.
    const int stack[] = {b.cell(3, 6), b.cell(3, 7), b.cell(3, 8)};
    b.drag({1, 9, 1});
    bool fell = false;
    for (int t = 0; t < 400 && !(fell && b.isAtRest() && !b.anyCellBusy()); ++t) {
        b.tick();
        const int top = b.pieces()[stack[0]].row;
        for (int k = 1; k < 3; ++k) ASSERT_EQ(b.pieces()[stack[k]].row, top + k) << "tick " << t << "\n" << b.dump();
        fell = fell || top > 6;
    }
    EXPECT_EQ(b.dump(), Layout::fromText(kShelves + kEmpty4 + "..y.....\n..o.....\n..g.....\n########\n")->toText());
}

TEST(BoardFrames, ThirtyAndSixtyFramesASecondPlayAlike) {
    Level level = levelFrom(kShelves + kEmpty4 + "..o.....\n..b.....\nb.#b.g.g\n########\n");
    auto run = [&](double dt) {
        Board b(level, {});
        for (const Move& m : std::vector<Move>{{1, 9, 1}, {3, 7, 1}, {6, 9, 1}}) {
            for (int i = 0; i < 200; ++i) b.advanceTime(dt);
            b.drag(m);
        }
        for (int i = 0; i < 400; ++i) b.advanceTime(dt);
        return std::make_pair(b.dump(), b.levelTicks());
    };
    auto a = run(1.0 / 60), c = run(1.0 / 30);
    EXPECT_EQ(a.first, c.first);
}

}  // namespace
