/*
 * Keeps one map from normalised class names to a factory, recorded instance fields and a probe
 * that can supply those fields later. Factories and fields are independent: either may arrive
 * first, and dropping a factory leaves the fields alone. Static fields are not stored here but
 * fetched from `ResourseField` on each query.
 */
#include "engine/description/ClassRegistry.h"

#include <map>

#include "engine/utils/Utils.h"

namespace engine::description {

namespace {
struct Entry {
    bool registered = false;
    std::any factory;
    std::optional<std::vector<ClassRegistry::FieldInfo>> fields;
    std::function<std::vector<ClassRegistry::FieldInfo>()> probe;
};

// The recorded instance fields, asking the probe once when none were recorded.
const std::optional<std::vector<ClassRegistry::FieldInfo>>& fieldsOf(Entry& e) {
    // The probe is taken out of the entry before it runs, so a lookup of the same class from
    // inside it finds no probe and does not recurse. The reference stays valid if the probe adds
    // other classes, since map insertion does not move entries.
    if (!e.fields && e.probe) {
        auto probe = std::move(e.probe);
        e.probe = nullptr;
        e.fields = probe();
    }
    return e.fields;
}
std::map<std::string, Entry>& classes() {
    // Created on first use, so registration also works from static initialisers in other source
    // files.
    static std::map<std::string, Entry> entries;
    return entries;
}
}  // namespace

void ClassRegistry::registerClass(const std::string& className, std::any factory) {
    Entry& e = classes()[utils::Utils::parseClassName(className)];
    e.registered = true;
    e.factory = std::move(factory);
}

void ClassRegistry::unregisterClass(const std::string& className) {
    auto it = classes().find(utils::Utils::parseClassName(className));
    if (it == classes().end()) return;
    // The entry itself stays, because it may hold fields or a probe; `hasClass` then still answers
    // true.
    it->second.registered = false;
    it->second.factory.reset();
}

bool ClassRegistry::hasClass(const std::string& className) {
    auto it = classes().find(utils::Utils::parseClassName(className));
    return it != classes().end() && (it->second.registered || it->second.fields || it->second.probe);
}

const std::any* ClassRegistry::findFactory(const std::string& className) {
    auto it = classes().find(utils::Utils::parseClassName(className));
    if (it == classes().end() || !it->second.factory.has_value()) return nullptr;
    return &it->second.factory;
}

void ClassRegistry::setFields(const std::string& className, std::vector<FieldInfo> fields) {
    classes()[utils::Utils::parseClassName(className)].fields = std::move(fields);
}

void ClassRegistry::registerFields(const std::string& className, std::function<std::vector<FieldInfo>()> probe) {
    Entry& e = classes()[utils::Utils::parseClassName(className)];
    // A probe is ignored once fields are known; before that, a later probe replaces an earlier
    // one.
    if (!e.fields) e.probe = std::move(probe);
}

std::vector<ClassRegistry::FieldInfo> ClassRegistry::getFields(const std::string& className) {
    std::vector<FieldInfo> out;
    auto it = classes().find(utils::Utils::parseClassName(className));
    if (it != classes().end() && fieldsOf(it->second)) out = *it->second.fields;
    for (const gui::ResourseField* f : gui::ResourseField::staticFields(className)) out.push_back(f->info());
    return out;
}

nlohmann::json ClassRegistry::describeType(const std::string& className, int infoType) {
    const std::string name = utils::Utils::parseClassName(className);
    auto it = classes().find(name);
    const auto statics = gui::ResourseField::staticFields(name);
    // Besides testing, this runs a pending probe; the instance branch below reads `fields`
    // directly and depends on it. A class with static fields only gives an empty list for kind 0,
    // not null.
    if ((it == classes().end() || !fieldsOf(it->second)) && statics.empty()) return nullptr;
    nlohmann::json out = nlohmann::json::array();
    auto add = [&out](const FieldInfo& f, const std::string& idArgument) {
        nlohmann::json tag = {{"name", f.tag}, {"arguments", nlohmann::json::object()}};
        if (!idArgument.empty()) tag["arguments"]["id"] = idArgument;
        out.push_back({{"name", f.varName}, {"metadata", nlohmann::json::array({tag})}});
    };
    if (infoType == 0) {
        // The id is left out when it equals the variable name: field `play` with id `play` gets
        // empty arguments, with id `start` it gets {"id": "start"}.
        if (it != classes().end() && it->second.fields)
            for (const auto& f : *it->second.fields) add(f, f.id == f.varName ? std::string() : f.id);
    } else {
        for (const gui::ResourseField* f : statics) add(f->info(), f->idArgument());
    }
    return out;
}

}  // namespace engine::description
