#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/OStatisticTransport.h"
#include "engine/core/OSupportSystem.h"
#include "engine/game/OGame.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/TestHome.h"
#include "engine/core/FakeStatisticTransport.h"
#include "engine/core/StatisticBody.h"
#include "engine/develop/Developer.h"
#include "platform/native/Context.h"
#include "platform/native/Registry.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/VirtualWallClock.h"

// The device as the statistics see it.
struct ScriptedSystemInfo : engine::core::SystemInfo {
    static inline std::string version = "1.2.3";
    static inline std::optional<std::string> deviceId = "dev";

protected:
    std::string getAppVersion() override { return version; }
    std::optional<std::string> getUniqueDeviceId() override { return deviceId; }
    bool isJailBroken() override { return false; }
};

// Statistics on a calendar clock, a timer and a random source the test
// drives, with a request channel that the test answers.
class StatisticTest : public ::testing::Test {
protected:
    using OStatisticCorvantis = engine::core::OStatisticCorvantis;
    using OStatisticSystem = engine::core::OStatisticSystem;
    using StatPack = kestrune::test::StatPack;

    static constexpr std::int64_t kStartUtc = 1400000000000;
    static inline const std::string kUrl = "http://127.0.0.1:9/ev/dtOnline.php";

    void SetUp() override {
        resetAll();
        engine::core::OFileSystem::init<engine::core::OFileSystemANDROID>();
        ASSERT_TRUE(doc.load_string("<application><prop name=\"game-name\">Brisvane</prop></application>"));
        engine::core::OConfiguration::init(doc);
        ScriptedSystemInfo::version = "1.2.3";
        ScriptedSystemInfo::deviceId = "dev";
        engine::core::SystemInfo::init(std::make_unique<ScriptedSystemInfo>());
        platform::runtime::DeviceInfo::setOsText("Linux 6.1.0-test");
        platform::runtime::DeviceInfo::setPreferredLocale("en-US");
        installServices();
    }
    void TearDown() override {
        OStatisticSystem::reset();
        game.reset();
        engine::core::OSupportSystem::reset();
        resetAll();
        platform::native::Context::pollEvents();
    }

    void resetAll() {
        OStatisticSystem::reset();
        engine::core::OStatisticTransport::install(nullptr);
        engine::core::OConfiguration::reset();
        engine::core::OFileSystem::reset();
        engine::core::SystemInfo::reset();
        platform::runtime::DeviceInfo::resetOverrides();
        platform::native::Registry::restoreDefaults();
        engine::develop::Developer::logStatisticEnabled = false;
    }

    void installServices() {
        OStatisticSystem::setWallClock(wall);
        OStatisticSystem::setTimer([this] { return timerMs; });
        OStatisticSystem::setRandomBytes([this](std::uint8_t* out, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) *out++ = ++randomByte;
        });
        engine::core::OStatisticTransport::install(transport);
    }

    // A save store whose custom data the back ends share.
    void configureGame() {
        game = std::make_unique<engine::game::OGame>();
        game->setPrPlayerName("P");
        game->unlock();
    }

    OStatisticCorvantis* start(const std::string& url = kUrl) {
        return OStatisticSystem::init<OStatisticCorvantis>("com.test.app", url);
    }
    // The process ends without a session close: the back end goes, the file stays.
    void kill() {
        OStatisticSystem::reset();
        installServices();
    }

    static std::vector<StatPack> packsOf(const std::vector<OStatisticCorvantis::Group>& groups) {
        std::vector<StatPack> out;
        for (const auto& g : groups)
            for (const auto& p : g) out.push_back(kestrune::test::readPack(p));
        return out;
    }
    static std::vector<std::string> namesOf(const std::vector<StatPack>& packs) {
        std::vector<std::string> out;
        for (const auto& p : packs) out.push_back(p.type == 4 ? p.name : "type " + std::to_string(p.type));
        return out;
    }
    std::filesystem::path queueFile() const { return home.path() / "storage" / "Brisvane_stats.dat"; }

    TestHome home;
    std::unique_ptr<engine::game::OGame> game;
    LogCapture log;
    pugi::xml_document doc;
    std::shared_ptr<platform::runtime::VirtualWallClock> wall =
        std::make_shared<platform::runtime::VirtualWallClock>(kStartUtc, -180);
    double timerMs = 0;
    std::uint8_t randomByte = 0;
    std::shared_ptr<FakeStatisticTransport> transport = std::make_shared<FakeStatisticTransport>();
};
