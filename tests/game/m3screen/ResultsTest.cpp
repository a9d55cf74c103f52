/*
 * Checks what a win and a loss of the bonus game do to balances, chest record, statistics and
 * windows. Most tests take a Balances snapshot or a star count, end a game by touch, by the clock
 * or by opening the result pop-up directly, and compare afterwards. The prize is credited with the
 * win itself, so a snapshot must be taken before the win, and the pop-up may only display it. The
 * prize tests at the start check the draw, the prize packs and the credit without playing a board.
 */
#include "Match3Fixture.h"

#include "game/Kestrune.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWShop.h"

using namespace m3screen_test;
using Prize = OWResultsMatch3Win::Prize;

namespace {

// Gives -1 when the slot has no record, which keeps that case apart from a record with 0 stars.
int chestStars(int pack, int slot) {
    auto levels = game::Kestrune::dataProvider->get<game::data::LevelsData>();
    auto record = levels->loadLevelResult(pack, slot);
    return record.isNullish() ? -1 : record["stars"].asInt();
}

// A copy of the player's balances at one moment. Two copies compare field by field, so one check
// shows that nothing at all was credited or taken.
struct Balances {
    int coins, gems, undoes, lives, s1, s2, s3, s4;
    static Balances now() {
        auto& i = Match3::info();
        return {i.prCoin(), i.prPrimeCoin(), i.prUndoes(), i.prLife(),
                i.prSolutions(1), i.prSolutions(2), i.prSolutions(3), i.prSolutions(4)};
    }
    int of(const std::string& name) const {
        if (name == "coins") return coins;
        if (name == "gems") return gems;
        if (name == "undoes") return undoes;
        if (name == "lives") return lives;
        // The last character picks the solution: "solution3" gives '3' - '1' = 2, which is s3. The
        // index is not checked, so a name not handled above must end in 1 to 4.
        return std::array<int, 4>{s1, s2, s3, s4}[name.back() - '1'];
    }
    bool operator==(const Balances&) const = default;
};

// Plays the board to the win: the last diamond of the goal sits in a run that
// one swipe of touches completes.
OWResultsMatch3Win* winByTouch(Match3& m) {
    auto* s = m.openAndPlay();
    if (!s) return nullptr;
    auto& board = s->field()->board();
    board.setLayout(gridWith({{0, 0, "Rd"}, {1, 0, "R"}, {2, 1, "R"}}));
    // With the goal of 20 this sets the count to 19, and one more diamond ends the game. The 19
    // were never seen flying, which is why the win test finds a single view in the counter row.
    board.setDiamondsCollected(board.goal() - 1);
    m.game.frames(2);
    m.swipe(2, 1, 2, 0);
    m.game.until([&] { return m.top<OWResultsMatch3Win>() != nullptr; }, 600);
    return m.top<OWResultsMatch3Win>();
}

}  // namespace

// Each prize owns a stretch of rolls as long as its weight, the second field. With nine weights of
// 10, roll 37 falls in 30..39 and gives index 3. A weight of 0 owns no roll, so 0, 10, 0 gives
// index 1 for rolls 0 to 9. If all weights are 0, the result is index 0.
TEST(Match3Prize, DrawWalksTheWeightsInOrder) {
    const std::vector<Prize> nine(9, Prize{"coins", 10, 1, "1"});
    for (int r = 0; r < 90; ++r) EXPECT_EQ(OWResultsMatch3Win::drawIndex(nine, r), r / 10) << r;
    const std::vector<Prize> zeroFirst{{"coins", 0, 1, "1"}, {"gems", 10, 1, "1"}, {"undoes", 0, 1, "1"}};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(OWResultsMatch3Win::drawIndex(zeroFirst, r), 1);
    const std::vector<Prize> allZero{{"coins", 0, 1, "1"}, {"gems", 0, 1, "1"}};
    EXPECT_EQ(OWResultsMatch3Win::drawIndex(allZero, 0), 0);
}

TEST(Match3Prize, ChestsFindTheirPrizePacksInTheConfiguration) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    // Chests sit at slot 6 of each eleven-slot pack: 28 is 2 * 11 + 6 and 94 is 8 * 11 + 6. The
    // prize pack need not equal the level pack, as 94, in the ninth, gives 8. Number 7 is no chest
    // and gives id 0.
    for (auto [slot, pack] : std::vector<std::pair<int, int>>{{6, 1}, {28, 3}, {83, 8}, {94, 8}, {105, 1}, {116, 1},
                                                               {127, 3}, {7, 0}})
        EXPECT_EQ(OWResultsMatch3Win::packOf(slot).id, pack) << slot;
    const auto third = OWResultsMatch3Win::packOf(28);
    ASSERT_EQ(third.prizes.size(), 11u);
    EXPECT_EQ(third.prizes[9].name, "gems");
    EXPECT_EQ(third.prizes[9].amount, 3);
    EXPECT_EQ(OWResultsMatch3Win::packOf(6).prizes.size(), 9u);
}

TEST(Match3Prize, EachPrizeNameCreditsItsBalance) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    for (const std::string name : {"coins", "undoes", "solution1", "solution2", "solution3", "solution4", "lives", "gems"}) {
        const Balances before = Balances::now();
        // The balance must rise by the amount 7 and not by the weight 10. The snapshots are taken
        // afresh for each name because the credits add up over the loop.
        OWResultsMatch3Win::credit({name, 10, 7, "7"});
        const Balances after = Balances::now();
        EXPECT_EQ(after.of(name), before.of(name) + 7) << name;
    }
}

TEST(Match3Results, ASwipeToTheLastDiamondWinsAndTheDrawnPrizeIsCreditedOnce) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    // Taken before the board is played, because the credit comes with the win and not with the
    // pop-up's later states.
    const Balances before = Balances::now();
    auto* win = winByTouch(m);
    ASSERT_TRUE(win);
    auto* s = m.screen();
    EXPECT_FALSE(s->active()) << "the pop-up covers the game";
    EXPECT_EQ(s->field()->collectedViews(), 1) << "the diamond stays in its slot of the counter row";
    EXPECT_EQ(s->gemsCounterTxt->text(), "20 / 20");
    EXPECT_TRUE(s->field()->board().isFinished());
    // Four stars mark a chest that has been played.
    EXPECT_EQ(chestStars(3, 6), 4) << "the chest is recorded as played";
    EXPECT_FALSE(win->closeButton()->touchable());
    EXPECT_FALSE(win->replayButton()->touchable());

    m.game.until([&] { return win->state() == 4; }, 400);
    // Checked before the cast below: a negative index would turn into a huge unsigned one.
    ASSERT_GE(win->drawnIndex(), 0);
    const auto& prize = win->pack().prizes[static_cast<std::size_t>(win->drawnIndex())];
    EXPECT_EQ(win->pack().id, 3);
    // Pack 3 reports 300 plus the prize's place counted from 1, so index 0 gives 301 and index 9
    // gives 310. Plain 300 is left for a loss, as the clock test expects.
    EXPECT_EQ(win->statisticsId(), 300 + win->drawnIndex() + 1);
    const Balances credited = Balances::now();
    EXPECT_EQ(credited.of(prize.name), before.of(prize.name) + prize.amount);
    EXPECT_TRUE(win->numBonus->visible());
    EXPECT_EQ(win->numBonus->text(), "x" + prize.amountText);

    const std::string id = std::to_string(win->statisticsId());
    EXPECT_EQ(m.param("1st_run_minigame_end", "bonus_id"), id);
    EXPECT_EQ(m.param("minigame_end", "bonus_id"), id);
    EXPECT_EQ(m.param("minigame_end", "stones_left"), "0");

    m.game.until([&] { return win->closeButton()->touchable(); }, 300);
    EXPECT_TRUE(win->replayButton()->touchable());
    // These frames give a second credit time to appear before the balances are compared again.
    m.game.frames(60);
    EXPECT_EQ(Balances::now(), credited) << "credited once";
    EXPECT_EQ(chestStars(3, 6), 4);
}

TEST(Match3Results, TheClockRunningOutLosesAndChangesNothing) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    const Balances before = Balances::now();
    const int stars = chestStars(3, 6);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    // The quiet grid has no run and no possible move, so no diamond is collected and all 20 of the
    // goal are still left at the end.
    s->field()->board().setLayout(gridWith({}));
    // Most of the clock at once (the frame step is capped), the rest frame by frame.
    s->field()->board().advanceTime(85);
    m.game.until([&] { return m.top<OWResultsMatch3Fail>() != nullptr; }, 600);
    auto* fail = m.top<OWResultsMatch3Fail>();
    ASSERT_TRUE(fail) << s->field()->board().remaining() << " s left, ticks " << s->field()->board().ticks();
    EXPECT_EQ(fail->diamondsLeftToPick(), 20);
    EXPECT_EQ(fail->statisticsId(), 300);
    EXPECT_EQ(m.param("minigame_end", "bonus_id"), "300");
    EXPECT_EQ(m.param("minigame_end", "stones_left"), "20");
    EXPECT_EQ(s->timeTxt->text(), "0 : 00");
    EXPECT_EQ(Balances::now(), before);
    EXPECT_EQ(chestStars(3, 6), stars);
    EXPECT_TRUE(fail->closeButton()->touchable()) << "usable at once";
}

// Taps replay on a loss with 3 diamonds left. The price is 2000 coins: exactly 2000 leaves 0 and
// starts a new game, while 1999 stays untouched and opens the store above the pop-up.
static void replayWith(int coins) {
    {
        Match3 m;
        ASSERT_TRUE(m.game.booted);
        m.openAndPlay();
        m.info().setPrCoin(coins);
        EXPECT_FALSE(m.info().getIsFirstRunMinigameButtonPressed());
        m.game.app()->openWindow<OWResultsMatch3Fail>(3);
        // tap() reads the button's position once, so the opening animation must be over before it.
        m.game.until([&] { return m.top<OWResultsMatch3Fail>() && !m.game.app()->isAnimateWindow<OWResultsMatch3Fail>(); });
        auto* fail = m.top<OWResultsMatch3Fail>();
        ASSERT_TRUE(fail);
        // Kept only to tell the new screen from the old one; it is compared and never followed.
        auto* first = m.screen();
        m.tap(fail->replayButton());
        m.game.frames(4);
        EXPECT_TRUE(m.info().getIsFirstRunMinigameButtonPressed());
        EXPECT_EQ(m.param("1st_run_minigame_replay", "stones_left"), "3");
        // The replay button also takes the pop-up away when the price is paid, but that must not
        // be reported as a close.
        EXPECT_EQ(m.count("1st_run_minigame_close"), 0);
        if (coins == 2000) {
            EXPECT_EQ(m.info().prCoin(), 0);
            EXPECT_FALSE(m.top<OWResultsMatch3Fail>());
            m.game.until([&] { return m.screen() && m.screen() != first && m.screen()->started(); }, 600);
            EXPECT_TRUE(m.screen() && m.screen()->started()) << "a new game";
            EXPECT_EQ(m.param("minigame_play", "stage"), "3");
        } else {
            EXPECT_EQ(m.info().prCoin(), 1999);
            auto* shop = m.top<game::windows::OWShop>();
            ASSERT_TRUE(shop);
            EXPECT_EQ(shop->currentType(), "buy_coins");
            EXPECT_TRUE(m.top<OWResultsMatch3Fail>()) << "stays open below the store";
            EXPECT_EQ(m.count("minigame_play"), 0);
        }
    }
}

TEST(Match3Results, ReplayWithExactlyThePriceLeavesNoCoinsAndStartsANewGame) { replayWith(2000); }
TEST(Match3Results, ReplayOneCoinShortOpensTheCoinsPageAndTakesNothing) { replayWith(1999); }

TEST(Match3Results, BackBeforeTheChestOpensKeepsThePrizeTheWinCredited) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    m.openAndPlay();
    const Balances before = Balances::now();
    // This one call draws the prize, credits it and records the chest, as the checks right below
    // show before any pop-up exists.
    const auto won = game::data::ProgressService::chestWon(3, 6, 28);
    ASSERT_GE(won.index, 0);
    const auto& prize = won.prizes.prizes[static_cast<std::size_t>(won.index)];
    const Balances credited = Balances::now();
    EXPECT_EQ(credited.of(prize.name), before.of(prize.name) + prize.amount) << "credited with the win";
    EXPECT_EQ(chestStars(3, 6), 4);
    m.game.app()->openWindow<OWResultsMatch3Win>();
    m.game.until([&] { return m.top<OWResultsMatch3Win>() != nullptr; });
    ASSERT_TRUE(m.top<OWResultsMatch3Win>());
    m.game.app()->onKeyDown(game::Kestrune::KEY_BACK);
    m.game.frames(4);
    EXPECT_FALSE(m.top<OWResultsMatch3Win>());
    // Long enough for a credit still waiting in the closed pop-up to show itself.
    m.game.frames(120);
    EXPECT_EQ(Balances::now(), credited) << "the pop-up credits nothing more";
}

TEST(Match3Results, CloseGoesToTheMapAndOnlyTheFirstTapEverSendsItsFirstRunEvent) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    m.openAndPlay();
    for (int round = 0; round < 2; ++round) {
        m.game.app()->openWindow<OWResultsMatch3Fail>(5);
        m.game.until([&] { return m.top<OWResultsMatch3Fail>() && !m.game.app()->isAnimateWindow<OWResultsMatch3Fail>(); });
        ASSERT_TRUE(m.top<OWResultsMatch3Fail>());
        m.tap(m.top<OWResultsMatch3Fail>()->closeButton());
        m.game.frames(2);
        EXPECT_FALSE(m.top<OWResultsMatch3Fail>());
        m.game.until([&] { return m.game.find<game::windows::OWMap>() != nullptr; }, 300);
        EXPECT_TRUE(m.game.find<game::windows::OWMap>());
        // The first close has led to the map, so the second round needs the game screen opened
        // again.
        if (round == 0) m.openAndPlay();
    }
    // Two taps in two rounds, yet one event: the first-run mark outlasts the pop-up that set it.
    EXPECT_EQ(m.count("1st_run_minigame_close"), 1);
    EXPECT_EQ(m.param("1st_run_minigame_close", "stones_left"), "5");
}
