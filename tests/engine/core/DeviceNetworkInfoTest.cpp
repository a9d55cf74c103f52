/*
 * Checks how DeviceNetworkInfo lists network interfaces and judges connectivity from them. The
 * data comes from the extension's native side, which the fixture replaces through the Registry, or
 * from a platform list supplied as a function; the device maker decides which of them answers a
 * connectivity question. These sources are static state, so a test sets them before asking and the
 * fixture restores them afterwards.
 */
#include <gtest/gtest.h>

#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"
#include "platform/native/desktop/NetworkInfoSide.h"
#include "platform/runtime/DeviceInfo.h"

using extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo;
using extension::com::corvantis::extension::Networkinfo::NativeNetworkInterface;
using platform::native::Registry;
using platform::native::desktop::NetworkInfoSide;
using platform::native::desktop::NetworkInterfaces;
using platform::runtime::DeviceInfo;

namespace {

class DeviceNetworkInfoTest : public ::testing::Test {
protected:
    // Also drops the function given to setPlatformInterfaces, which may refer to locals of the
    // finished test.
    void TearDown() override {
        DeviceNetworkInfo::reset();
        DeviceNetworkInfo::setPlatformInterfaces({});
        Registry::restoreDefaults();
        DeviceInfo::resetOverrides();
    }
    // The extension's native side reports these interfaces.
    static void extensionReports(std::vector<NetworkInterfaces::Interface> list) {
        // The list is captured by value in both lambdas, because they run after this function has
        // returned.
        Registry::install(DeviceNetworkInfo::EXTENSION_ID, [list](const std::string& type) {
            EXPECT_EQ(type, "net");
            return std::make_shared<NetworkInfoSide>([list] { return list; });
        });
        // Without the reset, an instance set up earlier could go on answering from the previous
        // native side.
        DeviceNetworkInfo::reset();
    }
    static NetworkInterfaces::Interface iface(const char* name, bool active) {
        NetworkInterfaces::Interface i;
        i.name = name;
        i.displayName = name;
        i.active = active;
        i.mtu = 1500;
        // The order is address, broadcast address, prefix length and IP version.
        i.addresses = {{"10.0.0.2", "10.0.0.255", 24, "IPV4"}};
        return i;
    }
};

TEST_F(DeviceNetworkInfoTest, FindInterfacesReadsTheExtensionsRecords) {
    extensionReports({iface("en0", true), iface("pdp_ip0", false)});
    const auto list = DeviceNetworkInfo::networkInfo().findInterfaces();
    // Fatal on a mismatch, because the checks below index into the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name(), "en0");
    EXPECT_TRUE(list[0].active());
    EXPECT_EQ(list[0].mtu(), 1500);
    ASSERT_EQ(list[0].addresses().size(), 1u);
    EXPECT_EQ(list[0].addresses()[0].address(), "10.0.0.2");
    EXPECT_EQ(list[0].addresses()[0].prefixLength(), 24);
    EXPECT_EQ(list[0].addresses()[0].broadcast(), "10.0.0.255");
    EXPECT_FALSE(list[1].active());
}

// Uses the real interfaces of the machine running the test, so it needs one with an IPv4 loopback
// address.
TEST_F(DeviceNetworkInfoTest, MachineListThroughTheDefaultSide) {
    const auto list = DeviceNetworkInfo::networkInfo().findInterfaces();
    EXPECT_FALSE(list.empty());
    bool loopback = false;
    for (const auto& i : list)
        for (const auto& a : i.addresses()) loopback |= a.address() == "127.0.0.1";
    // Looks for loopback alone, as the rest of the list differs between machines.
    EXPECT_TRUE(loopback);
}

TEST_F(DeviceNetworkInfoTest, ConnectivityOnAndroidUsesThePlatformList) {
    struct Case {
        std::vector<NativeNetworkInterface> list;
        bool connected;
        bool wifi;
    };
    // An interface counts only while active: an inactive wifi entry gives neither connection nor
    // wifi. An active rmnet0 connects without being wifi. An empty list means not connected here,
    // unlike on iOS.
    const Case cases[] = {
        {{}, false, false},
        {{NativeNetworkInterface("rmnet0", "", 1500, false)}, false, false},
        {{NativeNetworkInterface("rmnet0", "", 1500, true)}, true, false},
        {{NativeNetworkInterface("WIFI", "", 1500, true)}, true, true},
        {{NativeNetworkInterface("wifi", "", 1500, false)}, false, false},
    };
    // The extension says something else: it is not asked here.
    extensionReports({});
    for (const auto& c : cases) {
        // Holds the loop variable by reference, so it is replaced on each round. No reset is
        // needed in between, as the answers follow the new function.
        DeviceNetworkInfo::setPlatformInterfaces([&] { return c.list; });
        EXPECT_EQ(DeviceNetworkInfo::networkInfo().isConnected(), c.connected);
        EXPECT_EQ(DeviceNetworkInfo::networkInfo().isConnectedWithWIFI(), c.wifi);
    }
}

TEST_F(DeviceNetworkInfoTest, ConnectivityOnIosUsesTheExtension) {
    // Switches the connectivity questions from the platform list to the extension.
    DeviceInfo::setDeviceMaker("Apple iOS");
    // An empty platform list would answer "not connected", so the true result below must come from
    // the extension.
    DeviceNetworkInfo::setPlatformInterfaces([] { return std::vector<NativeNetworkInterface>{}; });
    extensionReports({});
    EXPECT_TRUE(DeviceNetworkInfo::networkInfo().isConnected());  // an empty list counts as connected
    extensionReports({iface("en0", false)});
    EXPECT_FALSE(DeviceNetworkInfo::networkInfo().isConnected());
    extensionReports({iface("en0", true)});
    // On this path an active en0 counts as wifi, although its name does not say so.
    EXPECT_TRUE(DeviceNetworkInfo::networkInfo().isConnectedWithWIFI());
    // Without the extension the failure reaches the caller.
    Registry::remove(DeviceNetworkInfo::EXTENSION_ID);
    // Forces the next call to look up the extension again, where it now finds none.
    DeviceNetworkInfo::reset();
    EXPECT_ANY_THROW(DeviceNetworkInfo::networkInfo().isConnected());
}

}  // namespace
