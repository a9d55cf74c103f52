#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/SystemInfo.h"
#include "engine/core/URLMonitor.h"

namespace engine::core {

// Device information from the runtime: the application descriptor's version,
// the device id extension, and connectivity from the network interfaces and
// the monitor of `monitorUrl`.
class SystemInfoRuntime : public SystemInfo {
public:
    // The device id of the desktop simulator, used only under a debugger runtime.
    static inline const std::string SIMULATOR_ID = "kestrune-desktop-simulator";
    // Whether the runtime is a debugger build.
    static inline bool debuggerRuntime = false;
    // The application descriptor in the application folder.
    static inline const std::string DESCRIPTOR = "application.xml";

    SystemInfoRuntime();
    ~SystemInfoRuntime() override;

    // The connectivity monitor, or null without a monitor address.
    static URLMonitor* monitor();

    // The first versionNumber element of a descriptor, in the descriptor's namespace.
    static std::optional<std::string> versionFromDescriptor(const std::string& xml);

protected:
    std::string getAppVersion() override;
    std::optional<std::string> getUniqueDeviceId() override;
    bool isOnline() override;
    void onRuntimeAttached() override;

private:
    void startMonitor();
};

}  // namespace engine::core
