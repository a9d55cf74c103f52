/*
 * Drives OAchivmentSystem first with a lambda as its reporting channel, then with reports routed
 * through a fake game service and a fake social network with a request queue. Rule types and
 * parameters go in through checkAchivments; a report leaves through the channel together with an
 * Answer callback, and the achievement is marked once that callback receives true. Statuses and
 * counters belong to the player's info record, so tests that loop over cases clear the record and
 * build a new system for each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OGameService.h"
#include "game/Kestrune.h"
#include "game/data/GameInfoFixture.h"
#include "game/edition/SocialSpecific.h"
#include "net/data/DataStackLoader.h"
#include "engine/social/OSocial.h"
#include "service/statistics/OAchivmentSystem.h"
#include "support/LogLines.h"

using service::statistics::OAchivmentSystem;
using Params = OAchivmentSystem::Params;

namespace {

// Most entries lack a facebook_id, no_platform has neither id, and first_step appears twice with
// different Google ids, so a test can tell which record a lookup picked.
const char* const kList = R"(<achivments>
  <item id="first_step" google_id="g_first_step" facebook_id="fb/first_step"/>
  <item id="got_it" google_id="g_got_it" facebook_id="fb/got_it"/>
  <item id="open_chest" google_id="g_open_chest"/>
  <item id="pioneer" google_id="g_pioneer"/>
  <item id="gem_buster" google_id="g_gem_buster"/>
  <item id="super_crush" google_id="g_super_crush"/>
  <item id="star_master" google_id="g_star_master"/>
  <item id="well_done" google_id="g_well_done"/>
  <item id="super_fast" google_id="g_super_fast"/>
  <item id="prize_winner" google_id="g_prize_winner"/>
  <item id="mushrooms" google_id="g_mushrooms"/>
  <item id="UFO" google_id="g_UFO"/>
  <item id="moving_on" google_id="g_moving_on"/>
  <item id="teleportation" google_id="g_teleportation"/>
  <item id="bomber" google_id="g_bomber"/>
  <item id="dynamit" google_id="g_dynamit"/>
  <item id="solver" google_id="g_solver"/>
  <item id="genious" google_id="g_genious"/>
  <item id="generous" google_id="g_generous"/>
  <item id="helper" google_id="g_helper"/>
  <item id="active" google_id="g_active"/>
  <item id="social" google_id="g_social"/>
  <item id="its_a_party" google_id="g_its_a_party"/>
  <item id="no_platform"/>
  <item id="first_step" google_id="g_duplicate"/>
</achivments>)";

// Parses kList for each test and records what the system hands to its channel, in the order it was
// handed over.
class AchivmentSystemTest : public GameInfoFixture {
protected:
    void SetUp() override {
        GameInfoFixture::SetUp();
        list = parse(kList);
    }

    // A system whose channels take every report at once.
    std::unique_ptr<OAchivmentSystem> make(bool accept = true) {
        // The info record is passed as a getter, so the system gets whatever the fixture holds at
        // the time it asks. The value 130 is the star threshold that the type 9 case tests.
        return std::make_unique<OAchivmentSystem>(
            list->document_element(), 130, [this] { return info; },
            [this, accept](const std::string& g, const std::string& fb, OAchivmentSystem::Answer answer) {
                sent.push_back(g);
                facebook.push_back(fb);
                // With accept false the answer is kept uncalled, which leaves the report pending
                // until a test settles it by hand.
                if (accept) answer(true);
                else answers.push_back(answer);
            });
    }

    // document_element() is a non-owning handle into this document, so the document has to stay
    // alive as long as the handle is used.
    std::shared_ptr<pugi::xml_document> list;
    std::vector<std::string> sent, facebook;
    // Filled only by a system from make(false); the index then matches the one in sent.
    std::vector<OAchivmentSystem::Answer> answers;
};

TEST_F(AchivmentSystemTest, EachRuleReportsItsAchievements) {
    struct Step {
        int type;
        Params params;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Google ids in sending order. The vectors are compared whole, so an extra, repeated or
        // reordered report fails the case.
        std::vector<std::string> expected;
    };
    auto repeat = [](int n, Step s) { return std::vector<Step>(n, s); };
    // Several cases pin down limits. Level 7 takes the counter past four, so the 4 and 1 after it
    // report nothing. Gems add up: 29 + 1 + 10 = 40 gives gem_buster once, while 10 + 95 = 105
    // gives super_crush alone because the total jumped over the lower range. Packs 1 and 11 are
    // ignored, but 2 and 10 count, so both ends of the range are inclusive. Piece names must match
    // exactly, including the spelling "bomd", and "lift" earns nothing.
    const std::vector<Case> cases = {
        {"level one", {{0, {1.0}}}, {"g_first_step"}},
        {"levels one to four", {{0, {1.0}}, {0, {2.0}}, {0, {3.0}}, {0, {4.0}}}, {"g_first_step", "g_got_it"}},
        {"a level above four closes the counter", {{0, {7.0}}, {0, {4.0}}, {0, {1.0}}}, {}},
        {"bonus game ended", {{1, {}}}, {"g_open_chest"}},
        {"bridge one only", {{2, {2.0}}, {2, {}}, {2, {1.0}}}, {"g_pioneer"}},
        {"gems below 30 then into range", {{3, {29.0}}, {3, {1.0}}, {3, {10.0}}}, {"g_gem_buster"}},
        {"gems jump past 100", {{3, {10.0}}, {3, {95.0}}}, {"g_super_crush"}},
        {"fifth three-star win", repeat(5, {4, {1.0}}), {"g_star_master"}},
        {"thirty three-star wins", repeat(40, {4, {1.0}}), {"g_star_master", "g_well_done", "g_super_fast"}},
        {"fifth won bonus game", repeat(5, {5, {1.0}}), {"g_prize_winner"}},
        {"packs outside 2..10", {{6, {1.0}}, {6, {11.0}}, {6, {}}, {6, {2.0}}, {6, {10.0}}}, {"g_mushrooms", "g_UFO"}},
        {"piece names",
         {{7, {std::string("movingBlock")}}, {7, {std::string("teleport")}}, {7, {std::string("bomd")}},
          {7, {std::string("dynamite")}}, {7, {std::string("lift")}}},
         {"g_moving_on", "g_teleportation", "g_bomber", "g_dynamit"}},
        {"a solution", {{8, {}}}, {"g_solver"}},
        {"stars at and above the threshold", {{9, {130.0}}, {9, {131.0}}}, {"g_genious"}},
        {"gifts", repeat(7, {10, {std::string("gift"), 1.0}}), {"g_generous", "g_helper"}},
        {"requests", repeat(6, {10, {std::string("request"), 1.0}}), {"g_active"}},
        {"invites", repeat(3, {10, {std::string("invite"), 1.0}}), {"g_social"}},
        {"friends", {{10, {std::string("numFriends"), 4.0}}, {10, {std::string("numFriends"), 5.0}}}, {"g_its_a_party"}},
        {"unknown kind, short params, unknown type",
         {{10, {std::string("gift")}}, {10, {std::string("likes"), 9.0}}, {11, {1.0}}, {-1, {}}},
         {}},
    };
    for (const Case& c : cases) {
        // A status or counter left by the previous case would suppress or shift the reports of the
        // next one, so the record is emptied before the system is built.
        info->clear();
        sent.clear();
        auto system = make();
        for (const Step& s : c.steps) system->checkAchivments(s.type, s.params);
        EXPECT_EQ(sent, c.expected) << c.name;
    }
}

TEST_F(AchivmentSystemTest, CountersStepOncePastTheirLimitAndStay) {
    auto system = make();
    // Forty rounds run well beyond each limit, which shows that the counters stop and do not
    // merely pass the threshold.
    for (int i = 0; i < 40; ++i) {
        system->checkAchivments(OAchivmentSystem::levelsStarsAchivmmentType, {1.0});
        system->checkAchivments(OAchivmentSystem::wonBonusGameAchivmmentType, {1.0});
        system->checkAchivments(OAchivmentSystem::socialAchivmentType, {std::string("invite"), 1.0});
        system->checkAchivments(OAchivmentSystem::removeGemsAchivmentType, {7.0});
    }
    system->checkAchivments(OAchivmentSystem::levelAchivmentType, {9.0});
    system->checkAchivments(OAchivmentSystem::levelAchivmentType, {12.0});
    // The last star reward comes at thirty wins and the bonus game reward at five, and these two
    // counters come to rest one above that.
    EXPECT_EQ(system->counter("LevelStars"), 31);
    EXPECT_EQ(system->counter("wonBonusGames"), 6);
    EXPECT_EQ(system->counter("socialInvite"), 3);
    // Seven gems a round make 98 after 14 rounds and 105 after 15. Being past 100, the total then
    // stays at 105 for the remaining rounds.
    EXPECT_EQ(system->counter("removedGems"), 105);
    // The first level above four closes this counter, so the later 12 does not replace the 9.
    EXPECT_EQ(system->counter("level"), 9);
    // A counter that was never stepped reads -1, not 0.
    EXPECT_EQ(system->counter("socialGift"), -1);
}

// Each counting rule steps its own counter and no other.
TEST_F(AchivmentSystemTest, EachRuleStepsItsOwnCounter) {
    const std::vector<std::string> counters = {"level",        "removedGems",   "LevelStars",  "wonBonusGames",
                                               "socialGift",   "socialRequest", "socialInvite"};
    struct Case {
        int type;
        Params params;
        // Null for rules that keep no counter, in which case all the listed counters must stay
        // unset.
        const char* counter;
        double value;  // after two steps
    };
    // The level counter takes the level itself, so 3 given twice stays 3. The others add their
    // parameter: 7 + 7 = 14 gems, and a gift volume of 2 given twice makes 4.
    const std::vector<Case> cases = {
        {0, {3.0}, "level", 3},
        {3, {7.0}, "removedGems", 14},
        {4, {1.0}, "LevelStars", 2},
        {5, {1.0}, "wonBonusGames", 2},
        {10, {std::string("gift"), 2.0}, "socialGift", 4},
        {10, {std::string("request"), 1.0}, "socialRequest", 2},
        {10, {std::string("invite"), 1.0}, "socialInvite", 2},
        {10, {std::string("numFriends"), 3.0}, nullptr, 0},
        {1, {}, nullptr, 0},
        {9, {10.0}, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Names the case in failures from the inner loop. The null check is needed because a
        // std::string must not be built from a null pointer.
        SCOPED_TRACE(std::to_string(c.type) + " " + (c.counter ? c.counter : "none"));
        info->clear();
        auto system = make();
        system->checkAchivments(c.type, c.params);
        system->checkAchivments(c.type, c.params);
        // All the counters are read, not just the expected one, so a step that leaks into a
        // neighbour is caught as a value other than -1.
        for (const auto& name : counters)
            EXPECT_EQ(system->counter(name), c.counter && name == c.counter ? c.value : -1) << name;
    }
}

TEST_F(AchivmentSystemTest, ReportsOnceByTheFirstRecordOfAnId) {
    kestrune::test::LogLines log;
    auto system = make();
    system->reportAchivment("first_step");
    // The second call sends nothing, because the first was accepted at once and set the status to
    // 1.
    system->reportAchivment("first_step");
    EXPECT_EQ(sent, std::vector<std::string>{"g_first_step"});
    EXPECT_EQ(facebook, std::vector<std::string>{"fb/first_step"});
    EXPECT_EQ(system->status("first_step"), 1);

    // The record exists but has no id to send, so its status stays 0 and the second call gets as
    // far as the log line again, hence the count of 2.
    system->reportAchivment("no_platform");
    system->reportAchivment("no_platform");
    system->reportAchivment("missing");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(system->status("no_platform"), 0);
    EXPECT_EQ(log.count("no achivment id for this platform"), 2);
    // An id without a record gets a different message from a record without a platform id.
    EXPECT_TRUE(log.contains("no achivment with id = missing"));
}

TEST_F(AchivmentSystemTest, MissingParametersAreLoggedAndChangeNothing) {
    kestrune::test::LogLines log;
    auto system = make();
    system->checkAchivments(6);
    system->checkAchivments(7);
    system->checkAchivments(9);
    // This rule needs both a kind and a volume, so a kind on its own counts as missing parameters.
    system->checkAchivments(10, {std::string("gift")});
    // For types 0 and 3 the test looks only at the counters, which must still read -1 afterwards,
    // and expects no particular log line.
    system->checkAchivments(0);
    system->checkAchivments(3);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.contains(" Need to send parms for achivmentType = 6"));
    for (int t : {7, 9, 10}) EXPECT_TRUE(log.contains("Need to send parms for achivmentType = " + std::to_string(t)));
    EXPECT_EQ(system->counter("level"), -1);
    EXPECT_EQ(system->counter("removedGems"), -1);
}

TEST_F(AchivmentSystemTest, MarkedOnlyWhenAChannelTookIt) {
    auto system = make(false);
    // The first report is left unanswered by make(false). While it is pending, the second check
    // must not send another.
    system->checkAchivments(OAchivmentSystem::useSolutionAchivmentType);
    system->checkAchivments(OAchivmentSystem::useSolutionAchivmentType);
    ASSERT_EQ(sent.size(), 1u) << "a report waiting for its answer is not sent twice";
    // A refusal ends the pending state without marking the achievement, so the next check is free
    // to send it again.
    answers[0](false);
    EXPECT_EQ(system->status("solver"), 0);

    system->checkAchivments(OAchivmentSystem::useSolutionAchivmentType);
    ASSERT_EQ(sent.size(), 2u);
    answers[1](true);
    // The same answer is called twice. The first call settles the report, so the late false must
    // not undo the status.
    answers[1](false);
    EXPECT_EQ(system->status("solver"), 1);
    system->checkAchivments(OAchivmentSystem::useSolutionAchivmentType);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(AchivmentSystemTest, StateBelongsToThePlayerRecord) {
    auto system = make();
    system->checkAchivments(OAchivmentSystem::levelAchivmentType, {1.0});
    for (int i = 0; i < 3; ++i) system->checkAchivments(OAchivmentSystem::levelsStarsAchivmmentType, {1.0});
    // Status and counters are saved before restart(), and the systems built afterwards must find
    // both again in the player's record.
    system->saveAchivmentsStatus();
    auto& again = restart();
    EXPECT_EQ(make()->status("first_step"), 1) << "kept in the save file";
    EXPECT_EQ(make()->counter("LevelStars"), 3);

    // Emptying the record is enough to forget the achievement: a system built on it reports
    // first_step again and sees no star counter.
    again.clear();
    sent.clear();
    auto fresh = make();
    fresh->checkAchivments(OAchivmentSystem::levelAchivmentType, {1.0});
    EXPECT_EQ(sent, std::vector<std::string>{"g_first_step"}) << "another player earns it anew";
    EXPECT_EQ(fresh->counter("LevelStars"), -1);
}

TEST_F(AchivmentSystemTest, ShippedListHoldsEveryAchievementInOrder) {
    auto shipped = loadContent("global/achivments.xml");
    // The channel is left empty because this test only reads the parsed list and never reports.
    OAchivmentSystem system(shipped->document_element(), 130, [this] { return info; }, {});
    const std::vector<std::string> order = {
        "first_step", "got_it", "open_chest", "pioneer", "gem_buster", "star_master", "moving_on", "teleportation",
        "bomber", "dynamit", "prize_winner", "mushrooms", "volcano", "christmas", "fireworks", "feel_the_love",
        "dinosaur_land", "crystal_land", "maya", "UFO", "well_done", "genious", "generous", "helper", "active",
        "social", "its_a_party", "super_fast", "super_crush", "solver"};
    // A size mismatch has to stop the test here, as the loop below indexes the parsed list by the
    // length of order.
    ASSERT_EQ(system.achivments().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(system.achivments()[i].ID, order[i]);
        EXPECT_FALSE(system.achivments()[i].id_google.empty()) << order[i];
        EXPECT_FALSE(system.achivments()[i].id_facebook.empty()) << order[i];
    }
}

// Routing through the game service and the social network's queue.
class FakeGameService : public engine::core::OGameService {
public:
    // The service object is created inside init() and the tests hold no pointer to it, so its
    // switch and its record are static. They outlive each test and have to be reset in SetUp.
    static inline bool signedIn = false;
    static inline std::vector<std::string> reported;

protected:
    bool doCheckAuthenticateUser() override { return signedIn; }
    void doReportAchivment(const std::string& id, bool) override { reported.push_back(id); }
};

// Records each publish and holds its callbacks without calling them, so a test decides when a
// request ends and whether it succeeds.
class FakeSocial : public engine::social::OSocial {
public:
    bool loggedIn = false;
    std::vector<std::string> published;
    // The complete callback is first and the fail callback second, in the same order as published.
    std::vector<std::pair<engine::utils::Callback, engine::utils::Callback>> calls;
    bool isInited() const override { return true; }
    bool checkLogin(bool) override { return loggedIn; }
    void sendAchivment(const std::string& id, const engine::utils::Callback& complete,
                       const engine::utils::Callback& fail) override {
        published.push_back(id);
        calls.emplace_back(complete, fail);
    }
};

// Puts the fakes and a new request queue into the global slots that the routing uses, then gives
// the system SocialSpecific::sendAchivment as its channel.
class AchivmentRoutingTest : public GameInfoFixture {
protected:
    void SetUp() override {
        GameInfoFixture::SetUp();
        engine::core::OGameService::reset();
        engine::core::OGameService::init<FakeGameService>();
        FakeGameService::signedIn = false;
        FakeGameService::reported.clear();
        social = std::make_shared<FakeSocial>();
        game::Kestrune::social = social;
        // A queue of its own for each test keeps a request that was left unanswered from blocking
        // the social reports of the next test.
        game::Kestrune::dataStack = std::make_shared<net::data::DataStackLoader>();
        list = parse(kList);
        system = std::make_unique<OAchivmentSystem>(
            list->document_element(), 130, [this] { return info; },
            [](const std::string& g, const std::string& fb, OAchivmentSystem::Answer a) {
                game::edition::SocialSpecific::sendAchivment(g, fb, std::move(a));
            });
    }
    // The service and the Kestrune slots are global and would otherwise carry the fakes into later
    // tests. They are released before the base fixture is torn down.
    void TearDown() override {
        system.reset();
        game::Kestrune::social.reset();
        game::Kestrune::dataStack.reset();
        engine::core::OGameService::reset();
        GameInfoFixture::TearDown();
    }

    std::shared_ptr<pugi::xml_document> list;
    std::shared_ptr<FakeSocial> social;
    std::unique_ptr<OAchivmentSystem> system;
};

TEST_F(AchivmentRoutingTest, SignedInToNeitherNothingIsSentOrMarked) {
    system->reportAchivment("first_step");
    EXPECT_TRUE(FakeGameService::reported.empty());
    EXPECT_TRUE(social->published.empty());
    // With no channel to take it the report is not marked, so it can still be earned after a
    // sign-in.
    EXPECT_EQ(system->status("first_step"), 0);
}

TEST_F(AchivmentRoutingTest, GameServiceTakesItAtOnce) {
    FakeGameService::signedIn = true;
    system->reportAchivment("first_step");
    EXPECT_EQ(FakeGameService::reported, std::vector<std::string>{"g_first_step"});
    // The social network is not logged in here, so acceptance by the game service alone is enough
    // to mark the achievement.
    EXPECT_EQ(system->status("first_step"), 1);
}

TEST_F(AchivmentRoutingTest, SecondSocialReportWhileOneIsQueuedGoesToTheGameServiceOnly) {
    FakeGameService::signedIn = true;
    social->loggedIn = true;
    system->reportAchivment("first_step");
    // The publish of first_step has not been answered and still occupies the queue. got_it
    // therefore skips the social network, yet it is marked because the game service took it.
    system->reportAchivment("got_it");
    EXPECT_EQ(FakeGameService::reported, (std::vector<std::string>{"g_first_step", "g_got_it"}));
    EXPECT_EQ(social->published, std::vector<std::string>{"fb/first_step"});
    EXPECT_EQ(game::Kestrune::dataStack->getStackLength(), 1u);
    EXPECT_EQ(system->status("got_it"), 1);
}

TEST_F(AchivmentRoutingTest, SocialNetworkMarksItWhenThePublishCompletes) {
    social->loggedIn = true;
    system->reportAchivment("first_step");
    ASSERT_EQ(social->calls.size(), 1u);
    // The request has been published but not answered, and being queued does not count as being
    // taken.
    EXPECT_EQ(system->status("first_step"), 0);
    social->calls[0].second({std::string("no data from social service")});
    EXPECT_EQ(system->status("first_step"), 0);
    EXPECT_EQ(game::Kestrune::dataStack->getStackLength(), 0u) << "a failure is not retried";

    // The failure left the achievement unmarked and the queue empty, so a new report produces a
    // second publish.
    system->reportAchivment("first_step");
    ASSERT_EQ(social->calls.size(), 2u);
    social->calls[1].first({});
    EXPECT_EQ(system->status("first_step"), 1);
}

// Closing a window empties the foreground queue: a report dropped there is
// settled, and the next one goes to the social network.
TEST_F(AchivmentRoutingTest, AReportDroppedByAResetLetsTheNextOneThrough) {
    social->loggedIn = true;
    system->reportAchivment("first_step");
    ASSERT_EQ(social->calls.size(), 1u);
    // Drops the queued request without either of its callbacks having run. If the report stayed
    // pending after this, the second call below would send nothing.
    game::Kestrune::dataStack->resetStack();
    EXPECT_EQ(system->status("first_step"), 0);
    system->reportAchivment("first_step");
    ASSERT_EQ(social->calls.size(), 2u);
    social->calls[0].first({});  // the dropped request's late answer
    // The late answer belongs to a request that has already left the queue, so it must not remove
    // the new one, which is still waiting.
    EXPECT_EQ(game::Kestrune::dataStack->getStackLength(), 1u);
    social->calls[1].first({});
    EXPECT_EQ(system->status("first_step"), 1);
    EXPECT_EQ(game::Kestrune::dataStack->getStackLength(), 0u);
}

}  // namespace
