/*
 * Turns moments in the game into named analytics events with key and value parameters. An event
 * method builds an ordered Entries list, puts some amounts and times on a log scale with
 * adductionToLn, and passes name and list to emit or emitLevel. Both end in dispatch, the one
 * place that chooses between the send hook and the statistics facade. Level starts, ends and
 * completions go out twice: under a name that holds the level number, then under a shared name
 * with the level as a parameter. Names and keys are plain strings, so the compiler checks none of
 * them.
 */
#include "service/statistics/StatisticHelper.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "platform/runtime/Services.h"

namespace service::statistics {

using engine::core::OStatisticSystem;
using platform::amf::Value;

namespace {

// A double, so that the division in countDaysAfterInstall keeps the fraction of a day that its
// rounding needs.
constexpr double DAY_MS = 86'400'000.0;

std::string L(int level) { return std::to_string(level); }

// Text form of a value for the send hook. Kinds other than int, number and string, a bool for
// example, come out as an empty string.
std::string asText(const Value& v) {
    if (v.isInt()) return std::to_string(v.asInt());
    if (v.isNumber()) {
        const double d = v.asNumber();
        // A whole double prints without decimals, so 3.0 gives "3" while 2.5 gives "2.500000". The
        // 9e15 bound stays below 2^53, where a double still holds each whole number exactly, and
        // keeps the cast inside the range of int64. NaN fails the first test and takes the line
        // below.
        if (std::trunc(d) == d && std::abs(d) < 9e15) return std::to_string(static_cast<std::int64_t>(d));
        return std::to_string(d);
    }
    if (v.isString()) return v.asString();
    return "";
}

}  // namespace

// Looks the name up by exact, case-sensitive match in a table built on the first call. The three
// packs of one solution grade share an id, so solution2Pack1 and solution2Pack3 both give 402 and
// the pack size can't be told from the result. The ids are written out here and not taken from
// LIVES1 and its kin in the header, so a changed id has to be changed in both places.
int StatisticHelper::itemId(const std::string& packName) {
    static const std::map<std::string, int> ids = {
        {"livesPack1", 101},     {"livesPack2", 102},     {"livesPack3", 103},     {"coinsPack1", 201},
        {"coinsPack2", 202},     {"coinsPack3", 203},     {"coinsPack4", 204},     {"solution1Pack1", 401},
        {"solution1Pack2", 401}, {"solution1Pack3", 401}, {"solution2Pack1", 402}, {"solution2Pack2", 402},
        {"solution2Pack3", 402}, {"solution3Pack1", 403}, {"solution3Pack2", 403}, {"solution3Pack3", 403},
        {"solution4Pack1", 404}, {"solution4Pack2", 404}, {"solution4Pack3", 404}, {"undoesPack1", 501},
        {"undoesPack2", 502},    {"undoesPack3", 503},    {"undoesPack4", 504},    {"undoesPack5", 505},
    };
    const auto it = ids.find(packName);
    return it == ids.end() ? 0 : it->second;
}

// Squeezes a wide range into small steps: 2 gives 16, 100 gives 110 and 3600 gives 196. The
// fraction is cut before the logarithm, so 2.9 also gives 16. Neighbouring large values can share
// a step, as 60 and 61 both give 98.
int StatisticHelper::adductionToLn(double value) {
    // Written as a negated comparison because each comparison with NaN is false; a plain value <
    // 2.0 would let NaN through to the cast. Zero and negative values stop here too, before
    // std::log could see them.
    if (!(value >= 2.0)) return 0;  // also NaN
    // The cap turns infinity into a finite number, without which the cast to int below would be
    // undefined. The largest result is therefore 1011.
    const double whole = std::trunc(value > 2e18 ? 2e18 : value);
    return static_cast<int>(24.0 * std::log(whole));
}

// The distance is taken without its sign, so a clock set back to before the install date still
// gives a count of zero or more. Half a day rounds up: 35 hours give 1 and 36 hours give 2.
int StatisticHelper::countDaysAfterInstall(std::optional<double> installMs, double nowMs) {
    if (!installMs) {
        engine::utils::Log::w("No data for install date");
        // With the install date set to now the difference is zero, so a missing date reports day
        // 0.
        installMs = nowMs;
    }
    return static_cast<int>(std::floor(std::abs(nowMs - *installMs) / DAY_MS + 0.5));
}

// Supplies the wall clock and the player record to the overload above. A null record and a record
// without a date both arrive there as an empty optional, so both log the warning and give 0.
int StatisticHelper::countDaysAfterInstall() {
    const auto now = static_cast<double>(platform::runtime::Services::current().wallClock->utcMs());
    const auto& info = game::Kestrune::info;
    return countDaysAfterInstall(info ? info->prInstallDate() : std::nullopt, now);
}

// Sends no event itself; it only hands the split name to the statistics system.
void StatisticHelper::splitChoosenEvent(const std::string& split) { OStatisticSystem::setSplitter(split); }

// The flag goes out as 1 or 0 because asText has no branch for a bool and would record it as empty
// text.
void StatisticHelper::firstRunLoadLayout(bool jailbroken) { emit("1st_run_loadlayout", {{"jailbroken", jailbroken ? 1 : 0}}); }
void StatisticHelper::firstRunSplashScreen() { emit("1st_run_splashscreen", {}); }
void StatisticHelper::firstRunPlay() { emit("1st_run_play", {}); }
void StatisticHelper::facebookLoginTry(int levelID, int tryCount) {
    emit("facebook_login_try", {{"level", levelID}, {"trycount", tryCount}});
}
void StatisticHelper::facebookLogin(int levelID) { emit("facebook_login", {{"level", levelID}}); }
void StatisticHelper::tormikLogin(int levelID, int friendsCounts) {
    emit("tormik_login", {{"level", levelID}, {"friends_count", friendsCounts}});
}
void StatisticHelper::firstTormikLogin(int levelID) { emit("1st_run_tormik_login", {{"level", levelID}}); }
void StatisticHelper::tormikLoginTry(int levelID, int tryCount) {
    emit("tormik_login_try", {{"level", levelID}, {"trycount", tryCount}});
}
void StatisticHelper::firstTormikLoginTry(int levelID, int tryCount) {
    emit("1st_run_tormik_login_try", {{"level", levelID}, {"trycount", tryCount}});
}

// The two events differ in content: the shared one has no coins_spent_log and no Undo_left, but
// adds Level. Coins and spent diamonds are on the log scale, while the diamonds left and the undo
// and solution counts are plain numbers.
void StatisticHelper::firstLevelStart(int levelID, int coinsLeft, int gemsLeft, int coinsSpend, int dimondsSpend,
                                      int undoSpend, int undoLeft, int solutionsSpend, int solutionLeft) {
    emitLevel("1st_run_level_" + L(levelID) + "_start", levelID,
              {{"coins_left_log", adductionToLn(coinsLeft)},
               {"diamonds_left", gemsLeft},
               {"coins_spent_log", adductionToLn(coinsSpend)},
               {"diamonds_spent", adductionToLn(dimondsSpend)},
               {"Undo_used", undoSpend},
               {"Undo_left", undoLeft},
               {"Solutions_used", solutionsSpend},
               {"Solutions_left", solutionLeft}});
    emit("1st_run_level_start", {{"coins_left_log", adductionToLn(coinsLeft)},
                                 {"diamonds_left", gemsLeft},
                                 {"diamonds_spent", adductionToLn(dimondsSpend)},
                                 {"Undo_used", undoSpend},
                                 {"Solutions_used", solutionsSpend},
                                 {"Solutions_left", solutionLeft},
                                 {"Level", levelID}});
}

// The unnamed parameters, the amounts spent and used, are accepted but not sent.
void StatisticHelper::levelStart(int levelID, int coinsLeft, int gemsLeft, int, int, int, int undoLeft, int,
                                 int solutionLeft, int tryCount) {
    Entries params = {{"coins_left_log", adductionToLn(coinsLeft)},
                      {"diamonds_left", gemsLeft},
                      {"Undo_left", undoLeft},
                      {"Solutions_left", solutionLeft},
                      {"try_count", tryCount}};
    // This must come before Level is appended: the event's name already carries the number, and
    // the same list is then reused for the shared event.
    emitLevel("level_" + L(levelID) + "_start", levelID, params);
    params.emplace_back("Level", levelID);
    emit("level_start", params);
}

// Sends the count first and raises it afterwards, so the first restart at the initial value
// reports try 1 and the next one try 2. The new value stays in the static tryLevelCount for later
// callers to read.
void StatisticHelper::restartFromPause(int levelID) {
    emit("restart_from_pause", {{"level", levelID}, {"try_count", tryLevelCount}});
    ++tryLevelCount;
}

void StatisticHelper::firstLevelEnd(int levelID, double time, int stars) {
    Entries params = {{"t_log_lev", adductionToLn(time)}, {"stars_count", stars}};
    emitLevel("1st_run_level_" + L(levelID) + "_end", levelID, params);
    params.emplace_back("Level", levelID);
    emit("1st_run_level_end", params);
}

// Time passes through adductionToLn, so a level finished in under two units of time reports 0, the
// same as no time at all.
void StatisticHelper::levelEnd(int levelID, double time, int stars, int tryCount) {
    Entries params = {{"t_log_lev", adductionToLn(time)}, {"stars_count", stars}, {"trycount", tryCount}};
    emitLevel("Level_" + L(levelID) + "_end", levelID, params);
    params.emplace_back("Level", levelID);
    emit("Level_end", params);
}

void StatisticHelper::levelReached(int, int, int, int, int) {}

void StatisticHelper::firstLevelComplete(int levelID, double time, int hints, int tryCount) {
    Entries params = {{"t_log_spent", adductionToLn(time)}, {"hints_used", hints}, {"trycount", tryCount}};
    emitLevel("1st_run_ Level_" + L(levelID) + "_ complete", levelID, params);
    params.emplace_back("Level", levelID);
    emit("1st_run_ level_complete", params);
}

void StatisticHelper::levelSkipEvent(int levelID, int tryCount, int gemsLeft, int hints, double time) {
    emit("skip_used", {{"level", levelID},
                       {"try_count", tryCount},
                       {"diams_left", gemsLeft},
                       {"Hints_used", hints},
                       {"level_time_log", adductionToLn(time)}});
}

// History is the one text parameter among numbers; it passes through unchanged.
void StatisticHelper::solutionUsed(int levelID, int tryCount, int solutionID, const std::string& history,
                                   double time) {
    emit("solution_used", {{"level", levelID},
                           {"try_count", tryCount},
                           {"History", history},
                           {"solution_id", solutionID},
                           {"level_time_log", adductionToLn(time)}});
}

void StatisticHelper::undoUsed(int levelID, int tryCount, double time) {
    emit("undo_used", {{"level", levelID}, {"try_count", tryCount}, {"level_time_log", adductionToLn(time)}});
}

void StatisticHelper::noLivesEvent(int levelID) { emit("no_hearts", {{"level", levelID}}); }

void StatisticHelper::firstRunMinigamePlay() { emit("1st_run_minigame_play", {}); }
void StatisticHelper::MinigamePlay(int packID) { emit("minigame_play", {{"stage", packID}}); }
void StatisticHelper::firstRunMinigameEnd(int diamondsLeft, int bonusID) {
    emit("1st_run_minigame_end", {{"stones_left", diamondsLeft}, {"bonus_id", bonusID}});
}
void StatisticHelper::MinigameEnd(int diamondsLeft, int bonusID) {
    emit("minigame_end", {{"stones_left", diamondsLeft}, {"bonus_id", bonusID}});
}
void StatisticHelper::firstRunMinigameReplay(int diamondsLeft) {
    emit("1st_run_minigame_replay", {{"stones_left", diamondsLeft}});
}
void StatisticHelper::firstRunMinigameClose(int diamondsLeft) {
    emit("1st_run_minigame_close", {{"stones_left", diamondsLeft}});
}
void StatisticHelper::firstRunStoneSwipe() { emit("1st_run_stone_swipe", {}); }
void StatisticHelper::firstRunBombUse() { emit("1st_run_bomb_use", {}); }

void StatisticHelper::loadBank(int bankId, int levelID, int coinsLeft, int gemsLeft, int livesLeft) {
    emit("wnd_load_bank", {{"bank_id", bankId},
                           {"level", levelID},
                           {"diams_left", gemsLeft},
                           {"coins_left", coinsLeft},
                           {"hearts_left", livesLeft}});
}

// The purchase id becomes part of the event name, so each id is counted as an event of its own.
// Unlike the level events, the amounts here are plain numbers and not logarithms.
void StatisticHelper::purchaseCoinsOK(const std::string& id, int levelID, int lastLevel, int lastLevelTry,
                                      int coinsSpend, int gemsLeft, int gemsSpend) {
    emit("Purchase_ok_coins_" + id, {{"xp_lev", levelID},
                                     {"coins_spent", coinsSpend},
                                     {"last_level", lastLevel},
                                     {"last_level_try_count", lastLevelTry},
                                     {"diams_left", gemsLeft},
                                     {"diams_spent", gemsSpend}});
}

void StatisticHelper::firstBuyItem(const std::string& type, int id, int lastLevel, int lastLevelTry) {
    emit("1st_run_buy_" + type, {{"id", id}, {"last_level", lastLevel}, {"last_level_try_count", lastLevelTry}});
}

// The item type forms the event name and the numeric id goes in as a parameter. Most arguments are
// ints in a row, so swapped ones compile without complaint; the keys show which is which.
void StatisticHelper::buyItem(const std::string& type, int id, int levelID, int lastLevel, int lastLevelTry,
                              int coinsLeft, int gemsLeft) {
    emit("buy_" + type, {{"id", id},
                         {"xp_level", levelID},
                         {"last_level", lastLevel},
                         {"last_level_try_count", lastLevelTry},
                         {"diams_left", gemsLeft},
                         {"coins_left", coinsLeft}});
}

// Sessions under two seconds, and a negative length, report 0 for t_log_ses.
void StatisticHelper::closeSession(int coinsLeft, int gemsLeft, int livesLeft, std::int64_t seconds) {
    emit("close_session", {{"diams_left", gemsLeft},
                           {"coins_left", coinsLeft},
                           {"hearts_left", livesLeft},
                           {"t_log_ses", adductionToLn(static_cast<double>(seconds))}});
}

void StatisticHelper::dayPlayEvent(int dayNum, int levelID, int dayPlayed) {
    emit("day_begin", {{"day_from_inst", dayNum}, {"max_level", levelID}, {"day_played", dayPlayed}});
}

// The play time appears only in the name, already scaled: 3600 seconds give
// t_log_play_196_reached. Times that fall on the same step give the same name, so this method
// alone does not make a name unique.
void StatisticHelper::gameTimeReached(std::int64_t seconds, int levelID, int coinsLeft, int gemsLeft, int undoLeft,
                                      Spend spend) {
    emit("t_log_play_" + std::to_string(adductionToLn(static_cast<double>(seconds))) + "_reached",
         {{"diams_left", gemsLeft},
          {"coins_left", coinsLeft},
          {"undo_left", undoLeft},
          {"diams_spent", spend.gems},
          {"coins_spent", spend.coins},
          {"solutions_spent", spend.solutions},
          {"undo_spent", spend.undo},
          {"max_level", levelID}});
}

void StatisticHelper::askForGift(int giftID, int giftNum) {
    emit("social_help_init", {{"type", giftID}, {"volume", giftNum}});
}
void StatisticHelper::acceptGift(int giftID, int giftNum) {
    emit("social_help_accept", {{"type", giftID}, {"volume", giftNum}});
}
// The count comes first in the signature but second in the event, and both are ints, so check the
// order at each call.
void StatisticHelper::socialBonusAccept(int bonusCount, int bonusNum) {
    emit("social_bonus_accept", {{"bonus", bonusNum}, {"count", bonusCount}});
}
void StatisticHelper::socialInviteSent(int levelID) { emit("social_invite_sent", {{"level", levelID}}); }
void StatisticHelper::socialInviteAccept(int levelID, int invitedCount) {
    emit("social_invite_accept", {{"level", levelID}, {"invited_count", invitedCount}});
}

void StatisticHelper::emit(const std::string& event, const Entries& params) { dispatch(event, params, false); }

// The last argument is true for the levels to be held back: 30 and 40 go everywhere, 31 and 41
// only to the packed protocol. Zero and negative levels count as 30 or below.
void StatisticHelper::emitLevel(const std::string& event, int level, const Entries& params) {
    dispatch(event, params, !(level <= 30 || level % 10 == 0));
}

void StatisticHelper::dispatch(const std::string& event, const Entries& params, bool packedOnly) {
    // With a hook set nothing reaches the facade, and the hook is not told of packedOnly, so a
    // recorder sees level 31 just like level 30. Parameters keep the order in which the caller
    // listed them.
    if (send) {
        Params texts;
        texts.reserve(params.size());
        for (const auto& [key, value] : params) texts.emplace_back(key, asText(value));
        send(event, texts);
        return;
    }
    auto values = Value::object();
    for (const auto& [key, value] : params) values[key] = value;
    // A default-made Filter sets no restriction, which is how an event reaches every back end; the
    // other choice names the single back end that speaks the packed protocol.
    OStatisticSystem::customEvent(event, values, 0,
                                  packedOnly ? OStatisticSystem::only<engine::core::OStatisticCorvantis>()
                                             : OStatisticSystem::Filter{});
}

}  // namespace service::statistics
