/*
 * Runs the whole game headless inside a test process. Game resets the process-wide state, builds
 * the runtime and the entry object, and steps frames until the start-up flags are up and the
 * loading and alert windows have gone. From then on a test moves game time with frames or until,
 * and looks into the window layer with layer and find. The destructor takes everything down in a
 * fixed order, so that games can follow one another in one process.
 */
#pragma once
// The game booted through its entry class on the shipped content, on a
// virtual clock, in a fresh home folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/KestruneMobile.h"
#include "engine/OEngine.h"
#include "engine/core/OApplication.h"
#include "engine/display/OSprite.h"
#include "engine/gui/OWindow.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/core/TestHome.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"
#include "game/libraries/OLFonts.h"
#include "game/objects/OInternalShop.h"
#include "extension/com/corvantis/extension/NativeAlert.h"
#include "platform/display/Framework.h"
#include "platform/native/Context.h"
#include "platform/native/Registry.h"
#include "platform/native/desktop/NativeAlertSide.h"
#include "platform/display/Stage.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "service/splits/OSplitSystem.h"
#include "service/statistics/StatisticHelper.h"
#include "support/TestEnvironment.h"

namespace shell_test {

using game::Kestrune;

// Resets what a run of the game leaves in process-wide state.
// A headless runtime of that size on the test's clock.
inline std::unique_ptr<platform::runtime::Runtime> headlessRuntime(
    int width, int height, std::shared_ptr<platform::runtime::VirtualClock> clock) {
    platform::runtime::RuntimeOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    // The clock is shared: the caller keeps its own pointer and advances it, and the runtime holds
    // the same object.
    o.clock = std::move(clock);
    return std::make_unique<platform::runtime::Runtime>(o);
}

// Runs before each boot and again after the teardown, so a game neither meets the leftovers of an
// earlier one nor leaves its own. These are statics that outlive the Game object; another static
// that a run changes needs its line here too.
inline void resetGameState() {
    Kestrune::trace = nullptr;
    Kestrune::social.reset();
    Kestrune::dataProvider.reset();
    Kestrune::dataStack.reset();
    Kestrune::bgDataStack.reset();
    Kestrune::life.reset();
    Kestrune::undoBoost1.reset();
    Kestrune::undoBoost2.reset();
    Kestrune::achivmentsSystem.reset();
    Kestrune::pushNotificationService.reset();
    Kestrune::requestConfirmType.clear();
    Kestrune::tempValue.clear();
    Kestrune::invokeList.clear();
    Kestrune::sWindowSizeMap.clear();
    // The boot waits for these two flags and OLFonts::created. If they stayed true from an earlier
    // run, the wait could end before the new game is ready.
    game::SConfig::appCompleteInit = false;
    game::SConfig::isCompletePreloader = false;
    game::libraries::OLFonts::created = false;
    service::splits::OSplitSystem::reset();
    // The store's rows, its billing and the orders it credited.
    game::objects::OInternalShop::reset();
    service::statistics::StatisticHelper::send = nullptr;
}

// The engine leaves its window textures in the texture library; they go after
// the last test, before the process takes down the registry they are in.
class ReleaseTextures : public ::testing::Environment {
public:
    void TearDown() override { engine::textures::TextureLibrary::dispose(); }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. An inline variable is
// one object however many test files include this header, so it is registered once.
inline ::testing::Environment* const kReleaseTextures = ::testing::AddGlobalTestEnvironment(new ReleaseTextures);

// One run of the game. A boot that does not finish throws nothing here and only leaves booted
// false, which is why tests assert it before anything else.
class Game {
public:
    explicit Game(int width = 640, int height = 960, std::string language = "en",
                  std::function<void(const std::string&)> trace = nullptr, bool freshHome = true,
                  bool answerNotifications = true) {
        // The folder must be in place before the runtime and the entry object are built. With
        // freshHome false the run keeps whatever home is current.
        if (freshHome) home.emplace();
        // Native dialogs of this run come up here, so the first run's question can be answered.
        platform::native::Registry::install(extension::com::corvantis::extension::NativeAlert::EXTENSION_ID,
                                            [side = nativeAlerts](const std::string&) { return side; });
        resetGameState();
        // This has to follow resetGameState, which sets the trace to null.
        Kestrune::trace = std::move(trace);
        platform::runtime::DeviceInfo::setPreferredLocale(language);
        runtime = headlessRuntime(width, height, clock);
        entry = std::make_unique<app::KestruneMobile>(*runtime);
        // Long steps over the splash's three seconds: few frames to draw.
        booted = until(
            [] {
                // app() can be null, so it is tested ahead of the calls made through it. The limit
                // of 600 steps of 250 ms is 150 seconds of game time, not of real time.
                return app() && app()->inited() && game::SConfig::appCompleteInit && game::libraries::OLFonts::created &&
                       !engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading") &&
                       !engine::gui::OWindow::isThereAnInstance("game.windows.OWAlerts") &&
                       game::SConfig::isCompletePreloader;
            },
            600, 250);
        // The first run asks once about notifications: allowed.
        if (booted && answerNotifications && nativeAlerts->shown() &&
            nativeAlerts->shown()->message == engine::localize::OLocalizer::getString("strNotifactionMess")->str()) {
            // The message was compared with the localized question first, so that no other dialog
            // is answered by mistake.
            nativeAlerts->press(0);
            platform::native::Context::pollEvents();
        }
    }
    // The entry object was built on the runtime by reference, so it must go first. The statics are
    // cleared after both, when nothing of this game is left running that could set them again.
    ~Game() {
        entry.reset();
        extension::com::corvantis::extension::NativeAlert::dispose();
        platform::native::Registry::restoreDefaults();
        runtime.reset();
        resetGameState();
        platform::runtime::DeviceInfo::setPreferredLocale(std::nullopt);
    }

    static Kestrune* app() { return Kestrune::current(); }

    // The clock moves before the step, so that each frame runs at its new time. The default of 17
    // ms is close to 60 frames a second.
    void frames(int n = 1, int ms = 17) {
        for (int i = 0; i < n; ++i) {
            clock->advance(ms);
            runtime->step();
        }
    }
    // Asks before each frame, so a condition that already holds costs no frame, and once more
    // after the last. With the defaults it gives up after 600 x 17 = 10,200 ms of game time.
    bool until(const std::function<bool()>& done, int maxFrames = 600, int ms = 17) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1, ms);
        }
        return done();
    }

    // The windows of the window layer, bottom to top, by qualified class name.
    std::vector<std::string> layer() const {
        std::vector<std::string> out;
        auto* l = app() ? app()->layerWindow() : nullptr;
        if (!l) return out;
        for (int i = 0; i < l->numChildren(); ++i) {
            auto child = l->getChildAt(i);
            // A child that is not a window is listed by its display name instead of being skipped,
            // so a stray object in the layer breaks a comparison of the whole list.
            if (auto* w = dynamic_cast<engine::gui::OWindow*>(child.get()))
                out.push_back(w->qualifiedClassName());
            else
                out.push_back(child->name());
        }
        return out;
    }
    // Gives the lowest match in the layer, or null when there is none. The pointer owns nothing,
    // so look the window up again after frames that may have closed it.
    template <class T>
    T* find() const {
        auto* l = app() ? app()->layerWindow() : nullptr;
        if (!l) return nullptr;
        for (int i = 0; i < l->numChildren(); ++i)
            if (auto* w = dynamic_cast<T*>(l->getChildAt(i).get())) return w;
        return nullptr;
    }

    // False also when there is no engine or framework to take the stage from. The output folder is
    // created on demand.
    bool savePng(const std::string& name) {
        auto* engine = entry->engine();
        if (!engine || !engine->framework()) return false;
        std::filesystem::create_directories(outputDir());
        return engine->framework()->stage().savePng(outputDir() + "/" + name);
    }
    static std::string outputDir() { return kestrune::test::outputDir() + "/shell"; }

    std::shared_ptr<platform::native::desktop::NativeAlertSide> nativeAlerts =
        std::make_shared<platform::native::desktop::NativeAlertSide>();
    // Declared ahead of runtime and entry, so the folder outlives both. It stays unset when
    // freshHome is false.
    std::optional<TestHome> home;
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    std::unique_ptr<platform::runtime::Runtime> runtime;
    std::unique_ptr<app::KestruneMobile> entry;
    bool booted = false;
};

}  // namespace shell_test
