#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/core/OApplication.h"
#include "engine/display/OImage.h"
#include "engine/gui/Resourse.h"
#include "engine/utils/Callback.h"
#include "engine/utils/ClassName.h"
#include "game/OWindowParams.h"
#include "game/windows/WindowClass.h"
#include "net/data/IDataStackView.h"
#include "platform/display/Point.h"

namespace engine::animation {
class Tween;
}
namespace engine::display {
class OImage;
class OSprite;
}  // namespace engine::display
namespace engine::events {
class OTouchEvent;
}
namespace game::data {
class OGameInfo;
class OJSON;
}  // namespace game::data
namespace game::objects {
class OLife;
class OTimedUndo;
}  // namespace game::objects
namespace game::libraries {
class OLibrary;
class OLProfileImages;
}
namespace game::windows {
class LoaderView;
class OWLoading;
}  // namespace game::windows
namespace engine::social {
class OSocial;
}
namespace net::data {
class DataStackLoader;
}
namespace service::statistics {
class OAchivmentSystem;
}
namespace engine::notification {
class ONotificationSystem;
}

namespace game {

// The game's application class: the one application window, the window
// manager (screens replace each other behind the loading screen, pop-ups open
// over them with a scale tween) and the holder of the game's global state.
//
// Made with make(), which runs the construction steps once the object is
// owned, so that its listeners can be made from it.
class Kestrune : public engine::core::OApplication,
                 public engine::animation::IAnimatable,
                 public net::data::IDataStackView {
    O_CLASS(game, Kestrune)
public:
    using Args = engine::utils::Args;
    using Callback = engine::utils::Callback;
    using WindowClass = windows::WindowClass;
    using Point = platform::display::Point;

    Kestrune();
    ~Kestrune() override;
    static std::shared_ptr<Kestrune> make();
    static Kestrune* current();

    void init() override;
    void dispose() override;
    void onTap(engine::events::OTouchEvent& event) override;
    void onActivate(engine::events::OEvent& event) override;
    void onDeactivate(engine::events::OEvent& event) override;
    void advanceTime(double time) override;

    // Signing in to the social network: the shared chain of requests, the
    // merge of what it brought and the undoing of a half-done sign-in.
    void initLoginStack(Callback callbackCompleate, Callback failCallback);
    void syncAllData();
    void clearSyncData();
    void checkFBFlag();
    // The chain's finishing steps: the merge, the flag and the pending completion.
    void finishLoginStack();
    // The last step of a sign-in: the friends' pictures library, made once.
    static void prepareProfileImages(Callback callBackComplete, Callback callBackError = {});
    static inline std::shared_ptr<libraries::OLProfileImages> profileImages;
    // Developer mode only: the social client's test player, friends and messages.
    static void initDefaultMe();
    static void initDefaultPlayers();
    static void initDefaultMessages();
    // Developer mode only, for a request failed with "service not supported":
    // a sign-in empties the queue and takes the test data; a logout or an
    // unregister empties the queue, drops the social data and resets the
    // player data (an unregister the tutorial progress too). True when it did.
    static bool developerSignIn(const std::string& errorId);
    static bool developerSignOut(const std::string& errorId, bool unregister);
    // The pending sign-in's pair; launch-link data (never read in this edition).
    Callback mCompleateCallback;
    Callback mFailCallback;
    std::string mInvokeSenderID;
    std::string mInvokeMessData;
    // A launch link that names a received gift opens that gift's pop-up.
    void checkReceiveGift();
    // Queues a social request on the background queue and starts it when idle;
    // without a social client the request fails with "no login".
    static void queueBackground(std::function<void(engine::social::OSocial&, const Callback&, const Callback&)> op,
                                const std::string& name);
    // The messages, then the friends, refreshed on the background queue.
    static void refreshMessagesAndFriends();

    // Window manager.
    void openWindow(const WindowClass& windowClass, Args args = {});
    template <class T, class... A>
    void openWindow(A&&... args) {
        openWindow(WindowClass::of<T>(), Args{std::any(std::forward<A>(args))...});
    }
    void closeWindow(const WindowClass& windowClass);
    template <class T>
    void closeWindow() {
        closeWindow(WindowClass::of<T>());
    }
    void onWindowInit(engine::gui::OWindow& window) override;
    void onWindowDispose(engine::gui::OWindow& window) override;
    void closeLoading();
    void showBlocker(bool value, int type = 0);
    void showWaitingWindow(bool value, int type);
    // The request queues' overlay and error alert.
    void showWaitingWindow(bool value) override { showWaitingWindow(value, 0); }
    void showRequestAlert(const std::string& errorId, bool withCancel, Answer answer) override;
    // Rectangles in device pixels relative to the design origin.
    void showBlendedBlocker(bool value, const std::vector<platform::display::Rectangle>& blendRects = {},
                            bool touchable = false);
    bool isAnimateWindow(const WindowClass& windowClass) const;
    template <class T>
    bool isAnimateWindow() const {
        return isAnimateWindow(WindowClass::of<T>());
    }

    engine::display::OSprite* layerWindow() const { return mLayerWindow.get(); }
    engine::display::OSprite* layerAPI() const { return mLayerAPI.get(); }
    engine::gui::OWindow* currentWindow() const { return mCurentWindow.lock().get(); }
    const std::shared_ptr<engine::display::OImage>& blocker() const { return mBloker; }
    int blockerUsed() const { return mBlockerUsed; }
    bool hasLoadingNow() const { return mHasLoadingNow; }
    const OWindowParams& openWindowParams() const { return mOpenWindowParams; }
    bool IsBlendedBlockerShowed = false;

    // Library registry.
    static void createLib(const WindowClass& library, Callback callBack = {}, Args params = {});
    template <class T>
    static void createLib(Callback callBack = {}, Args params = {}) {
        createLib(WindowClass::of<T>(), std::move(callBack), std::move(params));
    }
    static libraries::OLibrary* getLib(const WindowClass& library);
    template <class T>
    static T* getLib() {
        return dynamic_cast<T*>(getLib(WindowClass::of<T>()));
    }
    static void disposeLib(const WindowClass& library);
    // Disposes every library (the application goes).
    static void resetLibs();
    template <class T>
    static void disposeLib() {
        disposeLib(WindowClass::of<T>());
    }

    // Presets.
    static inline const OWindowParams WINDOW_PARAMS_FIRST{OWindowParams::TYPE_SINGLETON, OWindowParams::ANIMATE_NONE};
    static inline const OWindowParams WINDOW_PARAMS_SINGLETON{OWindowParams::TYPE_SINGLETON,
                                                              OWindowParams::ANIMATE_LOADER};
    static inline const OWindowParams WINDOW_PARAMS_SINGLETON_CLOUDS{OWindowParams::TYPE_SINGLETON,
                                                                     OWindowParams::ANIMATE_CLOUDS};
    static inline const OWindowParams WINDOW_PARAMS_POPUP{OWindowParams::TYPE_POPUP, OWindowParams::ANIMATE_TWEEN};
    static inline const OWindowParams WINDOW_PARAMS_POPUP_SINGLETON{OWindowParams::TYPE_POPUP_SINGLETON,
                                                                    OWindowParams::ANIMATE_TWEEN};
    static inline const OWindowParams WINDOW_PARAMS_POPUP_ACTIVE{OWindowParams::TYPE_POPUP_ACTIVE,
                                                                 OWindowParams::ANIMATE_NONE};
    // The preset a tag names; none for an unknown name.
    static std::optional<OWindowParams> presetByName(const std::string& name);

    // Shared state.
    static inline std::shared_ptr<data::OGameInfo> info;
    static inline std::shared_ptr<data::OJSON> dataProvider;
    static inline std::shared_ptr<engine::social::OSocial> social;
    static inline std::shared_ptr<net::data::DataStackLoader> dataStack;
    static inline std::shared_ptr<net::data::DataStackLoader> bgDataStack;
    static inline std::shared_ptr<objects::OLife> life;
    static inline std::shared_ptr<objects::OTimedUndo> undoBoost1;
    static inline std::shared_ptr<objects::OTimedUndo> undoBoost2;
    static inline std::shared_ptr<service::statistics::OAchivmentSystem> achivmentsSystem;
    static inline std::shared_ptr<engine::notification::ONotificationSystem> pushNotificationService;
    static inline const std::string lifePushNotification = "life_push_notification";
    static inline const std::string chestPushNotification = "chect_push_notification";
    static inline Args tempValue;
    static inline std::string requestConfirmType;
    static inline std::string requestStatus;
    struct SolutionsPack {
        bool solution1 = false, solution2 = false, solution3 = false, solution4 = false;
    };
    static inline std::optional<SolutionsPack> solutionsPack;
    static inline int levelTime = 0;
    static inline int levelHints = 0;
    static inline int numAvalaiblePacks = 10;
    static inline bool firstRunApp = true;
    static inline bool loginToFB = false;
    static inline bool mIsNeedToUpdateDataToFacebook = false;
    static inline bool isInviteBlockedWarning = false;
    static inline bool isGuestLogin = false;
    struct Invoke {
        std::string reason;
        std::string directory;
        std::vector<std::string> args;
    };
    static inline std::vector<Invoke> invokeList;
    // Pop-up sizes for the open tween, in device pixels, by window class name.
    static inline std::map<std::string, Point> sWindowSizeMap;

    // Shared images of the application's own description.
    template <class T>
    using Res = engine::gui::Resourse<T>;
    using StaticOf = engine::gui::ResourseField::StaticOf;
    static inline Res<engine::display::OImage> fieldBgMain{StaticOf{"game::Kestrune"}, "fieldBgMain"};
    static inline Res<engine::display::OImage> fieldBgMatch3{StaticOf{"game::Kestrune"}, "fieldBgMatch3"};
    static inline Res<engine::display::OImage> fieldPanel{StaticOf{"game::Kestrune"}, "fieldPanel"};
    static inline Res<engine::display::OImage> fieldPanelBot{StaticOf{"game::Kestrune"}, "fieldPanelBot"};
    static inline Res<engine::display::OImage> panelResultsMatch3{StaticOf{"game::Kestrune"}, "panelResultsMatch3"};
    static inline Res<engine::display::OImage> itemPanelShop{StaticOf{"game::Kestrune"}, "itemPanelShop"};
    static inline Res<engine::display::OImage> bgTutorial{StaticOf{"game::Kestrune"}, "bgTutorial"};
    static inline Res<engine::display::OImage> gameFieldTutorial{StaticOf{"game::Kestrune"}, "gameFieldTutorial"};
    static inline Res<engine::display::OImage> particleStarParticle{StaticOf{"game::Kestrune"}, "particleStarParticle",
                                                                    "starParticle"};
    static inline Res<engine::display::OImage> particleStarCoinParticle{StaticOf{"game::Kestrune"},
                                                                        "particleStarCoinParticle", "starCoinParticle"};

    // Runtime key codes of the Android back and menu keys.
    static constexpr int KEY_BACK = 16777238;
    static constexpr int KEY_MENU = 16777234;
    // The key-down handler of the stage; true when the key was swallowed.
    bool onKeyDown(int keyCode);
    // Days between the install date and now, counted on local calendar dates.
    static int countDaysAfterInstall();
    bool activateCalled() const { return mActivateCalled; }
    double playTime() const { return mTime; }

    // The game's random draws; tests seed it.
    static std::mt19937& random();
    // Each start-up step by name, for whoever listens (tests).
    static inline std::function<void(const std::string&)> trace;

private:
    struct TweenRecord {
        bool active = false;
        int skipFrames = 1;
        std::shared_ptr<engine::animation::Tween> tweenX, tweenY, tweenBlocker;
    };
    struct LibEntry {
        std::string name;
        std::shared_ptr<libraries::OLibrary> library;
    };

    void constructSteps();
    void makeDataProvider();
    static void step(const std::string& name);
    OWindowParams presetOf(const WindowClass& windowClass);
    std::shared_ptr<engine::gui::OWindow> createWindow(const WindowClass& windowClass, const Args& args);
    void startOpenTween(engine::gui::OWindow& window, TweenRecord& record, const WindowClass& windowClass);
    void coverWithLoading(windows::OWLoading& loading);
    void onLoadingCovers();
    void onNextWindowTimeout();
    std::vector<std::shared_ptr<engine::gui::OWindow>> windowsInLayer() const;
    void makeBlockers();
    // Activation, days and play time.
    void countDays(bool atInit);
    void sessionStatistics();
    void scheduleNotifications();
    void askToQuit();
    void tickPlayTime(double time);
    void attachKeys();
    // Every window made here goes (the application goes).
    void disposeWindows();

    std::shared_ptr<engine::display::OSprite> mLayerWindow;
    std::shared_ptr<engine::display::OSprite> mLayerAPI;
    std::weak_ptr<engine::gui::OWindow> mCurentWindow;
    std::weak_ptr<engine::gui::OWindow> mPrevWindow;
    WindowClass mOpenWindowClass;
    Args mOpenPassedParams;
    OWindowParams mOpenWindowParams;
    bool mHasLoadingNow = false;
    std::uint64_t mNextWindowTimeout = 0;
    std::optional<std::vector<WindowClass>> mCachedWindows;
    std::vector<std::pair<WindowClass, TweenRecord>> mWindowTweenMap;
    std::map<std::string, OWindowParams> mDescribeTypeCache;
    static constexpr double mWindowTweenTimeElastic = 0.5;
    std::shared_ptr<engine::display::OImage> mBloker;
    std::shared_ptr<engine::display::OImage> mBlokerWaiting;
    bool mIsBlocked = false;
    int mBlockerUsed = 0;
    std::shared_ptr<windows::LoaderView> mLoader;
    std::shared_ptr<engine::display::OImage> mBlendedBlocker;
    std::uint64_t mSignInTimer = 0;
    // Windows made but not yet in the layer.
    std::vector<std::shared_ptr<engine::gui::OWindow>> mBuilding;
    std::weak_ptr<windows::OWLoading> mLoadingScreen;
    bool mActivateCalled = true;
    bool mCurrentWindowActiveState = true;
    double mTime = 0;
    double mTimeLast = 0;
    std::uint64_t mKeyListener = 0;

    static inline std::vector<LibEntry> libs;
    static inline Callback currentLibCallcack;
};

}  // namespace game
