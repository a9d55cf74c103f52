/*
 * Builds and reads the AMF record of a player, which nests one OGameParams record per mode and one
 * OScoresTable. The constructor fills in all declared fields, while from() wraps an existing value
 * whose contents may be incomplete, so the readers check types and fall back. Names outside
 * kFields go through the extra-member methods into the record's dynamic members.
 */
#include "engine/game/OPlayer.h"

#include <cmath>
#include <memory>

#include "engine/game/BoundedValues.h"
#include "engine/game/SaveServices.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Traits.h"

namespace engine::game {

namespace {

const std::vector<std::string> kFields = {"iName",      "iUniqueCode", "iPassword",   "iMode",
                                          "iRNDFactor", "iGParams",    "iScoreTable", "iLang"};

// The flag after the field list is true here, matching the dynamic members that getExtra() and
// setExtra() use; registerAlias() passes the same value.
const std::shared_ptr<const platform::amf::Traits>& traits() {
    static const auto t =
        std::make_shared<const platform::amf::Traits>(platform::amf::Traits{OPlayer::ALIAS, kFields, true, false});
    return t;
}

// Keeps extra names and declared fields apart: getExtra() and setExtra() refuse any name found
// here.
bool isField(const std::string& name) {
    for (const auto& f : kFields)
        if (f == name) return true;
    return false;
}

}  // namespace

OPlayer::OPlayer(const std::string& name, const std::string& uniqueCode, const std::string& password, int modes,
                 int tableSize, int randomRange, const std::string& language)
    : mValue(Value::object(traits())) {
    auto& o = mValue.asObject();
    o.set("iName", name);
    o.set("iUniqueCode", uniqueCode);
    o.set("iPassword", password);
    o.set("iMode", 0);
    // Gives a whole number from 0 to randomRange - 1. With a range of 10 and a random value of
    // 0.5, 0.5 * 9 = 4.5 rounds to 5; a range of 1 gives 0.
    o.set("iRNDFactor", static_cast<std::int32_t>(std::round(SaveServices::random() * (randomRange - 1))));
    Value params = Value::array();
    // Each mode needs a record of its own, since copies of one record share their data and
    // progress in one mode would show in the others.
    for (int i = 0; i < modes; ++i) params.asArray().dense.push_back(OGameParams().value());
    o.set("iGParams", params);
    o.set("iScoreTable", OScoresTable(modes, tableSize).value());
    o.set("iLang", language);
}

bool OPlayer::isRecord(const Value& value) { return value.isObject() && value.asObject().className() == ALIAS; }

std::optional<OPlayer> OPlayer::from(const Value& value) {
    if (!isRecord(value)) return std::nullopt;
    return OPlayer(Wrap{}, value);
}

std::string OPlayer::textAt(const char* name) const {
    const Value& v = mValue.asObject().get(name);
    return v.isString() ? v.asString() : std::string();
}

std::string OPlayer::iName() const { return textAt("iName"); }
std::string OPlayer::iUniqueCode() const { return textAt("iUniqueCode"); }
std::string OPlayer::iPassword() const { return textAt("iPassword"); }
std::string OPlayer::iLang() const { return textAt("iLang"); }
std::int32_t OPlayer::iMode() const { return boundedInt(mValue.asObject().get("iMode")); }
std::int32_t OPlayer::iRNDFactor() const { return boundedInt(mValue.asObject().get("iRNDFactor")); }
void OPlayer::setIUniqueCode(const std::string& v) { mValue.asObject().set("iUniqueCode", v); }
void OPlayer::setIPassword(const std::string& v) { mValue.asObject().set("iPassword", v); }
void OPlayer::setIMode(std::int32_t v) { mValue.asObject().set("iMode", v); }

// Returns a view, so changes made through the result land in this player's record. A negative
// mode, a mode past the end or an element of another class gives none.
std::optional<OGameParams> OPlayer::gameParams(int mode) const {
    const Value& params = mValue.asObject().get("iGParams");
    if (!params.isArray() || mode < 0) return std::nullopt;
    const auto& dense = params.asArray().dense;
    if (static_cast<std::size_t>(mode) >= dense.size()) return std::nullopt;
    return OGameParams::from(dense[static_cast<std::size_t>(mode)]);
}

// Although const, this can write to the record: a missing or unusable table is replaced by a
// default one with one mode and ten places. Storing it before returning means that scores added
// through the result are kept.
OScoresTable OPlayer::iScoreTable() const {
    if (auto t = OScoresTable::from(mValue.asObject().get("iScoreTable"))) return *t;
    OScoresTable t;
    mValue.asObject().set("iScoreTable", t.value());
    return t;
}

void OPlayer::setIScoreTable(const OScoresTable& table) { mValue.asObject().set("iScoreTable", table.value()); }

OPlayer::Value OPlayer::getExtra(const std::string& name) const {
    // A declared field is reported as null here even when it has a value, so callers must read it
    // through its own method.
    if (isField(name)) return Value::null();
    const Value* v = mValue.asObject().dynamicMembers().find(name);
    return (!v || v->isNullish()) ? Value::null() : *v;
}

void OPlayer::setExtra(const std::string& name, Value value) {
    // A declared name is silently ignored, so an extra value cannot shadow or replace a field.
    if (isField(name)) return;
    mValue.asObject().dynamicMembers().set(name, std::move(value));
}

void OPlayer::deleteExtra(const std::string& name) { mValue.asObject().dynamicMembers().remove(name); }

// These defaults are sparser than the constructor's. The empty iGParams makes gameParams() return
// none for every mode, and the null iScoreTable makes iScoreTable() create a table on first read.
void OPlayer::registerAlias() {
    platform::amf::ClassRegistry::global().registerClass(ALIAS, kFields, true, [](platform::amf::Object& o) {
        o.set("iName", "");
        o.set("iUniqueCode", "");
        o.set("iPassword", "");
        o.set("iMode", 0);
        o.set("iRNDFactor", 0);
        o.set("iGParams", Value::array());
        o.set("iScoreTable", nullptr);
        o.set("iLang", "en");
    });
}

}  // namespace engine::game
