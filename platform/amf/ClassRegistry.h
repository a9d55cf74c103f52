#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/amf/Traits.h"
#include "platform/amf/Value.h"

namespace platform::amf {

class Object;
class Reader;
class Writer;

// What the codec knows of a registered class alias.
struct ClassInfo {
    // className is the alias.
    std::shared_ptr<const Traits> traits;
    // Fills a new instance with its defaults; runs before members are read.
    std::function<void(Object&)> construct;
    // An externalizable class reads and writes its own body.
    std::function<void(Reader&, Object&)> readExternal;
    std::function<void(Writer&, const Object&)> writeExternal;
};

// Class aliases for typed objects. A registered alias is read into an object with the
// registered traits, its members matched by name: a member the stream lacks keeps its
// default, a member the class lacks becomes a dynamic member of a dynamic class and is
// dropped from a sealed one. An alias that is not registered is read as it stands in
// the stream: an object that keeps the alias and the stream's traits, so it is written
// back unchanged. Registering an alias again replaces it.
class ClassRegistry {
public:
    ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // The registry that encode(), decode() and Value::makeObject() use by default.
    static ClassRegistry& global();

    // Throws std::invalid_argument for an empty alias or repeated member names.
    void registerClass(std::string alias, std::vector<std::string> sealed, bool dynamic = false,
                       std::function<void(Object&)> construct = {});
    void registerExternalizable(std::string alias, std::function<void(Reader&, Object&)> readExternal,
                                std::function<void(Writer&, const Object&)> writeExternal,
                                std::function<void(Object&)> construct = {});
    void unregister(std::string_view alias);
    void clear() { mClasses.clear(); }

    const ClassInfo* find(std::string_view alias) const;
    bool isRegistered(std::string_view alias) const { return find(alias) != nullptr; }

    // A new instance with its defaults; TypeError when the alias is not registered.
    Value make(std::string_view alias) const;

private:
    std::map<std::string, ClassInfo, std::less<>> mClasses;
};

}  // namespace platform::amf
