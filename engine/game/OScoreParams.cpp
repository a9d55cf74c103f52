/*
 * Holds one score entry as an AMF record with a name, score, level and time. The constructor
 * stamps the current time, while from() wraps an existing record and leaves its time alone.
 * Readers replace a value of the wrong type with an empty string or zero, so a damaged entry can
 * still be compared and sorted by OScoresTable.
 */
#include "engine/game/OScoreParams.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/game/SaveServices.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Traits.h"

namespace engine::game {

namespace {

const std::vector<std::string> kFields = {"iName", "iScore", "iLevel", "iTime"};

const std::shared_ptr<const platform::amf::Traits>& traits() {
    static const auto t =
        std::make_shared<const platform::amf::Traits>(platform::amf::Traits{OScoreParams::ALIAS, kFields, false, false});
    return t;
}

// Accepts both number forms a field may hold and drops the fraction, so 120.7 becomes 120. Values
// beyond the int32 range stop at its ends, because the bare cast would be undefined there;
// non-finite and non-number values give 0.
std::int32_t intOf(const platform::amf::Value& v) {
    if (v.isInt()) return v.asInt();
    if (v.isDouble()) {
        const double d = v.asDouble();
        if (!std::isfinite(d)) return 0;
        return static_cast<std::int32_t>(
            std::clamp(std::trunc(d), double(std::numeric_limits<std::int32_t>::min()),
                       double(std::numeric_limits<std::int32_t>::max())));
    }
    return 0;
}

}  // namespace

OScoreParams::OScoreParams(const std::string& name, std::int32_t score, std::int32_t level)
    : mValue(Value::object(traits())) {
    auto& o = mValue.asObject();
    o.set("iName", name);
    o.set("iScore", score);
    o.set("iLevel", level);
    // Read from SaveServices, so a clock installed there decides the stamp. It is kept as a
    // double, since milliseconds since 1970 do not fit in an int32.
    o.set("iTime", SaveServices::nowMs());
}

bool OScoreParams::isRecord(const Value& value) {
    return value.isObject() && value.asObject().className() == ALIAS;
}

std::optional<OScoreParams> OScoreParams::from(const Value& value) {
    if (!isRecord(value)) return std::nullopt;
    return OScoreParams(Wrap{}, value);
}

std::string OScoreParams::iName() const {
    const Value& v = mValue.asObject().get("iName");
    return v.isString() ? v.asString() : std::string();
}
std::int32_t OScoreParams::iScore() const { return intOf(mValue.asObject().get("iScore")); }
std::int32_t OScoreParams::iLevel() const { return intOf(mValue.asObject().get("iLevel")); }
double OScoreParams::iTime() const {
    const Value& v = mValue.asObject().get("iTime");
    // Either number form is accepted; anything else reads as 0.
    return v.isNumber() ? v.asNumber() : 0;
}
void OScoreParams::setIName(const std::string& v) { mValue.asObject().set("iName", v); }
void OScoreParams::setIScore(std::int32_t v) { mValue.asObject().set("iScore", v); }
void OScoreParams::setILevel(std::int32_t v) { mValue.asObject().set("iLevel", v); }
void OScoreParams::setITime(double v) { mValue.asObject().set("iTime", v); }

// The default time here is 0.0, unlike the constructor's current time, so a record filled from
// these defaults does not look newly made.
void OScoreParams::registerAlias() {
    platform::amf::ClassRegistry::global().registerClass(ALIAS, kFields, false, [](platform::amf::Object& o) {
        o.set("iName", "");
        o.set("iScore", 0);
        o.set("iLevel", 0);
        o.set("iTime", 0.0);
    });
}

}  // namespace engine::game
