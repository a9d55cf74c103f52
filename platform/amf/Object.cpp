/*
 * Splits an object's members between a vector of sealed values, indexed by position in the traits,
 * and a Members list for the dynamic ones. Lookups ask the traits first, so a sealed name hides a
 * dynamic one of the same name. The traits also decide whether set() and at() may add a missing
 * name.
 */
#include "platform/amf/Object.h"

#include "platform/amf/TypeError.h"

namespace platform::amf {

// Null traits become the anonymous ones. mSealed gets one undefined value per sealed name, so that
// an index from indexOf() is valid in it.
Object::Object(std::shared_ptr<const Traits> traits) : mTraits(traits ? std::move(traits) : Traits::anonymous()) {
    mSealed.resize(mTraits->sealed.size());
}

Object::~Object() {
    std::vector<Value> pending;
    for (auto& e : mSealed) detail::detachOwned(e, pending);
    for (auto& e : mDynamic) detail::detachOwned(e.second, pending);
    detail::releaseValues(pending);
}

Value* Object::find(std::string_view name) {
    const int i = mTraits->indexOf(name);
    if (i >= 0) return &mSealed[static_cast<std::size_t>(i)];
    return mDynamic.find(name);
}

const Value* Object::find(std::string_view name) const { return const_cast<Object*>(this)->find(name); }

const Value& Object::get(std::string_view name) const {
    const Value* v = find(name);
    return v ? *v : Value::undefinedValue();
}

namespace {

[[noreturn]] void noMember(const Traits& t, std::string_view name) {
    throw TypeError("cannot create member \"" + std::string(name) + "\" on sealed class \"" + t.className + "\"");
}

}  // namespace

Value& Object::set(std::string_view name, Value value) {
    const int i = mTraits->indexOf(name);
    if (i >= 0) return mSealed[static_cast<std::size_t>(i)] = std::move(value);
    if (!mTraits->dynamic) noMember(*mTraits, name);
    return mDynamic.set(name, std::move(value));
}

Value& Object::at(std::string_view name) {
    if (Value* v = find(name)) return *v;
    if (!mTraits->dynamic) noMember(*mTraits, name);
    return mDynamic.at(name);
}

bool Object::remove(std::string_view name) { return mDynamic.remove(name); }

}  // namespace platform::amf
