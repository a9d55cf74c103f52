// A player's session in one process: boot, the map, a level, its results, the
// store and the match-3 game. Reports the longest single frame while each
// screen opens and the peak resident memory of the whole session.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/gui/OWindow.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWGameMatch3.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWResults.h"
#include "game/windows/OWShop.h"

namespace {

using game::Kestrune;
using engine::gui::OWindow;

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Frames until the window is there with no loading clouds, then a second
// more; the longest of them in milliseconds, or -1 when it never opened.
// Frames start no faster than 60 a second, as the game's loop paces them:
// unpaced, the software GL driver queues up frames and stalls a later one.
double openAndTime(bench::Game& game, const std::string& window) {
    double longest = 0;
    auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        game.clock->advance(17);
        game.runtime->step();
        const auto end = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(end - start).count());
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    };
    bool open = false;
    for (int i = 0; i < 1200 && !open; ++i) {
        frame();
        open = OWindow::isThereAnInstance(window) && !OWindow::isThereAnInstance("game.windows.OWLoading");
    }
    for (int i = 0; i < 60; ++i) frame();
    return open ? longest : -1;
}

void BM_Session(benchmark::State& state) {
    for (auto _ : state) {
        const auto bootStart = std::chrono::steady_clock::now();
        bench::Game game;
        auto* app = Kestrune::current();
        if (!app || !Kestrune::info) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.counters["boot_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bootStart).count();
        app->openWindow<game::windows::OWMap>();
        state.counters["map_longest_ms"] = openAndTime(game, "game.windows.OWMap");
        Kestrune::info->setCurrentPack(1);
        Kestrune::info->setCurrentLevel(1);
        app->openWindow<game::windows::OWGameMain>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
        state.counters["level_longest_ms"] = openAndTime(game, "game.windows.OWGameMain");
        app->openWindow<game::windows::OWResults>();
        state.counters["results_longest_ms"] = openAndTime(game, "game.windows.OWResults");
        app->openWindow<game::windows::OWShop>(game::windows::OWShop::TYPE_BUY_COINS);
        state.counters["store_longest_ms"] = openAndTime(game, "game.windows.OWShop");
        app->openWindow<game::windows::OWGameMatch3>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
        state.counters["match3_longest_ms"] = openAndTime(game, "game.windows.OWGameMatch3");
        state.counters["peak_rss_mb"] = peakRssMb();
    }
}
BENCHMARK(BM_Session)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
