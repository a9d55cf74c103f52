/*
 * Checks how social records are read from JSON, bounded, written back and turned into log text,
 * and how wall posts and story addresses are put together. Reading is tolerant: a missing or
 * wrongly typed member leaves a default, and numbers out of range are pulled to a limit. A game
 * message without its id is refused as a whole, and a post throws on a null in a required field.
 * The round trips compare a record's own output with that of a second reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/errors/OError.h"
#include "engine/social/OSocialFriend.h"
#include "engine/social/OSocialGameInfo.h"
#include "engine/social/OSocialGameMessage.h"
#include "engine/social/OSocialMe.h"
#include "engine/social/OSocialOpenGraph.h"
#include "engine/social/OSocialPost.h"
#include "engine/social/PublicData.h"

namespace {

using namespace engine::social;
using nlohmann::json;

// Unset has several forms: -1 for numbers where zero is a real value, an empty optional for texts
// and lists, and NaN for the version, which needs isnan because NaN never equals itself.
TEST(SocialRecords, NewRecordsStartUnset) {
    const OSocialFriend f("7", "Ann");
    EXPECT_EQ(f.user_id, "7");
    EXPECT_EQ(f.nickname, "Ann");
    EXPECT_FALSE(f.profileImageURL);
    EXPECT_EQ(f.last_message_sent_at, -1);
    EXPECT_EQ(f.season_score, -1);
    EXPECT_FALSE(f.public_data);

    const OSocialMe me;
    EXPECT_EQ(me.heart, -1);
    EXPECT_EQ(me.heart_regen_starts_at, -1);
    EXPECT_FALSE(me.scores);

    const OSocialGameInfo info;
    EXPECT_EQ(info.heart_regen_interval, -1);
    EXPECT_TRUE(std::isnan(info.current_version_for_android));
    EXPECT_FALSE(info.leaderboards);
}

TEST(SocialRecords, ReadFromTheServicesObjectsAndBackAgain) {
    const json me = json::parse(R"({
        "user_id": "100", "nickname": "Kim", "profileImageURL": "https://pics/100.png", "appInstalled": true,
        "exp": 0, "heart": 4, "message_blocked": false, "heart_regen_starts_at": 300,
        "scores": [{"leaderboard_key": "facebookLeaderBoard", "season_score": 120000, "best_score": 120000}],
        "private_data": "3_7_500_150_2_1_1_1_1_27_4_0_1798000000", "public_data": "3_7",
        "message_count": 0, "server_time": 99999})");
    const OSocialMe m = OSocialMe::fromJson(me);
    EXPECT_EQ(m.user_id, "100");
    EXPECT_TRUE(m.appInstalled);
    EXPECT_EQ(m.heart, 4);
    ASSERT_TRUE(m.scores);
    ASSERT_EQ(m.scores->size(), 1u);
    EXPECT_EQ((*m.scores)[0].leaderboard_key, "facebookLeaderBoard");
    EXPECT_EQ((*m.scores)[0].season_score, 120000);
    // The entry has no last_score, so the default shows that absent members inside a list are
    // handled like those at the top level.
    EXPECT_EQ((*m.scores)[0].last_score, -1);
    EXPECT_EQ(m.private_data, "3_7_500_150_2_1_1_1_1_27_4_0_1798000000");
    // The second output is measured against the first, not against the input, so keys the record
    // does not hold, or defaults it adds, do not break the comparison.
    EXPECT_EQ(OSocialMe::fromJson(m.toJson()).toJson(), m.toJson());

    const json info = json::parse(R"({"invitation_interval": 7200, "game_message_interval": 7200,
        "heart_regen_interval": 1800, "rechargeable_heart": 5, "message_limit": 100, "name": "",
        "leaderboards": [{"key": "facebookLeaderBoard", "name": "facebookLeaderBoard"}],
        "current_version_for_android": 1})");
    const OSocialGameInfo g = OSocialGameInfo::fromJson(info);
    // The interval is in seconds: 1800 / 60 gives 30 minutes.
    EXPECT_EQ(g.refillMinutes(), 30);
    EXPECT_EQ(g.livesCap(), 5);
    ASSERT_TRUE(g.leaderboards);
    EXPECT_EQ((*g.leaderboards)[0].key, "facebookLeaderBoard");
    EXPECT_EQ(g.current_version_for_android, 1);
    EXPECT_EQ(OSocialGameInfo::fromJson(g.toJson()).toJson(), g.toJson());

    const json friendJson = json::parse(R"({"user_id": "22", "nickname": "Lee", "friend_nickname": "Lee",
        "season_score": 55000, "last_message_sent_at": 1798000000.5, "public_data": "1_5",
        "supported_device": true, "message_blocked": true})");
    const OSocialFriend f = OSocialFriend::fromJson(friendJson);
    EXPECT_EQ(f.season_score, 55000);
    // The half second has to survive, so the time is kept as a floating-point number.
    EXPECT_EQ(f.last_message_sent_at, 1798000000.5);
    EXPECT_EQ(f.public_data, "1_5");
    EXPECT_TRUE(f.supported_device);
    EXPECT_TRUE(f.message_blocked);
    EXPECT_FALSE(f.invite_blocked);
    EXPECT_EQ(OSocialFriend::fromJson(f.toJson()).toJson(), f.toJson());

    // Unlike the other records, a message comes back as an optional, so it is tested before its
    // fields are read.
    const auto msg = OSocialGameMessage::fromJson(
        json::parse(R"({"message_id": "m1", "sender_id": "22", "sender_nickname": "Lee", "data": "send_lives_1"})"));
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->data, "send_lives_1");
    EXPECT_EQ(msg->sender_profile_image_url, "");
    EXPECT_EQ(msg->heart, 0);
    EXPECT_EQ(msg->sent_at, -1);
}

TEST(SocialRecords, BadValuesFromOutsideAreBounded) {
    const auto info = OSocialGameInfo::fromJson(json::parse(R"({"heart_regen_interval": 0, "rechargeable_heart": -3})"));
    // An interval of 0 is raised to 60 s, which makes refillMinutes 1 and never 0; a cap of -3
    // becomes 1, so there is at least one life.
    EXPECT_EQ(info.heart_regen_interval, 60);
    EXPECT_EQ(info.rechargeable_heart, 1);
    EXPECT_EQ(info.refillMinutes(), 1);
    EXPECT_EQ(info.livesCap(), 1);
    // Records not read from outside are bounded where they are used.
    OSocialGameInfo unset;
    EXPECT_EQ(unset.refillMinutes(), 1);
    EXPECT_EQ(unset.livesCap(), 1);
    // 1e300 seconds is beyond the range of the integer types, so only a positive result is asked
    // for; a NaN cap falls back to 1.
    unset.heart_regen_interval = 1e300;
    unset.rechargeable_heart = std::nan("");
    EXPECT_GT(unset.refillMinutes(), 0);
    EXPECT_EQ(unset.livesCap(), 1);

    // Lives within the cap; negative ones read as unset.
    OSocialMe me = OSocialMe::fromJson(json::parse(R"({"heart": 9, "heart_regen_starts_at": -50})"));
    // The stored 9 is cut to the cap of 5 given by the caller, while -5 below answers -1, meaning
    // unset, and not 0 lives.
    EXPECT_EQ(me.livesWithin(5), 5);
    EXPECT_EQ(me.heart_regen_starts_at, -1);
    EXPECT_EQ(OSocialMe::fromJson(json::parse(R"({"heart": -5})")).livesWithin(5), -1);

    // Members of the wrong kind keep the defaults.
    const auto wrong = OSocialFriend::fromJson(json::parse(R"({"user_id": 5, "season_score": "9", "appInstalled": 1})"));
    EXPECT_FALSE(wrong.user_id);
    EXPECT_EQ(wrong.season_score, -1);
    EXPECT_FALSE(wrong.appInstalled);
    // An array in place of an object gives a default record and does not throw.
    EXPECT_EQ(OSocialFriend::fromJson(json::parse("[1,2]")).season_score, -1);

    EXPECT_FALSE(OSocialGameMessage::fromJson(json::parse(R"({"sender_id": "22"})")));
    EXPECT_EQ(OSocialGameMessage::fromJson(json::parse(R"({"message_id": "m", "heart": -2})"))->heart, 0);
}

TEST(SocialRecords, PlacesOnTheMapAreBoundedToThePacksInPlay) {
    struct Case {
        const char* given;
        std::optional<std::string> kept;
    };
    // The first number is held to 1 through 10, the second is at least 0 and at most 11 in pack
    // 10, so 99_42 becomes 10_11. A part that is not wholly a number counts as 0: 4_2a gives 4_0,
    // and x_y gives 0_0, raised to 1_0. A third part is dropped, and a text without a separator is
    // no place at all.
    const Case cases[] = {
        {"3_7", "3_7"},   {"10_11", "10_11"}, {"0_0", "1_0"},   {"99_42", "10_11"}, {"-2_-1", "1_0"},
        {"x_y", "1_0"},   {"4_2a", "4_0"},    {"2_3_9", "2_3"}, {"5", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto f = OSocialFriend::fromJson(json{{"public_data", c.given}});
        EXPECT_EQ(f.public_data, c.kept) << c.given;
    }
    EXPECT_FALSE(PublicData::read(std::nullopt));

    // Only the two leading fields are bounded, 40_12 to 10_11; the fields after them must come
    // through unchanged.
    const auto me = OSocialMe::fromJson(json{{"private_data", "40_12_500_150_2_1_1_1_1_27_4_0_1798000000"}});
    EXPECT_EQ(me.private_data, "10_11_500_150_2_1_1_1_1_27_4_0_1798000000");
    // A lone field is still bounded here, 0 to 1, whereas public data with a single number is
    // refused.
    EXPECT_EQ(OSocialMe::boundPrivateData(std::string("0")), "1");
    EXPECT_EQ(OSocialMe::boundPrivateData(std::nullopt), std::nullopt);
}

TEST(SocialRecords, LogTextNamesTheRecordAndItsFields) {
    OSocialFriend f("22", "Lee");
    f.season_score = 7500;
    const std::string text = f.toString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("[OSocialFriend", 0), 0u) << text;
    EXPECT_NE(text.find("user_id=22"), std::string::npos) << text;
    EXPECT_NE(text.find("season_score=7500"), std::string::npos) << text;
    EXPECT_NE(text.find("public_data=null"), std::string::npos) << text;
}

TEST(SocialPost, TheConstructorsObjectHasExactlyItsFields) {
    const OSocialPost post(std::string("Level won"), std::string("Three stars"), std::string("https://game/link"));
    const json object = post.getObject();
    // Comparing whole objects also catches an extra key: the empty caption is present, while the
    // picture, never set, is absent.
    EXPECT_EQ(object, (json{{"type", "link"},
                            {"name", "Level won"},
                            {"description", "Three stars"},
                            {"link", "https://game/link"},
                            {"caption", ""}}));
    EXPECT_EQ(post.get("name"), "Level won");
    EXPECT_FALSE(post.get("picture"));
}

TEST(SocialPost, ListsGoAsJsonTextAndNullsAreRefused) {
    OSocialPost post(std::string("s"), std::string("b"), std::string("l"));
    post.setCaption(std::string("cap"));
    post.addAction(std::string("Play"), std::string("https://game"));
    // A null name drops this action without an exception, and a null text does the same to the
    // second property below; the lists then hold one entry each.
    post.addAction(std::nullopt, std::string("https://x"));
    post.addProperty(std::string("Level"), std::string("7"), std::string("https://game/7"));
    post.addProperty(std::string("Level"), std::nullopt, std::string("https://game/7"));
    const json object = post.getObject();
    EXPECT_EQ(object["caption"], "cap");
    // The list is stored as a string that contains JSON. Parsing it again keeps the check
    // independent of key order and spacing.
    EXPECT_EQ(json::parse(object["actions"].get<std::string>()), json::parse(R"([{"name":"Play","link":"https://game"}])"));
    EXPECT_EQ(json::parse(object["properties"].get<std::string>()),
              json::parse(R"([{"name":"Level","text":"7","href":"https://game/7"}])"));

    // A try block is used because the message matters as well as the type: it names the field that
    // the null second argument was meant for.
    try {
        OSocialPost bad(std::string("s"), std::nullopt, std::string("l"));
        FAIL() << "a null body was taken";
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "[Facebook] Параметр DESCRIPTION не может быть равен null");
    }
    EXPECT_THROW(post.setPicture(std::nullopt), engine::OError);
}

TEST(SocialOpenGraph, TheStoryAddressCarriesTheValuesAsTheyAre) {
    // The page address is static and shared by all stories, so it is cleared again at the end of
    // the test.
    OSocialOpenGraph::storyObjectPage = "https://game/story";
    OSocialOpenGraph story;
    story.app_id = "42";
    story.type = "game:level";
    story.title = "A b";
    story.image = "https://game/i.png";
    story.description = "x&y";
    EXPECT_EQ(story.generateStoryParams(),
              "https://game/story?fb:app_id=42&og:type=game:level&og:title=A b&og:image=https://game/i.png"
              "&og:description=x&y");
    EXPECT_TRUE(story.generateObject().is_null());
    OSocialOpenGraph::storyObjectPage.clear();
}

}  // namespace
