/*
 * Runs the application: it sets up layers and services in a fixed order, opens and closes windows
 * over one window layer, and keeps a registry of shared libraries. openWindow picks a preset,
 * createWindow starts the build, and onWindowInit takes the finished window, puts it in the layer
 * and makes it current; onWindowDispose hands control back to the window below. A screen opened
 * through the loading screen waits in mOpenWindowClass and mOpenPassedParams until the old screen
 * is covered. constructSteps must run before init, which uses the layers it creates.
 */
#include "game/Kestrune.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/OGameService.h"
#include "engine/core/OTimer.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/ViewPort.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/errors/OError.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "engine/utils/Log.h"
#include "game/data/ProgressService.h"
#include "game/SConfig.h"
#include "game/data/LevelSkipData.h"
#include "game/data/LevelsData.h"
#include "game/data/LevelsTimeData.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/data/TeleportsData.h"
#include "game/data/TutorialData.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLField.h"
#include "game/libraries/OLFonts.h"
#include "game/libraries/OLibrary.h"
#include "game/objects/OInternalShop.h"
#include "game/objects/OLife.h"
#include "game/objects/OTimedUndo.h"
#include "game/particles/GameParticleSystem.h"
#include "game/windows/LoaderView.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLoading.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMap.h"
#include "game/Synchronization.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWPopUp.h"
#include "gui/GuiMaker.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "service/statistics/StatisticHelper.h"

namespace game {

using edition::PlatformSpecific;
using edition::SocialSpecific;
using engine::display::OImage;
using engine::gui::OWindow;
using windows::OWLoading;
using windows::OWPopUp;

namespace {

double nowMs() { return static_cast<double>(platform::runtime::Services::current().wallClock->utcMs()); }

// Compares the reported class name as exact text, so renaming a window class means changing the
// strings here and the keys of sWindowSizeMap as well.
bool isClass(const OWindow& w, const char* name) { return w.qualifiedClassName() == name; }

// The screens that close the loading screen themselves (and the alert, which leaves it up).
bool closesLoadingItself(const OWindow& w) {
    for (const char* name : {"game::windows::OWGameMain", "game::windows::OWGameMatch3", "game::windows::OWResults",
                             "game::windows::OWMap", "game::windows::OWAlerts"})
        if (isClass(w, name)) return true;
    return false;
}

// The pictures of the particle effects: the level screens' from the field
// library, the results' and the coins' from the application's own images.
std::shared_ptr<platform::display::Texture> particleTexture(const std::string& kind, const std::string& picture) {
    using particles::GameParticleSystem;
    using libraries::OLField;
    // A null image gives a null texture, so a picture that is not loaded ends the same way as an
    // unknown one.
    auto of = [](const std::shared_ptr<OImage>& image) {
        return image ? image->texture() : std::shared_ptr<platform::display::Texture>{};
    };
    // These two kinds share one set of pictures, and the picture argument is matched against each
    // resource's id. With no match the result is null.
    if (kind == GameParticleSystem::flyElementParticleType || kind == GameParticleSystem::match3ParticleType) {
        for (const auto* res : {&OLField::particleStar, &OLField::part_blue, &OLField::part_green, &OLField::part_red,
                                &OLField::part_yellow, &OLField::part_purple, &OLField::part_lightBlue})
            if (res->idArgument() == picture) return of(res->get());
        return nullptr;
    }
    // This kind and the next have one fixed picture each and ignore the picture argument.
    if (kind == GameParticleSystem::mapParticleType) return of(windows::OWMap::particleCircleYellow.get());
    if (kind == GameParticleSystem::levelBlowParticleType) return of(windows::OWMap::particleStarParticle.get());
    if (kind == GameParticleSystem::resultsParticleType || kind == GameParticleSystem::getCoinParticleType) {
        if (picture == Kestrune::particleStarParticle.idArgument()) return of(Kestrune::particleStarParticle.get());
        if (picture == Kestrune::particleStarCoinParticle.idArgument()) return of(Kestrune::particleStarCoinParticle.get());
    }
    return nullptr;
}

}  // namespace

Kestrune::Kestrune() {
    // This edition's languages replace the description's.
    addRes(PlatformSpecific::getLanguageResXML().document_element(), "localizer");
}

Kestrune::~Kestrune() {
    // The destructor repeats the timer, window and library clean-up of dispose, so it also happens
    // when dispose was not called. After dispose, this second pass finds the timer ids at zero and
    // the library list empty.
    data::ProgressService::reset();
    engine::core::OTimer::clear(mNextWindowTimeout);
    engine::core::OTimer::clear(mSignInTimer);
    disposeWindows();
    resetLibs();
    // A game built again in this process starts its levels afresh.
    solutionsPack.reset();
    levelTime = levelHints = 0;
    tempValue.clear();
    requestConfirmType.clear();
    requestStatus.clear();
}

void Kestrune::disposeWindows() {
    // onWindowDispose erases from mBuilding, so the list is moved to a local first; a window
    // reporting its disposal during the loop then cannot change the list being walked.
    auto building = std::move(mBuilding);
    mBuilding.clear();
    for (auto& w : building)
        if (w && !w->isDisposed()) w->dispose();
    for (auto& w : windowsInLayer())
        if (!w->isDisposed()) w->dispose();
}

// Gives null when the running application is not a Kestrune, so callers have to check the result.
Kestrune* Kestrune::current() { return dynamic_cast<Kestrune*>(OApplication::instanse()); }

std::mt19937& Kestrune::random() {
    // Seeded once, at the first call, and then shared: a draw by one caller changes what the next
    // caller gets.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Kestrune::step(const std::string& name) {
    if (trace) trace(name);
}

std::shared_ptr<Kestrune> Kestrune::make() {
    // The object must already be owned by a shared_ptr when constructSteps opens windows, because
    // coverWithLoading uses weak_from_this, which is empty inside a constructor.
    auto app = OWindow::create<Kestrune>();
    app->constructSteps();
    return app;
}

void Kestrune::constructSteps() {
    step("constructor");
    if (info && info->prPlayerName().empty()) info->setPrPlayerName(data::OGameInfo::DEFAULT_PLAYER);
    step("player");
    // One window of each of these classes is built ahead of need and thrown away: onWindowInit
    // recognises it, takes the class off this list and disposes the window before it can reach the
    // layer.
    mCachedWindows = std::vector<WindowClass>{WindowClass::of<OWLoading>(), WindowClass::of<windows::OWPause>(),
                                              WindowClass::of<windows::OWAlerts>()};
    // The loop walks a copy, because onWindowInit erases from mCachedWindows and resets it after
    // the last class, which may happen while createWindow is still running.
    for (const WindowClass& c : std::vector<WindowClass>(*mCachedWindows)) {
        step("warm-up " + c.name);
        createWindow(c, {});
    }
    mLayerWindow = std::make_shared<engine::display::OSprite>();
    addChild(mLayerWindow);
    mLayerAPI = std::make_shared<engine::display::OSprite>();
    addChild(mLayerAPI);
    // The layer starts without touch input; init turns it on when the host already reports a
    // started session.
    mLayerWindow->setTouchable(false);
    step("layers");
    createLib<libraries::OLCommon>();
    step("OLCommon");
    openWindow(WindowClass::of<windows::OWLogin>(), {WINDOW_PARAMS_FIRST});
    step("OWLogin");
}

void Kestrune::init() {
    OApplication::init();
    step("init");
    PlatformSpecific::clearLastUserCoords();
    const double s = scale();
    // startOpenTween looks these sizes up by class name and uses them for the pivot and the fit in
    // place of the window's measured size. A class with no entry, or with a zero side, is measured
    // instead.
    const auto popup4 = gui::GuiMaker::getPopupBgSize(gui::GuiMaker::POPUP_BG_LONG);
    for (const char* name : {"game::windows::OWMessage", "game::windows::OWLeaderboard", "game::windows::OWRequestGift",
                             "game::windows::OWHelp", "game::windows::OWInvites"})
        sWindowSizeMap[name] = popup4;
    sWindowSizeMap["game::windows::OWShop"] = gui::GuiMaker::getPopupBgSize(gui::GuiMaker::POPUP_BG_MEDIUM_PLUS_LONG);
    sWindowSizeMap["game::windows::OWPause"] = gui::GuiMaker::getPopupBgSize(gui::GuiMaker::POPUP_BG_SHORT);
    for (const char* name : {"game::windows::OWSendGift", "game::windows::OWAlerts", "game::windows::OWReceiveGift"})
        sWindowSizeMap[name] = gui::GuiMaker::getAlertBgSize(gui::GuiMaker::ALERT_BG);
    // The size is given for scale 1 and multiplied by the current scale: at a scale of 2 it
    // becomes 1364 by 1474.
    sWindowSizeMap["game::windows::OWUnlockPack"] = {682 * s, 737 * s};
    sWindowSizeMap["game::windows::OWSettings"] = {682 * s, 737 * s};
    sWindowSizeMap["game::windows::OWTerms"] = gui::GuiMaker::getPopupBgSize(gui::GuiMaker::POPUP_BG_MEDIUM);
    step("sizes");
    makeDataProvider();
    particles::GameParticleSystem::setTextureSource(particleTexture);
    step("data");
    PlatformSpecific::initAchivmentSystem();
    step("achievements");
    objects::OInternalShop::init();
    step("shop");
    engine::localize::OLocalizer::setLanguage(PlatformSpecific::getLang());
    step("language");
    createLib<libraries::OLFonts>();
    step("OLFonts");
    life = std::make_shared<objects::OLife>();
    step("life");
    SocialSpecific::initSplit();
    objects::OInternalShop::applySplit();
    step("split");
    undoBoost1 = std::make_shared<objects::OTimedUndo>(objects::OTimedUndo::TYPE_TIMEDUNDO1);
    undoBoost2 = std::make_shared<objects::OTimedUndo>(objects::OTimedUndo::TYPE_TIMEDUNDO2);
    step("undo boosts");
    if (info) {
        engine::media::OSoundManager::setMusicVolume(info->prMusicVolume());
        engine::media::OSoundManager::setSoundVolume(info->prSoundVolume());
    }
    step("sound");
    PlatformSpecific::setAPI("Init");
    PlatformSpecific::setAPI("GameEvent");
    PlatformSpecific::setAPI("BeginSession");
    if (!PlatformSpecific::isInitAd() && PlatformSpecific::getAPI("StateSessionStart")) {
        PlatformSpecific::checkStartMusic();
        mLayerWindow->setTouchable(true);
    }
    step("host");
    PlatformSpecific::initNotification();
    step("notifications");
    SocialSpecific::initSocial();
    step("social");
    dataStack = std::make_shared<net::data::DataStackLoader>();
    bgDataStack = std::make_shared<net::data::DataStackLoader>(true);
    // The queues get this object as their view only if it implements IDataStackView; otherwise no
    // view is set.
    if (auto view = std::dynamic_pointer_cast<net::data::IDataStackView>(shared_from_this())) {
        dataStack->setView(view);
        bgDataStack->setView(view);
    }
    Synchronization::connect(social.get(), dataStack.get());
    step("queues");
    // Zero counts as no date yet, so a date already stored is left alone.
    if (info && !info->prInstallDate()) info->setPrInstallDate(nowMs());
    step("install date");
    attachKeys();
    step("keys");
    makeBlockers();
    step("blockers");
    // The flag is set before the two reports, so a later init with the same info does not send
    // them again.
    if (info && !info->getIsFirstItemStart(data::OGameInfo::APP_TYPE)) {
        info->setIsFirstItemStart(data::OGameInfo::APP_TYPE, true);
        service::statistics::StatisticHelper::firstRunLoadLayout(engine::core::SystemInfo::jailBroken());
        service::statistics::StatisticHelper::firstRunSplashScreen();
    }
    step("first run");
    sessionStatistics();
    countDays(true);
    step("days");
    // From here the juggler drives advanceTime, which moves the pop-up tweens and the play time.
    // dispose takes the object out again.
    if (auto* j = juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(shared_from_this())) j->add(self);
    step("juggler");
    // Sign-in starts a second later. The timer holds a weak pointer, so it does not keep the game
    // alive, and if it fires after the game is gone it returns without signing in.
    std::weak_ptr<engine::events::OEventDispatcher> weak = weak_from_this();
    mSignInTimer = engine::core::OTimer::setTimeout(1000, [weak] {
        if (weak.expired()) return;
        engine::core::OGameService::authenticateUser([](const std::string&) {}, [](const std::string&) {});
    });
    PlatformSpecific::InitAd(mLayerAPI.get(), {});
    step("ad");
}

void Kestrune::makeDataProvider() {
    using Json = std::shared_ptr<nlohmann::json>;
    // Resources are kept as std::any, and the pointer form of any_cast gives null instead of
    // throwing on another type. A document that is missing or of the wrong type therefore reaches
    // its data class as null.
    auto json = [this](const char* id) -> std::shared_ptr<const nlohmann::json> {
        auto it = res().find(id);
        if (it == res().end()) return nullptr;
        if (auto* doc = std::any_cast<Json>(&it->second)) return *doc;
        return nullptr;
    };
    dataProvider = std::make_shared<data::OJSON>();
    dataProvider->add(std::make_shared<data::LevelsData>(json("levelsData.json")));
    dataProvider->add(std::make_shared<data::TeleportsData>(json("levelsTeleportData.json")));
    dataProvider->add(std::make_shared<data::PacksData>(
        json("packsData.json"), numAvalaiblePacks, [](const std::string& key, int value) {
            // info is checked at each call and not once at set-up, so a value that arrives while
            // there is no info is dropped. The pack count has its own field; other keys go into
            // the custom data.
            if (!info) return;
            if (key == "packsCount")
                info->packsCount = value;
            else
                info->SetCustomData(key, value);
        }));
    dataProvider->add(std::make_shared<data::LevelsTimeData>(json("levelTimeData.json")));
    dataProvider->add(std::make_shared<data::LevelSkipData>(json("levelSkipData.json")));
    dataProvider->add(std::make_shared<data::TutorialData>(json("tutorialData.json")));
}

void Kestrune::dispose() {
    if (auto* runtime = engine::core::SystemInfo::runtime(); runtime && mKeyListener) runtime->removeListener(mKeyListener);
    mKeyListener = 0;
    engine::core::OTimer::clear(mNextWindowTimeout);
    engine::core::OTimer::clear(mSignInTimer);
    // The ids are zeroed because the destructor clears the same two timers again and should not
    // pass on ids that are already spent.
    mNextWindowTimeout = mSignInTimer = 0;
    disposeWindows();
    resetLibs();
    // lock() gives null when no shared owner is left, where shared_from_this would throw; in that
    // case the removal is skipped.
    if (auto* j = juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(weak_from_this().lock())) j->remove(self);
    OApplication::dispose();
}

void Kestrune::onTap(engine::events::OTouchEvent& event) {
    if (!SConfig::isCompletePreloader) return;
    // The target itself has to be a button. Taps on anything else, and taps before the preloader
    // has finished, make no sound.
    if (!dynamic_cast<engine::display::OButton*>(event.target())) return;
    // Draws 0 to 9: 0 to 4 plays btn1 and 5 to 9 plays btn2, so each is heard about half the time.
    std::uniform_int_distribution<int> ten(0, 9);
    engine::media::OSoundManager::play(ten(random()) < 5 ? "btn1" : "btn2");
}

// Window manager.

std::optional<OWindowParams> Kestrune::presetByName(const std::string& name) {
    static const std::pair<const char*, const OWindowParams*> presets[] = {
        {"WINDOW_PARAMS_FIRST", &WINDOW_PARAMS_FIRST},
        {"WINDOW_PARAMS_SINGLETON", &WINDOW_PARAMS_SINGLETON},
        {"WINDOW_PARAMS_SINGLETON_CLOUDS", &WINDOW_PARAMS_SINGLETON_CLOUDS},
        {"WINDOW_PARAMS_POPUP", &WINDOW_PARAMS_POPUP},
        {"WINDOW_PARAMS_POPUP_SINGLETON", &WINDOW_PARAMS_POPUP_SINGLETON},
        {"WINDOW_PARAMS_POPUP_ACTIVE", &WINDOW_PARAMS_POPUP_ACTIVE}};
    for (const auto& [n, p] : presets)
        if (name == n) return *p;
    return std::nullopt;
}

OWindowParams Kestrune::presetOf(const WindowClass& windowClass) {
    // The class tag names the preset, and a hit is cached under the class name. A tag that is not
    // in the table gives WINDOW_PARAMS_SINGLETON and is not cached, so it is looked up again next
    // time.
    if (auto it = mDescribeTypeCache.find(windowClass.name); it != mDescribeTypeCache.end()) return it->second;
    auto preset = presetByName(windowClass.tag);
    if (!preset) return WINDOW_PARAMS_SINGLETON;
    mDescribeTypeCache[windowClass.name] = *preset;
    return *preset;
}

std::vector<std::shared_ptr<OWindow>> Kestrune::windowsInLayer() const {
    // The result runs from bottom to top and leaves out children that are not windows, such as the
    // blockers and the loader. Because it holds its own shared pointers, callers can dispose
    // windows while walking it, even though that changes the layer. It is empty before the layer
    // exists, as during the warm-up.
    std::vector<std::shared_ptr<OWindow>> out;
    if (!mLayerWindow) return out;
    for (int i = 0; i < mLayerWindow->numChildren(); ++i)
        if (auto w = std::dynamic_pointer_cast<OWindow>(mLayerWindow->getChildAt(i))) out.push_back(std::move(w));
    return out;
}

std::shared_ptr<OWindow> Kestrune::createWindow(const WindowClass& windowClass, const Args& args) {
    if (args.size() > 4) throw engine::OError("Слишком много параметров!");
    auto window = windowClass.create(args);
    // A window may be ready at once or finish later. mCurentWindow and mPrevWindow do not own
    // windows, so one still building is held here until onWindowInit or onWindowDispose removes
    // it; without that it could be destroyed before it enters the layer.
    if (window && !window->inited() && !window->isDisposed()) mBuilding.push_back(window);
    return window;
}

void Kestrune::openWindow(const WindowClass& windowClass, Args args) {
    OWindowParams preset;
    // A caller can override the class's preset by passing one as the first argument, which is then
    // removed. constructSteps passes just WINDOW_PARAMS_FIRST for the login window, so that window
    // is created with no arguments.
    if (!args.empty() && args.front().type() == typeid(OWindowParams)) {
        preset = std::any_cast<OWindowParams>(args.front());
        args.erase(args.begin());
    } else {
        preset = presetOf(windowClass);
    }
    // Kept for later steps: coverWithLoading, onWindowInit and onWindowDispose read it. It
    // describes the latest openWindow call, not the window those methods are handed.
    mOpenWindowParams = preset;

    if (OWindowParams::isPopup(preset.type)) {
        const auto below = windowsInLayer();
        if (preset.type == OWindowParams::TYPE_POPUP) {
            // A plain pop-up freezes everything below but leaves it visible. The singleton kind
            // further down also hides other pop-ups, while full screens stay in view behind it.
            for (const auto& w : below) {
                w->setActive(false);
                w->setTouchable(false);
            }
        } else if (preset.type == OWindowParams::TYPE_POPUP_SINGLETON && mLayerWindow &&
                   mLayerWindow->numChildren() > 0) {
            for (const auto& w : below) {
                w->setActive(false);
                w->setTouchable(false);
                if (dynamic_cast<OWPopUp*>(w.get())) w->setVisible(false);
            }
        }
        if (preset.animate == OWindowParams::ANIMATE_TWEEN) {
            // A class keeps one record. The old tween's completion handler is emptied first, so it
            // cannot reach into the list after its record has been replaced.
            std::erase_if(mWindowTweenMap, [&](auto& r) {
                if (!(r.first == windowClass)) return false;
                if (r.second.tweenX) r.second.tweenX->setOnComplete({});
                return true;
            });
            // The record must be in the list before createWindow, because onWindowInit may run
            // inside that call and looks here to decide whether to start the tween.
            mWindowTweenMap.push_back({windowClass, TweenRecord{}});
        }
        auto window = createWindow(windowClass, args);
        if (!window) return;
        if (!window->inited()) mCurentWindow = window;
        // An inactive record means the tween has not started yet. The window stays hidden and
        // takes no input until startOpenTween shows it; otherwise it could appear at full size
        // before the animation.
        for (auto& [c, record] : mWindowTweenMap)
            if (c == windowClass && !record.active) {
                window->setVisible(false);
                window->setActive(false);
                window->setTouchable(false);
            }
        return;
    }
    if (preset.type != OWindowParams::TYPE_SINGLETON)
        throw engine::OError("Не известный тип запуска окна. см. OWindowParams.TYPE_");
    if (preset.animate == OWindowParams::ANIMATE_LOADER || preset.animate == OWindowParams::ANIMATE_CLOUDS) {
        // The screen to replace: the topmost window, under a loading screen still up.
        if (mLayerWindow && mLayerWindow->numChildren() > 0) {
            // With the children [map, loading], i starts at 1, finds the loading screen and steps
            // down to 0, so the map becomes the screen to dispose once it is covered.
            int i = mLayerWindow->numChildren() - 1;
            if (dynamic_cast<OWLoading*>(mLayerWindow->getChildAt(i).get()) && i > 0) --i;
            if (auto top = std::dynamic_pointer_cast<OWindow>(mLayerWindow->getChildAt(i)))
                if (!dynamic_cast<OWLoading*>(top.get())) mPrevWindow = top;
        }
        if (mHasLoadingNow) closeLoading();
        // The request waits here until onNextWindowTimeout builds it. Another request made before
        // then overwrites both values, so the last screen asked for is the one that opens.
        mOpenWindowClass = windowClass;
        mOpenPassedParams = std::move(args);
        // One loading screen at a time: one still closing is taken back.
        if (auto loading = mLoadingScreen.lock(); loading && !loading->isDisposed()) {
            // A loading screen still being built needs nothing more, since onWindowInit calls
            // coverWithLoading when it is ready. One that is ready is added to the layer again and
            // covers for the new request.
            if (loading->inited()) {
                mHasLoadingNow = true;
                if (mLayerWindow) mLayerWindow->addChild(loading);
                coverWithLoading(*loading);
            }
            return;
        }
        // The warm-up loading screen, still building, serves as this one.
        if (mCachedWindows) {
            auto warm = std::find_if(mBuilding.begin(), mBuilding.end(),
                                     [](const auto& w) { return dynamic_cast<OWLoading*>(w.get()) != nullptr; });
            if (warm != mBuilding.end()) {
                // The class has to leave the warm-up list, or onWindowInit would dispose this
                // window as a warm-up and the waiting screen would never be opened.
                std::erase_if(*mCachedWindows, [](const WindowClass& c) { return c == WindowClass::of<OWLoading>(); });
                if (mCachedWindows->empty()) mCachedWindows.reset();
                mLoadingScreen = std::dynamic_pointer_cast<OWLoading>(*warm);
                return;
            }
        }
        auto loading = createWindow(WindowClass::of<OWLoading>(), {});
        mLoadingScreen = std::dynamic_pointer_cast<OWLoading>(loading);
        return;
    }
    if (preset.animate == OWindowParams::ANIMATE_NONE) {
        // Without animation the current window is disposed before the new one is created, so the
        // two are not alive together in the layer.
        if (auto current = mCurentWindow.lock()) current->dispose();
        mCurentWindow.reset();
        auto window = createWindow(windowClass, args);
        // A window can already be disposed when createWindow returns, as happens to a warm-up in
        // onWindowInit, and such a window must not become current.
        if (window && !window->isDisposed()) mCurentWindow = window;
        return;
    }
    throw engine::OError("Не известный тип анимаций окна. см. OWindowParams.ANIMATE_");
}

void Kestrune::coverWithLoading(OWLoading& loading) {
    std::weak_ptr<engine::events::OEventDispatcher> weak = weak_from_this();
    // In clouds mode the old screen has to stay until the clouds report back, so the next step is
    // their callback. In loader mode the screen counts as covering at once.
    if (mOpenWindowParams.animate == OWindowParams::ANIMATE_CLOUDS)
        loading.show(OWLoading::MODE_CLOUDS, Callback([weak] {
                         if (auto self = weak.lock()) static_cast<Kestrune*>(self.get())->onLoadingCovers();
                     }));
    else
        onLoadingCovers();
}

void Kestrune::onLoadingCovers() {
    // The old screen goes only now that it is covered. The next one is created 100 ms later, and
    // clearing the timer first keeps a second cover from leaving two timers pending.
    if (auto prev = mPrevWindow.lock()) prev->dispose();
    mPrevWindow.reset();
    engine::core::OTimer::clear(mNextWindowTimeout);
    std::weak_ptr<engine::events::OEventDispatcher> weak = weak_from_this();
    mNextWindowTimeout = engine::core::OTimer::setTimeout(100, [weak] {
        if (auto self = weak.lock()) static_cast<Kestrune*>(self.get())->onNextWindowTimeout();
    });
}

void Kestrune::onNextWindowTimeout() {
    mNextWindowTimeout = 0;
    if (!mOpenWindowClass) throw engine::OError("Ошибка с логикой загрузчика.");
    // The request is moved to locals and the members are cleared before createWindow, because the
    // new window may itself call openWindow while being built; clearing afterwards would wipe that
    // newer request.
    WindowClass c = std::move(mOpenWindowClass);
    Args args = std::move(mOpenPassedParams);
    mOpenWindowClass = {};
    mOpenPassedParams.clear();
    createWindow(c, args);
}

void Kestrune::onWindowInit(OWindow& window) {
    OApplication::onWindowInit(window);
    std::erase_if(mBuilding, [&](const auto& w) { return w.get() == &window; });
    auto self = std::static_pointer_cast<OWindow>(window.shared_from_this());
    if (mCachedWindows) {
        for (auto it = mCachedWindows->begin(); it != mCachedWindows->end(); ++it) {
            if (!it->isInstance(&window)) continue;
            const WindowClass c = *it;
            std::erase_if(mWindowTweenMap, [&](const auto& r) { return r.first == c; });
            mCachedWindows->erase(it);
            if (mCachedWindows->empty()) mCachedWindows.reset();
            window.dispose();
            return;
        }
    }
    for (auto& [c, record] : mWindowTweenMap)
        if (c.isInstance(&window)) {
            startOpenTween(window, record, c);
            break;
        }
    // Libraries are windows too, but they never enter the layer or become current. Their
    // completion just runs the callback given to createLib.
    if (dynamic_cast<libraries::OLibrary*>(&window)) {
        // The callback is taken out of the member before it runs, since it may call createLib and
        // store the next one there.
        Callback call = std::move(currentLibCallcack);
        currentLibCallcack = {};
        if (call) call();
        return;
    }
    mCurentWindow = self;
    if (!mLayerWindow) return;
    auto* loading = dynamic_cast<OWLoading*>(&window);
    // In clouds mode the new screen goes just below the topmost child, so the clouds still hide
    // it. With only the loading screen in the layer the count is 1, and the new screen goes in at
    // index 0.
    if (mOpenWindowParams.animate == OWindowParams::ANIMATE_CLOUDS && !loading && mLayerWindow->numChildren() > 0)
        mLayerWindow->addChildAt(self, mLayerWindow->numChildren() - 1);
    else
        mLayerWindow->addChild(self);
    if (loading) {
        mHasLoadingNow = true;
        coverWithLoading(*loading);
    } else if (closesLoadingItself(window)) {
        engine::utils::Log::i("wait for command");
    } else {
        // This does nothing when no loading screen is in the layer, so it can run for ordinary
        // pop-ups as well.
        closeWindow(WindowClass::of<OWLoading>());
    }
}

void Kestrune::startOpenTween(OWindow& window, TweenRecord& record, const WindowClass& c) {
    window.setVisible(true);
    window.setActive(true);
    window.setTouchable(true);
    double w = window.width(), h = window.height();
    if (auto it = sWindowSizeMap.find(c.name); it != sWindowSizeMap.end() && it->second.x != 0 && it->second.y != 0) {
        w = it->second.x;
        h = it->second.y;
    }
    // The pivot moves to the centre so that the window grows from its middle, and the position
    // moves by the same half to keep it in place. A window at x 100 and 600 wide gets pivot 300
    // and x 400, so at full scale its left edge is still at 100.
    window.setPivotX(w / 2);
    window.setPivotY(h / 2);
    window.setX(window.x() + w / 2);
    window.setY(window.y() + h / 2);
    // A pop-up wider than the screen ends a little smaller, so that it shows whole.
    double fit = 1;
    // On a stage 960 wide, a pop-up of 1200 gets a fit of 0.8: it starts at a scale of 0.6 and
    // ends at 0.8. One that fits goes from 0.75 to 1.
    if (const int stageWidth = viewPort().stageWidth(); stageWidth > 0 && w > stageWidth) fit = stageWidth / w;
    window.setScaleX(0.75 * fit);
    window.setScaleY(0.75 * fit);
    auto target = std::static_pointer_cast<OWindow>(window.shared_from_this());
    // Height finishes in three quarters of the time that width takes, so the width tween ends
    // later and carries the completion handler.
    record.tweenY = std::make_shared<engine::animation::Tween>(target, 0.75 * mWindowTweenTimeElastic, "easeOutBack");
    record.tweenY->animate("scaleY", fit);
    record.tweenX = std::make_shared<engine::animation::Tween>(target, mWindowTweenTimeElastic, "easeOutBack");
    record.tweenX->animate("scaleX", fit);
    // The handler holds its own tween weakly, because a strong pointer would form a cycle and keep
    // the tween alive. Matching on the tween as well as the name keeps an old tween from removing
    // the record of a newer window of the same class.
    std::weak_ptr<engine::animation::Tween> tweenX = record.tweenX;
    record.tweenX->setOnComplete([this, name = c.name, tweenX] {
        std::erase_if(mWindowTweenMap,
                      [&](const auto& r) { return r.first.name == name && r.second.tweenX == tweenX.lock(); });
    });
    record.active = true;
    // The dim layer fades from 0 to its usual 0.7 along with the window, but only while it is in
    // use and mBlockerUsed is exactly 1. Otherwise its alpha is left as it is.
    if (mIsBlocked && mBlockerUsed == 1 && mBloker) {
        mBloker->setAlpha(0);
        record.tweenBlocker = std::make_shared<engine::animation::Tween>(mBloker, mWindowTweenTimeElastic, "easeOut");
        record.tweenBlocker->fadeTo(0.7);
    }
}

void Kestrune::advanceTime(double time) {
    // The open tweens of pop-ups; their first frame is skipped.
    std::vector<std::shared_ptr<engine::animation::Tween>> step;
    for (auto& [c, record] : mWindowTweenMap) {
        if (!record.active) continue;
        if (record.skipFrames > 0) {
            --record.skipFrames;
            continue;
        }
        for (const auto& t : {record.tweenX, record.tweenY, record.tweenBlocker})
            if (t) step.push_back(t);
    }
    // The tweens are gathered first and advanced afterwards, because a finishing width tween
    // erases its record from mWindowTweenMap, which would break a loop over that list. The
    // gathered pointers also keep the tweens alive until the pass ends.
    for (const auto& t : step) t->advanceTime(time);
    tickPlayTime(time);
}

bool Kestrune::isAnimateWindow(const WindowClass& windowClass) const {
    return std::any_of(mWindowTweenMap.begin(), mWindowTweenMap.end(),
                       [&](const auto& r) { return r.first == windowClass; });
}

void Kestrune::closeLoading() { closeWindow(WindowClass::of<OWLoading>()); }

void Kestrune::closeWindow(const WindowClass& windowClass) {
    // Closes one window per call: the first match counting from the bottom of the layer.
    for (const auto& w : windowsInLayer()) {
        if (!windowClass.isInstance(w.get())) continue;
        if (auto loading = std::dynamic_pointer_cast<OWLoading>(w)) {
            // The flag drops at once, but the loading screen stays alive until hide calls back. In
            // that gap openWindow can still find it through mLoadingScreen and take it back.
            mHasLoadingNow = false;
            std::weak_ptr<OWLoading> weak = loading;
            loading->hide(Callback([weak] {
                if (auto l = weak.lock()) l->dispose();
            }));
        } else {
            w->dispose();
        }
        return;
    }
}

void Kestrune::onWindowDispose(OWindow& window) {
    OApplication::onWindowDispose(window);
    std::erase_if(mBuilding, [&](const auto& w) { return w.get() == &window; });
    if (dynamic_cast<libraries::OLibrary*>(&window) || !mLayerWindow) return;
    // Only a running tween aimed at this very window is dropped. An inactive record belongs to a
    // window still being built, so a new pop-up keeps its record when an older one of the same
    // class goes away.
    std::erase_if(mWindowTweenMap, [&](const auto& r) {
        return r.second.active && r.second.tweenX && r.second.tweenX->target().get() == &window;
    });
    // Undoes the hiding and freezing done in openWindow for a singleton pop-up, for every window
    // still in the layer.
    if (mOpenWindowParams.type == OWindowParams::TYPE_POPUP_SINGLETON)
        for (const auto& w : windowsInLayer()) {
            w->setVisible(true);
            w->setTouchable(true);
            w->setActive(true);
        }
    if (mLayerWindow->numChildren() == 0) {
        mCurentWindow.reset();
        return;
    }
    auto top = std::dynamic_pointer_cast<OWindow>(mLayerWindow->getChildAt(mLayerWindow->numChildren() - 1));
    mCurentWindow = top;
    if (!top) return;
    // mCurentWindow has to be set before this call, because showBlocker with type 1 places the dim
    // layer relative to it. A pop-up that is on top again thus gets its dimming back directly
    // beneath it.
    if (auto* popup = dynamic_cast<OWPopUp*>(top.get()); popup && popup->isBlocked) showBlocker(true, 1);
    top->setActive(true);
    top->setVisible(true);
    top->setTouchable(true);
}

void Kestrune::makeBlockers() {
    const auto rect = PlatformSpecific::getScrollRect();
    // One small bitmap is stretched over the whole visible area, which costs far less memory than
    // a screen-size one; in a single colour the stretching does not show.
    mBloker = std::make_shared<OImage>(platform::display::Bitmap(10, 10, 0xFF000000));
    mBloker->setSmoothing("none");
    mBloker->setWidth(rect.width);
    mBloker->setHeight(rect.height);
    mBloker->setX(rect.x);
    mBloker->setY(rect.y);
    mBloker->setAlpha(0.7);
    mBloker->setName("blocker");
    // The waiting state has its own dim layer, so it can be up at the same time as the one
    // showBlocker moves around.
    mBlokerWaiting = mBloker->clone();
    mBlokerWaiting->setScaleX(mBloker->scaleX());
    mBlokerWaiting->setScaleY(mBloker->scaleY());
    mBlokerWaiting->setX(rect.x);
    mBlokerWaiting->setY(rect.y);
    mBlokerWaiting->setAlpha(0.7);
    mBlokerWaiting->setSmoothing("none");
    mBlokerWaiting->setName("blokerWaiting");
}

void Kestrune::showBlocker(bool value, int type) {
    if (!mBloker || !mLayerWindow) return;
    if (!value) {
        // The count stops at zero, so hiding more often than showing does not make it negative.
        mBlockerUsed = std::max(0, mBlockerUsed - 1);
        if (mBloker->parent() == mLayerWindow.get()) mLayerWindow->removeChild(mBloker.get());
        mIsBlocked = false;
        return;
    }
    mIsBlocked = true;
    mBloker->setAlpha(0.7);
    // The blocker is taken out before the index is worked out, because its own place in the layer
    // would otherwise shift the result.
    if (mBloker->parent() == mLayerWindow.get()) mLayerWindow->removeChild(mBloker.get());
    if (type == 1) {
        auto current = mCurentWindow.lock();
        // With the layer [map, popup] and the pop-up current, the index is 1 and inserting there
        // gives [map, blocker, popup]. With no current window, or one not in the layer yet, the
        // blocker goes on top.
        int index = current ? mLayerWindow->getChildIndex(current.get()) : -1;
        if (index < 0) index = mLayerWindow->numChildren();
        // These two windows get the blocker one place lower. If they are at the very bottom that
        // gives -1, which the clamp turns into 0.
        if (current && (isClass(*current, "game::windows::OWTutorial") || isClass(*current, "game::windows::OWPause")))
            index -= 1;
        mLayerWindow->addChildAt(mBloker, std::clamp(index, 0, mLayerWindow->numChildren()));
        return;
    }
    // Types other than 1 go above everything in the layer, and type 2 does so without being
    // counted.
    if (type != 2) ++mBlockerUsed;
    mLayerWindow->addChild(mBloker);
}

void Kestrune::showWaitingWindow(bool value, int) {
    if (!mLayerWindow) return;
    if (value) {
        // The dim layer is added before the loader so that the loader is drawn above it.
        if (mBlokerWaiting) mLayerWindow->addChild(mBlokerWaiting);
        if (!mLoader) {
            mLoader = std::make_shared<windows::LoaderView>();
            const auto& vp = viewPort();
            mLoader->setPrX(vp.engineWidth() / 2);
            mLoader->setPrY(vp.engineHeight() / 2);
        }
        if (auto* j = juggler()) j->add(mLoader);
        mLayerWindow->addChild(mLoader);
        return;
    }
    if (!mLoader) return;
    // The loader is only detached, not destroyed, and the next call reuses it. It also has to
    // leave the juggler, or it would go on being animated while out of sight.
    if (auto* j = juggler()) j->remove(mLoader);
    if (mLoader->parent()) mLoader->removeFromParent();
    if (mBlokerWaiting && mBlokerWaiting->parent()) mBlokerWaiting->removeFromParent();
}

void Kestrune::showRequestAlert(const std::string& errorId, bool withCancel, Answer answer) {
    Callback callback([answer = std::move(answer)](const std::string& text) {
        if (answer) answer(text);
    });
    // These four values are the most that createWindow accepts, so another one would make it
    // throw.
    openWindow(WindowClass::of<windows::OWAlerts>(), {errorId, callback, 0, std::vector<bool>{withCancel}});
}

void Kestrune::showBlendedBlocker(bool value, const std::vector<platform::display::Rectangle>& blendRects,
                                  bool touchable) {
    if (!value) {
        if (mBlendedBlocker) {
            mBlendedBlocker->removeFromParent();
            mBlendedBlocker->dispose();
            mBlendedBlocker.reset();
        }
        IsBlendedBlockerShowed = false;
        mIsBlocked = false;
        return;
    }
    mIsBlocked = true;
    IsBlendedBlockerShowed = true;
    // The flags are set even when nothing new is drawn. A blended blocker that is already up keeps
    // its old holes; to move them, hide it first and then show it with the new rectangles.
    if (blendRects.empty() || mBlendedBlocker || !mLayerWindow) return;
    // A screen-size dim layer with transparent holes cut at the rectangles.
    const auto rect = PlatformSpecific::getScrollRect();
    const auto& vp = viewPort();
    platform::display::Bitmap layer(static_cast<int>(rect.width), static_cast<int>(rect.height), 0xCC000000);
    // Each rectangle is shifted by the viewport's global offset to find its place in the layer: an
    // x of 50 with an offset of 20 cuts the hole from 70.
    for (const auto& r : blendRects)
        layer.fillRect(static_cast<int>(r.x + vp.globalX()), static_cast<int>(r.y + vp.globalY()),
                       static_cast<int>(r.width), static_cast<int>(r.height), 0);
    mBlendedBlocker = std::make_shared<OImage>(layer);
    mBlendedBlocker->setX(rect.x);
    mBlendedBlocker->setY(rect.y);
    mBlendedBlocker->setTouchable(touchable);
    mLayerWindow->addChild(mBlendedBlocker);
}

// Library registry.

void Kestrune::createLib(const WindowClass& library, Callback callBack, Args params) {
    auto it = std::find_if(libs.begin(), libs.end(), [&](const LibEntry& e) { return e.name == library.name; });
    if (it != libs.end()) {
        // A library already in the list is not built again, and the callback runs at once.
        if (callBack) callBack();
        return;
    }
    currentLibCallcack = std::move(callBack);
    // The entry goes in before the library is created, so a nested request for the same one finds
    // it and does not build a second. The callback is stored earlier still, since onWindowInit may
    // want it during creation.
    libs.push_back({library.name, nullptr});
    try {
        auto made = std::dynamic_pointer_cast<libraries::OLibrary>(library.create({std::string{}, std::move(params)}));
        // The entry is searched for again by name, because creating the library may have added
        // others and moved the elements of libs.
        for (auto& e : libs)
            if (e.name == library.name) e.library = made;
    } catch (...) {
        // A library that cannot be made is not registered; the caller hears why.
        std::erase_if(libs, [&](const LibEntry& e) { return e.name == library.name && !e.library; });
        currentLibCallcack = {};
        throw;
    }
}

libraries::OLibrary* Kestrune::getLib(const WindowClass& library) {
    // Null can mean that the library is not registered, or that it is registered but its creation
    // has not returned yet.
    for (const auto& e : libs)
        if (e.name == library.name) return e.library.get();
    return nullptr;
}

void Kestrune::disposeLib(const WindowClass& library) {
    auto it = std::find_if(libs.begin(), libs.end(), [&](const LibEntry& e) { return e.name == library.name; });
    if (it == libs.end()) return;
    // The pointer is copied and the entry erased before dispose, so anything that dispose triggers
    // already sees the library as gone, while the copy keeps it alive until the call ends.
    auto lib = it->library;
    libs.erase(it);
    if (lib) lib->dispose();
}

void Kestrune::resetLibs() {
    // The list is emptied before the first dispose, so a library that asks for another one on its
    // way out finds none, and the loop is not disturbed by changes to libs. A callback still
    // waiting is dropped without being run.
    auto all = std::move(libs);
    libs.clear();
    currentLibCallcack = {};
    for (auto& e : all)
        if (e.library) e.library->dispose();
    // The pictures library went with the others; its textures go now, while
    // the display still runs.
    profileImages.reset();
}

}  // namespace game
