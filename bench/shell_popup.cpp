// Opening and closing a pop-up over a map-sized screen: the alert window is
// built from its description, tweened open over the screen and disposed.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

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

using bench::Game;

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
