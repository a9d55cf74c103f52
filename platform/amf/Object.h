#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/amf/Members.h"
#include "platform/amf/Traits.h"
#include "platform/amf/Value.h"

namespace platform::amf {

// An object: its traits (class name, sealed member names, dynamic and externalizable
// flags), one value per sealed member, and dynamic members in insertion order.
class Object {
public:
    explicit Object(std::shared_ptr<const Traits> traits = Traits::anonymous());
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    Object(Object&&) = default;
    Object& operator=(Object&&) = default;
    ~Object();

    const Traits& traits() const { return *mTraits; }
    const std::shared_ptr<const Traits>& traitsPtr() const { return mTraits; }
    const std::string& className() const { return mTraits->className; }

    // A sealed or dynamic member; null when missing.
    Value* find(std::string_view name);
    const Value* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // The member, or undefined.
    const Value& get(std::string_view name) const;
    // Sets a sealed member, or a dynamic one on a dynamic object; TypeError otherwise.
    Value& set(std::string_view name, Value value);
    // The member, a dynamic one added as undefined when missing; TypeError when the
    // object is sealed and has no such member.
    Value& at(std::string_view name);
    // Removes a dynamic member; sealed members stay (false).
    bool remove(std::string_view name);

    // In the order of traits().sealed.
    std::vector<Value>& sealedValues() { return mSealed; }
    const std::vector<Value>& sealedValues() const { return mSealed; }
    Members& dynamicMembers() { return mDynamic; }
    const Members& dynamicMembers() const { return mDynamic; }

private:
    std::shared_ptr<const Traits> mTraits;
    std::vector<Value> mSealed;
    Members mDynamic;
};

}  // namespace platform::amf
