// One frame of the level screen while a level plays: the board's rule step,
// the HUD, the shines and the drawing of the whole screen.
#include <benchmark/benchmark.h>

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

struct Game {
    Game() {
        const std::string content = (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
        setenv("KESTRUNE_APP_DIR", content.c_str(), 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string home = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
        if (mkdtemp(home.data())) {
            mHome = home;
            setenv("KESTRUNE_HOME", home.c_str(), 1);
        }
        platform::runtime::RuntimeOptions o;
        o.headless = true;
        o.clock = clock;
        runtime = std::make_unique<platform::runtime::Runtime>(o);
        entry = std::make_unique<app::KestruneMobile>(*runtime);
        until([] {
            auto* app = Kestrune::current();
            return app && app->inited() && game::SConfig::appCompleteInit && game::libraries::OLFonts::created &&
                   !engine::gui::OWindow::isThereAnInstance("game.windows.OWAlerts");
        });
    }
    ~Game() {
        entry.reset();
        // The engine leaves its window textures behind; they go while the renderer is there.
        engine::textures::TextureLibrary::dispose();
        runtime.reset();
        std::error_code ec;
        if (!mHome.empty()) std::filesystem::remove_all(mHome, ec);
    }
    template <class F>
    bool until(F done, int maxSteps = 2000) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            clock->advance(17);
            runtime->step();
        }
        return done();
    }

    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    std::unique_ptr<platform::runtime::Runtime> runtime;
    std::unique_ptr<app::KestruneMobile> entry;
    std::string mHome;
};

void BM_LevelScreenFrame(benchmark::State& state) {
    Game game;
    auto* app = Kestrune::current();
    if (!app || !Kestrune::info) {
        state.SkipWithError("the game did not start");
        return;
    }
    Kestrune::info->setCurrentPack(3);
    Kestrune::info->setCurrentLevel(4);
    app->openWindow<OWGameMain>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
    if (!game.until([] {
            return OWGameMain::sInstance && OWGameMain::sInstance->isStarted() &&
                   !engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading");
        })) {
        state.SkipWithError("the level did not open");
        return;
    }
    for (auto _ : state) {
        game.clock->advance(17);
        game.runtime->step();
    }
}
BENCHMARK(BM_LevelScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
