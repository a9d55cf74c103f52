// Opening and closing a pop-up over a map-sized screen: the alert window is
// built from its description, tweened open over the screen and disposed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/KestruneMobile.h"
#include "engine/display/OImage.h"
#include "engine/gui/OWindow.h"
#include "engine/textures/TextureLibrary.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"
#include "game/libraries/OLFonts.h"
#include "game/windows/OWAlerts.h"
#include "platform/display/Bitmap.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

namespace {

using game::Kestrune;

// A screen the size of the map: a column of 240 tiles, 640 x 7200 design units.
class MapSizedScreen : public engine::gui::OWindow {
    O_CLASS(bench, MapSizedScreen)
public:
    void init() override {
        platform::display::Bitmap tile(160, 120, 0xFF3FA9E0);
        for (int i = 0; i < 240; ++i) {
            auto image = std::make_shared<engine::display::OImage>(tile);
            image->setPrX((i % 4) * 160);
            image->setPrY((i / 4) * 120);
            addChild(image);
        }
    }
};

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

void BM_PopUpOverTheMapSizedScreen(benchmark::State& state) {
    Game game;
    auto* app = Kestrune::current();
    if (!app) {
        state.SkipWithError("the game did not start");
        return;
    }
    app->openWindow<MapSizedScreen>(Kestrune::WINDOW_PARAMS_FIRST);
    using game::windows::OWAlerts;
    auto open = [&] {
        auto* l = app->layerWindow();
        auto* top = l->numChildren() ? dynamic_cast<OWAlerts*>(l->getChildAt(l->numChildren() - 1).get()) : nullptr;
        return top && top->contentBuilt() && !app->isAnimateWindow<OWAlerts>();
    };
    for (auto _ : state) {
        app->openWindow<OWAlerts>(OWAlerts::LOGOUT_CONFIRMATION, engine::utils::Callback{}, 0);
        if (!game.until(open)) {
            state.SkipWithError("the pop-up did not open");
            return;
        }
        app->closeWindow<OWAlerts>();
    }
}
BENCHMARK(BM_PopUpOverTheMapSizedScreen)->Unit(benchmark::kMillisecond);

}  // namespace
