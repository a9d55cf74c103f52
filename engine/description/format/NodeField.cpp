/*
 * Converts between typed node members and dynamic values, so that fields can be read and written
 * by name. A field holds a getter and a setter; those made for a plain member pass through the
 * toValue and fromValue overload for its type. The accessors downcast the node without a check, so
 * a field may only be used on nodes of the class it was made for. Setters report an unsuitable
 * value by throwing std::invalid_argument, and the member then keeps its old value.
 */
#include "engine/description/format/NodeField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/amf/Array.h"

namespace engine::description::format {

namespace {

[[noreturn]] void wrongType() { throw std::invalid_argument("значение не подходит по типу"); }

double numberOf(const NodeField::Value& v) {
    if (!v.isNumber()) wrongType();
    const double d = v.asNumber();
    // NaN is refused here because clamping would let it through to the integer casts, where
    // converting it is undefined. Infinities pass: integer fields turn them into their nearest
    // limit, real fields store them.
    if (std::isnan(d)) wrongType();
    return d;
}

// The list is completed before the caller assigns it, so one item that is not a string rejects the
// whole value and leaves the field untouched. Only the array's dense part is read.
std::vector<std::string> textsOf(const NodeField::Value& v) {
    if (!v.isArray()) wrongType();
    std::vector<std::string> out;
    for (const auto& item : v.asArray().dense) {
        if (!item.isString()) wrongType();
        out.push_back(item.asString());
    }
    return out;
}

}  // namespace

// Reading gives null whatever the member holds, so the result cannot tell whether it is set.
NodeField NodeField::opaque(std::string name) {
    return {std::move(name), [](const NodeAbstract&) { return Value::null(); },
            [](NodeAbstract&, const Value&) { throw std::invalid_argument("поле нельзя заменить"); }};
}

void NodeField::throwReadOnly() { throw std::invalid_argument("поле доступно только для чтения"); }

NodeField::Value NodeField::toValue(const std::optional<std::string>& v) { return v ? Value(*v) : Value::null(); }

NodeField::Value NodeField::toValue(const std::vector<std::string>& v) {
    std::vector<Value> items(v.begin(), v.end());
    return Value::array(std::move(items));
}

NodeField::Value NodeField::toValue(const std::optional<std::vector<std::string>>& v) {
    return v ? toValue(*v) : Value::null();
}

void NodeField::fromValue(const Value& v, std::string& out) {
    if (!v.isString()) wrongType();
    out = v.asString();
}

void NodeField::fromValue(const Value& v, bool& out) {
    if (!v.isBool()) wrongType();
    out = v.asBool();
}

void NodeField::fromValue(const Value& v, std::int32_t& out) {
    const double d = numberOf(v);
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Both limits are exact as doubles, so clamping first keeps the cast in range: 3e9 becomes
    // 2147483647 and -2.7 becomes -2.
    out = static_cast<std::int32_t>(std::trunc(std::clamp(d, lo, hi)));
}

void NodeField::fromValue(const Value& v, std::uint32_t& out) {
    const double d = numberOf(v);
    constexpr double hi = std::numeric_limits<std::uint32_t>::max();
    // Negative numbers become 0 rather than wrapping round, and the upper limit is 4294967295.
    out = static_cast<std::uint32_t>(std::trunc(std::clamp(d, 0.0, hi)));
}

void NodeField::fromValue(const Value& v, double& out) { out = numberOf(v); }

void NodeField::fromValue(const Value& v, std::optional<std::string>& out) {
    // A nullish value unsets the field, which is how an edit can restore the unset state that
    // toValue reports as null.
    if (v.isNullish()) {
        out.reset();
        return;
    }
    if (!v.isString()) wrongType();
    out = v.asString();
}

void NodeField::fromValue(const Value& v, std::vector<std::string>& out) { out = textsOf(v); }

void NodeField::fromValue(const Value& v, std::optional<std::vector<std::string>>& out) {
    if (v.isNullish()) {
        out.reset();
        return;
    }
    // An empty array is stored as a present but empty list, distinct from the unset state above.
    out = textsOf(v);
}

const char* NodeField::kindOf(const Value& v) {
    if (v.isString()) return "text";
    if (v.isNumber()) return "number";
    if (v.isBool()) return "boolean";
    return "object";
}

bool NodeField::same(const Value& a, const Value& b) {
    // Both sides are compared as doubles, so integer 5 equals real 5.0. Any other pair, such as a
    // number and a text, is left to the value type's own equality.
    if (a.isNumber() && b.isNumber()) return a.asNumber() == b.asNumber();
    return a == b;
}

}  // namespace engine::description::format
