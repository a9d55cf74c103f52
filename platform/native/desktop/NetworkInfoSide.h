#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/native/NativeSide.h"
#include "platform/native/desktop/NetworkInterfaces.h"

namespace platform::native::desktop {

// The network-info extension on the desktop: "getInterfaces" gives the
// interfaces as typed records of the extension's classes.
class NetworkInfoSide : public NativeSide {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.NetworkInfo";
    static inline const std::string INTERFACE_CLASS = "com.corvantis.extension.Networkinfo.NativeNetworkInterface";
    static inline const std::string ADDRESS_CLASS = "com.corvantis.extension.Networkinfo.InterfaceAddress";

    // The interfaces come from `source`; the machine's own list by default.
    explicit NetworkInfoSide(std::function<std::vector<NetworkInterfaces::Interface>()> source = {});

    amf::Value call(const std::string& functionName, const Args& args) override;

    // The records of the interfaces, as an array.
    static amf::Value toValue(const std::vector<NetworkInterfaces::Interface>& interfaces);

private:
    std::function<std::vector<NetworkInterfaces::Interface>()> mSource;
};

}  // namespace platform::native::desktop
