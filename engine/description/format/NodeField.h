#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/amf/Value.h"

namespace engine::description::format {

class NodeAbstract;

// A public field of a description node reached by name: what edits change and
// restore. Values cross as dynamic values; a setter throws when it cannot
// store the value.
class NodeField {
public:
    using Value = platform::amf::Value;
    using Getter = std::function<Value(const NodeAbstract&)>;
    using Setter = std::function<void(NodeAbstract&, const Value&)>;

    std::string name;
    Getter get;
    Setter set;

    // A plain data member of node class N.
    template <class N, class T>
    static NodeField of(std::string name, T N::*member) {
        return {std::move(name), [member](const NodeAbstract& n) { return toValue(static_cast<const N&>(n).*member); },
                [member](NodeAbstract& n, const Value& v) { fromValue(v, static_cast<N&>(n).*member); }};
    }
    // A computed value that cannot be stored.
    template <class N>
    static NodeField readOnly(std::string name, Value (N::*getter)() const) {
        return {std::move(name), [getter](const NodeAbstract& n) { return (static_cast<const N&>(n).*getter)(); },
                [](NodeAbstract&, const Value&) { throwReadOnly(); }};
    }
    // A member that holds nodes or records: an object that edits cannot replace.
    static NodeField opaque(std::string name);

    static Value toValue(const std::string& v) { return Value(v); }
    static Value toValue(bool v) { return Value(v); }
    static Value toValue(std::int32_t v) { return Value(v); }
    static Value toValue(std::uint32_t v) { return Value(v); }
    static Value toValue(double v) { return Value(v); }
    static Value toValue(const std::optional<std::string>& v);
    static Value toValue(const std::vector<std::string>& v);
    static Value toValue(const std::optional<std::vector<std::string>>& v);

    static void fromValue(const Value& v, std::string& out);
    static void fromValue(const Value& v, bool& out);
    static void fromValue(const Value& v, std::int32_t& out);
    static void fromValue(const Value& v, std::uint32_t& out);
    static void fromValue(const Value& v, double& out);
    static void fromValue(const Value& v, std::optional<std::string>& out);
    static void fromValue(const Value& v, std::vector<std::string>& out);
    static void fromValue(const Value& v, std::optional<std::vector<std::string>>& out);

    // The kind an edit compares: "text", "number", "boolean" or "object"
    // (everything else, an unset value included).
    static const char* kindOf(const Value& v);
    // Equal values; numbers compare by value whether int or real.
    static bool same(const Value& a, const Value& b);

private:
    [[noreturn]] static void throwReadOnly();
};

using NodeFields = std::vector<NodeField>;

}  // namespace engine::description::format
