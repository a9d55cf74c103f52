/*
 * Tests how properties from an application XML are read, chosen by platform and given defaults.
 * After init, getters pick the value that suits the current platform id, which is detected from
 * the OS text when it is not a positive number. The configuration is static, so the fixture resets
 * it and pins the OS text around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/OConfiguration.h"
#include "platform/runtime/DeviceInfo.h"

using engine::core::OConfiguration;
using platform::runtime::DeviceInfo;

namespace {

class OConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        OConfiguration::reset();
        DeviceInfo::setOsText("Linux 6.1.0-test");
    }
    void TearDown() override {
        OConfiguration::reset();
        DeviceInfo::resetOverrides();
    }
    // Returns what init returned. A parse error is only recorded as a failure, and init still
    // runs.
    bool load(const char* xml) {
        EXPECT_TRUE(mDoc.load_string(xml));
        return OConfiguration::init(mDoc);
    }
    // Lives as long as the test, so nodes passed to init stay valid after load returns; a new load
    // discards the earlier tree.
    pugi::xml_document mDoc;
};

TEST_F(OConfigurationTest, FirstOfDuplicatesWinsAndPlatformPropsOverride) {
    ASSERT_TRUE(load(R"(<application>
        <!-- comments are ignored -->
        <prop name="game-name"> Brisvane </prop>
        <prop name="game-name">Other</prop>
        <prop name="flurry-id">0</prop>
        <prop name="flurry-id" platform="5">K5</prop>
        <prop name="flurry-id" platform="2,3">KIOS</prop>
        <prop name="flurry-id" platform="5">ignored</prop>
        <prop name="facebook-id" platform="">plain</prop>
        <prop name="web-app-version">1.0.0</prop>
    </application>)"));
    EXPECT_TRUE(OConfiguration::isInit());
    // The spaces around the value are trimmed.
    EXPECT_EQ(OConfiguration::prGameName(), "Brisvane");
    EXPECT_EQ(OConfiguration::getProperty("web-app-version"), "1.0.0");
    EXPECT_EQ(OConfiguration::prFacebookId(), "plain");

    // Detected on a Linux OS text: Android.
    EXPECT_EQ(OConfiguration::prPlatformId(), 5);
    // For platform 5 the candidates are the plain "0", "K5" and "ignored": a matching platform
    // entry beats the plain one, and the first match wins.
    EXPECT_EQ(OConfiguration::prFlurryId(), "K5");
    // One entry can list several platforms: "2,3" serves both.
    for (int platform : {2, 3}) {
        OConfiguration::setPlatformId(platform);
        EXPECT_EQ(OConfiguration::prFlurryId(), "KIOS") << platform;
    }
    OConfiguration::setPlatformId(6);
    // No entry names platform 6, so the plain value comes back.
    EXPECT_EQ(OConfiguration::prFlurryId(), "0");
    EXPECT_FALSE(OConfiguration::getProperty("missing"));
}

TEST_F(OConfigurationTest, PlatformIdDetectedWhenMissingOrNotPositive) {
    struct Case {
        const char* xml;
        const char* os;
        int expected;
    };
    // -4 and "x" both count as not positive, so the OS text decides: iPad gives 3, iPhone 2. The 6
    // is kept although Linux would give 5. In the last row the 9 is meant for platform 5 only, so
    // Windows is detected, as 3.
    const Case cases[] = {
        {"<application/>", "Linux 6.1", 5},
        {R"(<application><prop name="platform-id">0</prop></application>)", "Linux 6.1", 5},
        {R"(<application><prop name="platform-id">-4</prop></application>)", "iPhone OS 7.0 iPad3,1", 3},
        {R"(<application><prop name="platform-id">x</prop></application>)", "iPhone OS 7.0 iPhone5,2", 2},
        {R"(<application><prop name="platform-id">6</prop></application>)", "Linux 6.1", 6},
        {R"(<application><prop name="platform-id" platform="5">9</prop></application>)", "Windows 10", 3},
    };
    for (const auto& c : cases) {
        OConfiguration::reset();
        DeviceInfo::setOsText(c.os);
        load(c.xml);
        EXPECT_EQ(OConfiguration::prPlatformId(), c.expected) << c.xml;
        // Stored back: a later OS change does not move it.
        DeviceInfo::setOsText("Windows 10");
        EXPECT_EQ(OConfiguration::prPlatformId(), c.expected) << c.xml;
    }
}

TEST_F(OConfigurationTest, PlatformSixPropsWinWhenPlatformIdIsSix) {
    load(R"(<application>
        <prop name="platform-id">6</prop>
        <prop name="flurry-id">0</prop>
        <prop name="flurry-id" platform="6">AMZ</prop>
        <prop name="flurry-id" platform="5">AND</prop>
    </application>)");
    EXPECT_EQ(OConfiguration::prFlurryId(), "AMZ");
    // Writing 0 makes the next read detect the platform again.
    OConfiguration::setPlatformId(0);
    EXPECT_EQ(OConfiguration::prPlatformId(), 5);
    EXPECT_EQ(OConfiguration::prFlurryId(), "AND");
    // The detected id is written back over the document's 6, so the raw property reads 5 as well.
    EXPECT_EQ(OConfiguration::getProperty("platform-id"), "5");
}

TEST_F(OConfigurationTest, GettersAndDefaults) {
    load(R"(<application>
        <prop name="game-id">12</prop>
        <prop name="banner-id">0</prop>
        <prop name="game-store-id">abc</prop>
        <prop>no name</prop>
    </application>)");
    EXPECT_EQ(OConfiguration::prGameId(), 12);
    EXPECT_EQ(OConfiguration::prBannerId(), 0);
    EXPECT_EQ(OConfiguration::prGameStoreId(), "abc");
    EXPECT_EQ(OConfiguration::prGameName(), "");
    EXPECT_EQ(OConfiguration::prPlatformName(), "default");
    EXPECT_EQ(OConfiguration::prCvtStatsId(), "");
    // A missing value stays absent here, while prGameName above turns it into an empty string.
    EXPECT_FALSE(OConfiguration::prProductFullName());
    EXPECT_EQ(OConfiguration::prMoregamesUrl(), OConfiguration::prServerUrl());
    EXPECT_EQ(OConfiguration::prCvtStatsUrl(), "");

    const std::pair<const char*, int> ints[] = {{"0", 0}, {"12", 12}, {" 12 ", 12}, {"12abc", 0}, {"abc", 0},
                                                {"", 0},  {"-3", -3}, {"2.9", 2}};
    // Text after the digits voids the whole number, so "12abc" gives 0 and not 12; outer spaces
    // are ignored and "2.9" is cut to 2.
    for (const auto& [text, value] : ints) EXPECT_EQ(OConfiguration::toInt(text), value) << text;
}

TEST_F(OConfigurationTest, NoDocumentGivesDefaultsAndFalse) {
    // An empty node is reported with false, yet the configuration counts as initialised and the
    // getters work from defaults.
    EXPECT_FALSE(OConfiguration::init(pugi::xml_node()));
    EXPECT_TRUE(OConfiguration::isInit());
    EXPECT_EQ(OConfiguration::prGameName(), "");
    EXPECT_EQ(OConfiguration::prGameId(), 0);
    EXPECT_EQ(OConfiguration::prPlatformId(), 5);
}

TEST_F(OConfigurationTest, MaxTextureSizeIsNaNUntilSet) {
    // NaN is not equal to itself, so this check needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(OConfiguration::MAX_TEXTURE_SIZE()));
    OConfiguration::setMaxTextureSize(4096);
    EXPECT_EQ(OConfiguration::MAX_TEXTURE_SIZE(), 4096);
}

}  // namespace
