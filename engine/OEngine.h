#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/utils/ClassName.h"

namespace platform::runtime {
class Runtime;
}
namespace platform::display {
class Framework;
class DisplayObject;
}
namespace engine::animation {
class Juggler;
}
namespace engine::textures {
class LibraryWindowTextures;
}
namespace engine::events {
class OEventDispatcher;
}

namespace engine {

// The engine's entry point and the owner of the one frame clock: probes the
// graphics profile, runs the two jugglers from the native frame event, starts
// the resource manager and then the display framework with the application
// class as its root. One object per run.
class OEngine {
    O_CLASS(engine, OEngine)
public:
    // The application class: its qualified name and how to make it.
    struct AppClass {
        std::string name;
        std::function<std::shared_ptr<platform::display::DisplayObject>()> create;
    };

    // Throws OError "Нельзя создавать больше одного экземпляра engine::OEngine"
    // when an engine exists.
    OEngine(AppClass appClass, platform::runtime::Runtime* stage, pugi::xml_node resourseNode,
            pugi::xml_node configNode = {}, std::function<void()> callback = {});
    ~OEngine();
    OEngine(const OEngine&) = delete;
    OEngine& operator=(const OEngine&) = delete;

    static bool multitouchEnabled;

    // Files the resource manager takes before the packs and the folder.
    using EmbedData = std::map<std::string, std::vector<unsigned char>>;
    static void setEmbedData(EmbedData data);
    static const EmbedData& embedData();

    // Engine-internal.
    static OEngine* instanse();
    static animation::Juggler* juggler();
    static animation::Juggler* jugglerInternal();
    static std::shared_ptr<animation::Juggler> jugglerInternalPtr();
    static bool isActive();
    static double appTime();
    static const std::string& appTimeString();
    static const std::string& supportedProfile();
    static void stop();
    static void start();
    static bool isTargetActive(const events::OEventDispatcher* target);
    static void onActivate();
    static void onDeactivate();
    static bool toolsActive();
    // The more-games window while it is shown; events reach only it while the gate is closed.
    static void setMoreGamesWindow(std::weak_ptr<platform::display::DisplayObject> window);

    void restart();

    platform::runtime::Runtime* stage() const { return mStage; }
    platform::display::Framework* framework() const { return mFramework.get(); }
    const std::function<void()>& callback() const { return mCallback; }

    // The frame step, once per native frame.
    void onJugglerEvent();

    static constexpr double MAX_STEP = 0.03333333333333333;
    // "mm:ss", minutes not wrapped into hours.
    static std::string formatAppTime(double seconds);

private:
    void profileChecked(const std::string& profile, bool success);
    void startResources();
    void init();
    void startDisplayFramework();
    void onContextCreated();
    void onRootCreated();

    AppClass mAppClass;
    platform::runtime::Runtime* mStage;
    pugi::xml_document mResourseDoc;
    pugi::xml_document mConfigDoc;
    std::function<void()> mCallback;
    std::unique_ptr<platform::display::Framework> mFramework;
    std::uint64_t mEventHandler = 0;
    std::uint64_t mServicesPoller = 0;
    std::uint64_t mAudioHandler = 0;
    std::unique_ptr<textures::LibraryWindowTextures> mWindowTextures;
    double mLastTime = 0;
    std::uint64_t mFrameListener = 0;
};

// Asks for a graphics context of a profile and answers once through the callback.
class ProfileSupport {
public:
    ProfileSupport();  // throws AbstractClassError
    static void check(platform::runtime::Runtime* nativeStage, const std::string& profile,
                      const std::function<void(const std::string& profile, bool success)>& callback);
};

}  // namespace engine
