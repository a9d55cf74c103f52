/*
 * Runs a complete game by hand on a virtual clock. The constructor prepares the environment,
 * creates the runtime and the entry object, and steps them until start-up is over; a benchmark
 * then goes on with until(). Each step moves the clock before it runs the runtime, so game time
 * does not depend on the machine's speed.
 */
#pragma once
// The game booted headless on the shipped content, in a home of its own, for
// benchmarks of whole screens.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/KestruneMobile.h"
#include "engine/gui/OWindow.h"
#include "engine/textures/TextureLibrary.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"
#include "game/libraries/OLFonts.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

namespace bench {

struct Game {
    Game() {
#ifdef KESTRUNE_BENCH_CONTENT
        const std::string content = KESTRUNE_BENCH_CONTENT;
#else
        const std::string content = (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
#endif
        // The last argument 0 keeps a value the caller has already set. The environment is
        // prepared before the runtime is made.
        setenv("KESTRUNE_APP_DIR", content.c_str(), 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string home = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
        // mkdtemp fills in the name in place. mHome is set only on success, so the destructor
        // deletes only a folder made here.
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
            auto* app = game::Kestrune::current();
            return app && app->inited() && game::SConfig::appCompleteInit && game::libraries::OLFonts::created &&
                   !engine::gui::OWindow::isThereAnInstance("game.windows.OWAlerts");
        });
    }
    ~Game() {
        // The entry object's destructor uses the runtime, so it has to go first.
        entry.reset();
        // The engine leaves its window textures behind; they go while the renderer is there.
        engine::textures::TextureLibrary::dispose();
        runtime.reset();
        std::error_code ec;
        if (!mHome.empty()) std::filesystem::remove_all(mHome, ec);
    }
    // Returns whether the condition was met. The default allows 2000 steps of 17 ms, 34 seconds of
    // game time, and the test after the loop catches a condition met by the last step.
    template <class F>
    bool until(F done, int maxSteps = 2000) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            clock->advance(17);
            runtime->step();
        }
        return done();
    }

    // Initialised before the constructor's body, which hands it to the runtime.
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    std::unique_ptr<platform::runtime::Runtime> runtime;
    std::unique_ptr<app::KestruneMobile> entry;
    std::string mHome;
};

}  // namespace bench
