#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/ViewPort.h"
#include "engine/gui/OWindow.h"
#include "engine/utils/ClassName.h"

namespace platform::runtime {
class Runtime;
}
namespace platform::display {
class NativeSprite;
}
namespace engine::animation {
class Juggler;
}
namespace engine::events {
class OEvent;
}

namespace engine::core {

// The root of everything the player sees, and the holder of the layout facts
// (scale, letterbox offsets, the native stage) and of the input lock. The
// game's application class derives from it; the display framework makes it as
// its root.
class OApplication : public gui::OWindow {
    O_CLASS(engine::core, OApplication)
public:
    static constexpr int LOCATION_WEB = 0;
    static constexpr int LOCATION_STATIONARY = 1;

    // Throws OError "Нельзя создавать больше одного экземпляра OApplication."
    // when an application exists.
    OApplication();
    ~OApplication() override;

    static OApplication* instanse();
    static double scale();
    static const ViewPort& viewPort();
    static platform::runtime::Runtime* stage();
    static animation::Juggler* juggler();
    // The native stage's frame rate; 60 while no stage is known.
    static double frameRate();
    // Counted: each lock needs its own unlock.
    static void lock(bool showBlocker = true);
    static void unlock();
    static bool isLock();
    static bool isInited();

    // Overridable hooks; empty here.
    virtual void onChangeLanguage(const std::string& language) { (void)language; }
    virtual void onWindowInit(gui::OWindow& window) { (void)window; }
    virtual void onWindowDispose(gui::OWindow& window) { (void)window; }
    virtual void onActivate(events::OEvent& event) { (void)event; }
    virtual void onDeactivate(events::OEvent& event) { (void)event; }
    // openWindow and closeWindow take a window class and arguments; the game
    // declares its own typed forms.

    // Engine-internal.
    static void setStage(platform::runtime::Runtime* stage);
    // The configuration document the resource manager loaded; the initialiser
    // chain gets it when the application is made.
    static void setConfiguration(pugi::xml_node configuration);
    static pugi::xml_node configuration();
    static const std::string& domain();
    static int domainLocation();
    static void setViewPort(ViewPort viewPort);
    static void rescale();
    // Screen size and snapshot scale for rescale; the stage's drawable size by default.
    static void rescale(int stageWidth, int stageHeight);
    static inline const std::string fpsMode = "stable";
    bool isReady() const { return mIsReady; }
    void onWindowInitInternal(gui::OWindow& window);
    void onWindowDisposeInternal(gui::OWindow& window);
    void initInternal() override;
    void dispose() override;

    // The native activate and deactivate events.
    void handleActivate();
    void handleDeactivate();

protected:
    void constructApplication();

private:
    friend class gui::OWindow;
    void onFirstPress();

    int mLock = 0;
    std::shared_ptr<platform::display::NativeSprite> mLockSprite;
    bool mLastMute = false;
    bool mMuteFocus = false;
    bool mIsReady = false;
    std::uint64_t mActivateListener = 0;
    std::uint64_t mDeactivateListener = 0;
    std::uint64_t mFirstPressListener = 0;
};

}  // namespace engine::core
