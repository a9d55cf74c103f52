/*
 * Boots the application in two stages. The constructor makes the splash and arms a one-shot timer,
 * whose callback then runs the edition, shader and player-data set-up in a fixed sequence that
 * ends by creating the engine. Meanwhile a frame listener waits until the engine's framework is
 * the current one, and then puts the splash on its native overlay. Both callbacks capture this, so
 * the destructor cancels whatever is still pending before it frees anything.
 */
#include "app/KestruneMobile.h"

#include "app/Preloader.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"

#include <pugixml.hpp>

#include "engine/core/SystemInfo.h"
#include "engine/description/OResourseManager.h"
#include "engine/develop/Developer.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "gui/shaders/TextShaders.h"
#include "platform/runtime/Runtime.h"

namespace app {

using game::Kestrune;

namespace {
void step(const std::string& name) {
    // The trace hook may be empty, and then the steps go unreported.
    if (Kestrune::trace) Kestrune::trace(name);
}
}  // namespace

KestruneMobile::KestruneMobile(platform::runtime::Runtime& runtime) : mRuntime(runtime) {
    // The splash comes first; it reaches the stage with the display's native overlay.
    mPreloader = std::make_shared<Preloader>();
    // Taken before the 1 ms timer is armed, so the splash's clock also counts the time spent in
    // start().
    const double startMs = mRuntime.clock()->nowMs();
    mStageWatch = mRuntime.addFrameListener([this, startMs] {
        auto* framework = platform::display::Framework::current();
        // mEngine stays null until start() has built it, so earlier frames leave here and the
        // listener tries again on the next one.
        if (!framework || !mEngine || framework != mEngine->framework()) return;
        mRuntime.removeListener(mStageWatch);
        mStageWatch = 0;
        framework->nativeOverlay().addChild(mPreloader);
        mPreloader->addedToStage(mRuntime, startMs);
        // Runs the first state step at once, so the wipe's loading phase is timed from this frame.
        mPreloader->onFrame();
    });
    mStart = mRuntime.timers().setTimeout(1, [this] {
        // Cleared first, so that the destructor does not cancel a timer that has already fired.
        mStart = 0;
        start();
    });
}

KestruneMobile::~KestruneMobile() {
    if (mStart) mRuntime.timers().cancel(mStart);
    if (mInvokeListener) mRuntime.removeListener(mInvokeListener);
    if (mStageWatch) mRuntime.removeListener(mStageWatch);
    mPreloader.reset();
    mEngine.reset();
    Kestrune::info.reset();
}

void KestruneMobile::debug(platform::runtime::Runtime& runtime) {
    using engine::develop::Developer;
    Developer::enabled = true;
    Developer::subscribeToUnhandledErrors(&runtime);
    Developer::logStatisticEnabled = false;
    Developer::showTools();
}

void KestruneMobile::start() {
#if KESTRUNE_DEVELOPER
    debug(mRuntime);
#endif
    game::edition::SocialSpecific::startUp();
    step("SocialSpecific.startUp");
    game::edition::PlatformSpecific::startUp();
    step("PlatformSpecific.startUp");
    engine::description::OResourseManager::version = engine::description::OResourseManager::VERSION_2;
    step("version");
    gui::shaders::TextShaders::registerAll();
    step("shaders");
    mInvokeListener = mRuntime.addInvokeListener([](const std::vector<std::string>& arguments) {
        Kestrune::invokeList.push_back({"standard", {}, arguments});
    });
    step("invoke");
    Kestrune::info = std::make_shared<game::data::OGameInfo>();
    step("info");
    engine::core::SystemInfo::monitorUrl = game::edition::SocialSpecific::monitorUrl;
    step("monitor");
    engine::OEngine::multitouchEnabled = true;
    step("multitouch");
    pugi::xml_document description;
    // first_child() is only a handle into this local document, which therefore has to outlive the
    // engine's constructor call.
    description.append_child("res").append_attribute("url") = "global/res.xml";
    mEngine = std::make_unique<engine::OEngine>(
        engine::OEngine::AppClass{Kestrune::className(), [] { return Kestrune::make(); }}, &mRuntime,
        description.first_child(), game::edition::SocialSpecific::xmlConfigNode(), [] {});
    step("engine");
}

}  // namespace app
