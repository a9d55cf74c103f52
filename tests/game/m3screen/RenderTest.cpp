// The bonus game as a player sees it: the intro, play, its tutorials and its
// results pass the layout check at phone sizes; each is also written as a PNG.
#include "Match3Fixture.h"

#include "support/LayoutAssert.h"

using namespace m3screen_test;
using kestrune::test::LayoutChecks;
using kestrune::test::RenderSize;

namespace {

platform::display::Framework& frameworkOf(Match3& m) { return *m.game.entry->engine()->framework(); }

// Faults of the screen's background that another change mends.
const std::vector<kestrune::test::KnownLayoutFault> kKnownFaults = {
    // The right halves of the leaf bands at the top and the bottom run past the right edge.
    {"OImage", "inside the stage", "size 325x110 on a 640x960"},
    {"OImage", "inside the stage", "size 548x335 on a 1.08e+03x1.92e+03"},
    {"OImage", "inside the stage", "size 650x220 on a 1.28e+03x1.92e+03"},
    // The board frame's left quarters stand past the left edge at the larger scales.
    {"OImage", "inside the stage", "size 540x540 on a 1.08e+03x1.92e+03"},
    {"OImage", "inside the stage", "size 640x640 on a 1.28e+03x1.92e+03"},
};

// The boosters' turning glows may reach past the screen's edge.
std::vector<const platform::display::DisplayObject*> glows(const OWGameMatch3& s) {
    return {s.boostGlow(0), s.boostGlow(1), s.boostGlow(2)};
}

void renderScreen(const RenderSize& size) {
    const std::string tag = size.tag;
    Match3 m(size.w, size.h);
    ASSERT_TRUE(m.game.booted);
    LayoutChecks layout(frameworkOf(m), kKnownFaults);
    auto* s = m.open();
    ASSERT_TRUE(s);
    // The intro's "3", fully shown.
    m.game.until([&] { return s->three->visible(); }, 120);
    m.game.frames(14);
    EXPECT_TRUE(m.save("match3_intro_" + tag));
    layout.check(s, "match3 intro " + tag, glows(*s));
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
    layout.check(s, "match3 play " + tag, glows(*s));
}

void renderTutorials(const RenderSize& size) {
    const std::string tag = size.tag;
    Match3 m(size.w, size.h, false);
    ASSERT_TRUE(m.game.booted);
    LayoutChecks layout(frameworkOf(m));
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    m.game.until([&] { return m.top<OWTutorialMatch3>() != nullptr; }, 60);
    m.game.frames(10);
    EXPECT_TRUE(m.save("match3_tutorial_swap_" + tag));
    layout.check(m.top<OWTutorialMatch3>(), "match3 tutorial swap " + tag);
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
        layout.check(m.top<OWTutorialMatch3>(), "match3 " + type + " " + tag);
        m.game.app()->closeWindow<OWTutorialMatch3>();
        m.game.frames(2);
    }
}

void renderResults(const RenderSize& size) {
    const std::string tag = size.tag;
    Match3 m(size.w, size.h);
    ASSERT_TRUE(m.game.booted);
    LayoutChecks layout(frameworkOf(m));
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    game::data::ProgressService::chestWon(3, 6, 28);
    m.game.app()->openWindow<OWResultsMatch3Win>();
    m.game.until([&] { auto* win = m.top<OWResultsMatch3Win>(); return win && win->state() == 4; }, 400);
    m.game.frames(30);
    EXPECT_TRUE(m.save("match3_win_prize_" + tag));
    layout.check(m.top<OWResultsMatch3Win>(), "match3 win with its prize " + tag);
    m.game.frames(80);
    EXPECT_TRUE(m.save("match3_win_" + tag));
    layout.check(m.top<OWResultsMatch3Win>(), "match3 win " + tag);
    m.top<OWResultsMatch3Win>()->dispose();
    m.game.frames(2);
    m.game.app()->openWindow<OWResultsMatch3Fail>(4);
    m.game.until([&] { return m.top<OWResultsMatch3Fail>() && !m.game.app()->isAnimateWindow<OWResultsMatch3Fail>(); }, 200);
    m.game.frames(10);
    EXPECT_TRUE(m.save("match3_fail_" + tag));
    layout.check(m.top<OWResultsMatch3Fail>(), "match3 loss " + tag);
}

}  // namespace

class Match3Render : public ::testing::TestWithParam<RenderSize> {};

TEST_P(Match3Render, IntroAndPlay) { renderScreen(GetParam()); }
TEST_P(Match3Render, Tutorials) { renderTutorials(GetParam()); }
TEST_P(Match3Render, WinAndLoss) { renderResults(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sizes, Match3Render, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);
