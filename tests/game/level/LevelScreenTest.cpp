/*
 * Drives the level screen with synthetic mouse input and checks what comes of it: wins, tutorials,
 * undo, bought solutions, the panel, timeouts and the clock. Each test boots its own game and
 * opens a level by pack, slot and tutorial progress; drags and taps then go through the display
 * framework, and frames are stepped until the board rests. Results are read from the window, its
 * field and board, and the player data in OGameInfo. That data decides which tutorials show and
 * which buttons can be paid for, so tests set the progress or stock they depend on. A finger drag
 * needs a resting board, which is why rest() follows nearly each one.
 */
#include "LevelFixture.h"

#include "game/objects/ORayAnim.h"
#include "game/objects/OTutorial.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWResults.h"
#include "game/windows/OWShop.h"
#include "service/statistics/StatisticHelper.h"

using namespace level_test;

namespace {

// Plays the stored solution with finger drags; true once the board is won.
bool playSolution(Level& l) {
    // Stops with false at the first move after which the board does not settle. Running out of
    // moves without a win gives false too, through the final isFinished().
    for (const Move& m : l.solution()) {
        if (l.field().isFinished()) break;
        l.drag(m);
        if (!l.rest()) return false;
    }
    return l.field().isFinished();
}

}  // namespace

// The win and the results window are checked apart: the screen counts as won as soon as the board
// is finished, while the results come after an animation and get up to 600 frames.
TEST(LevelScreen, AShippedLevelIsWonByTouchesAndTheWinAnimationOpensTheResults) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(1, 4);
    ASSERT_TRUE(s);
    ASSERT_TRUE(l.savePng("level_mid_640x960.png"));
    ASSERT_TRUE(playSolution(l));
    EXPECT_TRUE(s->isWon());
    ASSERT_TRUE(l.game.until([&] { return l.game.find<game::windows::OWResults>() != nullptr; }, 600));
}

namespace {

using game::objects::OTutorial;
using game::windows::OWShop;

// Gives "none" when no store opened within 120 frames, so a comparison with the expected page
// fails with a readable value and no null pointer is followed.
std::string shopPage(Level& l) {
    l.game.until([&] { return l.game.find<OWShop>() != nullptr; }, 120);
    auto* shop = l.game.find<OWShop>();
    return shop ? shop->currentType() : std::string("none");
}

// Does nothing but step frames when no store is open. The frames let the closing take effect
// before the test looks at the screen below.
void closeShop(Level& l) {
    if (auto* shop = l.game.find<OWShop>()) shop->dispose();
    l.game.frames(4);
}

}  // namespace

// Slots 1 to 3 are each opened with a progress equal to the slot number, which brings up that
// slot's board tutorial. Touching the board hides the arrows but leaves the progress alone; the
// win alone raises it by one.
TEST(LevelScreen, BoardTutorialsOfTheFirstSlotsShowHideTheirArrowsAndCountOnlyAWin) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        auto* s = l.open(1, slot, slot);
        ASSERT_TRUE(s);
        auto* t = l.field().tutorial();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getTutorialType(), OTutorial::typeOfSlot(slot));
        EXPECT_FALSE(t->arrows().empty());
        if (slot == 1) {
            ASSERT_TRUE(l.savePng("level_tutorial_640x960.png"));
            // Quitting without a win keeps the progress; the overlay shows again.
            ASSERT_TRUE(l.open(1, 1, 1));
            EXPECT_EQ(Level::info().getLastTutorialID(), 1);
            ASSERT_TRUE(l.field().tutorial());
        }
        const auto moves = l.solution();
        ASSERT_FALSE(moves.empty());
        // The first move is played apart from the rest, because the arrows must go at the touch
        // itself, before the board has settled.
        l.drag(moves.front());
        // The tutorial is fetched from the field again: in slot 1 the level was reopened above,
        // and `t` belongs to the earlier screen.
        EXPECT_TRUE(l.field().tutorial()->isArrowHide) << "the first accepted touch hides the arrows";
        EXPECT_TRUE(l.field().tutorial()->arrows().empty());
        EXPECT_EQ(Level::info().getLastTutorialID(), slot);
        ASSERT_TRUE(l.rest());
        // The loop also ends once the level is won, as a finished board takes no further moves.
        for (std::size_t i = 1; i < moves.size() && !l.field().isFinished(); ++i) {
            l.drag(moves[i]);
            ASSERT_TRUE(l.rest());
        }
        ASSERT_TRUE(l.field().isFinished());
        EXPECT_EQ(Level::info().getLastTutorialID(), slot + 1);
    }
}

// Checks that the undo tutorial comes after the third move and not before, that it blocks the
// board, and that the tap it asks for is a real, charged undo.
TEST(LevelScreen, TheUndoTutorialWaitsForThreeMovesAndItsTapUndoes) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(1, 5, 5);
    ASSERT_TRUE(s);
    // Three moves that do not win: the gem drops to the left, the coin goes right and back.
    const std::vector<Move> moves = {{2, 7, -1}, {2, 8, 1}, {3, 8, -1}};
    // A move is column, row and signed count: {2, 7, -1} goes one cell left from column 2 in row
    // 7. The third move is held back so that the state after two can be checked.
    for (int i = 0; i < 2; ++i) {
        l.drag(moves[i]);
        ASSERT_TRUE(l.rest());
    }
    EXPECT_FALSE(s->tutorial()) << "two moves are not enough";
    l.drag(moves[2]);
    ASSERT_TRUE(l.rest());
    l.game.frames(2);
    ASSERT_TRUE(s->tutorial());
    EXPECT_EQ(s->tutorial()->getTutorialType(), OTutorial::TUTORIAL5);
    EXPECT_TRUE(s->isBlocked());
    const int undoes = Level::info().prUndoes();
    // The blocker leaves only the undo button: a drag on the board does nothing.
    const int steps = l.field().board().stepCounter();
    // The step counter is compared along with the board's dump, because a move made and reversed
    // would leave the same dump but a higher count.
    const std::string before = l.field().board().dump();
    // This is the same coin step the board accepted as the second move, and the third brought the
    // coin back to column 2. If it does nothing now, the blocker is the reason.
    l.drag(Move{2, 8, 1});
    l.game.frames(30);
    EXPECT_EQ(l.field().board().dump(), before);
    EXPECT_EQ(l.field().board().stepCounter(), steps);

    l.tap(s->undoButton());
    EXPECT_FALSE(s->tutorial());
    EXPECT_FALSE(s->isBlocked());
    EXPECT_EQ(Level::info().getLastTutorialID(), 6);
    // Read without waiting for rest, while the step back is still running; rest() would go on
    // until this turns false.
    EXPECT_TRUE(l.field().board().checkUndo()) << "the undo proceeds";
    EXPECT_EQ(Level::info().prUndoes(), undoes - 1);
}

// Taps undo in four states: nothing to take back, a move to take back, an undo already running,
// and an empty stock. Just the second may lower the stock.
TEST(LevelScreen, UndoIsChargedOnlyWhenItStepsBackAndOpensTheStoreWithoutUndoes) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(2, 3);
    ASSERT_TRUE(s);
    Level::info().setPrUndoes(2);
    l.game.frames(2);
    // Nothing to take back: nothing charged, no store.
    l.tap(s->undoButton());
    EXPECT_EQ(Level::info().prUndoes(), 2);
    EXPECT_FALSE(l.game.find<OWShop>());

    const auto moves = l.solution();
    const std::string start = l.field().board().dump();
    l.drag(moves[0]);
    ASSERT_TRUE(l.rest());
    l.tap(s->undoButton());
    EXPECT_EQ(Level::info().prUndoes(), 1);
    EXPECT_TRUE(l.field().board().checkUndo());
    // A tap while the undo runs charges nothing.
    l.tap(s->undoButton());
    EXPECT_EQ(Level::info().prUndoes(), 1);
    // Waits out the running undo before the dumps are compared, since until then the board is
    // still on its way back.
    ASSERT_TRUE(l.rest());
    EXPECT_EQ(l.field().board().dump(), start);

    Level::info().setPrUndoes(0);
    l.drag(moves[0]);
    ASSERT_TRUE(l.rest());
    // The board after the move, to show later that neither the tap nor closing the store took it
    // back.
    const std::string moved = l.field().board().dump();
    l.tap(s->undoButton());
    EXPECT_EQ(shopPage(l), OWShop::TYPE_BUY_UNDO);
    closeShop(l);
    // Half a second of frames, so that an undo started late by the closing store would also be
    // seen.
    l.game.frames(30);
    EXPECT_EQ(l.field().board().dump(), moved) << "no undo without payment";
}

// Follows the solution buttons through their states: locked in an early level, open without stock,
// in stock, used, and free to run again in the same level.
TEST(LevelScreen, SolutionGradesAreLockedBoughtChargedOnceAndRerunFree) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(1, 1);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->solutionButton(1)->touchable());
    EXPECT_EQ(s->solutionButton(1)->text(), "Lvl.3");
    EXPECT_EQ(s->solutionButton(4)->text(), "Lvl.4");
    EXPECT_TRUE(s->lockPicture(2)->visible());

    s = l.open(2, 2);
    ASSERT_TRUE(s);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(s->solutionButton(n)->touchable()) << n;
    Level::info().setPrSolutions(2, 0);
    Level::info().setPrSolutions(3, 1);
    // The level is opened again so that the screen is built with the new stocks, 0 for grade 2 and
    // 1 for grade 3.
    s = l.open(2, 2);
    EXPECT_TRUE(s->buySign(2)->visible());
    EXPECT_FALSE(s->countText(2)->visible());
    EXPECT_TRUE(s->countText(3)->visible());
    EXPECT_EQ(s->countText(3)->text(), "1");

    // The panel goes up by the handle, then a grade without stock opens its store page.
    l.tap(s->handle());
    // The panel slides, so its position is checked once the movement has had 30 frames to end.
    l.game.frames(30);
    EXPECT_TRUE(s->isPanelUp());
    EXPECT_NEAR(s->panel()->prY(), s->panelRestY() - OWGameMain::PANEL_TRAVEL, 1e-6);
    ASSERT_TRUE(l.savePng("level_panel_640x960.png"));
    l.tap(s->solutionButton(2));
    EXPECT_EQ(shopPage(l), "buy_solutions2");
    // The stock is filled while the store is still open, in place of a purchase. The same screen
    // must show the new count after the store closes, without being opened again.
    Level::info().setPrSolutions(2, 3);
    closeShop(l);
    EXPECT_TRUE(s->countText(2)->visible()) << "the count shows once the store closes";
    EXPECT_EQ(s->countText(2)->text(), "3");

    std::vector<std::pair<std::string, service::statistics::StatisticHelper::Params>> sent;
    // Just the event of a used solution is kept, so that other statistics sent meanwhile do not
    // upset the count.
    service::statistics::StatisticHelper::send = [&](const std::string& e, const auto& p) {
        if (e == "solution_used") sent.emplace_back(e, p);
    };
    l.tap(s->solutionButton(3));
    ASSERT_EQ(sent.size(), 1u);
    // The time log depends on the clock, so its value is compared with itself; the check covers
    // its key and its place as the last parameter. The other pairs must match exactly, in this
    // order.
    EXPECT_EQ(sent[0].second, (service::statistics::StatisticHelper::Params{
                                  {"level", "12"}, {"try_count", "0"}, {"History", ""}, {"solution_id", "403"},
                                  {"level_time_log", sent[0].second.back().second}}));
    EXPECT_EQ(Level::info().prSolutions(3), 0);
    EXPECT_TRUE(s->isUsed(3));
    EXPECT_TRUE(s->reuseSign(3)->visible());
    // While one grade plays, the others and the undo button are disabled, so nothing else can move
    // the pieces or be charged.
    EXPECT_FALSE(s->solutionButton(1)->enabled());
    EXPECT_FALSE(s->solutionButton(2)->enabled());
    EXPECT_TRUE(s->isSolutionPlaying());
    EXPECT_FALSE(s->undoButton()->enabled());
    EXPECT_EQ(Level::info().getHistorySpendByType("solutions"), "403");
    EXPECT_EQ(Level::info().getItemSpend("solutions"), 1);
    ASSERT_TRUE(l.game.until([&] { return !s->isSolutionPlaying(); }, 3000));
    EXPECT_TRUE(s->undoButton()->enabled());

    // The re-run costs nothing and sends nothing.
    l.tap(s->handle());
    l.game.frames(30);
    l.tap(s->solutionButton(3));
    EXPECT_TRUE(s->isSolutionPlaying());
    EXPECT_EQ(Level::info().getItemSpend("solutions"), 1);
    EXPECT_EQ(Level::info().prSolutions(3), 0);
    EXPECT_EQ(sent.size(), 1u) << "a re-run sends nothing";
    // The hook holds a reference to `sent`, so it must not stay set after that vector is gone.
    service::statistics::StatisticHelper::send = nullptr;

    // Replaying the level keeps the grade a free re-run.
    s = l.open(2, 2);
    EXPECT_TRUE(s->isUsed(3));
    EXPECT_TRUE(s->reuseSign(3)->visible());
}

// Waits for the tutorial to come by itself, follows its advice, and checks that the progress is
// written both when the solution starts and when it ends.
TEST(LevelScreen, TheSolutionTutorialGuidesTheHalfSolutionAndCountsItsStartAndEnd) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    Level::info().setPrSolutions(3, 2);
    auto* s = l.open(1, 7, 7);
    ASSERT_TRUE(s);
    // 20 s of clock without a touch.
    ASSERT_TRUE(l.game.until([&] { return s->tutorial() != nullptr; }, 1300));
    // At 60 frames a second the 20 seconds take 1200 frames, so the limit of 1300 leaves some
    // room. This check makes sure the tutorial did not come early.
    EXPECT_GE(s->clock(), OWGameMain::SOLUTION_TUTORIAL_CLOCK);
    EXPECT_EQ(s->tutorial()->getTutorialType(), OTutorial::TUTORIAL9);
    EXPECT_TRUE(s->isBlocked());
    EXPECT_TRUE(s->isPanelUp());
    ASSERT_TRUE(l.savePng("level_solution_tutorial_640x960.png"));

    l.tap(s->solutionButton(3));
    EXPECT_TRUE(s->isSolutionPlaying());
    EXPECT_FALSE(s->isBlocked());
    EXPECT_TRUE(s->tutorial()->isArrowHide);
    // The text is emptied but the tutorial object stays, because the same one shows its second
    // part when the solution has ended.
    EXPECT_EQ(s->tutorial()->text()->text(), "");
    EXPECT_EQ(Level::info().getLastTutorialID(), 8);
    EXPECT_EQ(s->solutionButton(3)->parent(), s->panel()) << "button 3 is back in the panel";
    // Put back by hand to tell the two writes apart. Left at 8, the check after the solution would
    // pass even if its end wrote nothing.
    Level::info().setLastTutorialID(7);
    ASSERT_TRUE(l.game.until([&] { return !s->isSolutionPlaying(); }, 3000));
    EXPECT_EQ(s->tutorial()->text()->text(), engine::localize::OLocalizer::getString("strTutorial4_Part2")->str());
    EXPECT_EQ(Level::info().getLastTutorialID(), 8) << "the end counts again";
}

// With nothing of grade 3 in stock there is no half solution to point at, so no tutorial may
// appear and the progress must go from 8 to 10.
TEST(LevelScreen, InSlotNineWithoutAHalfSolutionTheSolutionTutorialIsSkippedForGood) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    Level::info().setPrSolutions(3, 0);
    auto* s = l.open(1, 9, 8);
    ASSERT_TRUE(s);
    // Long enough to pass the 20 second mark at which the tutorial would otherwise appear.
    l.game.frames(1300);
    EXPECT_FALSE(s->tutorial());
    EXPECT_EQ(Level::info().getLastTutorialID(), 10);
}

// Letterboxed on a tall screen, the board still takes drags where it shows.
TEST(LevelScreen, TallScreensPlayByTouchesAndShowEveryStage) {
    Level l(1080, 1920);
    ASSERT_TRUE(l.game.booted);
    EXPECT_GT(engine::core::OApplication::viewPort().globalY(), 0) << "the design is letterboxed";
    auto* s = l.open(1, 4);
    ASSERT_TRUE(s);
    // Bounds relative to nullptr are compared with the view port's top on the stage. A smaller y
    // puts the button in the band above the letterboxed design.
    EXPECT_LT(s->pauseButton()->getBounds(nullptr).y, engine::core::OApplication::viewPort().globalY())
        << "the HUD keeps to the device's top edge";
    ASSERT_TRUE(l.savePng("level_mid_1080x1920.png"));
    const auto moves = l.solution();
    const std::string start = l.field().board().dump();
    // Checked by itself first: if drags missed the board, the test should fail here and not after
    // the whole solution.
    l.drag(moves[0]);
    ASSERT_TRUE(l.rest());
    EXPECT_NE(l.field().board().dump(), start) << "the drag reached the board";
    for (std::size_t i = 1; i < moves.size() && !l.field().isFinished(); ++i) {
        l.drag(moves[i]);
        ASSERT_TRUE(l.rest());
    }
    ASSERT_TRUE(l.field().isFinished());
    // Mid-win: the coin has arrived and the rays turn behind it.
    ASSERT_TRUE(l.game.until([&] { return s->rays() != nullptr; }, 200));
    // Gives the animation time to get under way, so the picture shows it in motion and not at its
    // first frame.
    l.game.frames(20);
    ASSERT_TRUE(s->coinSkeleton());
    ASSERT_TRUE(l.savePng("level_win_1080x1920.png"));
    ASSERT_TRUE(l.game.until([&] { return l.game.find<game::windows::OWResults>() != nullptr; }, 600));
}

// Raises the panel by a swipe where the other tests tap the handle, with a board tutorial showing,
// whose arrows tell whether the board took the touch.
TEST(LevelScreen, TallScreenPanelAndTutorial) {
    Level l(1080, 1920);
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(1, 2, 2);
    ASSERT_TRUE(s);
    ASSERT_TRUE(l.savePng("level_tutorial_1080x1920.png"));
    // A flick up on the handle raises the panel.
    auto b = s->handle()->getBounds(s);
    // The handle's centre, worked out as tap() does it. The bounds are already in pixels, so the
    // view port's offset is added without scaling.
    const double x = engine::core::OApplication::viewPort().globalX() + b.x + b.width / 2;
    const double y = engine::core::OApplication::viewPort().globalY() + b.y + b.height / 2;
    l.mouse(SDL_MOUSEBUTTONDOWN, x, y);
    l.game.frames(1);
    // The swipe is 60 design units long, scaled to pixels so that it has the same length on any
    // screen. The release comes at the same upper point, not back at the start.
    l.mouse(SDL_MOUSEMOTION, x, y - 60 * Level::S());
    l.game.frames(1);
    l.mouse(SDL_MOUSEBUTTONUP, x, y - 60 * Level::S());
    l.game.frames(30);
    EXPECT_TRUE(s->isPanelUp());
    EXPECT_NEAR(s->panel()->prY(), s->panelRestY() - OWGameMain::PANEL_TRAVEL, 1e-6);
    ASSERT_TRUE(l.savePng("level_panel_1080x1920.png"));
    // The board never saw the swipe.
    EXPECT_FALSE(l.field().tutorial()->isArrowHide);
}

// Sets three timeouts, cancels one, and holds the screen inactive for a while. Just the other two
// may fire, and in the order of their delays, not of their setting.
TEST(LevelScreen, TimeoutsCountActiveScreenTimeAndCancelExactly) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(2, 1);
    ASSERT_TRUE(s);
    std::vector<int> fired;
    // Makes a callback that remembers its own number by value and adds it to the shared list, so
    // the list shows both what fired and in which order.
    auto note = [&](int n) { return [&fired, n](const std::vector<std::any>&) { fired.push_back(n); }; };
    const int a = s->setTimeout(note(1), 100);
    const int b = s->setTimeout(note(2), 100);
    s->setTimeout(note(3), 30);
    EXPECT_EQ(b, a + 1);
    s->clearTimeout(a);
    // Cancelling the same id again must have no effect, above all not on the second timeout, which
    // has the next id and the same delay.
    s->clearTimeout(a);
    s->setActive(false);
    // Twice as many frames as are enough for both timeouts to fire below, so an empty list shows
    // that the delays stood still.
    l.game.frames(20);
    EXPECT_TRUE(fired.empty()) << "a covered screen holds its timeouts";
    s->setActive(true);
    l.game.frames(10);
    EXPECT_EQ(fired, (std::vector<int>{3, 2}));
}

TEST(LevelScreen, TheTimeOutHidesTheThirdStarAndAPauseRestartBringsItBack) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(2, 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->levelTime(), 80);
    // The bar's full width, from its width at the present clock.
    const double full = s->timeLine()->width() * 80 / (80 - s->clock());
    l.game.frames(60 * 40);
    EXPECT_NEAR(s->timeLine()->width(), full * (80 - s->clock()) / 80, 1e-6);
    EXPECT_TRUE(s->hudStar(3)->visible());
    // Together with the 40 seconds above this makes 81 seconds and two frames, past the limit of
    // 80.
    l.game.frames(60 * 41 + 2);
    EXPECT_GE(s->clock(), 80);
    EXPECT_FALSE(s->hudStar(3)->visible());
    const double last = s->timeLine()->width();
    l.game.frames(30);
    EXPECT_DOUBLE_EQ(s->timeLine()->width(), last) << "the bar keeps its last width";

    // The pause opens over the screen and holds the clock.
    l.tap(s->pauseButton());
    EXPECT_TRUE(l.game.until([&] { return l.game.find<game::windows::OWPause>() != nullptr; }, 60));
    // The pause passes on whole seconds; the cast cuts the fraction, so 81.7 would give 81.
    EXPECT_EQ(Kestrune::levelTime, static_cast<int>(s->clock()));
    const double held = s->clock();
    l.game.frames(30);
    EXPECT_DOUBLE_EQ(s->clock(), held);
    l.game.find<game::windows::OWPause>()->dispose();
    l.game.frames(4);

    // The restart works on the same screen object, so `s` stays in use. Clock, star, bar and undo
    // button must all be back as at the start, the bar at the full width worked out above.
    s->reStartLevel();
    EXPECT_DOUBLE_EQ(s->clock(), 0);
    EXPECT_TRUE(s->hudStar(3)->visible());
    EXPECT_NEAR(s->timeLine()->width(), full, 1e-6);
    EXPECT_TRUE(s->undoButton()->enabled());
}

// Wins by a played grade 4 solution instead of finger drags, then follows the win animation:
// controls off, rays shown, rays hidden, results opened.
TEST(LevelScreen, MidWinAtTheDesignSize) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    // Set before the level opens, so that the button already has stock and a tap starts the
    // solution instead of the store.
    Level::info().setPrSolutions(4, 1);
    auto* s = l.open(2, 2);
    ASSERT_TRUE(s);
    l.tap(s->handle());
    l.game.frames(30);
    l.tap(s->solutionButton(4));
    ASSERT_TRUE(l.game.until([&] { return s->isWon(); }, 3000));
    // Touches do nothing from the win on.
    EXPECT_FALSE(s->pauseButton()->touchable());
    EXPECT_FALSE(s->undoButton()->touchable());
    EXPECT_FALSE(s->handle()->touchable());
    ASSERT_TRUE(l.game.until([&] { return s->rays() != nullptr; }, 200));
    l.game.frames(20);
    ASSERT_TRUE(l.savePng("level_win_640x960.png"));
    // The rays must be hidden while the object still exists, which is why the pointer is tested
    // before visible(). The results window gets its own wait after that.
    ASSERT_TRUE(l.game.until([&] { return s->rays() && !s->rays()->visible(); }, 200));
    ASSERT_TRUE(l.game.until([&] { return l.game.find<game::windows::OWResults>() != nullptr; }, 200));
}
