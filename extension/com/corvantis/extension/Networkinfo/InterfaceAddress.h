/*
 * Plain value holder for one interface address: the constructor moves its four arguments into
 * private fields, and read-only accessors hand them back, so an object does not change unless it
 * is assigned over as a whole.
 */
#pragma once
#include <string>

namespace extension::com::corvantis::extension::Networkinfo {

// One address of a network interface.
class InterfaceAddress {
public:
    // Each argument has a default, and a default-built address has a prefix length of -1, which no
    // real prefix can have.
    explicit InterfaceAddress(std::string address = "", std::string broadcast = "", int prefixLength = -1,
                              std::string ipVersion = "IPV4")
        : mAddress(std::move(address)),
          mBroadcast(std::move(broadcast)),
          mPrefixLength(prefixLength),
          mIpVersion(std::move(ipVersion)) {}

    const std::string& address() const { return mAddress; }
    const std::string& broadcast() const { return mBroadcast; }
    int prefixLength() const { return mPrefixLength; }
    const std::string& ipVersion() const { return mIpVersion; }

private:
    std::string mAddress;
    std::string mBroadcast;
    int mPrefixLength;
    std::string mIpVersion;
};

}  // namespace extension::com::corvantis::extension::Networkinfo
