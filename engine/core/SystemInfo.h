#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::runtime {
class Runtime;
}

namespace engine::core {

// What the system knows about the device: a static facade over the back end
// installed at start-up. The base class is itself the plainest back end.
class SystemInfo {
public:
    static constexpr int DEVICE_UNKNOWN = 0;
    static constexpr int DEVICE_WINDOWS = 1;
    static constexpr int DEVICE_ANDROID = 2;
    static constexpr int DEVICE_MAC = 3;
    static constexpr int DEVICE_iPod4 = 50;
    static constexpr int DEVICE_iPod5 = 51;
    static constexpr int DEVICE_iPod_UNKNOWN = 99;
    static constexpr int DEVICE_iPhone3GS = 100;
    static constexpr int DEVICE_iPhone4 = 101;
    static constexpr int DEVICE_iPhone4S = 102;
    static constexpr int DEVICE_iPhone5 = 103;
    static constexpr int DEVICE_iPhone5S = 104;
    static constexpr int DEVICE_iPhone_UNKNOWN = 149;
    static constexpr int DEVICE_iPad1 = 150;
    static constexpr int DEVICE_iPad2 = 151;
    static constexpr int DEVICE_iPad3 = 152;
    static constexpr int DEVICE_iPad4 = 153;
    static constexpr int DEVICE_iPadAir = 154;
    static constexpr int DEVICE_iPad_UNKNOWN = 199;

    static inline const std::string OS_IPHONE = "ios";
    static inline const std::string OS_ANDROID = "android";
    static inline const std::string OS_WINDOWS = "windows";
    static inline const std::string OS_MAC = "mac";
    static inline const std::string OS_UNKNOWN = "unknown";

    static inline const std::string STORE_UNKNOWN = "unknown";
    static inline const std::string STORE_APPLE = "apple";
    static inline const std::string STORE_GOOGLE = "google";
    static inline const std::string STORE_AMAZON = "amazon";
    static inline const std::string STORE_SAMSUNG = "samsung";
    static inline const std::string STORE_NOOK = "nook";
    static inline const std::string STORE_MOBIROO = "mobiroo";
    static inline const std::string STORE_BLACKBERRY = "blackberry";
    static inline const std::string STORE_FACEBOOK = "facebook";

    static constexpr int DTYPE_VARS = 0;
    static constexpr int DTYPE_STATIC_VARS = 1;

    // The address the connectivity monitor probes; none: nothing is probed.
    static inline std::optional<std::string> monitorUrl;
    // Milliseconds between probes.
    static inline int monitorInterval = 3000;

    SystemInfo() = default;
    virtual ~SystemInfo() = default;
    SystemInfo(const SystemInfo&) = delete;
    SystemInfo& operator=(const SystemInfo&) = delete;

    // Forwarded to the back end (read only after init).
    static std::string appVersion();
    static std::optional<std::string> uniqueDeviceId();
    static bool jailBroken();
    static bool online();

    // Worked out once from the runtime's texts.
    static double fpVersion();
    static int device();
    static std::string os();
    static std::string store();
    static int frame();

    // Engine-internal: installs the back end; a later call replaces it.
    template <class Backend>
    static void init() {
        install(std::make_unique<Backend>());
    }
    static void init(std::unique_ptr<SystemInfo> backendObject) { install(std::move(backendObject)); }
    static SystemInfo* backend();
    static void setStore(const std::string& value);
    // Counts one frame; the time is not used.
    static void advanceTime(double time);
    // The public fields of the named class for DTYPE_VARS or DTYPE_STATIC_VARS.
    static nlohmann::json describeType(const std::string& target, int infoType);
    // Where class descriptions come from (the class registry installs it).
    using TypeDescriber = std::function<nlohmann::json(const std::string& target, int infoType)>;
    static void setTypeDescriber(TypeDescriber describer);
    // Developer-mode listing of the device.
    static void print();

    // The loop whose timers and polling serve the back end (the connectivity
    // monitor). Attach null before that runtime goes away.
    static void attachRuntime(platform::runtime::Runtime* runtime);
    static platform::runtime::Runtime* runtime();

    // The runtime's operating-system text.
    static std::string platformOs();

    // Engine-internal: back to the start state (tests, engine restart).
    static void reset();

    // The device code and OS name of an operating-system text.
    static int deviceOf(const std::string& osText);
    static std::string osOf(const std::string& osText);
    // The version number of a runtime version text ("LNX 14,0,0,0" gives 14.0).
    static double versionOf(const std::string& runtimeVersion);

protected:
    virtual nlohmann::json doDescribeType(const std::string& target, int infoType);
    virtual std::string getAppVersion();
    virtual std::optional<std::string> getUniqueDeviceId();
    virtual bool isJailBroken();
    virtual bool isOnline();
    // The loop has been attached or, when runtime() is null, detached.
    virtual void onRuntimeAttached() {}

    static TypeDescriber& typeDescriber();

private:
    static void install(std::unique_ptr<SystemInfo> b);
};

}  // namespace engine::core
