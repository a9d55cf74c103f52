// One frame of the level screen while a level plays: the board's rule step,
// the HUD, the shines and the drawing of the whole screen.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/KestruneMobile.h"
#include "engine/gui/OWindow.h"
#include "engine/textures/TextureLibrary.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"
#include "game/data/OGameInfo.h"
#include "game/libraries/OLFonts.h"
#include "game/windows/OWGameMain.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

namespace {

using game::Kestrune;
using game::windows::OWGameMain;

using bench::Game;

void BM_LevelScreenFrame(benchmark::State& state) {
    // Declared first, so the game outlives every use of the app, the clock and the runtime below.
    Game game;
    auto* app = Kestrune::current();
    if (!app || !Kestrune::info) {
        state.SkipWithError("the game did not start");
        return;
    }
    // The pack and level are chosen before the window is opened, so they are in place when the
    // level screen is created.
    Kestrune::info->setCurrentPack(3);
    Kestrune::info->setCurrentLevel(4);
    app->openWindow<OWGameMain>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
    // Waits for the level to have started and the loading window to be gone, or loading frames
    // would be measured too. The instance is tested before isStarted() is called through it.
    if (!game.until([] {
            return OWGameMain::sInstance && OWGameMain::sInstance->isStarted() &&
                   !engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading");
        })) {
        state.SkipWithError("the level did not open");
        return;
    }
    for (auto _ : state) {
        // A fixed step for each frame, however long the last one took to compute.
        game.clock->advance(17);
        game.runtime->step();
    }
}
BENCHMARK(BM_LevelScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
