/*
 * Runs the initializer chains from the bare base up to the full Android one and checks what they
 * leave behind: the installed back ends, the list of error codes and the warnings in the log. A
 * run installs the file system and the device information first and then executes, with or without
 * an XML configuration; values from it decide whether the store, rate prompt, ad controller and
 * statistics are made. Since the facades are static and some of them keep their first back end,
 * the fixture resets them around each test, and tests that loop over cases also reset in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <pugixml.hpp>

#include "engine/ad/OAdController.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/OFileSystemSharedObject.h"
#include "engine/core/OGameService.h"
#include "engine/core/OGameServiceGoogle.h"
#include "engine/core/OInitializer.h"
#include "engine/core/OInitializerBase.h"
#include "engine/core/OInitializerBaseAndroid.h"
#include "engine/core/OInitializerBaseRuntime.h"
#include "engine/core/ONativeAlert.h"
#include "engine/core/ONativeAlertAndroid.h"
#include "engine/core/ORateSystemANDROID.h"
#include "engine/core/OShare.h"
#include "engine/core/OShareAndroid.h"
#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/OStatisticFlurryANDROID.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/OSupportSystem.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/SystemInfoANDROID.h"
#include "engine/core/SystemInfoRuntime.h"
#include "engine/core/TestHome.h"
#include "engine/game/OGame.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "platform/runtime/DeviceInfo.h"

using namespace engine::core;
using engine::ad::OAdController;
using engine::game::OGame;
using platform::runtime::DeviceInfo;

namespace {

// The warnings are compared as whole strings, so these texts must match the logged ones byte for
// byte, the line break included.
const std::string kConfigWarning =
    "[Warning] Приложение не сконфигурировано, так как не был указан путь к файлу конфига:\n"
    "new OEngine([app], [stage], [resxml], <res url='config.xml'/>, [handler])";
const std::string kMainWarning = "[Warning] Основная конфигурация не была подключена, так как не указано имя приложения.";
const std::string kRateWarning = "[Warning] Система рейтинга не подключена, так как не был указан game-store-id.";
const std::string kAdWarning = "[Warning] Система рекламы не была подключена, так как не указан id приложения.";
const std::string kCvtWarning = "[Warning] Система статистики Corvantis не подключена, так как не указан cvt-stats-id.";
const std::string kFlurryWarning = "[Warning] Система статистики Flurry не подключена, так как не указан flurry-id.";

// What the edition ships as its configuration file.
const char* kShippedConfig = R"(<application>
  <prop name="game-name">Brisvane</prop>
  <prop name="web-app-version">1.0.0</prop>
  <prop name="game-store-id">0</prop>
  <prop name="game-store-url">https://store.example.test/brisvane</prop>
  <prop name="flurry-id">0</prop>
  <prop name="flurry-id" platform="6">AMAZONKEY0123456789A</prop>
  <prop name="flurry-id" platform="5">ANDROIDKEY0123456789</prop>
  <prop name="flurry-id" platform="2">IOSKEY01234567890ABC</prop>
  <prop name="flurry-id" platform="3">IOSKEY01234567890ABC</prop>
  <prop name="facebook-id">0</prop>
  <prop name="cvt-stats-id">com.corvantis.brisvane</prop>
</application>)";

// Every facade and service back to its start, over a fresh home folder.
class InitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        // Catches links the code would open, so mail links land in opened. It is set after
        // resetAll, which clears the DeviceInfo overrides, and it holds this, so TearDown has to
        // clear it again.
        DeviceInfo::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        game.reset();
        resetAll();
    }
    // Runs before and after each test: a leftover file system or game service back end would
    // otherwise block the one the next test installs.
    static void resetAll() {
        OSupportSystem::reset();
        OStatisticSystem::reset();
        OAdController::reset();
        OGameService::reset();
        OShare::reset();
        ONativeAlert::reset();
        OConfiguration::reset();
        OFileSystem::reset();
        SystemInfo::reset();
        DeviceInfo::resetOverrides();
        engine::media::OSoundManager::reset();
        engine::localize::OLocalizer::dispose();
    }

    // The resource manager's first steps, then the application root's.
    void run(OInitializerBase& chain, const char* xml) {
        chain.initFileSystem();
        chain.initSystemInfo();
        // A null xml stands for an absent configuration and takes the other execute overload.
        // ASSERT_TRUE leaves only this helper, so with malformed XML the test itself goes on and
        // fails at its later checks.
        if (xml) {
            ASSERT_TRUE(doc.load_string(xml));
            chain.execute(doc);
        } else {
            chain.execute();
        }
    }

    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines)
            if (l.rfind("[Warning]", 0) == 0) out.push_back(l);
        return out;
    }

    TestHome home;
    LogCapture log;
    pugi::xml_document doc;
    std::unique_ptr<OGame> game;
    std::vector<std::string> opened;
};

TEST_F(InitializerTest, EachLevelInstallsItsBackEndsFilesKeepTheFirstDeviceInfoTheLast) {
    struct Case {
        std::unique_ptr<OInitializerBase> chain;
        // The type_info objects last for the whole program, so references to them stay valid; the
        // unique_ptr makes a Case move-only, hence push_back of temporaries rather than an
        // initializer list.
        const std::type_info& files;
        const std::type_info& device;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<OInitializerBase>(), typeid(OFileSystemSharedObject), typeid(SystemInfo)});
    cases.push_back(
        {std::make_unique<OInitializerBaseRuntime>(), typeid(OFileSystemRuntime), typeid(SystemInfoRuntime)});
    cases.push_back(
        {std::make_unique<OInitializerBaseAndroid>(), typeid(OFileSystemANDROID), typeid(SystemInfoANDROID)});
    cases.push_back({std::make_unique<OInitializer>(), typeid(OFileSystemANDROID), typeid(SystemInfoANDROID)});
    for (auto& c : cases) {
        OFileSystem::reset();
        SystemInfo::reset();
        c.chain->initFileSystem();
        c.chain->initSystemInfo();
        // typeid of a dereferenced null pointer throws, so the null checks come first. On a real
        // object it gives the dynamic type, so a subclass would not pass for its base.
        ASSERT_NE(OFileSystem::backend(), nullptr);
        ASSERT_NE(SystemInfo::backend(), nullptr);
        EXPECT_EQ(typeid(*OFileSystem::backend()), c.files) << c.files.name();
        EXPECT_EQ(typeid(*SystemInfo::backend()), c.device) << c.device.name();
    }
    // A later level's back ends: the file service keeps the first, device information takes the last.
    OInitializerBase base;
    // The loop's last turn left the Android pair installed. Starting the base level on top changes
    // only the device information.
    base.initFileSystem();
    base.initSystemInfo();
    EXPECT_EQ(typeid(*OFileSystem::backend()), typeid(OFileSystemANDROID));
    EXPECT_EQ(typeid(*SystemInfo::backend()), typeid(SystemInfo));
}

TEST_F(InitializerTest, MissingConfigurationGivesCodeZeroAndAPlainStore) {
    OInitializer chain;
    run(chain, nullptr);
    // Code 0 stands alone: without a document the per-key checks behind codes 1 to 5 do not
    // report.
    EXPECT_EQ(chain.errorCodes(), std::vector<int>{0});
    ASSERT_NE(OGame::instanse(), nullptr);
    EXPECT_EQ(OSupportSystem::gameInstance(), OGame::instanse());
    EXPECT_EQ(OGame::instanse()->prPlayerName(), "DefaultPlayer");
    EXPECT_TRUE(OGame::instanse()->isLoaded());
    EXPECT_TRUE(OGame::instanse()->isLocked());
    // The chain found no store and made one with defaults, and that notice comes before the one
    // about the configuration.
    EXPECT_EQ(warnings(), (std::vector<std::string>{"[Warning] [engine::game::OGame] Был создан автоматически",
                                                    kConfigWarning}));
    // Nothing that needs configuration values is installed.
    EXPECT_EQ(OSupportSystem::rateSystem(), nullptr);
    EXPECT_TRUE(OStatisticSystem::backends().empty());
    EXPECT_EQ(OAdController::instanse(), nullptr);
    // The platform back ends are installed all the same.
    EXPECT_EQ(SystemInfo::store(), "google");
    EXPECT_NE(dynamic_cast<OGameServiceGoogle*>(OGameService::backend()), nullptr);
    EXPECT_NE(dynamic_cast<OShareAndroid*>(OShare::backend()), nullptr);
    EXPECT_NE(dynamic_cast<ONativeAlertAndroid*>(&ONativeAlert::backend()), nullptr);
}

TEST_F(InitializerTest, EmptyConfigurationWarnsForEveryMissingKeyInOrderAndMakesNoStore) {
    OInitializer chain;
    run(chain, "<application/>");
    // Each code pairs with the warning in the same place below: 1 main configuration, 2 rate
    // prompt, 3 advertising, 4 Corvantis statistics, 5 Flurry statistics.
    EXPECT_EQ(chain.errorCodes(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{kMainWarning, kRateWarning, kAdWarning, kCvtWarning, kFlurryWarning}));
    // Without a game name the chain makes no store either.
    EXPECT_EQ(OGame::instanse(), nullptr);
    EXPECT_EQ(OSupportSystem::gameInstance(), nullptr);
    EXPECT_TRUE(OStatisticSystem::backends().empty());
}

TEST_F(InitializerTest, TheBaseLevelHasNoRatePrompt) {
    OInitializerBase chain;
    run(chain, "<application><prop name=\"game-name\">G</prop><prop name=\"game-store-id\">7</prop></application>");
    // 1 is absent because game-name is given. 2 appears although game-store-id is given, since
    // this level has no rate prompt; 3 and 4 are the missing ad and Corvantis ids, and the base
    // level does not report Flurry's 5.
    EXPECT_EQ(chain.errorCodes(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(OSupportSystem::rateSystem(), nullptr);
    EXPECT_TRUE(log.contains("[Warning] Система рейтинга не поддерживается базовой библиотекой."));
}

TEST_F(InitializerTest, ShippedConfigurationOnAnAndroidDevice) {
    // The game makes its store before the engine starts; the configuration loads it.
    game = std::make_unique<OGame>();
    OInitializer chain;
    run(chain, kShippedConfig);

    // The file has no game-id, so only the ad controller is left out. A game-store-id of "0"
    // counts as given and goes unchanged into the rate URL below.
    EXPECT_EQ(chain.errorCodes(), std::vector<int>{3});
    EXPECT_EQ(warnings(), std::vector<std::string>{kAdWarning});
    EXPECT_EQ(OSupportSystem::gameInstance(), game.get());
    EXPECT_TRUE(game->isLoaded());
    EXPECT_EQ(OConfiguration::prPlatformId(), 5);

    auto* rate = dynamic_cast<ORateSystemANDROID*>(OSupportSystem::rateSystem());
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->gameStoreId(), "0");
    EXPECT_EQ(rate->gameName(), "Brisvane");
    EXPECT_EQ(ORateSystemANDROID::rateUrl(), "market://details?id=0");

    const auto backends = OStatisticSystem::backends();
    ASSERT_EQ(backends.size(), 2u);
    auto* cvt = dynamic_cast<OStatisticCorvantis*>(backends[0]);
    auto* flurry = dynamic_cast<OStatisticFlurryANDROID*>(backends[1]);
    ASSERT_NE(cvt, nullptr);
    ASSERT_NE(flurry, nullptr);
    EXPECT_EQ(cvt->appId(), "com.corvantis.brisvane");
    EXPECT_EQ(cvt->serverUrl(), OConfiguration::DEFAULT_CVT_STATS_URL);
    EXPECT_FALSE(cvt->isBlocked());
    // flurry-id stands in the file several times; the entry whose platform equals the platform id
    // 5 wins over the general one without a platform.
    EXPECT_EQ(flurry->apiKey(), "ANDROIDKEY0123456789");
    EXPECT_EQ(cvt->game(), game.get());
    EXPECT_EQ(flurry->game(), game.get());
    EXPECT_EQ(OStatisticSystem::storeType(5), "android_market");
    EXPECT_EQ(OAdController::instanse(), nullptr);
}

TEST_F(InitializerTest, GameIdInTheGoogleStoreSetsUpCrossPromotion) {
    // Detection alone would say 2 here.
    DeviceInfo::setOsText("iPhone OS 7.0");
    struct Case {
        const char* bannerId;
        // A banner-id of "0" counts as not set, so game-id 12 is used; a banner-id of 40 is used
        // instead of game-id.
        int expectedId;
    } cases[] = {{"0", 12}, {"40", 40}};
    for (const Case& c : cases) {
        OAdController::reset();
        OConfiguration::reset();
        const std::string xml = std::string("<application><prop name=\"game-name\">Brisvane</prop>") +
                                "<prop name=\"game-id\">12</prop><prop name=\"banner-id\">" + c.bannerId +
                                "</prop><prop name=\"moregames-url\">http://127.0.0.1:9/mg</prop></application>";
        OInitializer chain;
        run(chain, xml.c_str());
        ASSERT_NE(OAdController::instanse(), nullptr);
        EXPECT_EQ(OAdController::instanse()->gameId(), c.expectedId);
        // The device text points to platform 2, but the full chain sets the Google store, whose
        // number 5 is written back as platform-id and wins.
        EXPECT_EQ(OAdController::instanse()->gamePlatformId(), 5);
        EXPECT_EQ(OAdController::instanse()->serverUrl(), "http://127.0.0.1:9/mg");
        EXPECT_EQ(OConfiguration::getProperty("platform-id"), "5");
        EXPECT_EQ(OConfiguration::prPlatformId(), 5);
        for (int code : chain.errorCodes()) EXPECT_NE(code, 3);
        OSupportSystem::reset();
    }
}

TEST_F(InitializerTest, AdPlatformFollowsTheStore) {
    // Detection from this text gives 2. The other six stores expect a different number, so their
    // results can only come from the store and not from detection.
    DeviceInfo::setOsText("iPhone OS 7.0");
    struct Case {
        std::string store;
        int platform;
    } cases[] = {
        {SystemInfo::STORE_GOOGLE, 5}, {SystemInfo::STORE_AMAZON, 6}, {SystemInfo::STORE_BLACKBERRY, 7},
        {SystemInfo::STORE_SAMSUNG, 8}, {SystemInfo::STORE_NOOK, 9}, {SystemInfo::STORE_FACEBOOK, 1},
        // "apple" writes 0, so the platform is detected again.
        {SystemInfo::STORE_APPLE, 2},
    };
    for (const Case& c : cases) {
        OAdController::reset();
        OConfiguration::reset();
        // Set before run, whose initSystemInfo installs a new device back end; the store has to
        // survive that.
        SystemInfo::setStore(c.store);
        // This level sets no store of its own.
        OInitializerBaseAndroid chain;
        run(chain, "<application><prop name=\"game-name\">B</prop><prop name=\"game-id\">3</prop></application>");
        ASSERT_NE(OAdController::instanse(), nullptr) << c.store;
        EXPECT_EQ(OAdController::instanse()->gamePlatformId(), c.platform) << c.store;
        EXPECT_EQ(OConfiguration::prPlatformId(), c.platform) << c.store;
        EXPECT_EQ(OAdController::instanse()->serverUrl(), OConfiguration::DEFAULT_SERVER_URL);
        OSupportSystem::reset();
    }
}

// An empty id blocks the back end but does not keep it out: it is still counted among the
// installed ones.
TEST_F(InitializerTest, CorvantisWithoutAnIdWarnsAndStaysOff) {
    auto* cvt = OStatisticSystem::init<OStatisticCorvantis>("", "http://127.0.0.1:9/ev/dtOnline.php");
    EXPECT_TRUE(cvt->isBlocked());
    EXPECT_EQ(warnings(), std::vector<std::string>{
                              "[Warning] Система статистики Corvantis не будет использоваться т.к. не указан cvt-stats-id"});
    EXPECT_EQ(OStatisticSystem::backends().size(), 1u);
}

struct ThrowingGameService : OGameService {
    ThrowingGameService() { throw std::runtime_error("no extension"); }
};
struct CountingAlert : ONativeAlert {
    bool doIsSupported() override { return true; }
};

TEST_F(InitializerTest, FacadesKeepTheFirstBackEndButTheAlertTakesTheLast) {
    // Game service: a failing back end is not installed and its error reaches the caller.
    EXPECT_THROW(OGameService::init<ThrowingGameService>(), std::runtime_error);
    EXPECT_EQ(OGameService::backend(), nullptr);
    std::string player;
    // This first call makes the facade install its base service by itself, and a service already
    // in place is kept. That is why the Google init below has no effect, although no init has
    // succeeded before it.
    OGameService::authenticateUser([&](const std::string& name) { player = name; }, {});
    EXPECT_EQ(player, "Player");
    EXPECT_FALSE(OGameService::isSupported());
    EXPECT_FALSE(OGameService::checkAuthenticateUser());
    OGameService::init<OGameServiceGoogle>();
    EXPECT_EQ(dynamic_cast<OGameServiceGoogle*>(OGameService::backend()), nullptr);

    // Share: the first call installs the base, which a later init leaves in place.
    OShare::byMail("Hi there", "a&b = ok", "support@example.test");
    OShare::init<OShareAndroid>();
    EXPECT_EQ(dynamic_cast<OShareAndroid*>(OShare::backend()), nullptr);
    // Blank, & and = become %20, %26 and %3D, so they cannot split the link's fields: "a&b = ok"
    // turns into a%26b%20%3D%20ok.
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:?subject=Hi%20there&body=a%26b%20%3D%20ok"});

    // Native alert: the base at first, then whatever was installed last.
    EXPECT_FALSE(ONativeAlert::isSupported());
    ONativeAlert::init<CountingAlert>();
    EXPECT_TRUE(ONativeAlert::isSupported());
    // Unlike the facades above, init here replaces what is installed; backend returns a reference
    // because there is a base from the start, so the address is taken for the cast.
    ONativeAlert::init<ONativeAlertAndroid>();
    EXPECT_NE(dynamic_cast<ONativeAlertAndroid*>(&ONativeAlert::backend()), nullptr);
}

TEST_F(InitializerTest, AndroidAlertsExistWhereTheOsTextNamesIosWindowsOrLinux) {
    struct Case {
        const char* os;
        bool supported;
    } cases[] = {{"iPhone OS 7.0", true}, {"Windows 10", true}, {"Linux 6.1.0", true}, {"Mac OS 10.9", false}};
    // "Mac OS 10.9" also contains "OS", so that word alone is not enough for support. The check is
    // static and reads the device text at the call, so no back end has to be installed.
    for (const Case& c : cases) {
        DeviceInfo::setOsText(c.os);
        EXPECT_EQ(ONativeAlertAndroid::nativeSupported(), c.supported) << c.os;
    }
}

}  // namespace
