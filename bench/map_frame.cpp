// One frame of the level map mid-game: the frame step (scroll view, clouds,
// culling, taps) and the drawing of what the culling leaves, while the map
// is dragged across the islands.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/KestruneMobile.h"
#include "engine/gui/OWindow.h"
#include "engine/textures/TextureLibrary.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/libraries/OLFonts.h"
#include "game/map/MapData.h"
#include "game/windows/OWMap.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

namespace {

using game::Kestrune;

using bench::Game;

// Queues one left-button mouse event for the runtime's window. Nothing reacts until the queue is
// read, so the loop below calls this before step().
void mouse(platform::runtime::Runtime& runtime, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: motion and button share the same memory, so only the member that
    // belongs to the type may be filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(runtime.window());
        e.motion.x = x;
        e.motion.y = y;
        // Marks the left button as held during the motion, which makes it a drag and not a hover.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = SDL_GetWindowID(runtime.window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void BM_MapFrameWhileDragged(benchmark::State& state) {
    Game game;
    auto* app = Kestrune::current();
    auto* info = game::data::OGameInfo::current();
    auto* levels = game::map::levelsResults();
    if (!app || !info || !levels) {
        state.SkipWithError("the game did not start");
        return;
    }
    // Builds the mid-game state before the map opens: all 11 levels of packs 1 and 2 are done,
    // then 6 of pack 3, 28 in all.
    for (int p = 1; p <= 2; ++p) {
        for (int s = 1; s <= 11; ++s) levels->levelDone(p, s, true, 9000, false, 40, false, 2, 0);
        info->setGateStatus(p, 2);
    }
    for (int s = 1; s <= 6; ++s) levels->levelDone(3, s, true, 9000, false, 40, false, 3, 0);
    info->setNextLevel(3, 6);
    app->openWindow<game::windows::OWMap>();
    // Yields the opened map, or null if none was ready before until() gave up. The search runs
    // again on each poll, and a map counts only once inited() holds.
    auto* map = [&]() -> game::windows::OWMap* {
        game::windows::OWMap* found = nullptr;
        game.until([&] {
            auto* l = app->layerWindow();
            for (int i = 0; l && i < l->numChildren(); ++i)
                if (auto* m = dynamic_cast<game::windows::OWMap*>(l->getChildAt(i).get()); m && m->inited())
                    found = m;
            // Finding the map is not enough: the loading window must be gone as well.
            return found && !engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading");
        });
        return found;
    }();
    if (!map) {
        state.SkipWithError("the map did not open");
        return;
    }
    // Lets the avatar and the camera come to rest, so that their opening moves do not mix with the
    // drag being measured.
    game.until([&] { return !map->avatarWalking() && !map->cameraMoving(); }, 600);
    int step = 0;
    bool down = false;
    for (auto _ : state) {
        // Press, drag 30 frames down, release and glide.
        const int phase = step++ % 60;
        // A cycle is 60 frames. Phase 0 presses at y 300, phase 29 has dragged to 648, and phase
        // 30 releases at 660. Clearing down there keeps phases 31 to 59 free of events, which
        // leaves them to the glide.
        if (phase == 0) mouse(*game.runtime, SDL_MOUSEBUTTONDOWN, 320, 300), down = true;
        else if (phase < 30) mouse(*game.runtime, SDL_MOUSEMOTION, 320, 300 + phase * 12);
        else if (down) mouse(*game.runtime, SDL_MOUSEBUTTONUP, 320, 660), down = false;
        game.clock->advance(17);
        game.runtime->step();
    }
    // Read once after the loop, so it describes the last frame and is not an average.
    state.counters["drawn"] = map->visibleObjects();
}
BENCHMARK(BM_MapFrameWhileDragged)->Unit(benchmark::kMicrosecond);

}  // namespace
