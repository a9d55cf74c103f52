#pragma once
// The map screen opened in the real game, driven by mouse presses at screen
// pixels as a player would.
#include <SDL.h>

#include "../shell/GameFixture.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/map/MapData.h"
#include "game/map/OLevel.h"
#include "game/windows/OWMap.h"

namespace map_test {

using game::windows::OWMap;
using shell_test::Game;

struct MapGame {
    explicit MapGame(int w = 640, int h = 960) : game(w, h) {}

    static game::data::OGameInfo& info() { return *game::data::OGameInfo::current(); }
    static game::data::LevelsResults& levels() { return *game::map::levelsResults(); }

    // Opens slots 1..n of a pack as won with the given stars.
    static void win(int pack, int upToSlot, int stars = 3) {
        for (int s = 1; s <= upToSlot; ++s)
            levels().levelDone(pack, s, true, 5000, false, s == 6 ? game::data::LevelsResults::NO_TIME : 40, false,
                               s == 6 ? 0 : stars, 0);
        info().setNextLevel(pack, upToSlot);
    }

    OWMap* open() {
        const OWMap* before = map();
        game.app()->openWindow<OWMap>();
        game.until([&] { return map() && map() != before && map()->inited() && map()->visible(); }, 1200);
        game.until([&] { return !engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading"); }, 600);
        game.frames(3);
        return map();
    }
    OWMap* map() const { return game.find<OWMap>(); }

    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(game.runtime->window());
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(game.runtime->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // A press and release at a screen pixel.
    void tapAt(double x, double y) {
        mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(x), static_cast<int>(y));
        game.frames(2);
        mouse(SDL_MOUSEBUTTONUP, static_cast<int>(x), static_cast<int>(y));
        game.frames(3);
    }
    // A press, a move of (dx, dy) screen pixels in steps, and a release.
    void drag(double x, double y, double dx, double dy, int steps = 6) {
        mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(x), static_cast<int>(y));
        game.frames(1);
        for (int i = 1; i <= steps; ++i) {
            mouse(SDL_MOUSEMOTION, static_cast<int>(x + dx * i / steps), static_cast<int>(y + dy * i / steps));
            game.frames(1);
        }
        mouse(SDL_MOUSEBUTTONUP, static_cast<int>(x + dx), static_cast<int>(y + dy));
        game.frames(3);
    }
    // The screen pixel of a point of the map (map-local design units).
    platform::display::Point screenOf(double mapX, double mapY) const {
        auto* m = map()->mapLayer();
        const double s = engine::core::OApplication::scale();
        const auto& vp = engine::core::OApplication::viewPort();
        return {vp.globalX() + m->x() + mapX * s * m->scaleX(), vp.globalY() + m->y() + mapY * s * m->scaleY()};
    }
    platform::display::Point screenOf(const game::map::OLevel& level) const {
        return screenOf(level.circle.x, level.circle.y);
    }
    game::map::OLevel& marker(int pack, int slot) const { return *map()->levels()[(pack - 1) * 11 + slot - 1]; }

    Game game;
};

}  // namespace map_test
