#pragma once
#include <string>
#include <vector>

namespace platform::native::desktop {

// The machine's network interfaces, read with getifaddrs.
class NetworkInterfaces {
public:
    NetworkInterfaces() = delete;

    struct Address {
        std::string address;
        std::string broadcast;
        int prefixLength = -1;
        std::string ipVersion = "IPV4";
    };
    struct Interface {
        std::string name;
        std::string displayName;
        int mtu = -1;
        // Up and running, and not the loopback interface.
        bool active = false;
        bool loopback = false;
        // "aa:bb:cc:dd:ee:ff", "" when the interface has none.
        std::string hardwareAddress;
        std::vector<Address> addresses;
    };

    // In the system's order; empty when the list cannot be read.
    static std::vector<Interface> list();
};

}  // namespace platform::native::desktop
