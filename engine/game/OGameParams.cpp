/*
 * Wraps one AMF record of per-mode progress, so reads and writes go straight to the object held in
 * mValue. A new record takes its shape from traits() and its starting values from defaults(),
 * while from() wraps an existing value once isRecord() has matched its class name. Number readers
 * go through intAt(), which turns a field of the wrong type into 0 instead of failing.
 */
#include "engine/game/OGameParams.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Traits.h"

namespace engine::game {

namespace {

const std::vector<std::string> kFields = {"iLevel",      "iScore",     "iLevelScore", "iCGamesStart",
                                          "iCGamesEnd", "iSavedGame", "iExtended"};

// Built on the first call and shared by the records constructed here. It copies kFields, so a call
// from another file's static initialiser could come before that list exists.
const std::shared_ptr<const platform::amf::Traits>& traits() {
    static const auto t =
        std::make_shared<const platform::amf::Traits>(platform::amf::Traits{OGameParams::ALIAS, kFields, false, false});
    return t;
}

// Used by both the constructor and registerAlias(), which keeps the two sets of starting values
// the same.
void defaults(platform::amf::Object& o) {
    for (const char* f : {"iLevel", "iScore", "iLevelScore", "iCGamesStart", "iCGamesEnd"}) o.set(f, 0);
    o.set("iSavedGame", nullptr);
    o.set("iExtended", nullptr);
}

}  // namespace

OGameParams::OGameParams() : mValue(Value::object(traits())) { defaults(mValue.asObject()); }

bool OGameParams::isRecord(const Value& value) { return value.isObject() && value.asObject().className() == ALIAS; }

std::optional<OGameParams> OGameParams::from(const Value& value) {
    if (!isRecord(value)) return std::nullopt;
    return OGameParams(Wrap{}, value);
}

std::int32_t OGameParams::intAt(const char* name) const {
    const Value& v = mValue.asObject().get(name);
    if (v.isInt()) return v.asInt();
    // Casting a double outside the int32 range is undefined in C++, hence the clamp before the
    // cast. So 3.9 reads as 3, -3.9 as -3, 1e12 as 2147483647, and NaN or infinity falls through
    // to 0.
    if (v.isDouble() && std::isfinite(v.asDouble()))
        return static_cast<std::int32_t>(std::clamp(std::trunc(v.asDouble()),
                                                    double(std::numeric_limits<std::int32_t>::min()),
                                                    double(std::numeric_limits<std::int32_t>::max())));
    return 0;
}

std::int32_t OGameParams::iLevel() const { return intAt("iLevel"); }
std::int32_t OGameParams::iScore() const { return intAt("iScore"); }
std::int32_t OGameParams::iLevelScore() const { return intAt("iLevelScore"); }
std::int32_t OGameParams::iCGamesStart() const { return intAt("iCGamesStart"); }
std::int32_t OGameParams::iCGamesEnd() const { return intAt("iCGamesEnd"); }
std::optional<std::string> OGameParams::iSavedGame() const {
    const Value& v = mValue.asObject().get("iSavedGame");
    if (v.isString()) return v.asString();
    return std::nullopt;
}
void OGameParams::setILevel(std::int32_t v) { mValue.asObject().set("iLevel", v); }
void OGameParams::setIScore(std::int32_t v) { mValue.asObject().set("iScore", v); }
void OGameParams::setILevelScore(std::int32_t v) { mValue.asObject().set("iLevelScore", v); }
void OGameParams::setICGamesStart(std::int32_t v) { mValue.asObject().set("iCGamesStart", v); }
void OGameParams::setICGamesEnd(std::int32_t v) { mValue.asObject().set("iCGamesEnd", v); }
void OGameParams::setISavedGame(std::optional<std::string> v) {
    mValue.asObject().set("iSavedGame", v ? Value(*v) : Value::null());
}

OGameParams::Value OGameParams::iExtended() {
    // Works on a reference into the record, so the new object is stored and later calls return the
    // same one. Anything that is not an object, including the initial null, is replaced.
    Value& v = mValue.asObject().at("iExtended");
    if (!v.isObject()) v = Value::object();
    return v;
}

void OGameParams::registerAlias() {
    platform::amf::ClassRegistry::global().registerClass(ALIAS, kFields, false, defaults);
}

}  // namespace engine::game
