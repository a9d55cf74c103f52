// The game played as a player plays it, by touches only: the start screen,
// the map, the level-start pop-up, a level won by its stored solution, the
// results, the next level, and a finished pack's bridge into the next pack.
#include <gtest/gtest.h>

#include <string>

#include "../level/LevelFixture.h"
#include "engine/core/OApplication.h"
#include "engine/gui/OWindow.h"
#include "game/data/LevelsResults.h"
#include "game/map/MapData.h"
#include "game/map/OBridge.h"
#include "game/map/OLevel.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWResults.h"
#include "game/windows/OWTutorial.h"
#include "game/windows/OWUnlockPack.h"

namespace {

using game::windows::OWGameMain;
using game::windows::OWLevel;
using game::windows::OWLogin;
using game::windows::OWMap;
using game::windows::OWResults;
using game::windows::OWUnlockPack;

struct Road : level_test::Level {
    using Level::Level;

    static game::data::LevelsResults& levels() { return *game::map::levelsResults(); }

    static bool loading() { return engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading"); }

    template <class T>
    T* top() const {
        auto* l = game.app()->layerWindow();
        if (!l || l->numChildren() == 0) return nullptr;
        return dynamic_cast<T*>(l->getChildAt(l->numChildren() - 1).get());
    }
    template <class T>
    T* waitTop(int frames = 1500) {
        game.until([&] { return top<T>() && top<T>()->inited() && !game.app()->isAnimateWindow<T>() && !loading(); },
                   frames);
        return top<T>();
    }

    // A finger on the middle of an object, wherever on the stage it is.
    bool press(const platform::display::DisplayObject* o) {
        if (!o || !o->stage()) return false;
        const auto b = o->getBounds(o->stage());
        if (!(b.width > 0 && b.height > 0)) return false;
        pressAt(b.x + b.width / 2, b.y + b.height / 2);
        return true;
    }
    void pressAt(double x, double y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        game.frames(2);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        game.frames(3);
    }

    // The map at rest: built, its camera still, taking touches.
    OWMap* mapAtRest() {
        auto* m = waitTop<OWMap>();
        if (!m) return nullptr;
        game.until([&] { return m->touchesAttached() && !m->cameraMoving(); }, 1500);
        game.frames(5);
        return m;
    }
    // The stage pixel of a point of the map's layer.
    static platform::display::Point onScreen(const OWMap& map, double x, double y) {
        auto* layer = map.mapLayer();
        const double s = engine::core::OApplication::scale();
        const auto& vp = engine::core::OApplication::viewPort();
        return {vp.globalX() + layer->x() + x * s * layer->scaleX(), vp.globalY() + layer->y() + y * s * layer->scaleY()};
    }
    bool inside(const platform::display::Point& p) const {
        const auto& stage = game.entry->engine()->framework()->stage();
        return p.x > 0 && p.y > 0 && p.x < stage.stageWidth() && p.y < stage.stageHeight();
    }

    // From the level-start pop-up to the won level's results.
    void playFromLevelStart(int pack, int slot) {
        auto* start = waitTop<OWLevel>();
        ASSERT_TRUE(start) << "the level-start pop-up of " << pack << "-" << slot;
        const int lives = Level::info().prLife();
        ASSERT_TRUE(press(start->btnPlay.get().get()));
        ASSERT_TRUE(game.until(
            [&] {
                auto* s = screen();
                return s && s->isStarted() && s->field() && s->field()->started() && !loading();
            },
            2000))
            << "the level screen of " << pack << "-" << slot;
        game.frames(5);
        ASSERT_EQ(Level::info().currentPack(), pack);
        ASSERT_EQ(Level::info().currentLevel(), slot);
        EXPECT_EQ(Level::info().prLife(), lives - 1) << "play spends a life";
        // A demo pop-up of a new piece comes first; the player closes it.
        if (auto* demo = waitTop<game::windows::OWTutorial>(60)) {
            demo->dispose();
            game.frames(5);
        }
        for (const auto& move : solution()) {
            ASSERT_TRUE(rest()) << "the board settles before each move";
            drag(move);
        }
        ASSERT_TRUE(game.until([&] { return top<OWResults>() && top<OWResults>()->ready() && !loading(); }, 3000))
            << "the results of " << pack << "-" << slot;
        game.frames(120);
    }
};

}  // namespace

TEST(MainRoad, StartMapLevelResultsAndTheNextLevel) {
    Road r;
    ASSERT_TRUE(r.game.booted);

    auto* login = r.waitTop<OWLogin>();
    ASSERT_TRUE(login);
    ASSERT_TRUE(r.press(login->playButton()));

    auto* map = r.mapAtRest();
    ASSERT_TRUE(map) << "play leads to the map";
    const auto first = Road::onScreen(*map, map->levels()[0]->circle.x, map->levels()[0]->circle.y);
    ASSERT_TRUE(r.inside(first)) << "the first level is in view";
    r.pressAt(first.x, first.y);

    r.playFromLevelStart(1, 1);
    EXPECT_TRUE(r.levels().isLevelDone(1, 1));
    EXPECT_GT(r.levels().getStarsNum(), 0);

    ASSERT_TRUE(r.press(r.top<OWResults>()->nextButton()));
    map = r.mapAtRest();
    ASSERT_TRUE(map) << "next leads back to the map";
    // The avatar walks to the newly opened level, whose pop-up then opens by itself.
    r.playFromLevelStart(1, 2);
    EXPECT_TRUE(r.levels().isLevelDone(1, 2));
    ASSERT_TRUE(r.press(r.top<OWResults>()->nextButton()));
    ASSERT_TRUE(r.mapAtRest());
    auto* third = r.waitTop<OWLevel>();
    ASSERT_TRUE(third) << "the avatar walks on and the third level's pop-up opens";
    EXPECT_EQ(third->levelNumID(), 3);
}

TEST(MainRoad, AFinishedPacksBridgeLeadsIntoTheNextPack) {
    Road r;
    ASSERT_TRUE(r.game.booted);
    // A player who has won all of the first pack.
    for (int s = 1; s <= 11; ++s)
        r.levels().levelDone(1, s, true, 9000, false, s == 6 ? game::data::LevelsResults::NO_TIME : 30, false,
                             s == 6 ? 0 : 3, 0);
    Road::info().setNextLevel(1, 11);
    Road::info().setGateStatus(1, 1);
    Road::info().setStarTutorialStatus(2);
    Road::info().setLastTutorialID(100);

    ASSERT_TRUE(r.press(r.waitTop<OWLogin>()->playButton()));
    auto* map = r.mapAtRest();
    ASSERT_TRUE(map);
    auto& bridge = *map->bridges()[0];
    ASSERT_EQ(bridge.bridgeStatus, game::map::OBridge::STATUS_OPENABLE);
    const auto at = Road::onScreen(*map, bridge.circle.x, bridge.circle.y);
    ASSERT_TRUE(r.inside(at)) << "the camera shows the bridge";
    r.pressAt(at.x, at.y);

    auto* unlock = r.waitTop<OWUnlockPack>();
    ASSERT_TRUE(unlock) << "the bridge opens its pop-up";
    EXPECT_GE(unlock->haveStar, unlock->needStar);
    ASSERT_TRUE(r.press(unlock->btnPlay.get().get()));
    EXPECT_EQ(Road::info().getGateStatus(1), 2);

    // Back on the map the avatar crosses into pack 2 and its first level's pop-up opens.
    r.playFromLevelStart(2, 1);
    EXPECT_TRUE(r.levels().isLevelDone(2, 1));
}
