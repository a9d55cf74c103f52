#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/LoopbackServer.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/SystemInfoANDROID.h"
#include "engine/core/SystemInfoRuntime.h"
#include "engine/core/TestHome.h"
#include "extension/OpenUDID.h"
#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

using engine::core::SystemInfo;
using engine::core::SystemInfoANDROID;
using engine::core::SystemInfoRuntime;
using extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo;
using extension::com::corvantis::extension::Networkinfo::NativeNetworkInterface;
using platform::amf::Value;
using platform::native::FunctionSide;
using platform::native::Registry;
using platform::runtime::DeviceInfo;

namespace {

// Keeps the libraries a runtime loaded (Mesa) for the rest of the process, so
// that their globals do not read as leaks when SDL unloads them.
int pinLoaded(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        SystemInfo::reset();
        SystemInfo::monitorUrl.reset();
        SystemInfoRuntime::debuggerRuntime = false;
        DeviceInfo::resetOverrides();
        DeviceNetworkInfo::setPlatformInterfaces({});
        DeviceNetworkInfo::reset();
        extension::OpenUDID::reset();
        Registry::restoreDefaults();
    }
    static void interfaces(bool active) {
        DeviceNetworkInfo::setPlatformInterfaces([active] {
            return std::vector<NativeNetworkInterface>{NativeNetworkInterface("wlan0", "wlan0", 1500, active)};
        });
    }
    TestHome home;
};

TEST_F(SystemInfoTest, DeviceAndOsFromTheOsText) {
    struct Case {
        const char* text;
        int device;
        const char* os;
    };
    const Case cases[] = {
        {"iPhone OS 7.0.4 iPad3,1", SystemInfo::DEVICE_iPad3, "ios"},
        {"iPhone OS 7.0.4 iPad3,6", SystemInfo::DEVICE_iPad4, "ios"},
        {"iPhone OS 6.1 iPod5,1", SystemInfo::DEVICE_iPod5, "ios"},
        {"iPhone OS 7.1 iPhone6,2", SystemInfo::DEVICE_iPhone5S, "ios"},
        {"iPhone OS 9.0 iPhone9,9", SystemInfo::DEVICE_iPhone_UNKNOWN, "ios"},
        {"iPhone OS 9.0 iPad9,9", SystemInfo::DEVICE_iPad_UNKNOWN, "ios"},
        {"Linux 6.1.0-13-amd64", SystemInfo::DEVICE_ANDROID, "android"},
        {"Windows 7", SystemInfo::DEVICE_WINDOWS, "windows"},
        {"Mac OS 10.9.1", SystemInfo::DEVICE_MAC, "mac"},
        {"Plan 9", SystemInfo::DEVICE_UNKNOWN, "unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemInfo::deviceOf(c.text), c.device) << c.text;
        EXPECT_EQ(SystemInfo::osOf(c.text), c.os) << c.text;
    }
    // Worked out once.
    DeviceInfo::setOsText("iPhone OS 7.0 iPad3,1");
    EXPECT_EQ(SystemInfo::device(), SystemInfo::DEVICE_iPad3);
    DeviceInfo::setOsText("Linux 6.1");
    EXPECT_EQ(SystemInfo::device(), SystemInfo::DEVICE_iPad3);
    EXPECT_EQ(SystemInfo::os(), "android");
}

TEST_F(SystemInfoTest, RuntimeVersionAndStore) {
    EXPECT_DOUBLE_EQ(SystemInfo::fpVersion(), 14.0);  // "LNX 14,0,0,0"
    EXPECT_DOUBLE_EQ(SystemInfo::versionOf("WIN 11,7,700,169"), 11.7);
    EXPECT_TRUE(std::isnan(SystemInfo::versionOf("garbage")));
    EXPECT_EQ(SystemInfo::store(), "unknown");
    SystemInfo::setStore(SystemInfo::STORE_GOOGLE);
    EXPECT_EQ(SystemInfo::store(), "google");
}

TEST_F(SystemInfoTest, BaseBackEndAnswers) {
    SystemInfo::init<SystemInfo>();
    EXPECT_EQ(SystemInfo::appVersion(), "0.0.0");
    EXPECT_FALSE(SystemInfo::uniqueDeviceId());
    EXPECT_FALSE(SystemInfo::jailBroken());
    EXPECT_TRUE(SystemInfo::online());
    // The last back end installed is the one used.
    SystemInfo::init<SystemInfoANDROID>();
    EXPECT_NE(dynamic_cast<SystemInfoANDROID*>(SystemInfo::backend()), nullptr);
}

TEST_F(SystemInfoTest, OnlineIsWorkedOutOncePerFrame) {
    interfaces(true);
    SystemInfo::init<SystemInfoANDROID>();
    EXPECT_FALSE(SystemInfo::online());  // no frame counted yet
    SystemInfo::advanceTime(0.016);
    EXPECT_TRUE(SystemInfo::online());
    interfaces(false);
    EXPECT_TRUE(SystemInfo::online());  // same frame
    SystemInfo::advanceTime(0.016);
    EXPECT_FALSE(SystemInfo::online());
    EXPECT_EQ(SystemInfo::frame(), 2);
}

TEST_F(SystemInfoTest, MonitorAddressMustAnswerToo) {
    LoopbackServer server(503);
    SystemInfo::monitorUrl = server.url();
    interfaces(true);
    SystemInfo::init<SystemInfoANDROID>();
    auto* monitor = SystemInfoRuntime::monitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->url(), server.url());
    EXPECT_EQ(monitor->pollInterval(), 3000);

    auto clock = std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::TimerQueue timers(clock);
    monitor->start(timers);
    auto settle = [&] {
        for (int i = 0; i < 5000 && monitor->probeInFlight(); ++i) {
            monitor->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    settle();
    SystemInfo::advanceTime(0);
    EXPECT_FALSE(SystemInfo::online());  // active interface, failed probe

    server.setStatus(200);
    clock->advance(3000);
    timers.runDue();
    settle();
    SystemInfo::advanceTime(0);
    EXPECT_TRUE(SystemInfo::online());
    monitor->stop();  // before its timer queue goes
}

TEST_F(SystemInfoTest, MonitorRunsFromTheLoop) {
    LoopbackServer server(200);
    SystemInfo::monitorUrl = server.url("/ping");
    SystemInfo::monitorInterval = 200;
    platform::runtime::RuntimeOptions options;
    options.headless = true;
    platform::runtime::Runtime rt(options);
    dl_iterate_phdr(pinLoaded, nullptr);
    SystemInfo::init<SystemInfoANDROID>();
    SystemInfo::attachRuntime(&rt);
    auto* monitor = SystemInfoRuntime::monitor();
    ASSERT_NE(monitor, nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.requests().size() < 2 && std::chrono::steady_clock::now() < end) rt.pumpOnce(20);
    EXPECT_GE(server.requests().size(), 2u);
    EXPECT_EQ(server.requests().front(), "HEAD /ping HTTP/1.1");
    while (monitor->probeInFlight() && std::chrono::steady_clock::now() < end) rt.pumpOnce(20);
    EXPECT_TRUE(monitor->available());
    SystemInfo::attachRuntime(nullptr);
    EXPECT_FALSE(monitor->running());
    SystemInfo::monitorInterval = 3000;
}

TEST_F(SystemInfoTest, WithoutAnAddressNothingIsProbed) {
    SystemInfo::init<SystemInfoANDROID>();
    EXPECT_EQ(SystemInfoRuntime::monitor(), nullptr);
}

TEST_F(SystemInfoTest, DeviceIdFromTheExtension) {
    SystemInfo::init<SystemInfoANDROID>();
    // The desktop side: the kept random id.
    const auto id = SystemInfo::uniqueDeviceId();
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 40u);
    EXPECT_EQ(SystemInfo::uniqueDeviceId(), id);

    // A scripted side with an IMEI: AUTO prefers it.
    auto side = std::make_shared<FunctionSide>();
    side->on("getIMEI", [](auto&) { return Value("356938035643809"); }).on("getOpenUDID", [](auto&) {
        return Value("open");
    });
    Registry::install("com.corvantis.extension.openUDID", [side](auto&) { return side; });
    extension::OpenUDID::reset();
    EXPECT_EQ(SystemInfo::uniqueDeviceId(), "356938035643809");

    // No extension: none, or the simulator id under a debugger runtime.
    Registry::remove("com.corvantis.extension.openUDID");
    extension::OpenUDID::reset();
    EXPECT_FALSE(SystemInfo::uniqueDeviceId());
    SystemInfoRuntime::debuggerRuntime = true;
    EXPECT_EQ(SystemInfo::uniqueDeviceId(), SystemInfoRuntime::SIMULATOR_ID);
}

TEST_F(SystemInfoTest, AppVersionFromTheDescriptor) {
    EXPECT_EQ(SystemInfoRuntime::versionFromDescriptor(R"(<application xmlns="http://ns.example/air/3.9">
        <other xmlns="urn:x"><versionNumber>9.9</versionNumber></other>
        <versionNumber>1.2.3</versionNumber></application>)"),
              "1.2.3");
    EXPECT_EQ(SystemInfoRuntime::versionFromDescriptor(
                  R"(<a:application xmlns:a="urn:app"><versionNumber>2</versionNumber><a:versionNumber>3</a:versionNumber></a:application>)"),
              "3");
    EXPECT_FALSE(SystemInfoRuntime::versionFromDescriptor("<application/>"));

    const char* was = std::getenv("KESTRUNE_APP_DIR");
    const std::string before = was ? was : "";
    const auto app = home.path() / "app";
    TestHome::write(app / "application.xml",
                    std::string(R"(<application xmlns="urn:app"><versionNumber>4.5.6</versionNumber></application>)"));
    ::setenv("KESTRUNE_APP_DIR", app.c_str(), 1);
    SystemInfo::init<SystemInfoANDROID>();
    EXPECT_EQ(SystemInfo::appVersion(), "4.5.6");
    ::setenv("KESTRUNE_APP_DIR", (home.path() / "none").c_str(), 1);
    EXPECT_EQ(SystemInfo::appVersion(), "0.0.0");
    if (before.empty())
        ::unsetenv("KESTRUNE_APP_DIR");
    else
        ::setenv("KESTRUNE_APP_DIR", before.c_str(), 1);
}

TEST_F(SystemInfoTest, ListingNeverShowsTheId) {
    SystemInfo::init<SystemInfoANDROID>();
    const auto id = SystemInfo::uniqueDeviceId();
    ASSERT_TRUE(id);
    LogCapture log;
    SystemInfo::print();
    EXPECT_TRUE(log.contains("[System]  Информация об устройстве: "));
    EXPECT_TRUE(log.contains("[System]    os - android"));
    EXPECT_TRUE(log.contains("[System]    udid - "));
    EXPECT_TRUE(log.contains("[System]    domain - stationary"));
    EXPECT_FALSE(log.contains(*id)) << log.all();
}

}  // namespace
