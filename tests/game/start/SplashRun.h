/*
 * Boots the game through its entry class on a headless runtime and steps it frame by frame, so
 * that a test can stop at a chosen splash state. The constructor resets the shared game state and
 * registers the alert side before it builds the entry; the destructor takes these down again. Time
 * comes from a virtual clock that frame() advances before each step, and until() repeats frames
 * until its condition holds or its limit is reached.
 */
#pragma once
// The game started by its entry class, as at a real start, with the splash
// on its native overlay.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/KestruneMobile.h"
#include "app/Preloader.h"
#include "engine/OEngine.h"
#include "game/SConfig.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "../shell/GameFixture.h"

namespace splash_test {

using app::Preloader;

// The game started by its entry class, without waiting for the splash to go.
struct SplashRun {
    explicit SplashRun(int width = 640, int height = 960) {
        shell_test::resetGameState();
        // The factory hands out the same object that the alerts member holds, so tests can read
        // and answer what the game shows.
        platform::native::Registry::install(extension::com::corvantis::extension::NativeAlert::EXTENSION_ID,
                                            [side = alerts](const std::string&) { return side; });
        runtime = shell_test::headlessRuntime(width, height, clock);
        entry = std::make_unique<app::KestruneMobile>(*runtime);
    }
    ~SplashRun() {
        // The entry was built on *runtime, so it must go first.
        entry.reset();
        extension::com::corvantis::extension::NativeAlert::dispose();
        platform::native::Registry::restoreDefaults();
        runtime.reset();
        shell_test::resetGameState();
    }
    Preloader* splash() const { return entry->preloader(); }
    // One frame of the software-rendered stage (30 a second).
    void frame(int ms = 34) {
        // 34 ms is just over a thirtieth of a second (33.3 ms), so one step covers one stage
        // frame.
        clock->advance(ms);
        runtime->step();
    }
    bool until(const std::function<bool()>& done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames && !done(); ++i) frame();
        return done();
    }
    bool savePng(const std::string& name) {
        auto* engine = entry->engine();
        if (!engine || !engine->framework()) return false;
        const std::string dir = kestrune::test::outputDir() + "/start";
        std::filesystem::create_directories(dir);
        return engine->framework()->stage().savePng(dir + "/" + name);
    }
    bool question() const {
        // Compares the text, so that another alert is not taken for the notification question.
        return alerts->shown() &&
               alerts->shown()->message == engine::localize::OLocalizer::getString("strNotifactionMess")->str();
    }

    std::shared_ptr<platform::native::desktop::NativeAlertSide> alerts =
        std::make_shared<platform::native::desktop::NativeAlertSide>();
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    std::unique_ptr<platform::runtime::Runtime> runtime;
    std::unique_ptr<app::KestruneMobile> entry;
};

}  // namespace splash_test
