/*
 * Brings the engine up in a fixed chain and then drives it from the native frame event. The
 * constructor checks the graphics profile, profileChecked sets up jugglers, timers and runtime
 * hooks, startResources loads the data, and its completion callback leads through init to
 * startDisplayFramework, which creates the display framework. After that onJugglerEvent advances
 * the jugglers and the framework on each frame. State behind the static accessors sits in one
 * Statics object that outlives the engine, and restart repeats the chain from startResources on.
 * Without a stage or renderer the chain ends with mFramework still null.
 */
#include "engine/OEngine.h"

#include "engine/core/OStatisticSystem.h"
#include "engine/description/AssetsData.h"

#include "engine/develop/Developer.h"

#include <algorithm>
#include <cstdio>

#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/core/OTimer.h"
#include "engine/core/SystemInfo.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/SupportType.h"
#include "engine/description/format/NodeBitmapFont.h"
#include "engine/description/format/NodeBones.h"
#include "engine/description/resourse/ResourseBitmapFont.h"
#include "engine/description/resourse/ResourseBonesGpu.h"
#include "engine/errors/AbstractClassError.h"
#include "engine/game/OGame.h"
#include "engine/textures/LibraryWindowTextures.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/description/VectorArtCapture.h"
#include "engine/errors/OError.h"
#include "engine/events/OEventDispatcher.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "engine/utils/Log.h"
#include "platform/display/DeviceFonts.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Framework.h"
#include "platform/audio/Audio.h"
#include "platform/native/Context.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Runtime.h"

namespace engine {

namespace {
// Process-wide state behind the static accessors. The destructor puts most of it back to these
// starting values, but embed and supportedProfile stay, so embedded files set once are still there
// for a later engine.
struct Statics {
    OEngine* instanse = nullptr;
    std::shared_ptr<animation::Juggler> juggler;
    std::shared_ptr<animation::Juggler> jugglerInternal;
    bool isActive = true;
    double appTime = 0;
    std::string appTimeString = "00:00";
    std::string supportedProfile;
    std::weak_ptr<platform::display::DisplayObject> moreGames;
    OEngine::EmbedData embed;
};
Statics& statics() {
    static Statics s;
    return s;
}

// ProfileSupport::check compares against the same text as a literal, so the two must change
// together; otherwise the check would use the 2048 limit for this profile.
const std::string kBaselineExtended = "baselineExtended";
const std::string kBaseline = "baseline";
}  // namespace

bool OEngine::multitouchEnabled = false;

OEngine::OEngine(AppClass appClass, platform::runtime::Runtime* stage, pugi::xml_node resourseNode,
                 pugi::xml_node configNode, std::function<void()> callback)
    : mAppClass(std::move(appClass)), mStage(stage), mCallback(std::move(callback)) {
    Statics& s = statics();
    // Thrown before anything static is touched. A constructor that throws does not run the
    // destructor, so the engine already running keeps its instance pointer, jugglers and hooks.
    if (s.instanse) throw OError("Нельзя создавать больше одного экземпляра " + className());
    s.instanse = this;
    events::OEventDispatcher::setTargetGate([](const events::OEventDispatcher* target) { return isTargetActive(target); });
    platform::display::DeviceFonts::setFallbackNotice([](const std::string& family, const std::string& used) {
        utils::Log::w("[OTextField] Шрифт \"" + family + "\" не установлен, вместо него используется \"" + used + "\".");
    });
    // The nodes are copied into documents the engine owns, because restart reads them again,
    // possibly long after the caller's document is gone.
    if (resourseNode) mResourseDoc.append_copy(resourseNode);
    if (configNode) mConfigDoc.append_copy(configNode);
    mLastTime = mStage ? mStage->clock()->nowMs() : 0;
    // The callback runs inside this call, so resource loading has already been requested when the
    // constructor returns. The instance pointer, both documents and mLastTime must therefore be
    // set above it.
    ProfileSupport::check(mStage, kBaselineExtended,
                          [this](const std::string& profile, bool success) { profileChecked(profile, success); });
}

OEngine::~OEngine() {
    Statics& s = statics();
    if (mStage) {
        // These undo the registrations from profileChecked and startDisplayFramework. The frame
        // and event lambdas capture this, so leaving them on the stage would let it call into a
        // destroyed engine.
        mStage->removeListener(mFrameListener);
        mStage->removeListener(mEventHandler);
        mStage->removeListener(mServicesPoller);
        mStage->removeListener(mAudioHandler);
        core::OStatisticSystem::attachRuntime(nullptr);
        core::SystemInfo::attachRuntime(nullptr);
        game::OGame::setStageSizeSource({});
        game::OGame::attachRuntime(nullptr);
    }
    develop::Developer::dispose();
    // What the engine loaded goes with it, so a new engine in this process
    // (a phone re-creating the game's activity) loads its data afresh.
    description::OResourseManager::dispose();
    description::AssetsData::dispose();
    localize::OLocalizer::dispose();
    if (mFramework) mFramework->dispose();
    mFramework.reset();
    // The installed pointer is a raw one into mWindowTextures, so it is withdrawn here, before the
    // member itself is destroyed at the end of destruction.
    if (mWindowTextures) description::resourse::WindowTextures::install(nullptr);
    core::OLoaderInfo::dispose();
    core::OApplication::setStage(nullptr);
    if (s.instanse == this) {
        s.instanse = nullptr;
        s.juggler.reset();
        s.jugglerInternal.reset();
        s.isActive = true;
        s.appTime = 0;
        s.appTimeString = "00:00";
        s.moreGames.reset();
        events::OEventDispatcher::setTargetGate({});
    }
    // The queue installed in profileChecked belongs to the stage, not to the engine, so the timer
    // class must stop pointing at it once the engine is gone.
    core::OTimer::install(nullptr);
}

void OEngine::setEmbedData(EmbedData data) { statics().embed = std::move(data); }
const OEngine::EmbedData& OEngine::embedData() { return statics().embed; }

OEngine* OEngine::instanse() { return statics().instanse; }
animation::Juggler* OEngine::juggler() { return statics().juggler.get(); }
animation::Juggler* OEngine::jugglerInternal() { return statics().jugglerInternal.get(); }
std::shared_ptr<animation::Juggler> OEngine::jugglerInternalPtr() { return statics().jugglerInternal; }
bool OEngine::isActive() { return statics().isActive; }
double OEngine::appTime() { return statics().appTime; }
const std::string& OEngine::appTimeString() { return statics().appTimeString; }
const std::string& OEngine::supportedProfile() { return statics().supportedProfile; }

// Only flips the flag: the public juggler pauses and isTargetActive starts to filter events, while
// the internal juggler, the app clock and the framework's frames go on.
void OEngine::stop() {
    if (instanse()) statics().isActive = false;
}
void OEngine::start() {
    if (instanse()) statics().isActive = true;
}

void OEngine::setMoreGamesWindow(std::weak_ptr<platform::display::DisplayObject> window) {
    statics().moreGames = std::move(window);
}

// Decides whether an event may reach a target. While stopped, nothing passes unless the more-games
// window is alive; then targets that are not display objects pass, and display objects pass if
// they are that window or sit below it, found by climbing eventParent. An expired window counts as
// no window.
bool OEngine::isTargetActive(const events::OEventDispatcher* target) {
    Statics& s = statics();
    if (s.isActive) return true;
    auto window = s.moreGames.lock();
    if (!window) return false;
    if (!target || !target->isDisplayObject()) return true;
    for (const events::OEventDispatcher* d = target; d; d = d->eventParent())
        if (d == window.get()) return true;
    return false;
}

bool OEngine::toolsActive() { return develop::Developer::toolsActive(); }

namespace {
// Matches by substring in lower-cased text, so "Windows 10" and "macOS" both count. On such
// systems onActivate and onDeactivate leave the framework alone, and it keeps running when the
// window loses focus.
bool onDesktopOs() {
    std::string os = platform::runtime::DeviceInfo::osText();
    std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return std::tolower(c); });
    return os.find("windows") != std::string::npos || os.find("mac") != std::string::npos;
}
}  // namespace

void OEngine::onActivate() {
    auto* engine = instanse();
    if (!engine || !engine->mFramework || onDesktopOs()) return;
    engine->mFramework->start();
}

void OEngine::onDeactivate() {
    auto* engine = instanse();
    if (!engine || !engine->mFramework || onDesktopOs()) return;
    engine->mFramework->stop(true);
}

// Fractions of a second are cut off, not rounded. For 3725.9 the minutes are 62 and the rest is 5,
// which gives "62:05"; each part gets a leading zero only below 10.
std::string OEngine::formatAppTime(double seconds) {
    long long s = static_cast<long long>(seconds);
    long long m = s / 60;
    s -= 60 * m;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld:%s%lld", m < 10 ? "0" : "", m, s < 10 ? "0" : "", s);
    return buf;
}

// Without a stage, now equals mLastTime, so the step is zero and no time passes.
void OEngine::onJugglerEvent() {
    Statics& s = statics();
    double now = mStage ? mStage->clock()->nowMs() : mLastTime;
    double dt = (now - mLastTime) / 1000.0;
    s.appTime += dt;
    s.appTimeString = formatAppTime(s.appTime);
    // The clock above takes the real step, the animations a capped one. After a pause of 500 ms
    // appTime grows by 0.5, but the jugglers and the framework move on by about 0.033, so
    // animations do not jump.
    if (dt > MAX_STEP) dt = MAX_STEP;
    core::SystemInfo::advanceTime(dt);
    // Of the two jugglers, stop() holds back just this one. The internal one keeps running, and it
    // is the one the sound manager was given in profileChecked.
    if (s.isActive && s.juggler) s.juggler->advanceTime(dt);
    if (s.jugglerInternal) s.jugglerInternal->advanceTime(dt);
    mLastTime = now;
    // The display framework's own frame: "enterFrame" to the tree, then drawing.
    if (mFramework) mFramework->nextFrame(dt);
}

// Runs once per engine, from the constructor. A failed check does not end the start: the engine
// goes on with the baseline profile and a texture limit of 2048 instead of 4096.
void OEngine::profileChecked(const std::string& profile, bool success) {
    Statics& s = statics();
    s.supportedProfile = success ? profile : kBaseline;
    core::OConfiguration::setMaxTextureSize(success ? 4096 : 2048);
    core::OApplication::setStage(mStage);
    s.juggler = std::make_shared<animation::Juggler>();
    s.jugglerInternal = std::make_shared<animation::Juggler>();
    media::OSoundManager::setJuggler(s.jugglerInternal);
    if (mStage) {
        core::OTimer::install(&mStage->timers());
        // Frames arrive from here on, while resources may still be loading, which is why
        // onJugglerEvent has to cope with a null mFramework.
        mFrameListener = mStage->addFrameListener([this] { onJugglerEvent(); });
        // Device services that run from the loop: connectivity polls, native
        // extension status events, the mixer's "finished" notices.
        core::SystemInfo::attachRuntime(mStage);
        mServicesPoller = mStage->addPoller([] { platform::native::Context::pollEvents(); });
        mAudioHandler = mStage->addEventHandler([](const SDL_Event& e) { platform::audio::Audio::handleEvent(e); });
        game::OGame::setStageSizeSource([stage = mStage] { return std::pair{stage->stageWidth(), stage->stageHeight()}; });
        // Quitting ends the statistics session and writes its queue, as going
        // to the background does; the save is flushed after it.
        core::OStatisticSystem::attachRuntime(mStage);
        game::OGame::attachRuntime(mStage);
    }
    description::OResourseManager::registerType(
        description::SupportType::of<description::format::NodeBitmapFont, description::resourse::ResourseBitmapFont>(
            "bitmap_font", ""));
    description::OResourseManager::registerType(
        description::SupportType::of<description::format::NodeBones, description::resourse::ResourseBonesGpu>(
            description::SupportType::BONES, "engine.display.OBones"));
    if (develop::Developer::enabled) develop::Developer::init(mStage);
    // Windows build their atlases through the texture library.
    mWindowTextures = std::make_unique<textures::LibraryWindowTextures>();
    description::resourse::WindowTextures::install(mWindowTextures.get());
    startResources();
}

// Shared by the first start and by restart. An absent config leaves mConfigDoc empty, and its
// document_element is then a null node. The embedded files are passed by address and stay in
// Statics for the whole process.
void OEngine::startResources() {
    description::OResourseManager::instance().startUp(mAppClass.name, mResourseDoc.document_element(),
                                                      mConfigDoc.document_element(), &embedData(),
                                                      [this] { init(); });
}

void OEngine::init() {
    int device = core::SystemInfo::device();
    platform::display::Framework::setHandleLostContext(device == core::SystemInfo::DEVICE_ANDROID ||
                                                       device == core::SystemInfo::DEVICE_WINDOWS ||
                                                       device == core::SystemInfo::DEVICE_UNKNOWN);
    platform::display::Framework::setMultitouchEnabled(multitouchEnabled);
    // On the baseline profile the start is put off through a timer. That needs an installed queue
    // to fire it, so without one the framework is started directly.
    if (statics().supportedProfile == kBaseline && core::OTimer::queue())
        core::OTimer::setTimeout(1, [this] { startDisplayFramework(); });
    else
        startDisplayFramework();
}

// Without a renderer this returns quietly and mFramework stays null; framework() then returns null
// and onActivate does nothing.
void OEngine::startDisplayFramework() {
    if (!mStage || !mStage->renderer()) return;
    mFramework = std::make_unique<platform::display::Framework>(mAppClass.create, mStage->renderer(),
                                                                 statics().supportedProfile);
    // Both listeners are added before the framework's start() below, so an event sent during that
    // call is not missed.
    mFramework->addEventListener(events::OEvent::CONTEXT3D_CREATE,
                                 events::Listener(this, &OEngine::onContextCreated));
    mFramework->addEventListener(events::OEvent::ROOT_CREATED, events::Listener(this, &OEngine::onRootCreated));
    mEventHandler = mStage->addEventHandler([this](const SDL_Event& e) {
        if (mFramework) mFramework->handleEvent(e);
    });
    mFramework->start();
    // This is the engine's own start(), not the framework's: it sets the active flag again, so a
    // restart made while stopped comes back with the event gate open.
    start();
    // The framework's first picture (the splash) is due now, not a frame's
    // interval after the empty frames before it.
    mStage->frameAtOnce();
}

// Handles the first context only: it removes itself, so a later context does not change the frame
// rate again. A driver description containing "software" lowers the rate to 30.
void OEngine::onContextCreated() {
    mFramework->removeEventListener(events::OEvent::CONTEXT3D_CREATE,
                                    events::Listener(this, &OEngine::onContextCreated));
    std::string info = mFramework->driverInfo();
    std::transform(info.begin(), info.end(), info.begin(), [](unsigned char c) { return std::tolower(c); });
    if (info.find("software") != std::string::npos && mStage) mStage->setFrameRate(30);
}

void OEngine::onRootCreated() {
    if (develop::Developer::enabled && mFramework) develop::Developer::onRootCreated(*mFramework);
}

// Tears down the framework and the loaded data, then loads again from the kept documents. The
// jugglers, the frame listener, the timers and the runtime hooks come from profileChecked and are
// kept, so they must not be registered a second time here.
void OEngine::restart() {
    textures::TextureLibrary::dispose();
    if (mFramework) {
        mFramework->removeEventListener(events::OEvent::ROOT_CREATED,
                                        events::Listener(this, &OEngine::onRootCreated));
        if (mStage) {
            // startDisplayFramework adds a new handler after the reload; keeping the old one as
            // well would pass each input event to the new framework twice.
            mStage->removeListener(mEventHandler);
            mEventHandler = 0;
        }
        mFramework->dispose();
        mFramework.reset();
    }
    description::OResourseManager::dispose();
    core::OLoaderInfo::dispose();
    localize::OLocalizer::dispose();
    description::VectorArtCapture::instance().dispose();
    utils::Log::s("---------------------------");
    utils::Log::s("");
    utils::Log::s("Перезагрузка приложения");
    utils::Log::s("");
    utils::Log::s("---------------------------");
    startResources();
}

ProfileSupport::ProfileSupport() { throw errors::AbstractClassError(); }

// Answers through the callback exactly once and before returning, on each path. A missing stage, a
// missing renderer or a failed SDL query counts as an unsupported profile.
void ProfileSupport::check(platform::runtime::Runtime* nativeStage, const std::string& profile,
                           const std::function<void(const std::string&, bool)>& callback) {
    if (!nativeStage || !nativeStage->renderer()) {
        callback(profile, false);
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(nativeStage->renderer(), &info) != 0) {
        callback(profile, false);
        return;
    }
    // The smaller side decides. A renderer with a limit of 8192 by 4096 passes for
    // "baselineExtended", while 4096 by 2048 fails it and would pass for another profile name.
    const int side = std::min(info.max_texture_width, info.max_texture_height);
    callback(profile, side >= (profile == "baselineExtended" ? 4096 : 2048));
}

}  // namespace engine
