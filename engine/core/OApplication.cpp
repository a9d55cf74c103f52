/*
 * Keeps the single application object together with the layout facts around it: stage, scale, view
 * port and configuration. Those facts live in one static record rather than in the object, because
 * the setters are static and the constructor already reads the configuration, the stage and the
 * view port offsets. From then on the stage's activate and deactivate events drive sound, session
 * and hooks, while initInternal marks the application ready. The input lock is a counter in the
 * object, so the static lock calls do nothing while no application exists.
 */
#include "engine/core/OApplication.h"

#include "engine/develop/Developer.h"

#include <cmath>

#include "engine/OEngine.h"
#include "engine/core/OInitializer.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/core/SystemInfo.h"
#include "engine/description/VectorArtCapture.h"
#include "engine/textures/WindowData.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/OSupportSystem.h"
#include "engine/game/OGame.h"
#include "engine/description/OResourseManager.h"
#include "engine/display/DisplayHost.h"
#include "engine/errors/OError.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "engine/utils/Log.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/NativeSprite.h"
#include "platform/runtime/Runtime.h"

namespace engine::core {

namespace {
struct Statics {
    OApplication* instanse = nullptr;
    ViewPort viewPort{0, 0, 640, 960};
    platform::runtime::Runtime* stage = nullptr;
    double scale = 1;
    std::string domain;
    pugi::xml_document configuration;
};
// A function-local static is built on first use, so the setters work before any application exists
// and the values outlive it.
Statics& statics() {
    static Statics s;
    return s;
}
}  // namespace

OApplication::OApplication() {
    Statics& s = statics();
    // The check comes before the instance is stored. A throwing constructor runs no destructor of
    // this class, so the existing application stays registered.
    if (s.instanse) throw OError("Нельзя создавать больше одного экземпляра OApplication.");
    s.instanse = this;
    // Per-platform services, the configuration and the save file, before any window.
    OInitializer::instanse().execute(configuration());
    // Both hooks look the instance up on each call instead of capturing this. Once dispose has
    // cleared it, the first answers false and the second does nothing.
    localize::OLocalizer::setApplicationHooks([] { return instanse() && instanse()->isReady(); },
                                              [](const std::string& language) {
                                                  if (auto* app = instanse()) app->onChangeLanguage(language);
                                              });
    // The blocker: one black rectangle at half alpha over the stage as it is now.
    mLockSprite = std::make_shared<platform::display::NativeSprite>();
    if (s.stage)
        mLockSprite->fillRect(platform::display::Rectangle{0, 0, double(s.stage->stageWidth()), double(s.stage->stageHeight())}, 0, 0.5);
    // On a device the application is always stationary.
    s.domain.clear();
    // The handlers capture this, so their ids are kept for removal in dispose or the destructor.
    // Without a stage the ids stay 0.
    if (s.stage) {
        mDeactivateListener = s.stage->addDeactivateListener([this] { handleDeactivate(); });
        mActivateListener = s.stage->addActivateListener([this] { handleActivate(); });
    }
    // The offsets are read once, so the view port must be set and rescaled before construction for
    // the letterbox to apply here.
    setX(s.viewPort.globalX());
    setY(s.viewPort.globalY());
    if (develop::Developer::enabled) develop::Developer::checkSnapshots();
}

OApplication::~OApplication() {
    Statics& s = statics();
    if (s.stage) {
        s.stage->removeListener(mActivateListener);
        s.stage->removeListener(mDeactivateListener);
        s.stage->removeListener(mFirstPressListener);
    }
    // After dispose another application may already have been made; the comparison keeps this
    // destructor from clearing that newer instance.
    if (s.instanse == this) s.instanse = nullptr;
}

OApplication* OApplication::instanse() { return statics().instanse; }
double OApplication::scale() { return statics().scale; }
const ViewPort& OApplication::viewPort() { return statics().viewPort; }
platform::runtime::Runtime* OApplication::stage() { return statics().stage; }
animation::Juggler* OApplication::juggler() { return OEngine::juggler(); }
double OApplication::frameRate() { return statics().stage ? statics().stage->frameRate() : 60; }
const std::string& OApplication::domain() { return statics().domain; }
int OApplication::domainLocation() {
    const std::string& d = statics().domain;
    return d.empty() || d == "localhost" ? LOCATION_STATIONARY : LOCATION_WEB;
}

// append_copy makes a deep copy, so the caller's document may go away afterwards. A null node
// leaves the configuration empty. Nodes handed out earlier by configuration() become invalid at
// the reset.
void OApplication::setConfiguration(pugi::xml_node configuration) {
    statics().configuration.reset();
    if (configuration) statics().configuration.append_copy(configuration);
}

pugi::xml_node OApplication::configuration() { return statics().configuration.first_child(); }

// The display layer receives functions, not values, so a later rescale or a newly made application
// is seen at its next query.
void OApplication::setStage(platform::runtime::Runtime* stage) {
    statics().stage = stage;
    display::DisplayHost::setScaleSource([] { return OApplication::scale(); });
    display::DisplayHost::setFrameRateSource([] { return OApplication::frameRate(); });
    display::DisplayHost::setRootPositionSource([] {
        auto* app = OApplication::instanse();
        return app ? platform::display::Point{app->x(), app->y()} : platform::display::Point{0, 0};
    });
    display::DisplayHost::setMainJugglerSource([] { return OEngine::juggler(); });
}

void OApplication::setViewPort(ViewPort viewPort) {
    // Written as a negated comparison so that NaN is rejected along with zero and negatives. One
    // bad side replaces both, since a mixed pair would give a meaningless aspect ratio.
    auto bad = [](double v) { return !(v > 0); };
    if (bad(viewPort.engineWidth()) || bad(viewPort.engineHeight())) {
        utils::Log::e("В настроечном файле не найдены размеры разметки. По умолчанию было выставлено 1024x768.");
        viewPort.setEngineWidth(1024);
        viewPort.setEngineHeight(768);
    }
    statics().viewPort = viewPort;
}

void OApplication::rescale() {
    auto* stage = statics().stage;
    // Without a stage the design size stands in for the screen; for whole-number sizes this gives
    // scale 1 and zero offsets, unless snapshot mode is on.
    rescale(stage ? stage->stageWidth() : static_cast<int>(statics().viewPort.engineWidth()),
            stage ? stage->stageHeight() : static_cast<int>(statics().viewPort.engineHeight()));
}

void OApplication::rescale(int stageWidth, int stageHeight) {
    Statics& s = statics();
    const double W = stageWidth, H = stageHeight;
    const double w = s.viewPort.engineWidth(), h = s.viewPort.engineHeight();
    if (develop::Developer::snapshotMode()) {
        // The snapshot draws at its own scale, on a stage of the design's size at that scale.
        s.scale = develop::Developer::snapshotSettings.scale;
        s.viewPort.setGlobalX(0);
        s.viewPort.setGlobalY(0);
        s.viewPort.setInitialStageSize(static_cast<int>(w * s.scale), static_cast<int>(h * s.scale));
        events::OTouchEvent::setScale(s.scale);
        return;
    }
    // Fits the whole design into the stage by its tighter side and centres the rest. A 640x960
    // design on a 1080x1920 stage compares 0.5625 with 0.667, so the scale is 1080/640 = 1.6875;
    // the height becomes 1620 and the vertical offset (1920 - 1620) / 2 = 150. Touch events get
    // the same scale, so the two must change together.
    s.scale = (W / H <= w / h) ? W / w : H / h;
    s.viewPort.setGlobalX(static_cast<int>((W - w * s.scale) / 2));
    s.viewPort.setGlobalY(static_cast<int>((H - h * s.scale) / 2));
    s.viewPort.setInitialStageSize(stageWidth, stageHeight);
    events::OTouchEvent::setScale(s.scale);
}

// Locks are counted: input returns only when every caller has unlocked.
void OApplication::lock(bool showBlocker) {
    OApplication* app = instanse();
    if (!app) return;
    // The first lock decides whether the blocker shows.
    if (app->mLock++ > 0) return;
    if (showBlocker)
        if (auto* fw = platform::display::Framework::current()) {
            fw->nativeOverlay().addChild(app->mLockSprite);
            fw->nativeOverlay().setTopmost(app->mLockSprite);
        }
}

void OApplication::unlock() {
    OApplication* app = instanse();
    // The count is lowered only when it is above zero, so a surplus unlock is ignored and cannot
    // cancel a later lock. After two locks, the first unlock leaves 1 and returns here.
    if (!app || app->mLock == 0 || --app->mLock > 0) return;
    if (auto* fw = platform::display::Framework::current()) fw->nativeOverlay().removeTopmost(app->mLockSprite.get());
    // The sprite has no parent when the first lock asked for no blocker.
    if (auto* parent = app->mLockSprite->parent()) parent->removeChild(app->mLockSprite.get());
}

bool OApplication::isLock() { return instanse() && instanse()->mLock > 0; }
bool OApplication::isInited() { return instanse() && instanse()->inited(); }

void OApplication::handleDeactivate() {
    OEngine::onDeactivate();
    OStatisticSystem::pauseSession();
    media::OSoundManager::onDeactivate();
    // The mute state is read before it is changed, so a sound the player had already muted does
    // not set mMuteFocus.
    mLastMute = media::OSoundManager::mute();
    if (!mLastMute) {
        media::OSoundManager::setMute(true);
        mMuteFocus = true;
    }
    if (auto* s = stage(); s && mFirstPressListener) {
        s->removeListener(mFirstPressListener);
        mFirstPressListener = 0;
    }
    if (OSupportSystem::autoShowMoreGames && !mLock && OLoaderInfo::isComplete() && !OEngine::toolsActive())
        OSupportSystem::showMoreGames();
    // The event lives on the stack; an overriding hook must not keep a reference to it.
    events::OEvent event("deactivate");
    onDeactivate(event);
    // The application may not come back.
    if (auto* game = game::OGame::instanse()) game->flush();
}

void OApplication::handleActivate() {
    OEngine::onActivate();
    OStatisticSystem::resumeSession();
    media::OSoundManager::onActivate();
    // The id check keeps a second activate without a deactivate between them from adding another
    // listener.
    if (auto* s = stage(); s && !mFirstPressListener) {
        mFirstPressListener = s->addEventHandler([this](const SDL_Event& e) {
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN) onFirstPress();
        });
    }
    mLastMute = false;
    media::OSoundManager::setMute(false);
    events::OEvent event("activate");
    onActivate(event);
}

// Runs for one press only: it removes its own listener, and the zeroed id lets the next activation
// register a new one.
void OApplication::onFirstPress() {
    if (auto* s = stage(); s && mFirstPressListener) {
        s->removeListener(mFirstPressListener);
        mFirstPressListener = 0;
    }
    media::OSoundManager::setMute(false);
}

void OApplication::initInternal() {
    if (auto* game = OSupportSystem::gameInstance()) game->unlock();
    localize::OLocalizer::complete();
    if (develop::Developer::enabled && develop::Developer::logEnabled) {
        // The start-up report: device, texts, atlas cache, vector documents.
        const std::string separator = "---------------------------";
        utils::Log::s(separator);
        for (void (*report)() : {&SystemInfo::print, &localize::OLocalizer::print, &textures::WindowData::print,
                                 &description::VectorArtCapture::print}) {
            utils::Log::s("");
            report();
            utils::Log::s("");
            utils::Log::s(separator);
        }
    }
    // Raised after the localizer completes but before the window initialises, so window code and
    // the engine callback below already see a ready application.
    mIsReady = true;
    gui::OWindow::initInternal();
    if (auto* engine = OEngine::instanse(); engine && engine->callback()) engine->callback()();
}

void OApplication::onWindowInitInternal(gui::OWindow& window) { onWindowInit(window); }

void OApplication::onWindowDisposeInternal(gui::OWindow& window) {
    // The resource manager handles the closing screen before the game's hook runs, so the hook
    // should not count on that screen's resources.
    description::OResourseManager::onScreenDispose(window.target());
    onWindowDispose(window);
}

void OApplication::dispose() {
    mIsReady = false;
    if (auto* s = stage()) {
        s->removeListener(mActivateListener);
        s->removeListener(mDeactivateListener);
        // Zeroed so that the destructor does not pass the old ids again.
        mActivateListener = mDeactivateListener = 0;
    }
    // Cleared before the base class disposes, so code called from there gets a null instance and
    // isLock() answers false.
    if (statics().instanse == this) statics().instanse = nullptr;
    gui::OWindow::dispose();
}

}  // namespace engine::core
