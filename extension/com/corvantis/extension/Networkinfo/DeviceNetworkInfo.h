#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extension/com/corvantis/extension/Networkinfo/NativeNetworkInterface.h"

namespace platform::native {
class Context;
}

namespace extension::com::corvantis::extension::Networkinfo {

// Network interfaces and connectivity. On iOS the interfaces come from the
// network-info extension, elsewhere from the platform's own list.
class DeviceNetworkInfo {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.NetworkInfo";
    static inline const std::string CONTEXT_TYPE = "net";

    // The single instance, made (with its extension context) on first use.
    static DeviceNetworkInfo& networkInfo();

    bool isConnected();
    bool isConnectedWithWIFI();
    // The extension's list; throws when the extension cannot be reached.
    std::vector<NativeNetworkInterface> findInterfaces();

    // The platform's own interface list; none restores the machine's list.
    using InterfaceSource = std::function<std::vector<NativeNetworkInterface>()>;
    static void setPlatformInterfaces(InterfaceSource source);
    static std::vector<NativeNetworkInterface> platformInterfaces();

    // Forgets the instance (tests).
    static void reset();

    ~DeviceNetworkInfo();

private:
    DeviceNetworkInfo();
    static bool onIOS();

    std::shared_ptr<platform::native::Context> mContext;
};

}  // namespace extension::com::corvantis::extension::Networkinfo
