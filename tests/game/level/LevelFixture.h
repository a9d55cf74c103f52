#pragma once
// The level screen of the booted game, opened as the map opens it, and
// driven by synthetic touches through the display framework.
#include <SDL.h>

#include <cmath>
#include <string>

#include "../shell/GameFixture.h"
#include "engine/core/OApplication.h"
#include "game/data/LevelSkipData.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/field/FieldMain.h"
#include "game/field/rules/Layout.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWLoading.h"
#include "platform/display/Framework.h"

namespace level_test {

using game::Kestrune;
using game::data::OGameInfo;
using game::field::rules::BLOCK_SIZE;
using game::field::rules::Move;
using game::windows::OWGameMain;

struct Level {
    explicit Level(int w = 640, int h = 960) : game(w, h) {}

    static OGameInfo& info() { return *OGameInfo::current(); }

    OWGameMain* open(int pack, int slot, int tutorialProgress = 100) {
        info().setCurrentPack(pack);
        info().setCurrentLevel(slot);
        info().setLastTutorialID(tutorialProgress);
        auto* old = screen();
        // Held so the new screen cannot take the old one's address.
        const auto keep = old ? old->shared_from_this() : nullptr;
        game.app()->openWindow<OWGameMain>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
        game.until(
            [&] {
                auto* s = screen();
                return s && s != old && s->isStarted() && s->field() && s->field()->started() &&
                       !game.find<game::windows::OWLoading>();
            },
            1500);
        game.frames(2);
        return screen();
    }
    OWGameMain* screen() const { return game.find<OWGameMain>(); }
    game::field::FieldMain& field() const { return *screen()->field(); }

    // Design units of the screen to device pixels of the window.
    static double S() { return engine::core::OApplication::scale(); }
    static double devX(double x) { return engine::core::OApplication::viewPort().globalX() + x * S(); }
    static double devY(double y) { return engine::core::OApplication::viewPort().globalY() + y * S(); }

    void mouse(Uint32 type, double x, double y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(std::lround(x));
            e.motion.y = static_cast<int>(std::lround(y));
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(x));
            e.button.y = static_cast<int>(std::lround(y));
        }
        game.entry->engine()->framework()->handleEvent(e);
    }
    // A press and release at a point of the screen in design units.
    void tapAt(double x, double y) {
        mouse(SDL_MOUSEBUTTONDOWN, devX(x), devY(y));
        game.frames(1);
        mouse(SDL_MOUSEBUTTONUP, devX(x), devY(y));
        game.frames(2);
    }
    // A tap in the middle of a display object.
    void tap(const platform::display::DisplayObject* o) {
        ASSERT_TRUE(o);
        auto b = o->getBounds(screen());
        mouse(SDL_MOUSEBUTTONDOWN, engine::core::OApplication::viewPort().globalX() + b.x + b.width / 2,
              engine::core::OApplication::viewPort().globalY() + b.y + b.height / 2);
        game.frames(1);
        mouse(SDL_MOUSEBUTTONUP, engine::core::OApplication::viewPort().globalX() + b.x + b.width / 2,
              engine::core::OApplication::viewPort().globalY() + b.y + b.height / 2);
        game.frames(2);
    }

    // The centre of a cell of the cell layer, in design units of the screen.
    double cellX(int column) const { return field().prX() + field().cellLayer()->prX() + column * BLOCK_SIZE + BLOCK_SIZE / 2.0; }
    double cellY(int row) const { return field().prY() + field().cellLayer()->prY() + row * BLOCK_SIZE + BLOCK_SIZE / 2.0; }

    // A finger drag of a stored move, one cell per frame.
    void drag(const Move& m) {
        const double cx = cellX(m.column), cy = cellY(m.row);
        const bool vertical = field().board().codeAt(m.column, m.row) == game::field::rules::code::LIFT_V;
        mouse(SDL_MOUSEBUTTONDOWN, devX(cx), devY(cy));
        game.frames(1);
        const int n = std::abs(m.count), dir = m.count < 0 ? -1 : 1;
        double x = cx, y = cy;
        for (int i = 1; i <= n; ++i) {
            const double d = dir * i * BLOCK_SIZE;
            x = vertical ? cx : cx + d;
            y = vertical ? cy + d : cy;
            mouse(SDL_MOUSEMOTION, devX(x), devY(y));
            game.frames(1);
        }
        mouse(SDL_MOUSEBUTTONUP, devX(x), devY(y));
    }
    // Frames until the board is at rest, finished or the limit.
    bool rest(int maxFrames = 3000) {
        int calm = 0;
        for (int i = 0; i < maxFrames; ++i) {
            if (field().isFinished()) return true;
            game.frames(1);
            const auto& b = field().board();
            calm = (b.isAtRest() && !b.anyCellBusy() && !b.checkUndo()) ? calm + 1 : 0;
            if (calm >= 3) return true;
        }
        return false;
    }
    // A picture of the screen under the build folder's test output.
    bool savePng(const std::string& name) {
        const std::string dir = kestrune::test::outputDir() + "/level";
        std::filesystem::create_directories(dir);
        return game.entry->engine()->framework()->stage().savePng(dir + "/" + name);
    }
    std::vector<Move> solution() const { return field().board().level().solution; }

    shell_test::Game game;
};

}  // namespace level_test
