/*
 * Plays the bonus game's screen by touches and direct calls, then reads back its counter, clock,
 * time bar, board and pop-ups. Each test builds its own Match3 and checks booted first, since a
 * failed boot leaves the fixture half set up. open() returns with the intro still to run, which
 * the intro tests need; the swipe test goes through openAndPlay() instead.
 */
#include "Match3Fixture.h"

#include "game/windows/OWPause.h"
#include "game/windows/OWShop.h"

using namespace m3screen_test;

TEST(Match3Screen, ShowsCounterAndFullTimeBeforeTheIntroAndStartsTheBoardAfterIt) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    auto* s = m.open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->gemsCounterTxt->text(), "0 / 20");
    EXPECT_EQ(s->timeTxt->text(), "1 : 30");
    EXPECT_DOUBLE_EQ(s->timeBar()->width(), s->baseProgress());
    EXPECT_TRUE(s->introRunning());
    EXPECT_FALSE(s->field()->visible());
    EXPECT_FALSE(s->wick->visible());
    // The board's clock does not run during the intro, about 3.87 s.
    m.game.frames(200);
    EXPECT_TRUE(s->introRunning());
    EXPECT_EQ(s->field()->board().levelTime(), 90);
    EXPECT_EQ(s->field()->board().remaining(), 90);
    m.game.until([&] { return !s->introRunning(); }, 60);
    EXPECT_FALSE(s->introRunning());
    EXPECT_TRUE(s->field()->visible());
    EXPECT_TRUE(s->wick->visible());
    EXPECT_FALSE(s->field()->board().isPaused());
}

TEST(Match3Screen, PackOneAsksForTenDiamonds) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    // Replaces the fixture's pack 3, whose goal is 20, and comes before open() so that the screen
    // starts with pack 1.
    m.info().setCurrentPack(1);
    auto* s = m.open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->gemsCounterTxt->text(), "0 / 10");
}

TEST(Match3Screen, TimeTextAndBarFollowTheRemainingSeconds) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    auto* s = m.open();
    ASSERT_TRUE(s);
    const double full = s->baseProgress();
    struct Case {
        int time;
        const char* text;
        double width;
    };
    // Seconds are padded to two digits, and the width is the share of 90 s: 9 s gives "0 : 09" and
    // a tenth of the full bar. 93 s gives 93/90 of it, so the bar is not cut off at full width.
    for (const Case& c : {Case{65, "1 : 05", full * 65 / 90}, Case{9, "0 : 09", full * 9 / 90},
                          Case{93, "1 : 33", full * 93 / 90}, Case{0, "0 : 00", 0}}) {
        s->updateTime(c.time);
        EXPECT_EQ(s->timeTxt->text(), c.text);
        EXPECT_NEAR(s->timeBar()->width(), c.width, 1e-6) << c.time;
    }
    s->updateCollectedGems(3, 20);
    EXPECT_EQ(s->gemsCounterTxt->text(), "3 / 20");
}

TEST(Match3Screen, MixIsRefusedDuringTheIntroAndPauseOpensThePausePopUp) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    auto* s = m.open();
    ASSERT_TRUE(s);
    m.game.frames(40);
    // The whole grid is kept as text, so a single gem moved by the mix button would show.
    const std::string before = game::field::rules::match3::dumpGrid(s->field()->board());
    m.tap(s->mixButton());
    m.game.frames(30);
    EXPECT_EQ(game::field::rules::match3::dumpGrid(s->field()->board()), before) << "no mix during the intro";
    m.tap(s->pauseButton());
    m.game.until([&] { return m.top<game::windows::OWPause>() != nullptr; }, 60);
    ASSERT_TRUE(m.top<game::windows::OWPause>());
    EXPECT_FALSE(s->active());
    // Covered: the intro stands still.
    const bool intro = s->introRunning();
    m.game.frames(400);
    EXPECT_EQ(s->introRunning(), intro);
    EXPECT_EQ(s->field()->board().remaining(), 90);
}

TEST(Match3Screen, APauseAskedBeforeTheScreenShowsOpensOnceItShows) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    // Opened by hand because open() waits until the screen has started, while this test needs it
    // inited but not yet visible.
    m.game.app()->openWindow<OWGameMatch3>();
    m.game.until([&] { return m.screen() && m.screen()->inited(); }, 300);
    ASSERT_TRUE(m.screen());
    ASSERT_FALSE(m.screen()->visible());
    m.screen()->openPause();
    EXPECT_TRUE(m.screen()->pauseDeferred());
    EXPECT_FALSE(m.top<game::windows::OWPause>());
    m.game.until([&] { return m.top<game::windows::OWPause>() != nullptr; }, 600);
    EXPECT_TRUE(m.top<game::windows::OWPause>());
    EXPECT_FALSE(m.screen()->pauseDeferred());
}

TEST(Match3Screen, ASwipeOfTouchesSwapsTwoGemsIntoARun) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    auto& board = s->field()->board();
    board.setLayout(gridWith({{0, 0, "R"}, {1, 0, "R"}, {2, 1, "R"}}));
    m.game.frames(2);
    const int red = board.pieceAt(2, 1);
    // The index alone cannot tell whether the gem is gone, as a refill may take the same slot; the
    // generation then differs.
    const unsigned generation = board.piece(red).generation;
    m.swipe(2, 1, 2, 0);
    EXPECT_TRUE(m.game.until([&] { return s->field()->runningShards() == 3; }, 60)) << "one shard burst per gem";
    m.game.until([&] { return board.isSettled(); }, 300);
    EXPECT_TRUE(!board.piece(red).inUse || board.piece(red).generation != generation)
        << "the swapped gem went with its run";
    EXPECT_TRUE(s->field()->gem(board.pieceAt(2, 0))) << "the refilled cell has its view";
}
