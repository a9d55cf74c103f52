/*
 * Boots a game with a prepared save, opens the map and plays input into it: taps, drags and a
 * mouse wheel step. The checks read the result from the window layer, the current marker, the
 * saved pack and level, and the position, scale and visible object count of the map. Each test
 * builds its own MapGame, changes the save before open() where it needs to, and calls waitIdle()
 * before the first input, because the walking avatar or a moving camera would shift the points
 * that screenOf() returns.
 */
#include "MapFixture.h"

#include "engine/utils/scrollview/ScrollView.h"
#include "game/map/OBridge.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWUnlockPack.h"

using namespace map_test;
using game::windows::OWLevel;
using game::windows::OWUnlockPack;

namespace {

bool has(const Game& game, const std::string& window) {
    for (const auto& w : game.layer())
        if (w == window) return true;
    return false;
}

// Pack 1 won to slot 4, slot 5 open: the map rests on slot 5.
void midPack1() {
    MapGame::win(1, 4, 2);
    MapGame::levels().levelDone(1, 5, true, 0, false, game::data::LevelsResults::NO_TIME, false, 0, 0);
    MapGame::info().setNextLevel(1, 5);
}

// The result of until() is dropped, so running into the limit of 400 does not fail here; the
// checks after the call have to show it.
void waitIdle(MapGame& g) {
    g.game.until([&] { return !g.map()->avatarWalking() && !g.map()->cameraMoving() && g.map()->touchesAttached(); },
                 400);
    g.game.frames(5);
}

}  // namespace

struct TapCase {
    int w, h;
    double zoom;
};

// One game per case: a second boot in one test reads empty data files.
class MapTapAt : public ::testing::TestWithParam<TapCase> {};

TEST_P(MapTapAt, AnOpenMarkerOpensTheLevelStart) {
    const auto c = GetParam();
    MapGame g(c.w, c.h);
    ASSERT_TRUE(g.game.booted);
    midPack1();
    ASSERT_TRUE(g.open());
    waitIdle(g);
    // A case at MAX_ZOOM uses the scale at which the map opens, so no scaling is started; the
    // check below holds for both paths.
    if (c.zoom != OWMap::MAX_ZOOM) {
        g.map()->scrollView()->scaleTo({c.w / 2.0, c.h / 2.0}, c.zoom, 0.1);
        g.game.frames(30);
    }
    ASSERT_NEAR(g.map()->mapLayer()->scaleX(), c.zoom, 1e-6);
    // The open marker nearest the middle of the screen.
    game::map::OLevel* pick = nullptr;
    // The start value is larger than any distance on these screens, so slot 1 is always taken
    // first and pick is not null afterwards. On a tie the lower slot stays.
    double best = 1e9;
    for (int slot = 1; slot <= 5; ++slot) {
        const auto p = g.screenOf(g.marker(1, slot));
        const double d = std::hypot(p.x - c.w / 2.0, p.y - c.h / 2.0);
        if (d < best) best = d, pick = &g.marker(1, slot);
    }
    auto& marker = *pick;
    const auto at = g.screenOf(marker);
    ASSERT_TRUE(at.x > 0 && at.x < c.w && at.y > 0 && at.y < c.h) << at.x << "," << at.y;
    // The tap lands 10 units right of and above the marker's point, so the marker must react to an
    // area and not just to its exact centre.
    g.tapAt(at.x + 10, at.y - 10);
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWLevel"); }, 30));
    EXPECT_EQ(g.map()->currentMarker(), &marker);
    EXPECT_EQ(MapGame::info().currentPack(), 1);
    EXPECT_EQ(MapGame::info().currentLevel(), marker.levelId);
}

INSTANTIATE_TEST_SUITE_P(ScalesAndScreens, MapTapAt,
                         ::testing::Values(TapCase{640, 960, 0.9}, TapCase{640, 960, 0.5}, TapCase{1080, 1920, 0.9},
                                           TapCase{1080, 1600, 0.6}));

TEST(MapTap, ADragPansAndIsNoTapAndClosedSlotsTakeNone) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    midPack1();
    ASSERT_TRUE(g.open());
    waitIdle(g);
    // The drag starts on slot 4, which is won and would open its level on a tap. That no OWLevel
    // appears shows that the movement cancelled the tap.
    const auto at = g.screenOf(g.marker(1, 4));
    const double y0 = g.map()->mapLayer()->y();
    g.drag(at.x, at.y, 0, -150);
    g.game.frames(40);
    // The finger moves up by 150, but the check asks for just over 50, which leaves room for how
    // the scroll view starts and settles.
    EXPECT_LT(g.map()->mapLayer()->y(), y0 - 50);
    EXPECT_FALSE(has(g.game, "game::windows::OWLevel"));

    // A move within the tap distance is still a tap, but on a closed slot it does nothing.
    const auto closed = g.screenOf(g.marker(1, 7));
    g.drag(closed.x, closed.y, 8, 0, 2);
    g.game.frames(5);
    EXPECT_FALSE(has(g.game, "game::windows::OWLevel"));
    EXPECT_NE(g.map()->currentMarker(), &g.marker(1, 7));
}

TEST(MapTap, ABridgeInReachTakesTheTapAndOnlyAnOpenableOneOpensItsPopUp) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 11);
    // This gate status, together with slot 11 won, is what makes the bridge come up as openable
    // when the map opens, so it must be set before open().
    MapGame::info().setGateStatus(1, 1);
    MapGame::info().setStarTutorialStatus(2);
    ASSERT_TRUE(g.open());
    waitIdle(g);
    auto& bridge = *g.map()->bridges()[0];
    ASSERT_EQ(bridge.bridgeStatus, game::map::OBridge::STATUS_OPENABLE);
    ASSERT_TRUE(bridge.star());
    const auto at = g.screenOf(bridge.circle.x, bridge.circle.y);
    g.tapAt(at.x, at.y);
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWUnlockPack"); }, 30));
    EXPECT_FALSE(has(g.game, "game::windows::OWLevel"));
    g.game.app()->closeWindow<OWUnlockPack>();
    g.game.frames(30);

    // Closed: the tap is still the bridge's, so the marker under it does not start.
    bridge.setStatus(game::map::OBridge::STATUS_CLOSED);
    auto& top = g.marker(1, 11);
    const double saved = top.circle.x;
    // The marker's circle is moved onto the bridge's, so both contain the tap point. If the closed
    // bridge let the tap through, the marker would open OWLevel and the check below would fail.
    top.circle.x = bridge.circle.x;
    top.circle.y = bridge.circle.y;
    g.tapAt(at.x, at.y);
    g.game.frames(20);
    EXPECT_FALSE(has(g.game, "game::windows::OWUnlockPack"));
    EXPECT_FALSE(has(g.game, "game::windows::OWLevel"));
    top.circle.x = saved;
}

TEST(MapTap, CullingKeepsTheDrawnTreeSmallWhereverTheMapIs) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    ASSERT_TRUE(g.open());
    waitIdle(g);
    auto* map = g.map();
    int all = 0;
    // A std::function is needed because the lambda calls itself by name. It counts the map layer
    // itself and all its descendants, drawn or not, as the total to compare visibleObjects() with.
    std::function<void(const platform::display::DisplayObject&)> count = [&](const platform::display::DisplayObject& d) {
        ++all;
        if (auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&d))
            for (int k = 0; k < c->numChildren(); ++k) count(*c->getChildAt(k));
    };
    count(*map->mapLayer());
    const int atStart = map->visibleObjects();
    EXPECT_LT(atStart, all / 4) << atStart << " of " << all;
    // Six long drags downwards take the map far from where it opened, so the limit is tested at a
    // second place.
    for (int i = 0; i < 6; ++i) g.drag(320, 200, 0, 600, 4);
    g.game.frames(60);
    EXPECT_LT(map->visibleObjects(), all / 4);
    // At the smallest zoom more of the map fits on the screen, hence the looser limit of a third.
    map->scrollView()->scaleTo({320, 480}, OWMap::MIN_ZOOM, 0.1);
    g.game.frames(30);
    EXPECT_LT(map->visibleObjects(), all / 3);
}

TEST(MapTap, TheMouseWheelZoomsTheMap) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    ASSERT_TRUE(g.open());
    waitIdle(g);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(g.game.runtime->window());
    move.motion.x = 320;
    move.motion.y = 480;
    // The motion event goes first and gets two frames, so the pointer is already over the map when
    // the wheel event arrives. SDL copies an event on push, so the local variables may be reused
    // or go out of scope.
    SDL_PushEvent(&move);
    g.game.frames(2);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = move.motion.windowID;
    // A negative y is a turn towards the user, which zooms out here. The map opens at its largest
    // scale, so only this direction can show a change.
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    wheel.wheel.mouseX = 320;
    wheel.wheel.mouseY = 480;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    g.game.frames(40);
    EXPECT_LT(g.map()->mapLayer()->scaleX(), OWMap::MAX_ZOOM - 0.01);
    EXPECT_GE(g.map()->mapLayer()->scaleX(), OWMap::MIN_ZOOM);
}
