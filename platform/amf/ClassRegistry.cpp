/*
 * Maps class aliases to the traits and hooks needed to build and code typed objects. Both register
 * functions validate first and then store a fresh ClassInfo, replacing an earlier entry for the
 * same alias. find looks an entry up, and make builds an object from it.
 */
#include "platform/amf/ClassRegistry.h"

#include <set>
#include <stdexcept>

#include "platform/amf/Object.h"
#include "platform/amf/TypeError.h"

namespace platform::amf {

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

namespace {

void checkAlias(const std::string& alias) {
    if (alias.empty()) throw std::invalid_argument("a class alias cannot be empty");
}

}  // namespace

void ClassRegistry::registerClass(std::string alias, std::vector<std::string> sealed, bool dynamic,
                                  std::function<void(Object&)> construct) {
    checkAlias(alias);
    // The views point into sealed, so it must not be moved before the loop ends. Members "a", "b",
    // "a" throw at the third, and the registry stays unchanged.
    std::set<std::string_view> names;
    for (const auto& n : sealed) {
        if (n.empty()) throw std::invalid_argument("class \"" + alias + "\": empty member name");
        if (!names.insert(n).second) throw std::invalid_argument("class \"" + alias + "\": member \"" + n + "\" twice");
    }
    ClassInfo info;
    // The alias is copied here because it is still needed as the map key, where it is moved.
    info.traits = std::make_shared<const Traits>(Traits{alias, std::move(sealed), dynamic, false});
    info.construct = std::move(construct);
    mClasses.insert_or_assign(std::move(alias), std::move(info));
}

void ClassRegistry::registerExternalizable(std::string alias, std::function<void(Reader&, Object&)> readExternal,
                                           std::function<void(Writer&, const Object&)> writeExternal,
                                           std::function<void(Object&)> construct) {
    checkAlias(alias);
    ClassInfo info;
    info.traits = std::make_shared<const Traits>(Traits{alias, {}, false, true});
    info.construct = std::move(construct);
    info.readExternal = std::move(readExternal);
    info.writeExternal = std::move(writeExternal);
    mClasses.insert_or_assign(std::move(alias), std::move(info));
}

void ClassRegistry::unregister(std::string_view alias) {
    // An unknown alias is ignored.
    auto it = mClasses.find(alias);
    if (it != mClasses.end()) mClasses.erase(it);
}

const ClassInfo* ClassRegistry::find(std::string_view alias) const {
    auto it = mClasses.find(alias);
    // The pointer leads into the registry's own entry, so it must not be used after that alias is
    // unregistered.
    return it == mClasses.end() ? nullptr : &it->second;
}

Value ClassRegistry::make(std::string_view alias) const {
    const ClassInfo* info = find(alias);
    if (!info) throw TypeError("class alias \"" + std::string(alias) + "\" is not registered");
    // The object shares the registered traits; the construct hook, when there is one, runs on it
    // before it is wrapped in a Value.
    auto object = std::make_shared<Object>(info->traits);
    if (info->construct) info->construct(*object);
    return Value(std::move(object));
}

}  // namespace platform::amf
