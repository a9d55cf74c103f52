/*
 * Keeps two records per slot in one map that belongs to the player data: a result record, written
 * by levelDone, and a state record, written by the setters. Public calls pass through usable()
 * before touching the map, which is null after clear() or when load() finds no player data.
 * levelDone saves at once, while the state setters change the shared map and leave the writing to
 * a later save. The totals walk the whole map and pick out the result records by their status.
 */
#include "game/data/LevelsResults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/utils/Log.h"
#include "game/data/OGameInfo.h"
#include "platform/amf/Object.h"

namespace game::data {

namespace {

using platform::amf::Value;

LevelsResults* sInstance = nullptr;

// Anything that is not a finite number reads as 0; doubles are held to the 32-bit range before the
// cast.
std::int64_t intOf(const Value& v) {
    if (v.isInt()) return v.asInt();
    if (v.isDouble() && std::isfinite(v.asDouble()))
        return static_cast<std::int64_t>(std::clamp(v.asDouble(), -2147483648.0, 2147483647.0));
    return 0;
}

bool boolOf(const Value& v) {
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) return v.asNumber() != 0 && !std::isnan(v.asNumber());
    return false;
}

// A map or record the store can add members to.
bool isOpenObject(const Value& v) { return v.isObject() && v.asObject().traits().dynamic; }

// Gives undefined for a record that is not an object, so callers can read a field of a missing
// record without a check of their own.
const Value& member(const Value& record, const char* name) {
    return record.isObject() ? record.asObject().get(name) : Value::undefinedValue();
}

}  // namespace

LevelsResults::LevelsResults() {
    sInstance = this;
    LevelsResults::load();
}

LevelsResults::~LevelsResults() {
    // An older store going away must not unregister a newer one that has taken its place.
    if (sInstance == this) sInstance = nullptr;
}

LevelsResults* LevelsResults::instance() { return sInstance; }

// Differs from stateKey by one underscore: "pack1level_3" holds the result and "pack_1level_3" the
// state. Saved data uses these keys, so changing either format loses sight of existing records.
std::string LevelsResults::resultKey(int pack, int slot) {
    return "pack" + std::to_string(pack) + "level_" + std::to_string(slot);
}

std::string LevelsResults::stateKey(int pack, int slot) {
    return "pack_" + std::to_string(pack) + "level_" + std::to_string(slot);
}

bool LevelsResults::inRange(int pack, int slot) {
    return pack >= MIN_PACK && pack <= MAX_PACK && slot >= MIN_SLOT && slot <= MAX_SLOT;
}

void LevelsResults::load() {
    OGameInfo* info = OGameInfo::current();
    if (!info) {
        engine::utils::Log::e("[LevelsResults] no player data to load the level results from");
        mMap = Value::null();
        return;
    }
    Value map = info->levelsData();
    // A missing or unusable map is replaced and handed to the player data right away, so both
    // sides hold the same map.
    if (!isOpenObject(map)) {
        map = Value::object();
        info->setLevelsData(map);
    }
    mMap = map;
}

void LevelsResults::save() {
    if (!isLoaded()) {
        engine::utils::Log::e("[LevelsResults] save: the store is cleared");
        return;
    }
    if (OGameInfo* info = OGameInfo::current()) info->setLevelsData(mMap);
}

// Leaves the store unusable until load() runs, which then finds no map and starts an empty one.
void LevelsResults::clear() {
    mMap = Value::null();
    if (OGameInfo* info = OGameInfo::current()) info->setLevelsData(Value::null());
}

bool LevelsResults::usable(int pack, int slot, const char* operation) const {
    if (!isLoaded()) {
        engine::utils::Log::e(std::string("[LevelsResults] ") + operation + ": the store is cleared");
        return false;
    }
    if (!inRange(pack, slot)) {
        engine::utils::Log::e(std::string("[LevelsResults] ") + operation + ": no pack " + std::to_string(pack) +
                              " slot " + std::to_string(slot));
        return false;
    }
    return true;
}

// Merges a result into the slot's record, keeping the best of each value: stars and score can only
// rise, time can only fall, and the flags status, skipped and allGemsCrushed are set but not
// cleared. With 2 stars and 8000 points stored, a replay of 3 stars and 7000 leaves 3 and 8000.
// Coins and isFirstStart are the exceptions and take the latest value.
void LevelsResults::levelDone(int pack, int slot, bool status, std::int32_t score, bool allGemsCrushed,
                              std::int32_t time, bool skipped, std::int32_t stars, std::int32_t coins,
                              bool isFirstStart) {
    if (!usable(pack, slot, "levelDone")) return;
    auto& members = mMap.asObject();
    const std::string key = resultKey(pack, slot);
    Value record = members.get(key);
    if (!isOpenObject(record)) {
        record = Value::object();
        auto& r = record.asObject();
        r.set("status", false);
        r.set("stars", 0);
        r.set("score", 0);
        r.set("skipped", false);
        r.set("allGemsCrushed", false);
        // Starting at the largest value lets the first timed win count as an improvement.
        r.set("time", NO_TIME);
        r.set("coins", 0);
        members.set(key, record);
    }
    auto& r = record.asObject();
    r.set("coins", coins);
    if (stars > intOf(r.get("stars"))) r.set("stars", stars);
    if (skipped) r.set("skipped", true);
    if (score > intOf(r.get("score"))) r.set("score", score);
    if (status) r.set("status", true);
    if (allGemsCrushed) r.set("allGemsCrushed", true);
    if (time < intOf(r.get("time"))) r.set("time", time);
    r.set("isFirstStart", isFirstStart);
    save();
}

LevelsResults::Value LevelsResults::loadLevelResult(int pack, int slot) const {
    if (!usable(pack, slot, "loadLevelResult")) return Value::null();
    const Value& record = mMap.asObject().get(resultKey(pack, slot));
    return record.isObject() ? record : Value::null();
}

// Status means the slot is open, not that it was won, as opening a slot sets it too. The first ask
// for pack 1 slot 1 writes and saves a record, hence no const.
bool LevelsResults::isLevelDone(int pack, int slot) {
    if (!usable(pack, slot, "isLevelDone")) return false;
    const Value record = mMap.asObject().get(resultKey(pack, slot));
    if (record.isObject()) return boolOf(member(record, "status"));
    if (pack == 1 && slot == 1) {
        levelDone(1, 1, true, 0, false, NO_TIME, false, 0, 0);
        return true;
    }
    return false;
}

// Expects the caller to have passed usable(), since it reads the map unchecked; the same holds for
// setStateField.
LevelsResults::Value LevelsResults::stateField(int pack, int slot, const char* field) const {
    const Value& record = mMap.asObject().get(stateKey(pack, slot));
    return member(record, field);
}

// Makes the state record on first use and does not save.
void LevelsResults::setStateField(int pack, int slot, const char* field, Value value) {
    auto& members = mMap.asObject();
    const std::string key = stateKey(pack, slot);
    Value record = members.get(key);
    if (!isOpenObject(record)) {
        record = Value::object();
        members.set(key, record);
    }
    record.asObject().set(field, std::move(value));
}

bool LevelsResults::isFirstPlay(int pack, int slot) const {
    if (!usable(pack, slot, "isFirstPlay")) return false;
    const Value v = stateField(pack, slot, "isAllowStart");
    // A slot without state counts as not a first play, whereas getIsFirstStart answers true for
    // one.
    return v.isNullish() ? false : boolOf(v);
}

void LevelsResults::setIsFirstPlay(int pack, int slot, bool value) {
    if (usable(pack, slot, "setIsFirstPlay")) setStateField(pack, slot, "isAllowStart", value);
}

bool LevelsResults::getIsFirstStart(int pack, int slot) const {
    if (!usable(pack, slot, "getIsFirstStart")) return true;
    const Value v = stateField(pack, slot, "isFirstStart");
    return v.isNullish() ? true : boolOf(v);
}

void LevelsResults::setIsFirstStart(int pack, int slot, bool value) {
    if (usable(pack, slot, "setIsFirstStart")) setStateField(pack, slot, "isFirstStart", value);
}

std::int32_t LevelsResults::getReplayNum(int pack, int slot) const {
    if (!usable(pack, slot, "getReplayNum")) return 0;
    return static_cast<std::int32_t>(intOf(stateField(pack, slot, "levelReplayNum")));
}

void LevelsResults::setReplayNum(int pack, int slot, std::int32_t value) {
    if (usable(pack, slot, "setReplayNum")) setStateField(pack, slot, "levelReplayNum", value);
}

std::int32_t LevelsResults::getStarsNum() const {
    if (!isLoaded()) {
        engine::utils::Log::e("[LevelsResults] getStarsNum: the store is cleared");
        return 0;
    }
    std::int64_t sum = 0;
    for (const auto& [key, record] : mMap.asObject().dynamicMembers()) {
        // State records share the map but carry no status, so they drop out here along with slots
        // not yet open.
        if (!boolOf(member(record, "status"))) continue;
        const std::int64_t stars = intOf(member(record, "stars"));
        // The upper bound leaves out chests, whose wins are stored with 4 stars.
        if (stars >= 0 && stars <= 3) sum += stars;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t LevelsResults::getScoreNum() const {
    if (!isLoaded()) {
        engine::utils::Log::e("[LevelsResults] getScoreNum: the store is cleared");
        return 0;
    }
    std::int64_t sum = 0;
    for (const auto& [key, record] : mMap.asObject().dynamicMembers()) {
        if (!boolOf(member(record, "status"))) continue;
        const std::int64_t score = intOf(member(record, "score"));
        // Scores have no upper bound here, so a chest's score counts too. The 64-bit sum is cut to
        // the 32-bit limit at the end instead of wrapping.
        if (score >= 0) sum += score;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace game::data
