#include "Match3Fixture.h"

using namespace m3screen_test;

namespace {

void renderScreen(int w, int h) {
    const std::string tag = std::to_string(w) + "x" + std::to_string(h);
    Match3 m(w, h);
    ASSERT_TRUE(m.game.booted);
    auto* s = m.open();
    ASSERT_TRUE(s);
    // The intro's "3", fully shown.
    m.game.until([&] { return s->three->visible(); }, 120);
    m.game.frames(14);
    EXPECT_TRUE(m.save("match3_intro_" + tag));
    m.game.until([&] { return !s->introRunning(); }, 400);
    auto& board = s->field()->board();
    board.setLayout(gridWith({{1, 2, "Y1"}, {4, 3, "G3"}, {6, 5, "P4"}, {2, 6, "B2"}, {5, 1, "Rd"}, {3, 4, "L*"},
                              {0, 7, "G*d"}, {0, 0, "Rd"}, {1, 0, "R"}, {2, 1, "R"}}));
    board.setBoosterCharge(0, 100);
    board.setBoosterCharge(1, 45);
    m.game.frames(30, 33);
    // A run with a diamond: shards burst and the diamond flies to the counter row.
    m.swipe(2, 1, 2, 0);
    m.game.until([&] { return s->field()->runningShards() > 0; }, 60, 33);
    m.game.frames(5, 33);
    EXPECT_TRUE(m.save("match3_play_" + tag));
}

void renderTutorials(int w, int h) {
    const std::string tag = std::to_string(w) + "x" + std::to_string(h);
    Match3 m(w, h, false);
    ASSERT_TRUE(m.game.booted);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    m.game.until([&] { return m.top<OWTutorialMatch3>() != nullptr; }, 60);
    m.game.frames(10);
    EXPECT_TRUE(m.save("match3_tutorial_swap_" + tag));
    m.game.app()->closeWindow<OWTutorialMatch3>();
    m.game.frames(2);
    const double sc = engine::core::OApplication::scale();
    for (const auto& type : {OWTutorialMatch3::TYPE_TUTORIAL_MATCH3_SPECSTONE, OWTutorialMatch3::TYPE_TUTORIAL_MATCH3_BOMBBOOST}) {
        platform::display::Rectangle rect;
        if (type == OWTutorialMatch3::TYPE_TUTORIAL_MATCH3_SPECSTONE) {
            auto c = s->field()->cellCentre(4, 5);
            const auto& vp = engine::core::OApplication::viewPort();
            rect = {(c.x - 38 - 15) * sc - vp.globalX(), (c.y - 38 - 15) * sc - vp.globalY(), 106 * sc, 114 * sc};
        } else {
            auto* icon = s->boostIcon(0);
            rect = {icon->x() - 0.3 * s->boostSize(), icon->y() - 0.25 * s->boostSize(), 1.2 * s->boostSize(),
                    1.2 * s->boostSize()};
        }
        m.game.app()->openWindow<OWTutorialMatch3>(type, rect, rect.y, engine::utils::Callback{});
        m.game.frames(10);
        EXPECT_TRUE(m.save("match3_" + type + "_" + tag));
        m.game.app()->closeWindow<OWTutorialMatch3>();
        m.game.frames(2);
    }
}

void renderResults(int w, int h) {
    const std::string tag = std::to_string(w) + "x" + std::to_string(h);
    Match3 m(w, h);
    ASSERT_TRUE(m.game.booted);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    game::data::ProgressService::chestWon(3, 6, 28);
    m.game.app()->openWindow<OWResultsMatch3Win>();
    m.game.until([&] { auto* win = m.top<OWResultsMatch3Win>(); return win && win->state() == 4; }, 400);
    m.game.frames(30);
    EXPECT_TRUE(m.save("match3_win_prize_" + tag));
    m.game.frames(80);
    EXPECT_TRUE(m.save("match3_win_" + tag));
    m.top<OWResultsMatch3Win>()->dispose();
    m.game.frames(2);
    m.game.app()->openWindow<OWResultsMatch3Fail>(4);
    m.game.until([&] { return m.top<OWResultsMatch3Fail>() && !m.game.app()->isAnimateWindow<OWResultsMatch3Fail>(); }, 200);
    m.game.frames(10);
    EXPECT_TRUE(m.save("match3_fail_" + tag));
}

}  // namespace

TEST(Match3Render, IntroAndPlayAtTheDesignSize) { renderScreen(640, 960); }
TEST(Match3Render, IntroAndPlayOnATallPhone) { renderScreen(1080, 1920); }
TEST(Match3Render, TutorialsAtTheDesignSize) { renderTutorials(640, 960); }
TEST(Match3Render, TutorialsOnATallPhone) { renderTutorials(1080, 1920); }
TEST(Match3Render, WinAndLossAtTheDesignSize) { renderResults(640, 960); }
TEST(Match3Render, WinAndLossOnATallPhone) { renderResults(1080, 1920); }
