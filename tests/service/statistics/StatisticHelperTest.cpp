/*
 * Checks StatisticHelper on two levels. Value helpers are called directly, and event functions run
 * with the static send hook replaced by a recorder that shows event names and parameters as text.
 * Other tests leave the hook null and install back ends through OStatisticSystem, to see which
 * events reach which back end and as what type of value. The hook and tryLevelCount are static, so
 * the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/StatisticFixture.h"
#include "service/statistics/StatisticHelper.h"

using service::statistics::StatisticHelper;
using platform::amf::Value;

namespace {

// A back end that is not the packed protocol, writing down what reaches it.
struct Heard : engine::core::OStatisticSystem {
    using OStatisticSystem::OStatisticSystem;
    void doCustomEvent(const std::string& name, const Value& parameters, int interval) override {
        events.push_back(name);
        // Only the latest parameters are kept, while names and intervals accumulate.
        last = parameters;
        intervals.push_back(interval);
    }
    std::vector<std::string> events;
    std::vector<int> intervals;
    Value last;
};

// One event as the hook sees it, with its values already turned into text. The parameters form a
// sequence, so equality covers their order too.
struct Sent {
    std::string event;
    StatisticHelper::Params params;
    bool operator==(const Sent&) const = default;
};
// Lets GoogleTest print a readable event on a mismatch. It is found by argument-dependent lookup
// because it shares a namespace with Sent.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    os << s.event << " {";
    for (const auto& [k, v] : s.params) os << k << "=" << v << " ";
    return os << "}";
}

class StatisticHelperTest : public StatisticTest {
protected:
    // Both statics survive the test object. Without this reset the restart test would leave the
    // try count at 3, and a recorder could stay installed.
    void TearDown() override {
        StatisticHelper::send = nullptr;
        StatisticHelper::tryLevelCount = 1;
        StatisticTest::TearDown();
    }
    // Runs one call with the hook installed and returns the events it produced, in order.
    std::vector<Sent> record(const std::function<void()>& call) {
        std::vector<Sent> sent;
        StatisticHelper::send = [&](const std::string& e, const StatisticHelper::Params& p) {
            sent.push_back({e, p});
        };
        call();
        // The hook refers to the local vector, so it has to be removed before this function
        // returns.
        StatisticHelper::send = nullptr;
        return sent;
    }
};

TEST(StatisticHelperValues, LogScalingCutsToWholeValues) {
    // The expected values agree with 24 times the natural logarithm, with both input and result
    // cut to whole numbers. For 59.9 the input becomes 59 and 24 * ln 59 = 97.86 gives 97, while
    // 60 gives 98.26 and so 98. Inputs up to 1, zero and negatives included, give 0, so the
    // logarithm's undefined range never shows.
    const std::vector<std::pair<double, int>> cases = {{-3, 0}, {0, 0}, {1, 0}, {1.9, 0},  {2, 16},
                                                       {10, 55}, {59.9, 97}, {60, 98}, {65, 100}, {100, 110},
                                                       {600, 153}, {3600, 196}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(StatisticHelper::adductionToLn(value), expected) << value;
}

TEST(StatisticHelperValues, ItemIdsAndShownLevelNumbers) {
    EXPECT_EQ(StatisticHelper::itemId("livesPack3"), StatisticHelper::LIVES3);
    EXPECT_EQ(StatisticHelper::itemId("coinsPack2"), 202);
    // Both packs of solution3 share the id 403: here the number before "Pack" decides and the one
    // after it does not.
    EXPECT_EQ(StatisticHelper::itemId("solution3Pack1"), 403);
    EXPECT_EQ(StatisticHelper::itemId("solution3Pack3"), 403);
    EXPECT_EQ(StatisticHelper::itemId("undoesPack5"), StatisticHelper::UNDO5);
    // An unknown name gives 0 and not an error.
    EXPECT_EQ(StatisticHelper::itemId("nothing"), 0);
    EXPECT_EQ(StatisticHelper::levelNumber(1, 1), 1);
    EXPECT_EQ(StatisticHelper::levelNumber(1, 6), 6);
    // These two results fit ten levels for each earlier step of the first argument, less one: 10 +
    // 7 - 1 = 16 and 90 + 11 - 1 = 100. The two calls above return the second argument unchanged.
    EXPECT_EQ(StatisticHelper::levelNumber(2, 7), 16);
    EXPECT_EQ(StatisticHelper::levelNumber(10, 11), 100);
}

TEST_F(StatisticHelperTest, DaysSinceInstallChangeTwelveHoursAfterTheInstallTime) {
    // One hour in milliseconds, the unit of the times passed in.
    constexpr double H = 3'600'000;
    const double install = 10 * H;  // 10:00
    EXPECT_EQ(StatisticHelper::countDaysAfterInstall(install, install), 0);
    // The first change comes 12 hours after the install, at 10 + 12 = 22 hours, and the
    // millisecond before still counts as day 0.
    EXPECT_EQ(StatisticHelper::countDaysAfterInstall(install, 22 * H - 1), 0);
    EXPECT_EQ(StatisticHelper::countDaysAfterInstall(install, 22 * H), 1);
    EXPECT_EQ(StatisticHelper::countDaysAfterInstall(install, 46 * H - 1), 1);
    // Later changes follow 24 hours apart, so the second comes at 46, which is 36 hours after the
    // install. The swapped pair below has the same 36 hours between its times and so gives 2 as
    // well.
    EXPECT_EQ(StatisticHelper::countDaysAfterInstall(install, 46 * H), 2);
    // A clock before the install date counts the distance all the same.
    EXPECT_EQ(StatisticHelper::countDaysAfterInstall(install + 36 * H, install), 2);

    // A missing install date counts as day 0 and leaves a log line.
    EXPECT_EQ(StatisticHelper::countDaysAfterInstall(std::nullopt, 99 * H), 0);
    EXPECT_TRUE(log.contains("No data for install date")) << log.all();
}

TEST_F(StatisticHelperTest, EventsCarryTheirNamesAndParameters) {
    using P = StatisticHelper::Params;
    struct Case {
        std::function<void()> call;
        // All the events of one call, in order. An empty list, as for levelReached, means the call
        // must send nothing.
        std::vector<Sent> expected;
    };
    // Level events come in pairs: one carries the level in its name, the other has a general name
    // and a Level parameter. The two sets can differ further, as the general first-run start
    // leaves out coins_spent_log and Undo_left. Quantities named as logs are scaled, so 100 coins
    // become "110" and 59 seconds "97", whereas diamonds_left stays raw. Scaling can also reach
    // the name: 65 turns into t_log_play_100_reached. Spaces and capitals inside the names are
    // part of what is compared.
    const std::vector<Case> cases = {
        {[] { StatisticHelper::firstRunLoadLayout(true); }, {{"1st_run_loadlayout", P{{"jailbroken", "1"}}}}},
        {[] { StatisticHelper::firstRunPlay(); }, {{"1st_run_play", {}}}},
        {[] { StatisticHelper::facebookLoginTry(14, 2); },
         {{"facebook_login_try", P{{"level", "14"}, {"trycount", "2"}}}}},
        {[] { StatisticHelper::facebookLogin(14); }, {{"facebook_login", P{{"level", "14"}}}}},
        {[] { StatisticHelper::firstLevelStart(12, 100, 7, 65, 10, 3, 4, 2, 5); },
         {{"1st_run_level_12_start",
           P{{"coins_left_log", "110"}, {"diamonds_left", "7"}, {"coins_spent_log", "100"}, {"diamonds_spent", "55"},
             {"Undo_used", "3"}, {"Undo_left", "4"}, {"Solutions_used", "2"}, {"Solutions_left", "5"}}},
          {"1st_run_level_start",
           P{{"coins_left_log", "110"}, {"diamonds_left", "7"}, {"diamonds_spent", "55"}, {"Undo_used", "3"},
             {"Solutions_used", "2"}, {"Solutions_left", "5"}, {"Level", "12"}}}}},
        {[] { StatisticHelper::levelStart(12, 100, 7, 65, 10, 3, 4, 2, 5, 1); },
         {{"level_12_start", P{{"coins_left_log", "110"}, {"diamonds_left", "7"}, {"Undo_left", "4"},
                               {"Solutions_left", "5"}, {"try_count", "1"}}},
          {"level_start", P{{"coins_left_log", "110"}, {"diamonds_left", "7"}, {"Undo_left", "4"},
                            {"Solutions_left", "5"}, {"try_count", "1"}, {"Level", "12"}}}}},
        {[] { StatisticHelper::firstLevelEnd(3, 59, 2); },
         {{"1st_run_level_3_end", P{{"t_log_lev", "97"}, {"stars_count", "2"}}},
          {"1st_run_level_end", P{{"t_log_lev", "97"}, {"stars_count", "2"}, {"Level", "3"}}}}},
        {[] { StatisticHelper::levelEnd(3, 59, 2, 4); },
         {{"Level_3_end", P{{"t_log_lev", "97"}, {"stars_count", "2"}, {"trycount", "4"}}},
          {"Level_end", P{{"t_log_lev", "97"}, {"stars_count", "2"}, {"trycount", "4"}, {"Level", "3"}}}}},
        {[] { StatisticHelper::levelReached(4, 1, 2, 3, 4); }, {}},
        {[] { StatisticHelper::firstLevelComplete(3, 600, 1, 2); },
         {{"1st_run_ Level_3_ complete", P{{"t_log_spent", "153"}, {"hints_used", "1"}, {"trycount", "2"}}},
          {"1st_run_ level_complete",
           P{{"t_log_spent", "153"}, {"hints_used", "1"}, {"trycount", "2"}, {"Level", "3"}}}}},
        {[] { StatisticHelper::levelSkipEvent(5, 2, 9, 1, 65); },
         {{"skip_used", P{{"level", "5"}, {"try_count", "2"}, {"diams_left", "9"}, {"Hints_used", "1"},
                          {"level_time_log", "100"}}}}},
        {[] { StatisticHelper::solutionUsed(5, 0, StatisticHelper::SOLUTIONS4, "", 10); },
         {{"solution_used", P{{"level", "5"}, {"try_count", "0"}, {"History", ""}, {"solution_id", "404"},
                              {"level_time_log", "55"}}}}},
        {[] { StatisticHelper::undoUsed(5, 1, 2); },
         {{"undo_used", P{{"level", "5"}, {"try_count", "1"}, {"level_time_log", "16"}}}}},
        {[] { StatisticHelper::noLivesEvent(8); }, {{"no_hearts", P{{"level", "8"}}}}},
        {[] { StatisticHelper::firstRunMinigamePlay(); }, {{"1st_run_minigame_play", {}}}},
        {[] { StatisticHelper::MinigamePlay(3); }, {{"minigame_play", P{{"stage", "3"}}}}},
        {[] { StatisticHelper::firstRunMinigameEnd(0, 302); },
         {{"1st_run_minigame_end", P{{"stones_left", "0"}, {"bonus_id", "302"}}}}},
        {[] { StatisticHelper::MinigameEnd(4, 300); }, {{"minigame_end", P{{"stones_left", "4"}, {"bonus_id", "300"}}}}},
        {[] { StatisticHelper::firstRunMinigameReplay(4); }, {{"1st_run_minigame_replay", P{{"stones_left", "4"}}}}},
        {[] { StatisticHelper::firstRunMinigameClose(4); }, {{"1st_run_minigame_close", P{{"stones_left", "4"}}}}},
        {[] { StatisticHelper::firstRunStoneSwipe(); }, {{"1st_run_stone_swipe", {}}}},
        {[] { StatisticHelper::firstRunBombUse(); }, {{"1st_run_bomb_use", {}}}},
        {[] { StatisticHelper::loadBank(2, 7, 300, 12, 4); },
         {{"wnd_load_bank",
           P{{"bank_id", "2"}, {"level", "7"}, {"diams_left", "12"}, {"coins_left", "300"}, {"hearts_left", "4"}}}}},
        {[] { StatisticHelper::purchaseCoinsOK("coinsPack2", 6, 7, 1, 400, 3, 20); },
         {{"Purchase_ok_coins_coinsPack2", P{{"xp_lev", "6"}, {"coins_spent", "400"}, {"last_level", "7"},
                                             {"last_level_try_count", "1"}, {"diams_left", "3"},
                                             {"diams_spent", "20"}}}}},
        {[] { StatisticHelper::firstBuyItem("coins", 202, 7, 1); },
         {{"1st_run_buy_coins", P{{"id", "202"}, {"last_level", "7"}, {"last_level_try_count", "1"}}}}},
        {[] { StatisticHelper::buyItem("coins", 202, 6, 7, 1, 900, 3); },
         {{"buy_coins", P{{"id", "202"}, {"xp_level", "6"}, {"last_level", "7"}, {"last_level_try_count", "1"},
                          {"diams_left", "3"}, {"coins_left", "900"}}}}},
        {[] { StatisticHelper::closeSession(10, 2, 5, 3600); },
         {{"close_session", P{{"diams_left", "2"}, {"coins_left", "10"}, {"hearts_left", "5"}, {"t_log_ses", "196"}}}}},
        {[] { StatisticHelper::dayPlayEvent(1, 6, 2); },
         {{"day_begin", P{{"day_from_inst", "1"}, {"max_level", "6"}, {"day_played", "2"}}}}},
        {[] { StatisticHelper::gameTimeReached(65, 6, 10, 2, 3, {4, 5, 6, 7}); },
         {{"t_log_play_100_reached", P{{"diams_left", "2"}, {"coins_left", "10"}, {"undo_left", "3"},
                                       {"diams_spent", "5"}, {"coins_spent", "4"}, {"solutions_spent", "7"},
                                       {"undo_spent", "6"}, {"max_level", "6"}}}}},
        {[] { StatisticHelper::askForGift(1, 3); }, {{"social_help_init", P{{"type", "1"}, {"volume", "3"}}}}},
        {[] { StatisticHelper::acceptGift(2, 50); }, {{"social_help_accept", P{{"type", "2"}, {"volume", "50"}}}}},
        {[] { StatisticHelper::socialBonusAccept(50, 3); },
         {{"social_bonus_accept", P{{"bonus", "3"}, {"count", "50"}}}}},
        {[] { StatisticHelper::socialInviteSent(9); }, {{"social_invite_sent", P{{"level", "9"}}}}},
        {[] { StatisticHelper::socialInviteAccept(9, 4); },
         {{"social_invite_accept", P{{"level", "9"}, {"invited_count", "4"}}}}},
    };
    // Failures name the case by its zero-based position in the table, as the calls have no names
    // of their own.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(record(cases[i].call), cases[i].expected) << "case " << i;
}

TEST_F(StatisticHelperTest, ARestartReportsTheTryAndCountsIt) {
    // The current try is sent before the count goes up: the count starts at 1, the two calls send
    // 1 and 2, and it ends at 3.
    const auto first = record([] { StatisticHelper::restartFromPause(16); });
    const auto second = record([] { StatisticHelper::restartFromPause(16); });
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (Sent{"restart_from_pause", {{"level", "16"}, {"try_count", "1"}}}));
    EXPECT_EQ(second[0].params[1].second, "2");
    EXPECT_EQ(StatisticHelper::tryLevelCount, 3);
}

TEST_F(StatisticHelperTest, PerLevelEventsPastThirtyReachOnlyThePackedProtocolUnlessATenth) {
    auto* packed = start();
    // Heard is installed next to the packed back end from start(), so each event is offered to
    // both and their records can be compared.
    auto* heard = OStatisticSystem::init<Heard>();
    // 30 is the last level with its own event on both back ends, 31 and 39 lie past it without
    // being tenths, and 40 is a tenth.
    for (int level : {30, 31, 39, 40}) StatisticHelper::firstLevelEnd(level, 10, 3);

    // For 31 and 39 only the general event arrives, so this back end gets six events out of eight.
    // The general one is never held back.
    EXPECT_EQ(heard->events, (std::vector<std::string>{"1st_run_level_30_end", "1st_run_level_end",
                                                       "1st_run_level_end", "1st_run_level_end",
                                                       "1st_run_level_40_end", "1st_run_level_end"}));
    // Only names containing "level" are kept, so whatever else waits in the packs does not disturb
    // the comparison.
    std::vector<std::string> packedNames;
    for (const auto& name : namesOf(packsOf(packed->waitingPacks())))
        if (name.find("level") != std::string::npos) packedNames.push_back(name);
    // The packed protocol gets both events for all four levels, with no gap between 30 and 40.
    EXPECT_EQ(packedNames, (std::vector<std::string>{"1st_run_level_30_end", "1st_run_level_end",
                                                     "1st_run_level_31_end", "1st_run_level_end",
                                                     "1st_run_level_39_end", "1st_run_level_end",
                                                     "1st_run_level_40_end", "1st_run_level_end"}));
    for (int interval : heard->intervals) EXPECT_EQ(interval, 0);
}

TEST_F(StatisticHelperTest, NumbersReachTheBackEndsAsNumbersAndTheHistoryAsText) {
    // The send hook stays null here, so the event goes on to the back end instead of a recorder.
    auto* heard = OStatisticSystem::init<Heard>();
    StatisticHelper::solutionUsed(4, 1, StatisticHelper::SOLUTIONS2, "401,403", 30);
    ASSERT_EQ(heard->events, std::vector<std::string>{"solution_used"});
    // The recorder saw solution ids as text such as "404". Here the value must compare equal to a
    // number, so it is turned back on the way to the back end.
    EXPECT_EQ(heard->last["solution_id"], Value(402));
    EXPECT_EQ(heard->last["level_time_log"], Value(StatisticHelper::adductionToLn(30)));
    // The history holds digits and a comma but is a list of ids, so it has to arrive unchanged as
    // text.
    EXPECT_EQ(heard->last["History"], Value("401,403"));

    StatisticHelper::splitChoosenEvent("B");  // a splitter, not an event
    // The count is still 1, so the splitter call did not reach this back end as a custom event.
    EXPECT_EQ(heard->events.size(), 1u);
}

}  // namespace
