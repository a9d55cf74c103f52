/*
 * Checks how runs create bonus gems, what those gems do when they are removed, and how the three
 * boosters charge and strike. The tests lay out a grid, trigger a swap or a booster, stop at a
 * known tick and then count bonuses on the board or removal, lightning and ice events by name.
 * Where a bonus could land on many gems, the rest of the grid is frozen so that its place is
 * certain. Boosters are used by setting the charge and then calling boostTouchBegin() and
 * boostTouchEnd(), the latter telling whether the strike happened. Helpers outside the fixture get
 * the board or the event list passed in.
 */
#include "Fixture.h"

namespace game::field::rules::match3::testing {
namespace {

const Change KEEPER{5, 4, "L"};  // keeps a move in column 5 so the board is not mixed

// Looks only at the pieces on the board, so a bonus gem that was already removed is not counted.
int withBonus(const Board& b, int kind) {
    int n = 0;
    for (int id : b.pieces()) n += b.piece(id).bonus == kind;
    return n;
}

// The kind tells what removed a gem, so a bomb's removals can be told apart from those of the
// booster that set it off.
int removals(const std::vector<Event>& events, const char* kind) {
    int n = 0;
    for (const Event& e : events) n += e.type == Event::Type::RemoveStart && e.name == kind;
    return n;
}

int lightnings(const std::vector<Event>& events, const char* name) {
    int n = 0;
    for (const Event& e : events) n += e.type == Event::Type::Lightning && e.name == name;
    return n;
}

using Bonus = BoardFixture;

TEST_F(Bonus, RunOfFourPutsATimeBonusOnAFreeGemElsewhere) {
    // The second round puts a time bonus on the board beforehand. The run of four then adds none,
    // so the total is 1 in both rounds.
    for (bool alreadyOne : {false, true}) {
        make();
        // Rows come first in this grid, while a Change lists the column first, hence rows[r][c]
        // below. The purple gem that is swapped out of the run is not frozen either, but its
        // diamond keeps the bonus off it.
        auto rows = parseGrid(quietGrid());
        for (auto& row : rows)
            for (auto& cell : row) cell.frozen = true;
        // Row 7 becomes B B B B when (2,6) and (2,7) swap; only (5,3) may take the bonus.
        for (auto [c, r, cell] : std::vector<Change>{
                 {0, 7, "B"}, {1, 7, "B"}, {3, 7, "B"}, {2, 6, "B"}, {2, 7, "Pd"}, {4, 7, "G*"}, {5, 3, "L"}})
            rows[r][c] = parseGrid(cell)[0][0];
        // This is column 7, row 0. Its ice does not matter for the count, as a frozen gem with the
        // bonus still counts as one.
        if (alreadyOne) rows[0][7] = parseGrid("G*1")[0][0];
        layout(rows);
        tap(2, 6);
        tap(2, 7);
        ticks(18);
        EXPECT_EQ(at(5, 3).bonus, alreadyOne ? BONUS_NONE : BONUS_TIME) << grid();
        EXPECT_EQ(withBonus(*board, BONUS_TIME), 1);
    }
}

TEST_F(Bonus, OnlyRunsOfExactlyFourAndFiveMakeABonusByTheirLength) {
    // Lengths 3 and 6 to 8 are there to show that they give neither bonus: a longer run is not
    // treated as at least a four or five.
    for (int n = 3; n <= 8; ++n) {
        SCOPED_TRACE(n);
        make();
        auto rows = parseGrid(quietGrid());
        for (auto& row : rows)
            for (auto& cell : row) cell.frozen = true;
        // Row 7 becomes n blue gems when (2,6) and (2,7) swap; (5,3) may take a bonus.
        for (int c = 0; c < n; ++c) rows[7][c] = parseGrid("B")[0][0];
        // The gap in the run is at (2,7), and the missing blue gem waits right above it until the
        // swap.
        rows[7][2] = parseGrid("Pd")[0][0];
        rows[6][2] = parseGrid("B")[0][0];
        rows[3][5] = parseGrid("L")[0][0];
        // The run ends at column n: a colour of no run there.
        if (n < 8)
            for (const char* k : {"G*", "R*", "Y*", "P*", "L*"}) {
                const auto cell = parseGrid(k)[0][0];
                // The end gem must differ from the one above and the one to its right, or it could
                // extend a second run and change the result. Its left neighbour is blue, which is
                // not among the candidates. At n = 7 there is no right neighbour to compare.
                if (cell.code != rows[6][n].code && (n + 1 >= 8 || cell.code != rows[7][n + 1].code)) {
                    rows[7][n] = cell;
                    break;
                }
            }
        layout(rows);
        tap(2, 6);
        tap(2, 7);
        ticks(18);
        EXPECT_EQ(withBonus(*board, BONUS_TIME), n == 4 ? 1 : 0) << grid();
        EXPECT_EQ(withBonus(*board, BONUS_DIAGONAL), n == 5 ? 1 : 0) << grid();
    }
}

TEST_F(Bonus, GemInTwoRunsMakesAColourBombAndItsLonePartnerASquareBomb) {
    struct Case {
        const char* name;
        std::pair<int, int> first, second;
        int colour, square;
    };
    // Both cases make the same swap on the same layout and differ only in which gem is tapped
    // first. That order decides whether the gem left without a run gets the square bomb.
    const Case cases[] = {
        {"the gem in both runs was selected", {3, 7}, {2, 7}, 1, 1},
        {"the gem in both runs was the partner", {2, 7}, {3, 7}, 1, 0},
    };
    for (const Case& c : cases) {
        make();
        // (2,7) becomes the corner of row 7 columns 0-2 and column 2 rows 5-7.
        layout(gridWith({{0, 7, "B"}, {1, 7, "B"}, {2, 6, "B"}, {3, 7, "B"}}));
        tap(c.first.first, c.first.second);
        tap(c.second.first, c.second.second);
        ticks(18);
        // Gems queued for removal no longer count as matches, so an empty result shows that both
        // runs were taken.
        ASSERT_EQ(board->lookForMatches().size(), 0u) << "runs queued";
        EXPECT_EQ(withBonus(*board, BONUS_COLOR), c.colour) << c.name;
        EXPECT_EQ(withBonus(*board, BONUS_SQUARE), c.square) << c.name;
        // A bonus on a queued gem would vanish with it, so each new bonus has to sit on a gem that
        // stays.
        for (int id : board->pieces()) {
            if (board->piece(id).bonus > 0) {
                EXPECT_FALSE(board->piece(id).queued) << c.name;
            }
        }
    }
}

TEST_F(Bonus, CascadeRunOfFiveMakesADiagonalBombOnlyWhileThePairIsRemembered) {
    struct Case {
        const char* name;
        std::vector<Change> layout;
        std::vector<double> refill;  // per new gem: code, ice roll, diamond roll
        int diagonal;
    };
    // A scripted code fixes the colour of a new gem; the rolls .5 and .99 after it leave the gem
    // without ice and without a diamond.
    const double Y = Rng::code(BLOCK_YELLOW_TYPE), P = Rng::code(BLOCK_PURPLE_TYPE), B = Rng::code(BLOCK_BLUE_TYPE);
    // In the first case each of columns 0 to 2 gets one yellow gem, which completes row 0 up to
    // column 4. In the second, rows 6 and 7 both vanish, so each column gets two gems, the lower
    // one first: P Y, B Y, P Y. Row 0 is yellow again, but after two runs the swapped pair is
    // forgotten and the five give no bomb.
    const Case cases[] = {
        {"one run, then a cascade run of five",
         {{0, 7, "B"}, {1, 7, "B"}, {2, 6, "B"}, {4, 0, "Y"}, KEEPER},
         {Y, .5, .99, Y, .5, .99, Y, .5, .99},
         1},
        {"two runs forget the pair",
         {{0, 6, "G"}, {2, 6, "B"}, {0, 7, "B"}, {1, 7, "B"}, {2, 7, "G"}, {4, 0, "Y"}, KEEPER},
         {P, .5, .99, Y, .5, .99, B, .5, .99, Y, .5, .99, P, .5, .99, Y, .5, .99},
         0},
    };
    for (const Case& c : cases) {
        make();
        layout(gridWith(c.layout));
        tap(2, 6);
        tap(2, 7);
        ticks(18 + 21 + 23);
        // Set one tick before the refill and replacing what is left of the script, so the first
        // new gem gets the first value.
        rng.script.assign(c.refill.begin(), c.refill.end());
        ticks(1);
        ASSERT_TRUE(at(0, 0).dropping) << c.name << "\n" << grid();
        int t = 0;
        while (!at(4, 0).queued && t++ < 60) board->tick();
        ASSERT_TRUE(at(4, 0).queued) << c.name << "\n" << grid();
        EXPECT_EQ(withBonus(*board, BONUS_DIAGONAL), c.diagonal) << c.name;
    }
}

TEST_F(Bonus, ColourBombShootsEveryFreeGemOfItsColour) {
    make();
    // Row 0 becomes B R R3 R when (3,0) and (3,1) swap.
    layout(gridWith({{1, 0, "R"}, {2, 0, "R3"}, {3, 1, "R"}, {4, 5, "R*"}, KEEPER}));
    int iced = board->pieceAt(4, 5);
    int far = board->pieceAt(6, 7);
    // Pieces are reused from a pool, so the same id can be back on the board as a new gem. A
    // changed generation shows that the old one was removed.
    unsigned farGen = board->piece(far).generation;
    tap(3, 1);
    tap(3, 0);
    ticks(18 + 21);
    int missiles = 0;
    for (const Flight& f : board->flights()) missiles += f.kind == Flight::Kind::Missile;
    // The run takes the reds in columns 1 to 3 of row 0. The frozen red gem is hit as well, but
    // loses only its ice and stays.
    EXPECT_EQ(missiles, 10) << "every red gem outside the run";
    ASSERT_TRUE(settle()) << grid();
    EXPECT_TRUE(board->piece(iced).inUse);
    EXPECT_FALSE(board->piece(iced).frozen);
    EXPECT_TRUE(!board->piece(far).inUse || board->piece(far).generation != farGen) << "a far red gem was shot";
}

TEST_F(Bonus, BombsClearTheirShapes) {
    struct Case {
        const char* name;
        std::vector<Change> layout;
        int col, row;
        int blown, strikes, ice;
    };
    // From (3,4) the four arms of the diagonals hold 3 + 3 + 4 + 3 = 13 gems. The 5 x 5 square has
    // 25 cells, of which the booster's row and column take 9; of the other 16 one is frozen, so 15
    // are blown up and one ice block breaks.
    const Case cases[] = {
        {"diagonal bomb in a corner clears one diagonal", {{0, 0, "B2"}}, 0, 0, 7, 1, 0},
        {"diagonal bomb in the centre clears both", {{3, 4, "L2"}}, 3, 4, 13, 4, 0},
        {"square bomb clears 5 x 5 and breaks ice", {{3, 4, "L4"}, {1, 2, "L*"}}, 3, 4, 15, 0, 1},
    };
    for (const Case& c : cases) {
        make();
        layout(gridWith(c.layout));
        // Booster 2 strikes the bomb's own cell and removes the bomb, which goes off when that
        // removal ends, 21 ticks later.
        board->setBoosterCharge(2, 100);
        board->boostTouchBegin(2);
        ASSERT_TRUE(board->boostTouchEnd(2, c.col * 76, c.row * 76)) << c.name;
        // Drops the events of the booster's own strike, so the counts below belong to the bomb.
        events.clear();
        ticks(21);
        EXPECT_EQ(removals(events, "remove_type_bomb"), c.blown) << c.name;
        EXPECT_EQ(lightnings(events, "lightStrikes"), c.strikes) << c.name;
        EXPECT_EQ(count(Event::Type::IceBreak), c.ice) << c.name;
        ASSERT_TRUE(settle()) << c.name << "\n" << grid();
    }
}

using Boosters = BoardFixture;

TEST_F(Boosters, ChargeGrowsWithTheSquareOfTheBatch) {
    struct Case {
        const char* name;
        std::vector<Change> layout;
        double charges[3];
        int shown2;
    };
    // Three gems give 6 = 3 x 2 and six removed together give 30 = 6 x 5, more than two separate
    // threes would. The second and third booster get a half and a quarter of that. The shown value
    // is cut to a whole number: 7.5 shows as 7.
    const Case cases[] = {
        {"one run of three", {{0, 7, "B"}, {1, 7, "B"}, {2, 6, "B"}, KEEPER}, {6, 3, 1.5}, 1},
        {"two runs of three", {{0, 6, "G"}, {2, 6, "B"}, {0, 7, "B"}, {1, 7, "B"}, {2, 7, "G"}, KEEPER}, {30, 15, 7.5}, 7},
    };
    for (const Case& c : cases) {
        make();
        layout(gridWith(c.layout));
        tap(2, 6);
        tap(2, 7);
        ticks(18 + 21);
        for (int b = 0; b < 3; ++b) EXPECT_DOUBLE_EQ(board->boosterCharge(b), c.charges[b]) << c.name << " " << b;
        EXPECT_EQ(board->booster(2), c.shown2) << c.name;
    }
}

TEST_F(Boosters, SuperBoosterTakesRowAndColumnAndChargesNothing) {
    make();
    layout(gridWith({KEEPER}));
    board->setBoosterCharge(2, 100);
    board->boostTouchBegin(2);
    EXPECT_TRUE(board->boostTouchEnd(2, 3 * 76, 5 * 76));
    // Eight in the row and eight in the column, with the crossing counted once.
    EXPECT_EQ(removals(events, "remove_type_match3"), 15);
    EXPECT_EQ(lightnings(events, "lightBoost"), 4);
    EXPECT_EQ(board->booster(2), 0);
    EXPECT_EQ(sounds("Bomb"), 1);
    // Waits until the removal is over, the moment at which a run would add its charge.
    ticks(21);
    EXPECT_EQ(board->boosterCharge(0), 0);
    EXPECT_EQ(board->boosterCharge(1), 0);
}

TEST_F(Boosters, StrikeOnIceOnlyBreaksItAndKeepsTheCharge) {
    make();
    std::vector<Change> ice;
    // Freezes the nine cells around (3,3). The colour index moves by 1 per column and by 2 per
    // row, so neighbours differ and the block holds no run: (2,2) is B, (3,2) is G and (2,3) is R.
    for (int c = 2; c <= 4; ++c)
        for (int r = 2; r <= 4; ++r) ice.push_back({c, r, std::string(1, "BGRYPL"[(c + 2 * r) % 6]) + "*"});
    layout(gridWith(ice));
    board->setBoosterCharge(0, 100);
    board->boostTouchBegin(0);
    EXPECT_TRUE(board->boostTouchEnd(0, 3 * 76, 3 * 76));
    // Breaking ice alone does not use up the booster. All nine gems stay, so the player can strike
    // again.
    EXPECT_EQ(board->booster(0), 100);
    EXPECT_EQ(count(Event::Type::IceBreak), 9);
    EXPECT_EQ(count(Event::Type::RemoveStart), 0);
}

TEST_F(Boosters, MissesStrikeNothing) {
    struct Case {
        const char* name;
        double x, y;
        bool timeOut;
    };
    const Case cases[] = {
        {"outside the board", -300, -300, false},
        {"after the time ran out", 3 * 76, 3 * 76, true},
    };
    for (const Case& c : cases) {
        events.clear();
        make();
        layout(gridWith({KEEPER}));
        board->setBoosterCharge(1, 100);
        if (c.timeOut) {
            board->touchBegin(-500, -500);
            ticks(90 * 60);
            ASSERT_TRUE(board->isFinished());
        }
        board->boostTouchBegin(1);
        EXPECT_FALSE(board->boostTouchEnd(1, c.x, c.y)) << c.name;
        EXPECT_EQ(board->booster(1), 100) << c.name;
        EXPECT_EQ(count(Event::Type::RemoveStart), 0) << c.name;
    }
}

TEST_F(Boosters, SelectedGemRemovedByABoosterIsNoLongerSelected) {
    make();
    layout(gridWith({KEEPER}));
    tap(3, 5);
    ASSERT_EQ(board->selected(), board->pieceAt(3, 5));
    board->setBoosterCharge(1, 100);
    board->boostTouchBegin(1);
    ASSERT_TRUE(board->boostTouchEnd(1, 3 * 76, 5 * 76));
    // The strike on column 3 takes the selected gem. Were it still selected, the tap on its
    // neighbour (4,5) would start a swap with a gem that is vanishing; instead that tap begins a
    // new selection.
    EXPECT_EQ(board->selected(), -1);
    tap(4, 5);
    EXPECT_EQ(board->selected(), board->pieceAt(4, 5));
    EXPECT_FALSE(at(4, 5).swapping);
}

}  // namespace
}  // namespace game::field::rules::match3::testing
