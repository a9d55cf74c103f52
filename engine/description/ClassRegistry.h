#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gui/ResourseField.h"

namespace engine::description {

// The classes of the program known by their qualified names: what a
// description may name (data providers, sound classes), with a factory each,
// and the tagged fields of window classes. Names are compared with "." between
// package and class; "::" is accepted and turned into ".". A name that is not
// here is refused wherever a description names it.
class ClassRegistry {
public:
    ClassRegistry() = delete;

    using FieldInfo = gui::ResourseField::Info;

    // `factory` is any callable the class's users agree on; empty for none.
    static void registerClass(const std::string& className, std::any factory = {});
    static void unregisterClass(const std::string& className);
    static bool hasClass(const std::string& className);
    // The registered factory when it is of type F, else null.
    template <class F>
    static const F* factory(const std::string& className) {
        const std::any* f = findFactory(className);
        return f ? std::any_cast<F>(f) : nullptr;
    }

    // The instance fields tagged in a window class, in declaration order;
    // recorded by the class's windows as they are made.
    static void setFields(const std::string& className, std::vector<FieldInfo> fields);
    // Registers a window class whose instance fields `probe` reports (from a
    // window that is made but never built), so that they are known before
    // the first window of the class is made. Fields recorded by a window
    // that was made take precedence.
    static void registerFields(const std::string& className, std::function<std::vector<FieldInfo>()> probe);
    // Instance fields, then static fields; empty for a class not known here.
    static std::vector<FieldInfo> getFields(const std::string& className);

    // The description of a class's tagged fields, of kind 0 (instance) or 1
    // (static): a list of {"name", "metadata": [{"name": the tag's name
    // ("Resourse" or "res"), "arguments": {"id"}}]}; null for a class not
    // known here.
    static nlohmann::json describeType(const std::string& className, int infoType);

private:
    static const std::any* findFactory(const std::string& className);
};

}  // namespace engine::description
