/*
 * Checks the sharing facade with its base backend, and the value types for posts and friends. A
 * call on OShare creates the base backend when none is set; that one mails by opening a link and
 * answers Facebook calls within the call itself. The fixture records links instead of opening them
 * and clears the static backend, overrides and languages after each test.
 */
#include "engine/core/OShare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/OShareAndroid.h"
#include "engine/errors/OError.h"
#include "engine/localize/OLocalizer.h"
#include "engine/social/FacebookFriend.h"
#include "platform/runtime/DeviceInfo.h"

namespace {

using engine::core::OShare;
using engine::localize::OLocalizer;
using engine::social::FacebookPost;
using platform::runtime::DeviceInfo;

class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        OShare::reset();
        // The opener captures this, so TearDown has to remove it before the fixture is destroyed.
        DeviceInfo::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        OShare::reset();
        DeviceInfo::resetOverrides();
        OLocalizer::dispose();
    }
    std::vector<std::string> opened;
};

TEST_F(ShareTest, TheFirstCallInstallsTheBaseWhichMailsThroughALink) {
    OShare::byMail("", "", "support@example.test");
    ASSERT_NE(OShare::backend(), nullptr);
    // Comes too late: byMail() has already installed the base, and init() leaves it in place, so
    // the cast gives null.
    OShare::init<engine::core::OShareAndroid>();
    EXPECT_EQ(dynamic_cast<engine::core::OShareAndroid*>(OShare::backend()), nullptr);
    OShare::byMail("Hi all", "a&b=c", "x@example.test");
    // Escaping keeps the body in one piece: "a&b=c" becomes a%26b%3Dc, so its & and = do not start
    // another field of the link.
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:?subject=&body=", "mailto:?subject=Hi%20all&body=a%26b%3Dc"}));
}

TEST_F(ShareTest, TheBaseFailsFacebookCallsAtOnceAndNeverCompletes) {
    std::vector<std::string> log;
    const OShare::Callback complete = [&] { log.push_back("complete"); };
    auto error = [&](const std::string& tag) {
        // A plus sign would mark an error that carries a value; the expected list has none.
        return OShare::Callback([&log, tag](std::any value) { log.push_back(tag + (value.has_value() ? "+" : "")); });
    };
    OShare::getFriendsByFacebook(complete, error("friends"));
    OShare::inviteFriendsByFacebook("hi", complete, error("invite"));
    OShare::getCurrentUserByFacebook(complete, error("me"));
    OShare::connectByFacebook(complete, error("connect"));
    OShare::readAppRequest(complete, error("requests"));
    // Runs neither callback, which is why "send" is missing from the list.
    OShare::sendAppRequest("1", "m", "d", std::nullopt, complete, error("send"));
    EXPECT_EQ(log, (std::vector<std::string>{"friends", "invite", "me", "connect", "requests"}));
    EXPECT_FALSE(OShare::checkConnectByFacebook());
    // Error callbacks without a parameter are fine too.
    int plain = 0;
    OShare::readAppRequest({}, [&] { ++plain; });
    EXPECT_EQ(plain, 1);
}

TEST_F(ShareTest, ConnectionTextsFollowTheLanguageWithEnglishAsFallback) {
    // backend() is null after the reset in SetUp; any call that creates the base would do here.
    OShare::byTwitter("warm up");
    const OShare& share = *OShare::backend();
    EXPECT_EQ(share.getLocalizedMessage(OShare::MESSAGE_FAILED_TO_CONNECT_TITLE), "Failed to connect to the Internet.");
    for (const char* id : {"jp", "ru"}) OLocalizer::addLanguage(id, id, {});
    OLocalizer::setLanguageInternal("jp");
    // The language jp is registered, but the connection texts have no entry for it, so English is
    // used.
    EXPECT_EQ(share.getLocalizedMessage(OShare::MESSAGE_FAILED_TO_CONNECT_BODY),
              "Please check Internet connection and try again later.");
    OLocalizer::setLanguageInternal("ru");
    EXPECT_EQ(share.getLocalizedMessage(OShare::MESSAGE_FAILED_TO_CONNECT_TITLE), "Не удалось подключиться к сети.");
    EXPECT_EQ(OShare::MESSAGE_FAILED_TO_CONNECT_TITLE.at("fr"), "Connexion  échouée.");
}

TEST(FacebookPostTest, AbsentValuesAreRefusedByName) {
    try {
        FacebookPost post("s", "b", std::nullopt);
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "[Facebook] Параметр LINK не может быть равен null");
    }
    FacebookPost post("s", "b", "https://example.test");
    post.setCaption("cap");
    // The refused null leaves the earlier caption "cap" untouched.
    EXPECT_THROW(post.setCaption(std::nullopt), engine::OError);
    EXPECT_EQ(post.values().at("caption"), "cap");
    try {
        FacebookPost bad("s", std::nullopt, "l");
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "[Facebook] Параметр DESCRIPTION не может быть равен null");
    }
}

TEST(FacebookPostTest, TheMapHoldsTheValuesACaptionAndTheListsAsJson) {
    FacebookPost post("Subject", "Body", "https://example.test/p");
    // An action or property without a link is not kept: both keys are absent from the first map,
    // and the lists read later hold one entry each. The caption, in contrast, is present as an
    // empty string without being set.
    post.addAction("Play", std::nullopt);
    post.addProperty("Level", "7", std::nullopt);
    auto map = post.getObject();
    EXPECT_EQ(map, (FacebookPost::Map{{"type", "link"},
                                      {"name", "Subject"},
                                      {"description", "Body"},
                                      {"link", "https://example.test/p"},
                                      {"caption", ""}}));
    post.setCaption("");
    post.setPicture("pic");
    post.addAction("Play", "https://example.test/play");
    post.addProperty("Level", "7", "https://example.test/7");
    map = post.getObject();
    EXPECT_EQ(map.at("caption"), "");
    EXPECT_EQ(map.at("picture"), "pic");
    // Parsed before comparing, so key order and spacing in the text do not matter.
    EXPECT_EQ(nlohmann::json::parse(map.at("actions")),
              nlohmann::json::parse(R"([{"name":"Play","link":"https://example.test/play"}])"));
    EXPECT_EQ(nlohmann::json::parse(map.at("properties")),
              nlohmann::json::parse(R"([{"name":"Level","text":"7","href":"https://example.test/7"}])"));
}

TEST(FacebookFriendTest, SettersWithoutValueEmptyTheField) {
    engine::social::FacebookFriend f("1", "Ann", "pic", "30", "Oslo");
    // Called without an argument, a setter empties its own field only; Name keeps its value.
    f.setUserScore();
    f.setPageName();
    EXPECT_EQ(f.Score, "");
    EXPECT_EQ(f.pageName, "");
    EXPECT_EQ(f.Name, "Ann");
}

}  // namespace
