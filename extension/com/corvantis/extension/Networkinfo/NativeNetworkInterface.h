/*
 * Plain value holder for one interface and the addresses that belong to it; it is filled once by
 * the constructor and then read through const accessors.
 */
#pragma once
#include <string>
#include <vector>

#include "extension/com/corvantis/extension/Networkinfo/InterfaceAddress.h"

namespace extension::com::corvantis::extension::Networkinfo {

// One network interface as the network-info extension reports it.
class NativeNetworkInterface {
public:
    // An MTU of -1 stands for one that was not given. The strings and the address list are taken
    // by value and moved into the fields, so a caller passing temporaries pays for no copy.
    explicit NativeNetworkInterface(std::string name = "", std::string displayName = "", int mtu = -1,
                                    bool active = false, std::string hardwareAddress = "",
                                    std::vector<InterfaceAddress> addresses = {})
        : mName(std::move(name)),
          mDisplayName(std::move(displayName)),
          mMtu(mtu),
          mActive(active),
          mHardwareAddress(std::move(hardwareAddress)),
          mAddresses(std::move(addresses)) {}

    const std::string& name() const { return mName; }
    const std::string& displayName() const { return mDisplayName; }
    int mtu() const { return mMtu; }
    bool active() const { return mActive; }
    const std::string& hardwareAddress() const { return mHardwareAddress; }
    // The reference points into this object, so it must not be kept longer than the interface
    // itself.
    const std::vector<InterfaceAddress>& addresses() const { return mAddresses; }

private:
    std::string mName;
    std::string mDisplayName;
    int mMtu;
    bool mActive;
    std::string mHardwareAddress;
    std::vector<InterfaceAddress> mAddresses;
};

}  // namespace extension::com::corvantis::extension::Networkinfo
