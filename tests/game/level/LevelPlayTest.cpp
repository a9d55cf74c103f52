// The level screen as the player meets it: the keys and going out pause it,
// undo pays nothing twice, and what the player spends and removes is counted.
#include "LevelFixture.h"

#include "engine/game/SaveServices.h"
#include "game/data/LevelsResults.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWTutorial.h"
#include "service/statistics/OAchivmentSystem.h"

using namespace level_test;

namespace {

// Counts the pause windows by class name instead of looking for one, so that a second pause
// stacked on the first shows as 2.
int pauses(const Level& l) {
    const auto layer = l.game.layer();
    return static_cast<int>(std::count(layer.begin(), layer.end(), "game::windows::OWPause"));
}

// Sends a focus event through SDL's own queue, unlike the fixture's mouse calls, which go straight
// to the framework. The one frame afterwards lets the game's loop take the event up. SDL_PushEvent
// returns 1 when the event was queued, 0 when a filter dropped it and a negative value on failure,
// so just 1 will do.
void focus(Level& l, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(l.game.runtime->window());
    e.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    l.game.frames(1);
}

}  // namespace

// The three triggers take turns on one opened level, so each round must hand the next a running
// clock and no pause. The board's tick count and the screen's clock are checked apart, as either
// could run on by itself.
TEST(LevelPlay, TheBackKeyTheMenuKeyAndGoingOutEachOpenThePauseOnceAndStopTheBoardClock) {
    enum class Trigger { Back, Menu, GoOut };
    const std::pair<Trigger, const char*> triggers[] = {
        {Trigger::Back, "back key"}, {Trigger::Menu, "menu key"}, {Trigger::GoOut, "going out"}};
    Level l;
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(2, 1);
    ASSERT_TRUE(s);
    for (const auto& [trigger, name] : triggers) {
        SCOPED_TRACE(name);
        l.game.frames(10);
        ASSERT_EQ(pauses(l), 0);
        // A clock still at 0 would pass the later "has not moved" checks without proving anything,
        // hence the demand that it has run.
        const int running = l.field().board().levelTicks();
        ASSERT_GT(running, 0) << "the board clock runs before";
        ASSERT_TRUE(s->active());
        switch (trigger) {
            case Trigger::Back: EXPECT_TRUE(l.game.app()->onKeyDown(Kestrune::KEY_BACK)); break;
            case Trigger::Menu: EXPECT_TRUE(l.game.app()->onKeyDown(Kestrune::KEY_MENU)); break;
            case Trigger::GoOut: focus(l, SDL_WINDOWEVENT_FOCUS_LOST); break;
        }
        ASSERT_TRUE(l.game.until([&] { return pauses(l) > 0; }, 60));
        // Both values are taken once the pause is in the layer, since ticks may still pass between
        // the trigger and the window's opening. Taken before the trigger, they could differ by
        // those few frames.
        const int held = l.field().board().levelTicks();
        const double shown = s->clock();
        l.game.frames(40);
        EXPECT_EQ(pauses(l), 1);
        EXPECT_EQ(l.field().board().levelTicks(), held);
        EXPECT_DOUBLE_EQ(s->clock(), shown);
        // Getting the focus back must neither close the pause nor open another, and the board
        // stays held until the player closes it.
        if (trigger == Trigger::GoOut) {
            focus(l, SDL_WINDOWEVENT_FOCUS_GAINED);
            l.game.frames(20);
            EXPECT_EQ(pauses(l), 1) << "coming back leaves the pause up";
            EXPECT_EQ(l.field().board().levelTicks(), held);
        }
        // Closing the pause also prepares the next round, which starts by requiring that none is
        // open.
        l.game.find<game::windows::OWPause>()->dispose();
        l.game.frames(30);
        EXPECT_GT(l.field().board().levelTicks(), held) << "the clock runs again once the pause is closed";
    }
}

namespace {

using game::field::rules::WinResult;

// The win's score without its time bonus, which follows the clock.
int scoreBesideTime(const WinResult& r, int limit) {
    // Ticks run at 60 a second and the bonus is 500 plus 50 for each second left. With a limit of
    // 80 and 3000 ticks used, 4800 - 3000 = 1800 ticks remain, so 500 + 1800 * 50 / 60 = 2000
    // comes off the score. With exactly 0 left the 500 still comes off; past the limit the score
    // is returned as it is.
    const long remaining = long(limit) * 60 - r.levelTicks;
    return remaining >= 0 ? r.score - 500 - static_cast<int>(remaining * 50 / 60) : r.score;
}

// Plays the stored solution by touches; each move that removed pieces is
// undone and played again `cycles` times.
std::optional<WinResult> playUndoing(Level& l, int cycles) {
    // Returns nullopt when the board does not come to rest after a drag or an undo, so callers
    // must test the result before reading it. Otherwise the board's own win result is handed on.
    for (const Move& m : l.solution()) {
        if (l.field().isFinished()) break;
        // The score before the drag serves twice: an unchanged score afterwards marks a move that
        // removed nothing, and each undo must bring the score back to exactly this value.
        const int before = l.field().board().totalScore();
        l.drag(m);
        if (!l.rest()) return std::nullopt;
        // A move that finishes the level is not undone either, since from then on the board
        // belongs to the win.
        if (l.field().isFinished() || l.field().board().totalScore() == before) continue;
        // Each round ends with the move played again, so the board is ready for the next stored
        // move. With 3 cycles a scoring move is dragged four times and undone three times; with 0
        // the solution is played straight through.
        for (int n = 0; n < cycles; ++n) {
            l.tap(l.screen()->undoButton());
            if (!l.rest()) return std::nullopt;
            EXPECT_EQ(l.field().board().totalScore(), before) << "undo " << n;
            l.drag(m);
            if (!l.rest()) return std::nullopt;
        }
    }
    return l.field().board().winResult();
}

}  // namespace

// Plays one level twice, first straight and then with three undo cycles for each scoring move, and
// compares the two wins. The cycles cost level time, so the scores are compared without their time
// bonus.
TEST(LevelPlay, ALevelWonAfterUndoCyclesScoresAndPaysAsOneWonWithoutThem) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    // A running undo boost: undo is free.
    Level::info().setBoughtTimedUndo("2h_undo", true);
    // The boost is dated from the present moment, so it is still running during both plays.
    Level::info().setDateTimedUndo("2h_undo", engine::game::SaveServices::nowMs());
    // With no undoes in stock, the taps can step back just because of the boost. The stock must
    // still be 0 at the end.
    Level::info().setPrUndoes(0);
    auto* levels = game::data::LevelsResults::instance();
    ASSERT_TRUE(levels);

    ASSERT_TRUE(l.open(1, 2));
    const int limit = l.screen()->levelTime();
    const auto plain = playUndoing(l, 0);
    ASSERT_TRUE(plain && plain->stars > 0);
    // Without removed pieces no move would change the score, playUndoing would skip its cycles,
    // and both runs would be the same.
    ASSERT_GT(plain->removedByPairs, 2) << "the level removes pieces before the coins meet";
    const auto plainRecord = levels->loadLevelResult(1, 2);

    ASSERT_TRUE(l.open(1, 2));
    const auto undone = playUndoing(l, 3);
    ASSERT_TRUE(undone);
    EXPECT_EQ(Level::info().prUndoes(), 0);
    EXPECT_EQ(undone->coins, plain->coins);
    EXPECT_EQ(undone->stars, plain->stars);
    EXPECT_EQ(scoreBesideTime(*undone, limit), scoreBesideTime(*plain, limit));
    EXPECT_EQ(undone->removedByPairs, plain->removedByPairs);
    EXPECT_EQ(levels->loadLevelResult(1, 2)["coins"].asNumber(), plainRecord["coins"].asNumber()) << "the level pays";
}

// Follows one undo through the stock and the spent counter, then wins the level and checks what
// the achievement counter gained.
TEST(LevelPlay, AnUndoCountsAsSpentAndAWinFeedsTheRemovedPiecesAchievement) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    auto& achievements = Kestrune::achivmentsSystem;
    ASSERT_TRUE(achievements);
    Level::info().setPrUndoes(5);
    const int spent = Level::info().getItemSpend("undo");
    // A counter below zero is read as zero, so that the total expected at the end is then just the
    // pieces of this win.
    const double removed = std::max(0.0, achievements->counter("removedGems"));

    ASSERT_TRUE(l.open(1, 2));
    const auto moves = l.solution();
    // The first move is taken back before the level is played through, because playUndoing starts
    // again from the first stored move and needs the board as it was at the start.
    l.drag(moves[0]);
    ASSERT_TRUE(l.rest());
    l.tap(l.screen()->undoButton());
    ASSERT_TRUE(l.rest());
    EXPECT_EQ(Level::info().prUndoes(), 4);
    EXPECT_EQ(Level::info().getItemSpend("undo"), spent + 1);

    const auto win = playUndoing(l, 0);
    ASSERT_TRUE(win);
    // The play-through has no undo cycles, so the spent count must stay where the one tap left it.
    EXPECT_EQ(Level::info().getItemSpend("undo"), spent + 1);
    // Just the pieces in the win result are added. Those of the first drag, taken back by the
    // undo, must not be counted on top.
    EXPECT_EQ(achievements->counter("removedGems"), removed + win->removedByPairs);
}

// Puts an achievement system with two entries in place of the game's own and brings its counter
// close to each threshold, so that one short level is enough to cross it.
TEST(LevelPlay, WinsEarnTheRemovedPiecesAchievementsByTheirTotal) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    using service::statistics::OAchivmentSystem;
    pugi::xml_document list;
    ASSERT_TRUE(list.load_string(R"(<achivments>
  <item id="gem_buster" google_id="g_gem_buster"/>
  <item id="super_crush" google_id="g_super_crush"/>
</achivments>)"));
    std::vector<std::string> reported;
    // The reporting function notes the Google id and answers true within the call, so the vector
    // holds the achievements in the order they were reported.
    Kestrune::achivmentsSystem = std::make_shared<OAchivmentSystem>(
        list.document_element(), 130, [] { return OGameInfo::current(); },
        [&reported](const std::string& g, const std::string&, OAchivmentSystem::Answer answer) {
            reported.push_back(g);
            answer(true);
        });
    auto& achievements = *Kestrune::achivmentsSystem;

    // Just below each threshold, one won level crosses it.
    achievements.checkAchivments(OAchivmentSystem::removeGemsAchivmentType, {29.0});
    ASSERT_TRUE(l.open(1, 2));
    // From 29, a win with one removed piece is enough to reach 30. The level must therefore remove
    // at least one, or the check below would have nothing to report.
    const auto first = playUndoing(l, 0);
    ASSERT_TRUE(first && first->removedByPairs > 0);
    EXPECT_EQ(reported, (std::vector<std::string>{"g_gem_buster"}));

    // The call adds to the counter, so it is given the difference and not the total. If the first
    // win left 34, it adds 65 to arrive at 99.
    achievements.checkAchivments(OAchivmentSystem::removeGemsAchivmentType,
                                 {99.0 - achievements.counter("removedGems")});
    ASSERT_EQ(achievements.counter("removedGems"), 99);
    ASSERT_TRUE(l.open(1, 2));
    ASSERT_TRUE(playUndoing(l, 0));
    // The second win must add just the new entry; the one already earned is not reported again.
    EXPECT_EQ(reported, (std::vector<std::string>{"g_gem_buster", "g_super_crush"}));
}

namespace {

// A level that opens with a demo window, and the string that window's type() must return.
struct Demo {
    int pack, slot;
    const char* type;
};

// Opens each demo level in turn from a progress, closes its demo by the back
// key or the close path, and starts the level again; the progress reached.
int closeEachDemoOnce(Level& l, const std::vector<Demo>& demos, int last) {
    using game::windows::OWTutorial;
    // Waits at most 20 frames and returns null when no demo came up. It serves both questions:
    // that the demo shows the first time, and that it stays away the second time.
    auto demo = [&] {
        l.game.until([&] { return l.game.find<OWTutorial>() != nullptr; }, 20);
        return l.game.find<OWTutorial>();
    };
    // Flipped before each use, so the first demo is closed by the back key, the second by dispose,
    // the third by the back key again. A list of one tests just the key.
    bool byBackKey = false;
    for (const Demo& d : demos) {
        SCOPED_TRACE(d.type);
        EXPECT_TRUE(l.open(d.pack, d.slot, last));
        auto* shown = demo();
        if (!shown) {
            ADD_FAILURE() << "no demo";
            // The progress is left as it was, so the remaining demos are still tried from the last
            // one reached.
            continue;
        }
        EXPECT_EQ(shown->type(), d.type);
        if ((byBackKey = !byBackKey))
            l.game.app()->onKeyDown(Kestrune::KEY_BACK);
        else
            shown->dispose();
        l.game.frames(2);
        EXPECT_FALSE(l.game.find<OWTutorial>());
        // Read before the level is opened again, because open() overwrites the stored progress
        // with the value it is given.
        const int now = Level::info().getLastTutorialID();
        EXPECT_GT(now, last) << "closing never lowers the progress";
        last = now;
        EXPECT_TRUE(l.open(d.pack, d.slot, last));
        if (auto* again = demo()) {
            ADD_FAILURE() << "shown again";
            // An unexpected demo is closed too, so that it does not stay over the next level in
            // the list.
            again->dispose();
            l.game.frames(2);
        }
    }
    return last;
}

}  // namespace

// In play order, from the progress pack 1 leaves before its last slot.
TEST(LevelPlay, TheStonesDemoOfPackOneShowsOnceAndLeavesThePackOneTutorialsDone) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    // The progress goes in as 10 and must come out as exactly 12, the value from which the next
    // two tests start.
    EXPECT_EQ(closeEachDemoOnce(l, {{1, 11, "tutorial_stones"}}, 10), 12);
    ASSERT_TRUE(l.open(1, 3, 12));
    EXPECT_FALSE(l.field().tutorial()) << "a board tutorial of pack 1 again";
}

// Each demo starts from the progress the one before it left, beginning at 12, so a demo that
// raised it too far would keep the next from showing.
TEST(LevelPlay, TheDemosOfTheLiftsAndDynamitesShowOnceFromWhatPackOneLeaves) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    closeEachDemoOnce(l, {{2, 9, "tutorial_liftH"}, {2, 10, "tutorial_liftV"}, {3, 9, "tutorial_dynamiteV"}}, 12);
}

// Starts from 12 as well and not from where the lifts and dynamite test ended, so these demos must
// show even if the earlier ones were never seen.
TEST(LevelPlay, TheDemosOfTheLaterPiecesShowOnceFromWhatPackOneLeaves) {
    Level l;
    ASSERT_TRUE(l.game.booted);
    closeEachDemoOnce(l, {{3, 10, "tutorial_dynamiteH"}, {5, 2, "tutorial_bomb"}, {6, 5, "tutorial_teleport"}}, 12);
}

// What the player sees of the board at phone sizes: the tutorial text centred
// inside the frame, the bottom row above the closed panel, and the handle's
// arrow turned the way the panel goes next.
class LevelLook : public ::testing::TestWithParam<std::pair<int, int>> {};

// Bounds taken relative to the screen are in device pixels, while cellX and cellY give design
// units. Dividing by the scale brings the two together, so the same limits hold at each size.
TEST_P(LevelLook, TheTextIsCentredTheBottomRowShowsAndTheHandleTurns) {
    const auto [w, h] = GetParam();
    Level l(w, h);
    ASSERT_TRUE(l.game.booted);
    auto* s = l.open(1, 1, 1);
    ASSERT_TRUE(s);
    const double sc = Level::S();
    auto* tutorial = l.field().tutorial();
    ASSERT_TRUE(tutorial && tutorial->text());
    const auto text = tutorial->text()->getBounds(s);
    // cellX gives the middle of a cell, so half a block outwards leads to the outer edges of
    // columns 1 and 8.
    const double left = l.cellX(1) - BLOCK_SIZE / 2.0, right = l.cellX(8) + BLOCK_SIZE / 2.0;
    EXPECT_NEAR((text.x + text.width / 2) / sc, (left + right) / 2, 1) << "centred on the board";
    EXPECT_GE(text.x / sc, left);
    EXPECT_LE((text.x + text.width) / sc, right);

    const double rowBottom = l.cellY(10) + BLOCK_SIZE / 2.0;
    EXPECT_GE(s->panel()->getBounds(s).y / sc, rowBottom) << "the closed panel covers the bottom row";
    // Kept for the comparison with the opened panel. The sign of scaleY tells which way the arrow
    // points.
    const auto closed = s->handle()->getBounds(s);
    EXPECT_GT(s->handle()->scaleY(), 0);
    ASSERT_TRUE(l.savePng("level_look_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));

    l.tap(s->handle());
    l.game.frames(30);
    ASSERT_TRUE(s->isPanelUp());
    EXPECT_LT(s->handle()->scaleY(), 0) << "the arrow points down once open";
    const auto open = s->handle()->getBounds(s);
    EXPECT_NEAR(open.height, closed.height, 1);
    // Up is negative y. The travel is in design units and the bounds are in pixels, hence the
    // factor.
    EXPECT_NEAR(open.y - closed.y, -OWGameMain::PANEL_TRAVEL * sc, 1) << "the handle stays where it was on the panel";
    // The stage's bottom edge counted from the top of the view port, as the buttons' bounds are.
    // With a view port 150 pixels down a 1920 pixel stage, that is 1770.
    const double screenBottom =
        engine::core::OApplication::stage()->stageHeight() - engine::core::OApplication::viewPort().globalY();
    for (int n = 1; n <= 4; ++n)
        EXPECT_LE(s->solutionButton(n)->getBounds(s).bottom(), screenBottom + 1) << "solution " << n << " shows whole";
    ASSERT_TRUE(l.savePng("level_look_open_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));

    l.tap(s->handle());
    l.game.frames(30);
    ASSERT_FALSE(s->isPanelUp());
    EXPECT_GT(s->handle()->scaleY(), 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, LevelLook,
                         ::testing::Values(std::make_pair(640, 960), std::make_pair(1080, 1920),
                                           std::make_pair(768, 1024)),
                         [](const auto& info) {
                             // GoogleTest takes just letters, digits and underscores in these
                             // names, so the sizes are joined by an x, as in "640x960".
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
