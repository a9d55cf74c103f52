/*
 * Reads and writes the player's saved state as keyed values: progress, balances, tutorials, dates
 * and social counters. Most accessors are thin wrappers over get and put, and the reading side
 * goes through a small set of rules that differ in what a missing or falsy value gives and whether
 * the default is written back. Starting amounts come from the player's split first and from the
 * gameConfig document second. A reset gathers what must survive, rebuilds the cache, selects the
 * player again and only then writes the survivors back.
 */
#include "game/data/OGameInfo.h"

#include <any>
#include <cmath>
#include <exception>
#include <set>
#include <utility>

#include "engine/core/OApplication.h"
#include "engine/game/SaveServices.h"
#include "engine/media/OSoundManager.h"
#include "engine/utils/Log.h"
#include "engine/utils/ToText.h"
#include "game/data/LevelsResults.h"
#include "game/data/NumberText.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Vector.h"
#include "service/splits/OSplitSystem.h"

namespace game::data {

namespace {

using engine::game::OPlayer;
using platform::amf::Value;

// Decides what the falsy read rules treat as unset: null, false, zero, NaN and the empty string.
// Anything else counts as set, including an empty array or object.
bool falsy(const Value& v) {
    if (v.isNullish()) return true;
    if (v.isBool()) return !v.asBool();
    if (v.isInt()) return v.asInt() == 0;
    if (v.isDouble()) return v.asDouble() == 0 || std::isnan(v.asDouble());
    if (v.isString()) return v.asString().empty();
    return false;
}

// Never fails: what cannot be converted becomes 0. Doubles are truncated and clamped, so 3.9 gives
// 3. A string must be a number as a whole, so "2.7" gives 2 but "12px" gives 0.
std::int32_t intOf(const Value& v) {
    if (v.isInt()) return v.asInt();
    if (v.isDouble()) return NumberText::toInt(v.asDouble()).value_or(0);
    if (v.isBool()) return v.asBool() ? 1 : 0;
    if (v.isString()) {
        if (auto n = NumberText::number(v.asString())) return NumberText::toInt(*n).value_or(0);
    }
    return 0;
}

// Unlike intOf, this keeps fractions and accepts a date as its milliseconds. NaN becomes 0, so
// that sums and comparisons made with the result stay meaningful.
double numberOf(const Value& v) {
    if (v.isNumber()) {
        const double d = v.asNumber();
        return std::isnan(d) ? 0 : d;
    }
    if (v.isDate()) return v.asDate();
    if (v.isBool()) return v.asBool() ? 1 : 0;
    if (v.isString()) return NumberText::number(v.asString()).value_or(0);
    return 0;
}

bool boolOf(const Value& v) { return !falsy(v); }

// A moment may be held as a date or as a plain finite number, and both are accepted. A string is
// not parsed and gives none.
std::optional<double> dateOf(const Value& v) {
    if (v.isDate()) return v.asDate();
    if (v.isNumber() && std::isfinite(v.asNumber())) return v.asNumber();
    return std::nullopt;
}

std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }

std::string solutionKey(int n) { return "iSolutions" + std::to_string(n); }

}  // namespace

OGameInfo::OGameInfo() = default;

// Gives null when the running game is absent or is not an OGameInfo, so callers have to test the
// result.
OGameInfo* OGameInfo::current() { return dynamic_cast<OGameInfo*>(OGame::instanse()); }

void OGameInfo::SetCustomData(const std::string& key, Value value) {
    // Without a player the value is dropped silently. Callers pass the bare key, since the prefix
    // is added here and again in GetCustomData.
    if (!iPlayer) return;
    iPlayer->setExtra(customPrefix + key, std::move(value));
    SaveCache();
}

OGameInfo::Value OGameInfo::GetCustomData(const std::string& key) const {
    if (!iPlayer) return Value::null();
    return iPlayer->getExtra(customPrefix + key);
}

void OGameInfo::setPrPlayerName(const std::string& name) {
    // A record already filed under the name must not be overwritten, so the default player's
    // progress moves only to a name that has none. Every other case is left to
    // OGame::setPrPlayerName.
    const bool filed = OPlayer::from(iCache.GetCategoryItem(catPlayers, name)).has_value();
    if (!filed && iPlayer && iPlayer->iName() == DEFAULT_PLAYER) {
        // The local player's progress becomes the signed-in user's: the
        // record moves to the new name.
        OPlayer record = *iPlayer;
        record.value().asObject().set("iName", name);
        // Deleting comes before storing. If name were DEFAULT_PLAYER itself, the opposite order
        // would remove the record just written.
        iCache.DeleteCategoryItem(catPlayers, DEFAULT_PLAYER);
        iCache.SetCategoryItem(catPlayers, name, record.value());
        iPlayer = record;
        // The current player entry has to follow the move, or it would still name the record
        // deleted above.
        iCache.SetCategoryItem(catGlobal, keyCurrentPlayer, name);
        SaveCache();
        return;
    }
    OGame::setPrPlayerName(name);
}

void OGameInfo::setGameConfig(std::shared_ptr<const pugi::xml_document> document) {
    mGameConfig = std::move(document);
}

// A document given through setGameConfig wins over the one among the application's resources. With
// neither, the node is empty, which callers test as false. The node does not own its document, so
// it must not be kept beyond the document's life.
pugi::xml_node OGameInfo::gameConfig() const {
    if (mGameConfig) return mGameConfig->document_element();
    auto* app = engine::core::OApplication::instanse();
    if (!app) return {};
    const auto& res = app->res();
    auto it = res.find(CONFIG_RESOURCE_ID);
    if (it == res.end()) return {};
    // The pointer form of any_cast gives null for another type instead of throwing. The type must
    // match exactly, so a resource held as a shared_ptr to a const document would not be found.
    if (auto* doc = std::any_cast<std::shared_ptr<pugi::xml_document>>(&it->second); doc && *doc)
        return (*doc)->document_element();
    return {};
}

namespace {

// The least value of a setting the game can run with: one life, one minute.
std::int32_t leastDefault(const std::string& id) { return id == "life" || id == "lifeUpdateTime" ? 1 : 0; }

// The lower bound depends on the setting: "life" must lie in 1 to 1,000,000,000, while "money" may
// also be 0.
bool inBounds(const std::string& id, double v) {
    return NumberText::numberIn(v, leastDefault(id), NumberText::MAX_CONTENT_VALUE).has_value();
}

// Each refused setting is logged once a run: the value is read again and again.
void refuseDefault(const std::string& where, const std::string& id, const std::string& value) {
    // The key joins source, setting and value, so a setting that later arrives with a different
    // bad value is logged again.
    static std::set<std::string> logged;
    if (!logged.insert(where + " " + id + " " + value).second) return;
    engine::utils::Log::e("[OGameInfo] " + where + " " + id + " " + value + " was refused: out of bounds");
}

}  // namespace

std::int32_t OGameInfo::GetDefaultValue(const std::string& id) const {
    const pugi::xml_node config = gameConfig();
    // The document is required even when the split would supply the value: without it every
    // setting is 0.
    if (!config) return 0;
    if (auto splitId = getSplitID()) {
        if (auto split = service::splits::OSplitSystem::getSplitsByID(*splitId)) {
            // Split parameters use their own names for these three settings. Any other id, such as
            // "undoes", is looked up unchanged.
            const std::string key = id == "money" ? "coins" : id == "primeMoney" ? "gems" : id == "life" ? "lives" : id;
            // Zero from the split means that it does not override the setting. Both a zero and a
            // refused value fall through to gameConfig: with "lives" at 0, the "life" element
            // decides.
            if (auto v = split->getDefualtParams(key); v && *v != 0) {
                if (inBounds(id, *v)) return NumberText::toInt(*v).value_or(0);
                refuseDefault("the split's", key, engine::utils::numberText(*v));
            }
        }
    }
    const pugi::xml_node element = config.child(id.c_str());
    if (!element) return 0;
    if (auto v = NumberText::number(element.text().get())) {
        if (inBounds(id, *v)) return NumberText::toInt(*v).value_or(0);
        refuseDefault("gameConfig", id, element.text().get());
        // A number out of bounds gives the least allowed value, not 0 throughout: -3 becomes 1 for
        // "life" and 0 for "money". Text that is not a number gives 0 below.
        return leastDefault(id);
    }
    return 0;
}

std::int32_t OGameInfo::getSolutionsParams(int n, const std::string& type) const {
    // The type doubles as the attribute name, so just the three known ones are let through. For n
    // = 2 the element read is "solutions2".
    if (type != SOLUTION_LEVEL && type != SOLUTION_NUM && type != SOLUTION_VALUE) return 0;
    const pugi::xml_node config = gameConfig();
    if (!config) return 0;
    const pugi::xml_attribute a = config.child(("solutions" + std::to_string(n)).c_str()).attribute(type.c_str());
    if (!a) return 0;
    // Only the leading integer counts, so "5 pcs" gives 5. No content bounds are applied here,
    // unlike in GetDefaultValue.
    return NumberText::leadingInt(a.value()).value_or(0);
}

std::vector<OGameInfo::GiftData> OGameInfo::getGiftsData() const {
    std::vector<GiftData> out;
    const pugi::xml_node config = gameConfig();
    if (!config) {
        engine::utils::Log::e("[OGameInfo] gameConfig.xml is not loaded: no gifts");
        return out;
    }
    // Missing nodes and attributes are harmless in pugixml: no "gifts" element gives an empty
    // list, and a missing attribute gives an empty string.
    for (const pugi::xml_node& item : config.child("gifts").children("item"))
        out.push_back({item.attribute("id").value(), item.attribute("num").value()});
    return out;
}

OGameInfo::Match3ReplayParams OGameInfo::getMatch3ReplayParams() const {
    const pugi::xml_node config = gameConfig();
    if (!config) {
        engine::utils::Log::e("[OGameInfo] gameConfig.xml is not loaded: no bonus game replay price");
        return {};
    }
    const pugi::xml_node replay = config.child("marth3Replay");
    return {replay.attribute("costType").value(), replay.attribute("cost").value()};
}

// Read rules.

std::int32_t OGameInfo::intStores(const std::string& key, std::int32_t d) {
    // A missing key takes the default and keeps it, so a default that changes later no longer
    // affects this player. A stored 0 is a real value and is returned as such.
    const Value v = get(key);
    if (!v.isNullish()) return intOf(v);
    put(key, d);
    return d;
}

std::int32_t OGameInfo::intGives(const std::string& key, std::int32_t d) const {
    const Value v = get(key);
    // Nothing is written here, so the default keeps applying until a setter runs. A stored 0 is
    // still returned as 0.
    return v.isNullish() ? d : intOf(v);
}

std::int32_t OGameInfo::intFalsy(const std::string& key, std::int32_t d) const {
    const Value v = get(key);
    // A stored 0 also gives the default here: a currentPack of 0 reads as 1.
    return falsy(v) ? d : intOf(v);
}

bool OGameInfo::boolStores(const std::string& key, bool d) {
    const Value v = get(key);
    if (!v.isNullish()) return boolOf(v);
    put(key, d);
    return d;
}

bool OGameInfo::boolGives(const std::string& key, bool d) const {
    const Value v = get(key);
    return v.isNullish() ? d : boolOf(v);
}

bool OGameInfo::boolFalsy(const std::string& key, bool d) const {
    const Value v = get(key);
    // Whatever is not falsy counts as true, so no conversion is needed.
    return falsy(v) ? d : true;
}

double OGameInfo::realFalsy(const std::string& key, double d) const {
    const Value v = get(key);
    return falsy(v) ? d : numberOf(v);
}

double OGameInfo::dateStoresNow(const std::string& key) {
    // The first read starts the clock: anything that is not a date or a finite number is replaced
    // by the present time, and later reads return that same moment.
    if (auto d = dateOf(get(key))) return *d;
    const double now = engine::game::SaveServices::nowMs();
    put(key, Value::date(now));
    return now;
}

std::string OGameInfo::textFalsy(const std::string& key) const { return textOf(get(key)); }

// Progress.

std::int32_t OGameInfo::currentPack() const { return intFalsy("currentPack", 1); }
void OGameInfo::setCurrentPack(std::int32_t v) { put("currentPack", v); }
std::int32_t OGameInfo::currentLevel() const { return intFalsy("currentLevel", 1); }
void OGameInfo::setCurrentLevel(std::int32_t v) { put("currentLevel", v); }
std::int32_t OGameInfo::currentBonusLevel() const { return intGives("currentBonusLevel", 1); }
void OGameInfo::setCurrentBonusLevel(std::int32_t v) { put("currentBonusLevel", v); }
std::int32_t OGameInfo::currentGameType() const { return intGives("currentGameType", 0); }
void OGameInfo::setCurrentGameType(std::int32_t v) { put("currentGameType", v); }

std::int32_t OGameInfo::getAvailableLevel(int pack) const {
    return intFalsy("current_pack_" + std::to_string(pack) + "_level", 1);
}

void OGameInfo::setNextLevel(int pack, std::int32_t slot) {
    const std::int32_t stored = getAvailableLevel(pack);
    // Progress never moves back: with level 5 stored, slot 3 is ignored and slot 6 is written. A
    // pack without a stored maximum reads 0, below the starting level of 1, so setMaxLevel has to
    // run before progress can be saved.
    if (stored < getMaxLevel(pack) && slot >= stored) put("current_pack_" + std::to_string(pack) + "_level", slot);
}

bool OGameInfo::checkNextLevel(int pack) const { return getAvailableLevel(pack) < getMaxLevel(pack); }

std::int32_t OGameInfo::getMaxLevel(int pack) const { return intGives("pack_" + std::to_string(pack) + "_maxlevel", 0); }
void OGameInfo::setMaxLevel(int pack, std::int32_t count) { put("pack_" + std::to_string(pack) + "_maxlevel", count); }

std::int32_t OGameInfo::totalLevelsCompleted() const {
    std::int32_t sum = 0;
    for (int p = 1; p <= 4; ++p) sum += getAvailableLevel(p);
    // Each of the four packs starts at level 1 with nothing completed, so one is taken off per
    // pack: levels 5, 3, 1 and 1 add up to 10 and give 6.
    return sum - 4;
}

std::int32_t OGameInfo::getGateStatus(int n) { return intStores("gate_" + std::to_string(n), 0); }
void OGameInfo::setGateStatus(int n, std::int32_t v) { put("gate_" + std::to_string(n), v); }

double OGameInfo::getChestOpenTime(int pack) const {
    const Value v = get("open_chest_" + std::to_string(pack));
    return v.isNullish() ? 0 : numberOf(v);
}
void OGameInfo::setChestOpenTime(int pack, double ms) { put("open_chest_" + std::to_string(pack), ms); }

std::int32_t OGameInfo::getBonusGameReplay(int pack) {
    const std::string key = "bonusGameReplay" + std::to_string(pack);
    const Value v = get(key);
    if (!v.isNullish()) return intOf(v);
    // The very first read returns -1 but stores 0, so the second read already returns 0. A caller
    // that needs to know about the first time must act on that one answer.
    put(key, 0);
    return -1;
}
void OGameInfo::setBonusGameReplay(int pack, std::int32_t v) { put("bonusGameReplay" + std::to_string(pack), v); }

OGameInfo::Value OGameInfo::levelsData() const { return get("levelsData"); }
void OGameInfo::setLevelsData(Value map) { put("levelsData", std::move(map)); }

// Balances.

std::int32_t OGameInfo::prCoin() { return intStores("iCoin", GetDefaultValue("money")); }
void OGameInfo::setPrCoin(std::int32_t v) { put("iCoin", v); }
// The first read fixes the starting balance, so the split ID has to be set before it for the
// split's amount to count. Later reads return the stored figure, although the default is still
// worked out on each call.
std::int32_t OGameInfo::prPrimeCoin() { return intStores("iPrimeCoin", GetDefaultValue("primeMoney")); }
void OGameInfo::setPrPrimeCoin(std::int32_t v) { put("iPrimeCoin", v); }
std::int32_t OGameInfo::prLife() { return intStores("iLife", GetDefaultValue("life")); }
void OGameInfo::setPrLife(std::int32_t v) {
    // The new value serves as the default, so with nothing stored before equals v and no change is
    // reported. Reading through prLife instead would store the starting lives first.
    const std::int32_t before = intGives("iLife", v);
    put("iLife", v);
    // Called after the write, so a listener that reads the lives back sees the new count.
    if (livesChanged && before != v) livesChanged(before, v);
}
double OGameInfo::prTime() { return dateStoresNow("iTime"); }
void OGameInfo::setPrTime(double ms) { put("iTime", Value::date(ms)); }

std::int32_t OGameInfo::prLastTime() {
    // The setting is in minutes and the result in seconds: 30 gives 1800. The product is taken in
    // 64 bits because the largest accepted setting, 1,000,000,000, would overflow 32 bits; toInt
    // then clamps it.
    const std::int64_t d = static_cast<std::int64_t>(GetDefaultValue("lifeUpdateTime")) * 60;
    return intStores("iLastTime", NumberText::toInt(static_cast<double>(d)).value_or(0));
}
void OGameInfo::setPrLastTime(std::int32_t seconds) { put("iLastTime", seconds); }
std::int32_t OGameInfo::prUndoes() { return intStores("iUndoes", GetDefaultValue("undoes")); }
void OGameInfo::setPrUndoes(std::int32_t v) { put("iUndoes", v); }
std::int32_t OGameInfo::prSolutions(int n) { return intStores(solutionKey(n), getSolutionsParams(n, SOLUTION_NUM)); }
void OGameInfo::setPrSolutions(int n, std::int32_t v) { put(solutionKey(n), v); }

// The type is itself the key, with the matching date under type + "_date". It must therefore not
// equal a key used elsewhere in this class.
bool OGameInfo::getBoughtTimedUndo(const std::string& type) { return boolStores(type, false); }
void OGameInfo::setBoughtTimedUndo(const std::string& type, bool v) { put(type, v); }
double OGameInfo::getDateTimedUndo(const std::string& type) { return dateStoresNow(type + "_date"); }
void OGameInfo::setDateTimedUndo(const std::string& type, double ms) { put(type + "_date", Value::date(ms)); }

// Scores.

void OGameInfo::updateTopScore(int pack, int level, double score) {
    const std::string code = std::to_string(pack) + "_" + std::to_string(level);
    // The list holds pairs of level code and score, with codes such as "2_15" for pack 2, level
    // 15. A value of any other shape is replaced by a new list holding just this score.
    Value list = get("ScoreTopFB");
    if (!list.isArray()) {
        put("ScoreTopFB", Value::array({Value::array({Value(code), Value(score)})}));
        return;
    }
    bool matched = false;
    // The loop runs on after a match, so repeated pairs with the same code are all brought up to
    // date.
    for (Value& pair : list.asArray().dense) {
        if (!pair.isArray() || textOf(pair[std::size_t{0}]) != code) continue;
        matched = true;
        // Only a better score replaces the old one: with 1200 stored, 900 changes nothing and 1500
        // is kept.
        if (score > numberOf(pair[std::size_t{1}])) pair[std::size_t{1}] = score;
    }
    if (!matched) list.asArray().dense.push_back(Value::array({Value(code), Value(score)}));
    put("ScoreTopFB", list);
}

double OGameInfo::getTopScore() const {
    const Value list = get("ScoreTopFB");
    if (!list.isArray()) return 0;
    double sum = 0;
    // Each score is truncated before it is added, so 10.7 and 5.6 add 15, not 16.3.
    for (const Value& pair : list.asArray().dense) sum += intOf(pair[std::size_t{1}]);
    return sum;
}

void OGameInfo::clearWeeklyScore() {
    Value list = get("WeeklyTop");
    if (!list.isArray()) return;
    list.asArray().dense.clear();
    // An AMF array has a dense and an associative part, and both must be emptied. When there is no
    // list yet, none is created.
    list.asArray().associative.clear();
    put("WeeklyTop", list);
}

// Map, tutorials and first runs.

std::optional<OGameInfo::Point> OGameInfo::prLastUserKoords() const {
    const Value v = get("prLastUserKoords");
    if (!v.isObject()) return std::nullopt;
    return Point{numberOf(v["x"]), numberOf(v["y"])};
}

void OGameInfo::setPrLastUserKoords(Point p) {
    Value v = Value::object();
    v["x"] = p.x;
    v["y"] = p.y;
    put("prLastUserKoords", v);
}

std::int32_t OGameInfo::getLastTutorialID() { return intStores("LastTutorialID", 1); }
void OGameInfo::setLastTutorialID(std::int32_t v) { put("LastTutorialID", v); }
std::int32_t OGameInfo::getBonesGameTutorialStatus() { return intStores("first_bonusgame_tutor", 0); }
void OGameInfo::setBonesGameTutorialStatus(std::int32_t v) { put("first_bonusgame_tutor", v); }
std::int32_t OGameInfo::getStarTutorialStatus() { return intStores("first_star_tutor", 0); }
void OGameInfo::setStarTutorialStatus(std::int32_t v) { put("first_star_tutor", v); }
bool OGameInfo::getLastMatch3TutorialStatus(const std::string& id) { return boolStores("tutorial_" + id, false); }
void OGameInfo::setLastMatch3TutorialStatus(const std::string& id, bool v) { put("tutorial_" + id, v); }
// The first-run flags start as true without being stored, so a run counts as the first until the
// setter writes false.
bool OGameInfo::getIsFirstRunMinigamePlay() const { return boolGives("IsFirstRunMinigamePlay", true); }
void OGameInfo::setIsFirstRunMinigamePlay(bool v) { put("IsFirstRunMinigamePlay", v); }
bool OGameInfo::getIsFirstRunMinigameEnd() const { return boolGives("IsFirstRunMinigameEnd", true); }
void OGameInfo::setIsFirstRunMinigameEnd(bool v) { put("IsFirstRunMinigameEnd", v); }
bool OGameInfo::getIsFirstRunMinigameButtonPressed() const { return boolGives("IsFirstRunMinigameButtonPressed", false); }
void OGameInfo::setIsFirstRunMinigameButtonPressed(bool v) { put("IsFirstRunMinigameButtonPressed", v); }
bool OGameInfo::prAllowNotification() { return boolStores("prAllowNotification", true); }
void OGameInfo::setPrAllowNotification(bool v) { put("prAllowNotification", v); }
bool OGameInfo::prCheckAllowNotification() { return boolStores("prCheckAllowNotification", true); }
void OGameInfo::setPrCheckAllowNotification(bool v) { put("prCheckAllowNotification", v); }
bool OGameInfo::getIsIntroShowed() const { return boolFalsy("isIntroShowed", false); }
void OGameInfo::setIsIntroShowed(bool v) { put("isIntroShowed", v); }

// Days and sessions.

std::optional<double> OGameInfo::prInstallDate() const { return dateOf(get("prInstallDate")); }
void OGameInfo::setPrInstallDate(double ms) { put("prInstallDate", Value::date(ms)); }
std::optional<double> OGameInfo::sessionStartDate() const { return dateOf(get("sessionStartDate")); }
void OGameInfo::setSessionStartDate(double ms) { put("sessionStartDate", Value::date(ms)); }
std::int32_t OGameInfo::prLastDayCount() const { return intGives("prLastDayCount", 0); }
void OGameInfo::setPrLastDayCount(std::int32_t v) { put("prLastDayCount", v); }
std::int32_t OGameInfo::prDaySessionsNum() const { return intGives("prDaySessionsNum", 0); }
void OGameInfo::setPrDaySessionsNum(std::int32_t v) { put("prDaySessionsNum", v); }
std::int32_t OGameInfo::playDayCount() const { return intFalsy("playDayCount", 0); }
void OGameInfo::setPlayDayCount(std::int32_t v) { put("playDayCount", v); }

// First events, spending and replays.

bool OGameInfo::getIsFirstItemStart(const std::string& type) const { return boolFalsy(type + "firstLaunch", false); }
void OGameInfo::setIsFirstItemStart(const std::string& type, bool v) { put(type + "firstLaunch", v); }

double OGameInfo::getFirstStartLevelTime(int level) const {
    // A missing or zero date gives the present time without storing it, so the answer moves on
    // with each call until setFirstStartLevelTime has run. Level 3 uses the key "3firstLaunch",
    // the same pattern as the item flags above, so an item type must not be a bare level number.
    if (auto d = dateOf(get(std::to_string(level) + "firstLaunch")); d && *d != 0) return *d;
    return engine::game::SaveServices::nowMs();
}
void OGameInfo::setFirstStartLevelTime(int level) {
    put(std::to_string(level) + "firstLaunch", Value::date(engine::game::SaveServices::nowMs()));
}

std::int32_t OGameInfo::getItemSpend(const std::string& type) const { return intFalsy(type + "Spend", 0); }
void OGameInfo::setItemSpend(const std::string& type, std::int32_t v) { put(type + "Spend", v); }
std::string OGameInfo::getHistorySpendByType(const std::string& type) const { return textFalsy(type + "historySpend"); }

void OGameInfo::setHistorySpendByType(const std::string& type, const std::string& id) {
    const std::string old = getHistorySpendByType(type);
    // Entries are joined with commas and repeats are kept: "a" followed by "b" and "a" gives
    // "a,b,a".
    put(type + "historySpend", old.empty() ? id : old + "," + id);
}

std::int32_t OGameInfo::getLevelReplayCount(int level) const {
    const Value map = get("levelReplayCount");
    if (!map.isObject()) return 0;
    return intOf(map[std::to_string(level)]);
}

void OGameInfo::setLevelReaplayCount(int level) {
    Value map = get("levelReplayCount");
    // Level numbers become member names, so the object has to be dynamic. A sealed object or any
    // other value is replaced by an empty one, and the counts start again.
    if (!map.isObject() || !map.asObject().traits().dynamic) map = Value::object();
    const std::string entry = std::to_string(level);
    // A level without an entry reads as 0, so its first replay stores 1.
    const std::int32_t count = intOf(map[entry]);
    map.asObject().set(entry, count + 1);
    put("levelReplayCount", map);
}

// Social and rating.

std::int32_t OGameInfo::getItemTryCount() const { return intFalsy("tryLoginCount", 0); }
void OGameInfo::setItemTryCount(std::int32_t v) { put("tryLoginCount", v); }

std::int64_t OGameInfo::getLastSyncDate() const {
    const double d = realFalsy("LastSyncDate", 0);
    // The limit lies just under 2^53, where doubles still hold every whole number, and keeps the
    // cast to 64 bits defined. Anything beyond it, or not finite, reads as 0, the same as no sync.
    return std::isfinite(d) && std::fabs(d) < 9e15 ? static_cast<std::int64_t>(d) : 0;
}
void OGameInfo::setLastSyncDate(std::int64_t seconds) { put("LastSyncDate", seconds); }

std::int32_t OGameInfo::getLastRateLevel() const { return intFalsy("LastRateLevel", 0); }
void OGameInfo::setLastRateLevel(std::int32_t v) { put("LastRateLevel", v); }
bool OGameInfo::getBlockShowRate() const { return boolFalsy("BlockShowRate", false); }
void OGameInfo::setBlockShowRate(bool v) { put("BlockShowRate", v); }
bool OGameInfo::getIsFirstCheck() const { return boolGives("isFirstCheck", true); }
void OGameInfo::setIsFirstCheck(bool v) { put("isFirstCheck", v); }

std::optional<std::string> OGameInfo::getSplitID() const {
    // An empty id is the same as no split, and GetDefaultValue then goes straight to gameConfig.
    const std::string id = textFalsy("splitID");
    if (id.empty()) return std::nullopt;
    return id;
}
void OGameInfo::setSplitID(const std::string& id) { put("splitID", id); }

std::int32_t OGameInfo::prGiftedStars() const { return intFalsy("prGiftedStars", 0); }
void OGameInfo::setPrGiftedStars(std::int32_t v) { put("prGiftedStars", v); }
double OGameInfo::getLastStarRequestTime(const std::string& friendId) const {
    return realFalsy("lastStarRequestTime_" + friendId, 0);
}
void OGameInfo::setLastStarRequestTime(const std::string& friendId, double ms) {
    put("lastStarRequestTime_" + friendId, ms);
}
double OGameInfo::getInviteCountStartTime() const { return realFalsy("inviteCountStartTime", 0); }
void OGameInfo::setInviteCountStartTime(double ms) { put("inviteCountStartTime", ms); }
std::int32_t OGameInfo::getInviteCount() const { return intFalsy("inviteCount", 0); }
void OGameInfo::setInviteCount(std::int32_t v) { put("inviteCount", v); }
std::string OGameInfo::getInviteBlockedList() const { return textFalsy("inviteBlockedList"); }

void OGameInfo::setInviteBlockedList(const std::string& id) {
    const std::string old = getInviteBlockedList();
    // Ids are joined with underscores here, not with commas as in the spending history: "12" and
    // then "34" gives "12_34". A reader has to split on the same sign.
    put("inviteBlockedList", old.empty() ? id : old + "_" + id);
}

OGameInfo::Value OGameInfo::getAchivmentsStatus() const {
    const Value v = get("AchivmentsStatus");
    // Any falsy value, such as a stored 0 or false, is handed out as null, so callers need just
    // one test for no data.
    return falsy(v) ? Value::null() : v;
}
void OGameInfo::setAchivmentsStatus(Value map) { put("AchivmentsStatus", std::move(map)); }
OGameInfo::Value OGameInfo::getAhcivmentsValue() const {
    const Value v = get("AchivmentsValue");
    return falsy(v) ? Value::null() : v;
}
void OGameInfo::setAchivmentsValue(Value map) { put("AchivmentsValue", std::move(map)); }

std::optional<std::vector<std::int64_t>> OGameInfo::getActiveNotificationID() const {
    const Value v = get("currentActiveNotificationID");
    // An empty list and none differ: a stored empty vector gives an empty list, while a missing
    // value or one of another kind gives none.
    std::vector<std::int64_t> ids;
    auto add = [&](double d) {
        // NaN and infinities are skipped, since casting them to an integer is undefined.
        if (std::isfinite(d)) ids.push_back(static_cast<std::int64_t>(d));
    };
    if (v.isVectorInt())
        ids.assign(v.asVectorInt().items.begin(), v.asVectorInt().items.end());
    else if (v.isVectorUInt())
        ids.assign(v.asVectorUInt().items.begin(), v.asVectorUInt().items.end());
    else if (v.isVectorDouble())
        for (double d : v.asVectorDouble().items) add(d);
    else if (v.isArray())
        for (const Value& e : v.asArray().dense) {
            // Elements that are not numbers are left out, so the result may be shorter than the
            // stored array.
            if (e.isNumber()) add(e.asNumber());
        }
    else
        return std::nullopt;
    return ids;
}
// Ids are seconds since 1970: doubles hold them exactly.
void OGameInfo::setActiveNotificationID(const std::vector<std::int64_t>& ids) {
    put("currentActiveNotificationID", Value::vectorDouble(std::vector<double>(ids.begin(), ids.end())));
}

void OGameInfo::setPrLang(const std::string& id) { put("prLanguage", id); }

// Reset.

void OGameInfo::clear(bool onlyGameProgress, bool clearTutorialProgress) {
    // One write at the end.
    const bool wasLocked = isLocked();
    // The previous state is remembered so that a caller already holding the lock still holds it
    // when this returns.
    lock();

    // These values are read before the cache is replaced and the player dropped, and are written
    // back near the end. With clearTutorialProgress set the list stays empty and nothing is
    // carried over.
    std::vector<std::pair<std::string, Value>> kept;
    if (!clearTutorialProgress) {
        kept.emplace_back("IsFirstRunMinigamePlay", getIsFirstRunMinigamePlay());
        kept.emplace_back("IsFirstRunMinigameEnd", getIsFirstRunMinigameEnd());
        kept.emplace_back("IsFirstRunMinigameButtonPressed", getIsFirstRunMinigameButtonPressed());
        kept.emplace_back("BlockShowRate", getBlockShowRate());
        kept.emplace_back("LastTutorialID", getLastTutorialID());
        kept.emplace_back("first_star_tutor", getStarTutorialStatus());
        kept.emplace_back("first_bonusgame_tutor", getBonesGameTutorialStatus());
        // The ids already begin with "tutorial_" and the getter adds the prefix again, so the
        // first is stored under "tutorial_tutorial_match3". The keys built here must match that
        // doubled form.
        for (const char* id : {"tutorial_match3", "tutorial_match3_specstone", "tutorial_match3_bombboost"})
            kept.emplace_back(std::string("tutorial_") + id, getLastMatch3TutorialStatus(id));
    }
    // Taken now because the player is dropped below and has to be selected again by name.
    const std::string name = prPlayerName();
    bool allowNotification = true;

    LevelsResults* results = LevelsResults::instance();
    if (onlyGameProgress) {
        // Gates are numbered from 1 to packsCount - 1, one fewer than the packs.
        for (int n = 1; n < packsCount; ++n) setGateStatus(n, 0);
        if (results) results->clear();
    } else {
        // A full reset throws the cache away, so the player's notification choice has to be read
        // first. It is written back after the player is selected again.
        allowNotification = prAllowNotification();
        if (results) results->clear();
        iCache = engine::core::OCache();
        iScores = engine::game::OScoresTable(iModes, iSTableSize);
        // The new score table has to be filed in the new cache, because it is read back from there
        // after the copy.
        iCache.SetCategoryItem(catGlobal, keyLocalScores, iScores.value());
    }

    // A fresh copy of the tree, as a reload of the saved file would give,
    // taken from memory: while saving is locked the file still holds the old state.
    try {
        // The tree is packed and decoded again. If that throws or does not yield a cache, iCache
        // stays as it is and the reset goes on with it.
        if (auto copy = engine::core::OCache::from(platform::amf::decode(iCache.Pack()))) iCache = *copy;
    } catch (const std::exception& e) {
        engine::utils::Log::e(std::string("[OGameInfo] the reset tree could not be copied (") + e.what() + ")");
    }
    // The score table is taken again from the copied tree, so that iScores and the cache agree.
    if (auto t = engine::game::OScoresTable::from(iCache.GetCategoryItem(catGlobal, keyLocalScores))) iScores = *t;
    // With no player held, setPrPlayerName cannot take its renaming branch and goes to
    // OGame::setPrPlayerName, which selects the player by name.
    iPlayer.reset();
    if (!name.empty()) setPrPlayerName(name);

    // The volumes come from the sound manager, not from the saved record, so the settings in use
    // outlast a full reset.
    setPrMusicVolume(engine::media::OSoundManager::musicVolume());
    setPrSoundVolume(engine::media::OSoundManager::soundVolume());
    if (!onlyGameProgress) setPrAllowNotification(allowNotification);
    // The intro and the first launch are marked as done, so that a reset does not make them read
    // as still to come.
    setIsIntroShowed(true);
    setIsFirstItemStart(APP_TYPE, true);
    // Kept values go in last, once the tree has been replaced and the player selected. Written
    // earlier, they could be lost with the old state.
    for (auto& [key, value] : kept) put(key, std::move(value));

    // Only a lock taken by this method is released.
    if (!wasLocked) unlock();
    SaveCache();
}

}  // namespace game::data
