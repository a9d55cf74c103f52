/*
 * Runs the Facebook back end from sign-in to cache file against the fake network. Most tests
 * follow one path: set up players, requests and permissions on the fake, start, sign in, run an
 * operation, then compare the Outcome, the back end's public records and the requests the fake
 * received. Two parameterised suites map network and sign-in failures to the error ids that
 * callers see. The last tests look at the cache on disk: saved, failing to save, damaged, and
 * expanding far beyond its size.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/OCache.h"
#include "engine/social/PublicData.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Value.h"
#include "FacebookFixture.h"
#include "platform/runtime/DeviceInfo.h"
#include "support/TestEnvironment.h"

using engine::core::OFileSystem;
using engine::social::OSocialFacebookMobile;
using kestrune::test::FacebookFixture;
using kestrune::test::FakeSocialNetwork;
using kestrune::test::Outcome;

namespace {

using Player = FakeSocialNetwork::Player;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits at each underscore and keeps empty fields, so positions stay true: "3__7" gives "3", ""
// and "7". The result has at least one entry, even for an empty text.
std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    while (true) {
        const auto at = text.find('_', start);
        // After the last underscore `at` is npos; the length is then larger than what remains, and
        // substr stops at the end of the text.
        out.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

class FacebookBackEndTest : public FacebookFixture {};

TEST_F(FacebookBackEndTest, SignInOpensTheSessionWithTheTokenAndLoadsTheOwnRecord) {
    fake.setMe("100", {"Ann", true, 703027150, 5});
    // Set higher than the network's value on purpose: the 150 in the private data below proves
    // that the network's gems win even when the player has more locally.
    local->prPrimeCoin = 200;  // more than the score's 150
    start();
    signIn();

    // The session check and both profile steps carried the token.
    const auto me = fake.receivedAt("GET", "/me/");
    // One request from login and one from getMyInfo. The count is checked again at the end, after
    // a second login.
    ASSERT_EQ(me.size(), 2u);
    EXPECT_EQ(me[0].authorization, "Bearer " + FakeSocialNetwork::TOKEN);
    EXPECT_EQ(me[1].params.at("fields"), "picture,name,id,username");
    EXPECT_EQ(fake.receivedAt("GET", "/me/scores/").size(), 1u);
    EXPECT_TRUE(social->checkLogin());

    ASSERT_TRUE(social->user);
    EXPECT_EQ(social->user->user_id, "100");
    EXPECT_EQ(social->user->nickname, "Ann");
    EXPECT_EQ(social->user->profileImageURL, fake.address() + "/pic/100.png");
    EXPECT_EQ(social->user->heart, 4);
    // Taken from the score 703027150: pack 3, then level code 7.
    EXPECT_EQ(social->user->public_data, "3_7");
    // pack_code, coins, the network's gems, undoes, 4 solutions, stars with
    // the gifted ones, tutorial, 0 gifted stars apart, sync date.
    EXPECT_EQ(social->user->private_data, "3_7_300_150_2_1_2_3_4_27_3_0_1700000000");
    ASSERT_TRUE(social->user->scores);
    // No local top score and a place past pack 1: the estimate.
    EXPECT_EQ(social->user->scores->front().season_score, 120000);
    EXPECT_EQ(local->names, std::vector<std::string>{"100"});

    // Signed in: a second login opens nothing.
    auto again = run([&](auto& c, auto& f) { social->login(c, f); });
    EXPECT_TRUE(again.completed);
    EXPECT_EQ(fake.receivedAt("GET", "/me/").size(), 2u);
}

TEST_F(FacebookBackEndTest, ScoreValueIsTheLocalTopScoreWhenThereIsOneAndGiftedStarsStayInTheStars) {
    // The score reads as level code 2, pack 1, 5 stars and no gems. The local top score of 5000 is
    // used as it is, with no estimate from the stars.
    fake.setMe("100", {"Ann", true, 201005000, std::nullopt});
    local->top = 5000;
    local->giftedStarsValue = 6;
    start();
    signIn();
    EXPECT_EQ(social->user->scores->front().season_score, 5000);
    // Stars stay at the network's 5 although 6 gifted stars are held locally, and the separate
    // field for gifted stars reads 0. Adding the 6 in either place would count them again, since a
    // packed score already includes gifted stars.
    EXPECT_EQ(fieldsOf(*social->user->private_data).at(9), "5");
    EXPECT_EQ(fieldsOf(*social->user->private_data).at(11), "0");
}

TEST_F(FacebookBackEndTest, APlayerWithoutAScoreReadsTheLocalGems) {
    fake.setMe("100", {"Ann", true, std::nullopt, std::nullopt});
    start();
    signIn();
    EXPECT_EQ(fieldsOf(*social->user->private_data).at(0), "0");
    // With no score to read gems from, the local 20 is used, and the pack in field 0 is 0.
    EXPECT_EQ(fieldsOf(*social->user->private_data).at(3), std::to_string(local->prPrimeCoin));
}

TEST_F(FacebookBackEndTest, AnotherAccountClearsThePreviousPlayersData) {
    start();
    // Planted after start and before signing in, so that account 100 meets the record of another
    // player, 55.
    social->user = std::make_shared<engine::social::OSocialMe>("55", "Old", "");
    social->userFriends.emplace();
    signIn();
    // The new id is passed on, not the one being left.
    EXPECT_EQ(local->changes, std::vector<std::string>{"100"});
    EXPECT_EQ(social->user->user_id, "100");
    EXPECT_FALSE(social->userMessages);
}

TEST_F(FacebookBackEndTest, FriendsLoadWithTheirProgressAtMostEveryHalfHour) {
    fake.setMe("100", {"Ann", true, 103001000, std::nullopt});
    // Bob's score holds level code 7, pack 3 and 27 stars, which the estimate turns into 120000.
    // That puts him ahead of the player, whose local top score is 9000.
    fake.addFriend("200", {"Bob", true, 703027150, std::nullopt});
    fake.addFriend("300", {"Cy", false, std::nullopt, 999});  // only another game's score
    local->top = 9000;
    start();
    signIn();
    auto o = run([&](auto& c, auto& f) { social->getFriendsInfo(c, f); });
    ASSERT_TRUE(o.completed) << o.error.value_or("");
    ASSERT_TRUE(social->userFriends);
    const auto& list = *social->userFriends;
    ASSERT_EQ(list.size(), 3u);
    // Highest season score first; the player has an entry.
    EXPECT_EQ(list[0]->user_id, "200");
    EXPECT_EQ(list[0]->season_score, 120000);
    EXPECT_EQ(list[0]->public_data, "3_7");
    EXPECT_TRUE(list[0]->appInstalled);
    EXPECT_EQ(list[1]->user_id, "100");
    EXPECT_EQ(list[1]->season_score, 9000);
    EXPECT_EQ(list[2]->user_id, "300");
    // The 999 of the other game must not leak in: Cy ranks with 0 and gets the place "0_0".
    EXPECT_EQ(list[2]->season_score, 0);
    EXPECT_EQ(list[2]->public_data, "0_0");
    EXPECT_FALSE(list[2]->appInstalled);

    auto second = run([&](auto& c, auto& f) { social->getFriendsInfo(c, f); });
    EXPECT_TRUE(second.completed);
    // The second call completes from the list already held; the fake has still seen one request.
    EXPECT_EQ(fake.receivedAt("GET", "/me/friends").size(), 1u);
}

TEST_F(FacebookBackEndTest, MessagesOfThisGameAreLoadedAndAcceptedByDeleting) {
    // The fields are id, sender id, sender name, data and application id. Request 13 belongs to
    // another application and 14 names none, so both are left out; 12 has no sender and is shown
    // as from "test".
    fake.addRequest({"11", "200", "Bob", "send_lives_1", fake.appId()});
    fake.addRequest({"12", "", "", "ask_coins_1", fake.appId()});
    fake.addRequest({"13", "200", "Bob", "send_lives_1", "999"});
    fake.addRequest({"14", "200", "Bob", "send_lives_1", ""});
    // Accepting a message needs this permission; the test with the refused permission shows the
    // error without it.
    fake.grant("publish_actions");
    start();
    signIn();
    auto load = run([&](auto& c, auto& f) { social->loadMessages(c, f); });
    ASSERT_TRUE(load.completed);
    ASSERT_TRUE(social->userMessages);
    ASSERT_EQ(social->userMessages->size(), 2u);
    EXPECT_EQ((*social->userMessages)[0]->message_id, "11");
    EXPECT_EQ((*social->userMessages)[0]->sender_nickname, "Bob");
    EXPECT_EQ((*social->userMessages)[0]->data, "send_lives_1");
    EXPECT_EQ((*social->userMessages)[1]->sender_id, "test");
    EXPECT_EQ((*social->userMessages)[1]->sender_nickname, "test");

    auto accept = run([&](auto& c, auto& f) { social->acceptMessage("11", c, f); });
    ASSERT_TRUE(accept.completed) << accept.error.value_or("");
    const auto deletes = fake.receivedAt("POST", "/11");
    ASSERT_EQ(deletes.size(), 1u);
    // The deletion is sent as a POST that carries the method as a parameter, which is why the fake
    // is asked for POST requests.
    EXPECT_EQ(deletes[0].params.at("method"), "delete");
    // Four requests were added and only 11 is gone; the two that were not loaded are still on the
    // network.
    EXPECT_EQ(fake.requestCount(), 3u);

    // An id from outside never becomes another path.
    const auto before = fake.received().size();
    // An id that is no plain message id is turned down before a request is built, so the count of
    // received requests does not move.
    auto bad = run([&](auto& c, auto& f) { social->acceptMessage("../me/feed", c, f); });
    EXPECT_EQ(bad.error, "invalid input");
    EXPECT_EQ(fake.received().size(), before);
}

TEST_F(FacebookBackEndTest, ProgressScoreIsWrittenAfterOnePermissionReadAndReadBack) {
    fake.grant("publish_actions");
    start();
    signIn();
    // Only part of this fits into the score: pack 3, level code 7, 150 gems and 27 stars give
    // 703027150. Coins, undoes, solutions and the date are not written to the network.
    const std::string priv = "3_7_300_150_2_1_2_3_4_27_3_0_1700000000";
    auto o = run([&](auto& c, auto& f) { social->updateMe(0, "3_7", priv, c, f); });
    ASSERT_TRUE(o.completed) << o.error.value_or("");
    EXPECT_EQ(fake.scoreOf("100"), 703027150);
    EXPECT_EQ(social->user->public_data, "3_7");
    EXPECT_EQ(social->user->private_data, priv);

    auto again = run([&](auto& c, auto& f) { social->updateMe(0, "3_7", priv, c, f); });
    EXPECT_TRUE(again.completed);
    // Two writes, but one permission read: the answer is remembered after the first update.
    EXPECT_EQ(fake.receivedAt("GET", "/me/permissions/").size(), 1u);
    EXPECT_EQ(fake.receivedAt("POST", "/me/scores/").size(), 2u);

    // With no gems left locally, the 150 read back below can only come from the network's score.
    local->prPrimeCoin = 0;
    auto read = run([&](auto& c, auto& f) { social->getMyInfo(c, f, false); });
    ASSERT_TRUE(read.completed);
    EXPECT_EQ(social->user->public_data, "3_7");
    EXPECT_EQ(fieldsOf(*social->user->private_data).at(3), "150");
    EXPECT_EQ(fieldsOf(*social->user->private_data).at(9), "27");
}

// A refused publish permission publishes nothing: the progress write and
// the achievement complete, while a gift the network still holds is not taken.
TEST_F(FacebookBackEndTest, RefusedPublishPermissionCompletesWithoutPublishingButTakesNoGift) {
    // No permission is granted in this test, unlike in the others that publish.
    fake.addRequest({"r1", "200", "Bob", "send_coins_100", fake.appId()});
    start();
    signIn();
    auto o = run([&](auto& c, auto& f) { social->updateMe(0, "1_2", "1_2_0_0_0_0_0_0_0_3_0_0_0", c, f); });
    EXPECT_TRUE(o.completed) << o.error.value_or("");
    EXPECT_TRUE(fake.receivedAt("POST", "/me/scores/").empty());
    auto a = run([&](auto& c, auto& f) { social->sendAchivment("ach1", c, f); });
    EXPECT_TRUE(a.completed) << a.error.value_or("");
    EXPECT_TRUE(fake.receivedAt("POST", "/me/achievements/").empty());
    auto g = run([&](auto& c, auto& f) { social->acceptMessage("r1", c, f); });
    // Taking a gift has to fail here: if it completed, the player would get the coins while the
    // request stays on the network and could be taken again.
    EXPECT_FALSE(g.completed);
    EXPECT_EQ(g.error, "no data from social service");
    EXPECT_EQ(fake.requestCount(), 1u);
}

TEST_F(FacebookBackEndTest, InviteToAllExcludesPlayersOfTheGameAndStampsTheRecipients) {
    fake.addFriend("200", {"Bob", true, std::nullopt, std::nullopt});
    fake.addFriend("300", {"Cy", false, std::nullopt, std::nullopt});
    fake.addFriend("400", {"Di", false, std::nullopt, std::nullopt});
    start();
    signIn();
    run([&](auto& c, auto& f) { social->getGameInfo(c, f); });
    // The friend list has to be there first, since the stamps checked below are kept in its
    // entries.
    run([&](auto& c, auto& f) { social->getFriendsInfo(c, f); });
    auto o = run([&](auto& c, auto& f) { social->invite(std::nullopt, "Play with me", c, f); });
    ASSERT_TRUE(o.completed) << o.error.value_or("");
    // No recipient means everybody. Bob already has the game, so only 300 and 400 are asked.
    EXPECT_EQ(o.ids, (std::vector<std::string>{"300", "400"}));
    const auto sent = fake.receivedAt("POST", "/me/apprequests");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params.at("exclude_ids"), R"(["200"])");
    EXPECT_EQ(sent[0].params.at("title"), "Brisvane");
    // Checks both directions: the two recipients are stamped, and the other entries, Bob and the
    // player's own, are not.
    for (const auto& f : *social->userFriends)
        EXPECT_EQ(f->last_message_sent_at > 0, f->user_id == "300" || f->user_id == "400") << *f->user_id;

    // One friend, by id; now both cooled down are excluded from the next invite to all.
    auto gift = run([&](auto& c, auto& f) { social->sendMessage("200", "", "A gift", 1, "send_lives_1", c, f); });
    EXPECT_EQ(gift.ids, std::vector<std::string>{"200"});
    EXPECT_EQ(fake.receivedAt("POST", "/me/apprequests")[1].params.at("data"), "send_lives_1");
    auto all = run([&](auto& c, auto& f) { social->invite(std::nullopt, "Again", c, f); });
    EXPECT_TRUE(all.completed);
    // Bob is excluded as a player of the game, 300 and 400 because they were just invited. That
    // leaves nobody, and the invitation still completes.
    EXPECT_EQ(fake.receivedAt("POST", "/me/apprequests")[2].params.at("exclude_ids"), R"(["200","300","400"])");
}

// Each shape of failure the network gives, and the error id it becomes.
struct ErrorCase {
    const char* name;
    // Applied after sign-in, so the fault hits the operation under test and not the login.
    std::function<void(FakeSocialNetwork&)> fault;
    const char* op;
    const char* expected;
};

// The fixture supplies the running back end, the second base the case to test.
class FacebookErrorTest : public FacebookFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FacebookErrorTest, BecomesItsErrorId) {
    const auto& c = GetParam();
    // Granted so that "score" and "accept" get as far as the network instead of stopping at the
    // missing permission.
    fake.grant("publish_actions");
    start();
    signIn();
    // Reads the current settings and changes only the timeout; configuring a fresh object would
    // lose the address and the token. The 300 ms let the silent case end well inside the 5 seconds
    // that run waits.
    platform::native::desktop::FacebookSide::Settings s = platform::native::desktop::FacebookSide::settings();
    s.timeoutMs = 300;
    platform::native::desktop::FacebookSide::configure(s);
    c.fault(fake);
    const std::string op = c.op;
    // An operation name that matches none of these starts nothing, and run then reports that no
    // answer came.
    auto o = run([&](auto& done, auto& fail) {
        if (op == "profile") social->getMyInfo(done, fail);
        if (op == "friends") social->getFriendsInfo(done, fail);
        if (op == "messages") social->loadMessages(done, fail);
        if (op == "score") social->updateMe(0, "1_2", "1_2_0_0_0_0_0_0_0_3_0_0_0", done, fail);
        if (op == "accept") social->acceptMessage("11", done, fail);
        if (op == "gift") social->sendMessage("200", "A gift", "", 1, "send_lives_1", done, fail);
    });
    EXPECT_EQ(o.error, c.expected);
    fake.release();
}

// Three ids cover these failures: an expired session means "no login", a dialog cancelled with
// code 4201 means "user cancel operation", and the rest mean "no data from social service".
// UnknownMessage needs no fault, because the fake holds no request 11. The text that is not UTF-8
// is given its length of 12, since it begins with a zero byte at which a plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FacebookErrorTest,
    ::testing::Values(
        ErrorCase{"ExpiredSession", [](auto& f) { f.expireSession(); }, "profile", "no login"},
        ErrorCase{"ExpiredSessionOnPost", [](auto& f) { f.expireSession(); }, "score", "no login"},
        ErrorCase{"ServerError", [](auto& f) { f.failWithStatus(503); }, "friends", "no data from social service"},
        ErrorCase{"ServerErrorOnPost", [](auto& f) { f.failWithStatus(500); }, "score", "no data from social service"},
        ErrorCase{"PlainFalse", [](auto& f) { f.setPlainAnswer("false"); }, "score", "no data from social service"},
        ErrorCase{"PlainOther", [](auto& f) { f.setPlainAnswer("ok"); }, "score", "no data from social service"},
        ErrorCase{"PlainNotUtf8", [](auto& f) { f.setPlainAnswer(std::string("\0\xff<html>oops", 12)); }, "score",
                  "no data from social service"},
        ErrorCase{"UnknownMessage", [](auto&) {}, "accept", "no data from social service"},
        ErrorCase{"Silence", [](auto& f) { f.beSilent(); }, "messages", "no data from social service"},
        ErrorCase{"DialogCancelled", [](auto& f) { f.failDialog(4201, "User canceled the Dialog"); }, "gift",
                  "user cancel operation"},
        ErrorCase{"DialogError", [](auto& f) { f.failDialog(100, "Invalid recipient"); }, "gift",
                  "no data from social service"},
        ErrorCase{"DialogServerError", [](auto& f) { f.failWithStatus(502); }, "gift", "no data from social service"}),
    [](const auto& info) { return std::string(info.param.name); });

// The network's failure text and the id that login should make of it.
struct SignInCase {
    const char* message;
    const char* expected;
};

class FacebookSignInErrorTest : public FacebookFixture, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(FacebookSignInErrorTest, ReportsWhySignInFailed) {
    // Set before start, so that the very first sign-in runs into it.
    fake.failSignIn(GetParam().message);
    start();
    auto o = run([&](auto& c, auto& f) { social->login(c, f); });
    EXPECT_EQ(o.error, GetParam().expected);
    EXPECT_FALSE(social->checkLogin());
}

// Two differently worded messages lead to the same password warning, and a text that is not
// recognised falls back to the general id.
INSTANTIATE_TEST_SUITE_P(Messages, FacebookSignInErrorTest,
                         ::testing::Values(SignInCase{"(#1) APPLICATION_TURNED_OFF", "turn off facebookapp"},
                                           SignInCase{"Facebook password has changed", "fb password changed warning"},
                                           SignInCase{"To confirm your password, sign in", "fb password changed warning"},
                                           SignInCase{"Something else", "no data from social service"}));

TEST_F(FacebookBackEndTest, OfflineOrSignedOutOperationsFailBeforeSendingAnything) {
    start();
    auto out = run([&](auto& c, auto& f) { social->logout(c, f); });
    EXPECT_EQ(out.error, "no login");
    auto friends = run([&](auto& c, auto& f) { social->getFriendsInfo(c, f); });
    EXPECT_EQ(friends.error, "no login");

    // Replaces the connection check for the rest of the test. Logout answered "no login" above and
    // now answers "no internet connection", so the connection is tested before the session.
    engine::core::SystemInfo::init<kestrune::test::OfflineInfo>();
    for (auto op : {0, 1, 2}) {
        auto o = run([&](auto& c, auto& f) {
            if (op == 0) social->login(c, f);
            if (op == 1) social->logout(c, f);
            if (op == 2) social->useEnergy(1, c, f);
        });
        EXPECT_EQ(o.error, "no internet connection");
    }
    // Covers the signed-out part too: none of the five operations sent anything.
    EXPECT_TRUE(fake.received().empty());
}

TEST_F(FacebookBackEndTest, AchievementsCompleteWhateverTheAnswer) {
    fake.grant("publish_actions");
    start();
    signIn();
    auto first = run([&](auto& c, auto& f) { social->sendAchivment("https://game/ach/1", c, f); });
    EXPECT_TRUE(first.completed);
    EXPECT_EQ(fake.receivedAt("POST", "/me/achievements/").at(0).params.at("achievement"), "https://game/ach/1");
    // From here on the fake answers with 500, yet the next achievement still completes. Only an
    // empty id is reported, as it is refused as input.
    fake.failWithStatus(500);
    auto failed = run([&](auto& c, auto& f) { social->sendAchivment("https://game/ach/2", c, f); });
    EXPECT_TRUE(failed.completed);
    auto empty = run([&](auto& c, auto& f) { social->sendAchivment("", c, f); });
    EXPECT_EQ(empty.error, "invalid input");
}

TEST_F(FacebookBackEndTest, SignOutClosesTheSession) {
    start();
    signIn();
    auto o = run([&](auto& c, auto& f) { social->logout(c, f); });
    EXPECT_TRUE(o.completed);
    EXPECT_FALSE(social->checkLogin());
}

TEST_F(FacebookBackEndTest, TheTokenNeverReachesTheLogOrTheCache) {
    fake.grant("publish_actions");
    start();
    signIn();
    run([&](auto& c, auto& f) { social->getFriendsInfo(c, f); });
    run([&](auto& c, auto& f) { social->updateMe(0, "1_2", "1_2_0_0_0_0_0_0_0_3_0_0_0", c, f); });
    // Makes the next operation fail, so that the lines logged about errors are searched as well.
    // Its outcome doesn't matter here and isn't checked.
    fake.expireSession();
    run([&](auto& c, auto& f) { social->loadMessages(c, f); });
    ASSERT_TRUE(social->SaveCache());

    // These two checks give the search its worth: with an empty log, the loop below would pass
    // without having looked at anything.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_TRUE(log.contains("[FACEBOOK] data for update me = "));
    for (const auto& line : log.lines) EXPECT_EQ(line.find(FakeSocialNetwork::TOKEN), std::string::npos) << line;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        // Directories come up in the walk too and have no content to read.
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(readAll(entry.path()).find(FakeSocialNetwork::TOKEN), std::string::npos) << entry.path();
    }
}

TEST_F(FacebookBackEndTest, NoDefaultConfigurationSendsAnything) {
    // The edition's own configuration file names no address.
    pugi::xml_document edition;
    // Reads the file from the source tree, so an address added to it later makes this test fail.
    ASSERT_TRUE(edition.load_file((kestrune::test::sourceDir() + "/../content/global/facebook/config.xml").c_str()));
    ASSERT_TRUE(engine::core::OConfiguration::init(edition));
    // Built by hand because start would fill in the fake's address and token.
    social = std::make_unique<OSocialFacebookMobile>();
    social->init("4242", "", "", nullptr);
    EXPECT_EQ(platform::native::desktop::FacebookSide::settings().address, "");

    auto o = run([&](auto& c, auto& f) { social->login(c, f); });
    EXPECT_EQ(o.error, "no data from social service");
    EXPECT_TRUE(log.contains("not connected"));
    // Login failed without leaving a request waiting in the HTTP client.
    EXPECT_EQ(platform::net::HttpClient::shared().pendingCount(), 0u);
    EXPECT_FALSE(social->checkLogin());
    EXPECT_TRUE(fake.received().empty());
}

TEST_F(FacebookBackEndTest, UnsupportedDeviceReportsServiceNotSupported) {
    // Has to come before start, because init decides whether the device is supported.
    platform::runtime::DeviceInfo::setDeviceMaker("Windows PC");
    start();
    EXPECT_FALSE(social->isInited());
    EXPECT_TRUE(log.contains("Facebook extension is not supported on this platform."));
    auto o = run([&](auto& c, auto& f) { social->login(c, f); });
    EXPECT_EQ(o.error, "service not supported");
    // The device maker is static and TearDown does not restore it. The checks above are EXPECTs,
    // so a failing one still lets this line run.
    platform::runtime::DeviceInfo::setDeviceMaker(std::nullopt);
}

TEST_F(FacebookBackEndTest, SocialCacheIsWrittenAtomicallyAndReadBackByTheNextRun) {
    fake.setMe("100", {"Ann", true, 703027150, std::nullopt});
    fake.addFriend("200", {"Bob", true, 103002000, std::nullopt});
    start();
    signIn();
    run([&](auto& c, auto& f) { social->getFriendsInfo(c, f); });
    run([&](auto& c, auto& f) { social->getGameInfo(c, f); });
    ASSERT_TRUE(social->SaveCache());
    const auto file = home.path() / "documents" / "Brisvane_social.dat";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The bytes of a successful save, to compare with after the failed one.
    const std::string good = readAll(file);

    // A failed write leaves the old file whole and answers false.
    social->user->nickname = "Changed";
    // The hook throws just before the new file would take the old one's place. SaveCache must turn
    // that into false instead of letting the exception out.
    OFileSystem::setBeforeReplaceHook([](const std::filesystem::path&) { throw std::runtime_error("disk full"); });
    EXPECT_FALSE(social->SaveCache());
    OFileSystem::setBeforeReplaceHook({});
    EXPECT_EQ(readAll(file), good);

    // Dropping the back end and the bridge imitates a new run of the program, while the home
    // directory and the configuration stay.
    social.reset();
    extension::Facebook::Facebook::reset();
    auto next = std::make_unique<OSocialFacebookMobile>();
    // No sign-in follows, so what is checked from here on was read from the file.
    next->init(fake.appId(), "", "", nullptr);
    ASSERT_TRUE(next->user);
    EXPECT_EQ(next->user->user_id, "100");
    // Still the saved name: "Changed" was set only for the write that failed.
    EXPECT_EQ(next->user->nickname, "Ann");
    EXPECT_EQ(next->user->public_data, "3_7");
    ASSERT_TRUE(next->user->scores);
    EXPECT_EQ(next->user->scores->front().leaderboard_key, "facebookLeaderBoard");
    ASSERT_TRUE(next->userFriends);
    ASSERT_EQ(next->userFriends->size(), 2u);
    EXPECT_EQ((*next->userFriends)[0]->user_id, "100");
    EXPECT_EQ((*next->userFriends)[1]->friend_nickname, "Bob");
    ASSERT_TRUE(next->gameInfo);
    EXPECT_EQ(next->gameInfo->heart_regen_interval, 1800);
    ASSERT_TRUE(next->gameInfo->leaderboards);
    EXPECT_EQ(next->gameInfo->leaderboards->front().key, "facebookLeaderBoard");
    // Messages may be missing or empty after loading; both pass.
    EXPECT_FALSE(next->userMessages && !next->userMessages->empty());
}

TEST_F(FacebookBackEndTest, DamagedCacheIsMovedAsideAndTheRunStartsEmpty) {
    // Only the configuration is loaded, because the file must lie in place before init reads it.
    configure("");
    const auto file = home.path() / "documents" / "Brisvane_social.dat";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the back end starts.
    std::ofstream(file, std::ios::binary) << "\x0a\x0b\xff\xff\xff\xff garbage";
    social = std::make_unique<OSocialFacebookMobile>();
    social->init("4242", "", "", nullptr);
    EXPECT_FALSE(social->user);
    // The friend list exists but is empty, whereas the user is missing altogether.
    EXPECT_TRUE(social->userFriends && social->userFriends->empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    // The damaged file is kept under another name, which also frees the path for the save below.
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad"));
    EXPECT_TRUE(log.contains("moved aside"));
    EXPECT_TRUE(social->SaveCache());
}

// A few hundred bytes whose shared references stand for 8^12 nodes.
TEST_F(FacebookBackEndTest, ACacheThatExpandsPastItsBoundIsMovedAsideAtOnce) {
    configure("");
    using platform::amf::Value;
    auto& registry = platform::amf::ClassRegistry::global();
    // The registry is global, and an earlier test in the same program may have registered the
    // class already.
    if (!registry.isRegistered("SocialMeClass")) registry.registerClass("SocialMeClass", {}, true);
    engine::core::OCache::registerAlias();
    Value level = Value::makeObject("SocialMeClass");
    level.asObject().set("user_id", std::string("100"));
    // Each round makes one new object whose eight fields, a to h, refer to the same previous one.
    // Twelve rounds add just 12 objects, but a reader that expands every reference would visit
    // 8^12 = 68719476736 of them at the bottom level.
    for (int depth = 0; depth < 12; ++depth) {
        Value next = Value::makeObject("SocialMeClass");
        for (char c = 'a'; c < 'i'; ++c) next.asObject().set(std::string(1, c), level);
        level = next;
    }
    engine::core::OCache cache;
    // Stored where the back end looks for its user record, so that loading really walks into it.
    cache.SetItem(OSocialFacebookMobile::DATA_ITEM_USER, level);
    const auto bytes = cache.Pack();
    // Makes sure the packed form kept the references; written out in full, the data could not fit
    // in so few bytes.
    ASSERT_LT(bytes.size(), 1000u);
    const auto file = home.path() / "documents" / "Brisvane_social.dat";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    social = std::make_unique<OSocialFacebookMobile>();
    social->init("4242", "", "", nullptr);
    // The record is dropped as a whole: the "100" at its bottom does not turn into a user.
    EXPECT_FALSE(social->user);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad"));
    EXPECT_TRUE(log.contains("moved aside"));
    EXPECT_TRUE(social->SaveCache());
    EXPECT_LT(std::filesystem::file_size(file), 1000u) << "nothing of the damaged cache is written back";
}

}  // namespace
