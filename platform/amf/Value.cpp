#include "platform/amf/Value.h"

#include <cmath>
#include <cstring>
#include <ostream>
#include <set>
#include <sstream>
#include <utility>

#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Dictionary.h"
#include "platform/amf/Object.h"
#include "platform/amf/ObjectVector.h"
#include "platform/amf/TypeError.h"
#include "platform/amf/Vector.h"

namespace platform::amf {

Value::Value(std::shared_ptr<ByteArray> p) {
    if (p) {
        mData = std::move(p);
    } else {
        mData = nullptr;
    }
}

Value::Value(std::shared_ptr<Array> p) {
    if (p) {
        mData = std::move(p);
    } else {
        mData = nullptr;
    }
}

Value::Value(std::shared_ptr<Object> p) {
    if (p) {
        mData = std::move(p);
    } else {
        mData = nullptr;
    }
}

Value::Value(std::shared_ptr<VectorInt> p) {
    if (p) {
        mData = std::move(p);
    } else {
        mData = nullptr;
    }
}

Value::Value(std::shared_ptr<VectorUInt> p) {
    if (p) {
        mData = std::move(p);
    } else {
        mData = nullptr;
    }
}

Value::Value(std::shared_ptr<VectorDouble> p) {
    if (p) {
        mData = std::move(p);
    } else {
        mData = nullptr;
    }
}

Value::Value(std::shared_ptr<ObjectVector> p) {
    if (p) {
        mData = std::move(p);
    } else {
        mData = nullptr;
    }
}

Value::Value(std::shared_ptr<Dictionary> p) {
    if (p) {
        mData = std::move(p);
    } else {
        mData = nullptr;
    }
}

Value Value::date(double ms) {
    Value v;
    v.mData = DateTag{ms};
    return v;
}

Value Value::xml(std::string text) {
    Value v;
    v.mData = XmlTag{std::move(text)};
    return v;
}

Value Value::xmlDocument(std::string text) {
    Value v;
    v.mData = XmlDocumentTag{std::move(text)};
    return v;
}

Value Value::byteArray(ByteArray bytes) { return Value(std::make_shared<ByteArray>(std::move(bytes))); }

Value Value::array(std::vector<Value> dense) { return Value(std::make_shared<Array>(std::move(dense))); }

Value Value::object() { return Value(std::make_shared<Object>()); }

Value Value::object(std::shared_ptr<const Traits> traits) {
    return Value(std::make_shared<Object>(std::move(traits)));
}

Value Value::makeObject(std::string_view alias) { return makeObject(alias, ClassRegistry::global()); }

Value Value::makeObject(std::string_view alias, const ClassRegistry& registry) {
    if (alias.empty()) return object();
    return registry.make(alias);
}

Value Value::vectorInt(std::vector<std::int32_t> items, bool fixed) {
    return Value(std::make_shared<VectorInt>(std::move(items), fixed));
}

Value Value::vectorUInt(std::vector<std::uint32_t> items, bool fixed) {
    return Value(std::make_shared<VectorUInt>(std::move(items), fixed));
}

Value Value::vectorDouble(std::vector<double> items, bool fixed) {
    return Value(std::make_shared<VectorDouble>(std::move(items), fixed));
}

Value Value::vectorObject(std::string typeName, std::vector<Value> items, bool fixed) {
    return Value(std::make_shared<ObjectVector>(std::move(typeName), std::move(items), fixed));
}

Value Value::dictionary(bool weakKeys) { return Value(std::make_shared<Dictionary>(weakKeys)); }

const char* Value::typeName(Type t) {
    switch (t) {
        case Type::Undefined: return "undefined";
        case Type::Null: return "null";
        case Type::Bool: return "bool";
        case Type::Int: return "int";
        case Type::Double: return "double";
        case Type::String: return "string";
        case Type::Date: return "date";
        case Type::Xml: return "xml";
        case Type::XmlDocument: return "xml document";
        case Type::ByteArray: return "byte array";
        case Type::Array: return "array";
        case Type::Object: return "object";
        case Type::VectorInt: return "vector of int";
        case Type::VectorUInt: return "vector of uint";
        case Type::VectorDouble: return "vector of double";
        case Type::VectorObject: return "vector of object";
        case Type::Dictionary: return "dictionary";
    }
    return "?";
}

template <class T>
const T& Value::get(Type t) const {
    if (type() != t) {
        throw TypeError(std::string("expected ") + typeName(t) + ", got " + typeName(type()));
    }
    return std::get<T>(mData);
}

bool Value::asBool() const { return get<bool>(Type::Bool); }
std::int32_t Value::asInt() const { return get<std::int32_t>(Type::Int); }
double Value::asDouble() const { return get<double>(Type::Double); }

double Value::asNumber() const {
    if (isInt()) return std::get<std::int32_t>(mData);
    return get<double>(Type::Double);
}

const std::string& Value::asString() const { return get<std::string>(Type::String); }
double Value::asDate() const { return get<DateTag>(Type::Date).ms; }

const std::string& Value::asXml() const {
    if (isXmlDocument()) return std::get<XmlDocumentTag>(mData).text;
    return get<XmlTag>(Type::Xml).text;
}

ByteArray& Value::asByteArray() const { return *get<std::shared_ptr<ByteArray>>(Type::ByteArray); }
Array& Value::asArray() const { return *get<std::shared_ptr<Array>>(Type::Array); }
Object& Value::asObject() const { return *get<std::shared_ptr<Object>>(Type::Object); }
VectorInt& Value::asVectorInt() const { return *get<std::shared_ptr<VectorInt>>(Type::VectorInt); }
VectorUInt& Value::asVectorUInt() const { return *get<std::shared_ptr<VectorUInt>>(Type::VectorUInt); }
VectorDouble& Value::asVectorDouble() const { return *get<std::shared_ptr<VectorDouble>>(Type::VectorDouble); }
ObjectVector& Value::asVectorObject() const { return *get<std::shared_ptr<ObjectVector>>(Type::VectorObject); }
Dictionary& Value::asDictionary() const { return *get<std::shared_ptr<Dictionary>>(Type::Dictionary); }

const Value& Value::undefinedValue() {
    static const Value undefined;
    return undefined;
}

const Value& Value::operator[](std::string_view key) const {
    const Value* found = nullptr;
    if (isObject()) {
        found = asObject().find(key);
    } else if (isArray()) {
        found = asArray().associative.find(key);
    }
    return found ? *found : undefinedValue();
}

Value& Value::operator[](std::string_view key) {
    if (isObject()) return asObject().at(key);
    if (isArray()) return asArray().associative.at(key);
    throw TypeError(std::string("no member \"") + std::string(key) + "\" on " + typeName(type()));
}

const Value& Value::operator[](std::size_t index) const {
    if (isArray()) {
        const auto& dense = asArray().dense;
        if (index < dense.size()) return dense[index];
    }
    return undefinedValue();
}

Value& Value::operator[](std::size_t index) {
    auto& dense = get<std::shared_ptr<Array>>(Type::Array)->dense;
    if (index >= dense.size()) dense.resize(index + 1);
    return dense[index];
}

const void* Value::identity() const {
    return std::visit(
        [](const auto& alt) -> const void* {
            if constexpr (requires { alt.get(); }) {
                return static_cast<const void*>(alt.get());
            } else {
                return nullptr;
            }
        },
        mData);
}

namespace {

bool sameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

bool Value::sameAs(const Value& other) const {
    if (type() != other.type()) return false;
    if (const void* id = identity()) return id == other.identity();
    switch (type()) {
        case Type::Undefined:
        case Type::Null: return true;
        case Type::Bool: return asBool() == other.asBool();
        case Type::Int: return asInt() == other.asInt();
        case Type::Double: return sameDouble(asDouble(), other.asDouble());
        case Type::String: return asString() == other.asString();
        case Type::Date: return sameDouble(asDate(), other.asDate());
        case Type::Xml:
        case Type::XmlDocument: return asXml() == other.asXml();
        default: return false;
    }
}

bool Value::ownsContainer() const {
    return std::visit(
        [](const auto& alt) {
            using A = std::decay_t<decltype(alt)>;
            if constexpr (std::is_same_v<A, std::shared_ptr<Array>> || std::is_same_v<A, std::shared_ptr<Object>> ||
                          std::is_same_v<A, std::shared_ptr<ObjectVector>> ||
                          std::is_same_v<A, std::shared_ptr<Dictionary>>) {
                return alt && alt.use_count() == 1;
            } else {
                return false;
            }
        },
        mData);
}

long Value::shareCount() const {
    return std::visit(
        [](const auto& alt) -> long {
            if constexpr (requires { alt.use_count(); }) {
                return alt.use_count();
            } else {
                return 0;
            }
        },
        mData);
}

void detail::detachOwned(Value& v, std::vector<Value>& pending) {
    if (v.ownsContainer()) pending.push_back(std::move(v));
}

namespace {

// Moves the owning children of a container that is about to go into pending.
void detachChildren(Value& v, std::vector<Value>& pending) {
    switch (v.type()) {
        case Value::Type::Array: {
            auto& a = v.asArray();
            for (auto& e : a.dense) detail::detachOwned(e, pending);
            for (auto& e : a.associative) detail::detachOwned(e.second, pending);
            break;
        }
        case Value::Type::Object: {
            auto& o = v.asObject();
            for (auto& e : o.sealedValues()) detail::detachOwned(e, pending);
            for (auto& e : o.dynamicMembers()) detail::detachOwned(e.second, pending);
            break;
        }
        case Value::Type::VectorObject:
            for (auto& e : v.asVectorObject().items) detail::detachOwned(e, pending);
            break;
        case Value::Type::Dictionary:
            for (auto& e : v.asDictionary().entries) {
                detail::detachOwned(e.first, pending);
                detail::detachOwned(e.second, pending);
            }
            break;
        default: break;
    }
}

}  // namespace

void detail::releaseValues(std::vector<Value>& pending) {
    while (!pending.empty()) {
        Value v = std::move(pending.back());
        pending.pop_back();
        // Its owning children move out first, so its destructor finds nothing deep.
        if (v.ownsContainer()) detachChildren(v, pending);
    }
}

void Value::releaseGraph() {
    std::vector<Value> found;
    std::set<const void*> seen;
    std::vector<const Value*> work{this};
    auto visit = [&](const Value& v) {
        const void* id = v.identity();
        if (id && seen.insert(id).second) {
            found.push_back(v);
            work.push_back(&v);
        }
    };
    while (!work.empty()) {
        const Value* v = work.back();
        work.pop_back();
        switch (v->type()) {
            case Type::Array:
                for (const auto& e : v->asArray().dense) visit(e);
                for (const auto& e : v->asArray().associative) visit(e.second);
                break;
            case Type::Object:
                for (const auto& e : v->asObject().sealedValues()) visit(e);
                for (const auto& e : v->asObject().dynamicMembers()) visit(e.second);
                break;
            case Type::VectorObject:
                for (const auto& e : v->asVectorObject().items) visit(e);
                break;
            case Type::Dictionary:
                for (const auto& e : v->asDictionary().entries) {
                    visit(e.first);
                    visit(e.second);
                }
                break;
            default: break;
        }
    }
    // Everything reachable is held by found, so clearing frees nothing until found goes.
    found.push_back(*this);
    for (auto& v : found) {
        switch (v.type()) {
            case Type::Array:
                v.asArray().dense.clear();
                v.asArray().associative.clear();
                break;
            case Type::Object:
                for (auto& e : v.asObject().sealedValues()) e = Value();
                v.asObject().dynamicMembers().clear();
                break;
            case Type::VectorObject: v.asVectorObject().items.clear(); break;
            case Type::Dictionary: v.asDictionary().entries.clear(); break;
            default: break;
        }
    }
}

bool operator==(const Value& a, const Value& b) {
    using Type = Value::Type;
    std::vector<std::pair<const Value*, const Value*>> work{{&a, &b}};
    std::set<std::pair<const void*, const void*>> seen;
    while (!work.empty()) {
        auto [x, y] = work.back();
        work.pop_back();
        if (x->type() != y->type()) return false;
        const void* ix = x->identity();
        const void* iy = y->identity();
        if (!ix) {
            if (!x->sameAs(*y)) return false;
            continue;
        }
        if (ix == iy) continue;
        // A pair already under comparison holds unless something else differs. Only a
        // container with several owners can be reached twice, so only those are noted.
        if ((x->shareCount() > 1 || y->shareCount() > 1) && !seen.emplace(ix, iy).second) continue;
        switch (x->type()) {
            case Type::ByteArray:
                if (x->asByteArray() != y->asByteArray()) return false;
                break;
            case Type::VectorInt:
                if (x->asVectorInt().fixed != y->asVectorInt().fixed ||
                    x->asVectorInt().items != y->asVectorInt().items)
                    return false;
                break;
            case Type::VectorUInt:
                if (x->asVectorUInt().fixed != y->asVectorUInt().fixed ||
                    x->asVectorUInt().items != y->asVectorUInt().items)
                    return false;
                break;
            case Type::VectorDouble: {
                const auto& vx = x->asVectorDouble();
                const auto& vy = y->asVectorDouble();
                if (vx.fixed != vy.fixed || vx.items.size() != vy.items.size()) return false;
                for (std::size_t i = 0; i < vx.items.size(); ++i) {
                    if (!sameDouble(vx.items[i], vy.items[i])) return false;
                }
                break;
            }
            case Type::Array: {
                const auto& ax = x->asArray();
                const auto& ay = y->asArray();
                if (ax.dense.size() != ay.dense.size() || ax.associative.size() != ay.associative.size()) return false;
                for (std::size_t i = 0; i < ax.dense.size(); ++i) work.emplace_back(&ax.dense[i], &ay.dense[i]);
                auto ex = ax.associative.begin();
                for (auto ey = ay.associative.begin(); ey != ay.associative.end(); ++ex, ++ey) {
                    if (ex->first != ey->first) return false;
                    work.emplace_back(&ex->second, &ey->second);
                }
                break;
            }
            case Type::Object: {
                const auto& ox = x->asObject();
                const auto& oy = y->asObject();
                if (!(ox.traits() == oy.traits()) || ox.dynamicMembers().size() != oy.dynamicMembers().size())
                    return false;
                for (std::size_t i = 0; i < ox.sealedValues().size(); ++i)
                    work.emplace_back(&ox.sealedValues()[i], &oy.sealedValues()[i]);
                auto ex = ox.dynamicMembers().begin();
                for (auto ey = oy.dynamicMembers().begin(); ey != oy.dynamicMembers().end(); ++ex, ++ey) {
                    if (ex->first != ey->first) return false;
                    work.emplace_back(&ex->second, &ey->second);
                }
                break;
            }
            case Type::VectorObject: {
                const auto& vx = x->asVectorObject();
                const auto& vy = y->asVectorObject();
                if (vx.fixed != vy.fixed || vx.typeName != vy.typeName || vx.items.size() != vy.items.size())
                    return false;
                for (std::size_t i = 0; i < vx.items.size(); ++i) work.emplace_back(&vx.items[i], &vy.items[i]);
                break;
            }
            case Type::Dictionary: {
                const auto& dx = x->asDictionary();
                const auto& dy = y->asDictionary();
                if (dx.weakKeys != dy.weakKeys || dx.entries.size() != dy.entries.size()) return false;
                for (std::size_t i = 0; i < dx.entries.size(); ++i) {
                    work.emplace_back(&dx.entries[i].first, &dy.entries[i].first);
                    work.emplace_back(&dx.entries[i].second, &dy.entries[i].second);
                }
                break;
            }
            default: break;
        }
    }
    return true;
}

namespace {

constexpr std::size_t kDescribeItems = 16;

void quote(std::ostream& os, const std::string& s) {
    os << '"';
    for (char c : s) {
        if (c == '"' || c == '\\') os << '\\';
        os << c;
    }
    os << '"';
}

void describeTo(std::ostream& os, const Value& v, std::size_t depth) {
    using Type = Value::Type;
    if (v.identity() && depth == 0) {
        os << "...";
        return;
    }
    auto list = [&](const std::vector<Value>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) os << ", ";
            if (i == kDescribeItems) {
                os << "... (" << items.size() << ")";
                break;
            }
            describeTo(os, items[i], depth - 1);
        }
    };
    auto members = [&](const Members& m, bool first) {
        std::size_t n = 0;
        for (const auto& [name, value] : m) {
            if (!first || n) os << ", ";
            if (n++ == kDescribeItems) {
                os << "... (" << m.size() << ")";
                break;
            }
            os << name << ": ";
            describeTo(os, value, depth - 1);
        }
    };
    switch (v.type()) {
        case Type::Undefined: os << "undefined"; break;
        case Type::Null: os << "null"; break;
        case Type::Bool: os << (v.asBool() ? "true" : "false"); break;
        case Type::Int: os << v.asInt(); break;
        case Type::Double: os << v.asDouble() << 'd'; break;
        case Type::String: quote(os, v.asString()); break;
        case Type::Date: os << "date(" << v.asDate() << ')'; break;
        case Type::Xml: os << "xml("; quote(os, v.asXml()); os << ')'; break;
        case Type::XmlDocument: os << "xmldoc("; quote(os, v.asXml()); os << ')'; break;
        case Type::ByteArray: os << "bytes(" << v.asByteArray().size() << ')'; break;
        case Type::Array: {
            const auto& a = v.asArray();
            os << '[';
            list(a.dense);
            members(a.associative, a.dense.empty());
            os << ']';
            break;
        }
        case Type::Object: {
            const auto& o = v.asObject();
            if (!o.className().empty()) os << o.className() << ' ';
            os << '{';
            const auto& names = o.traits().sealed;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (i) os << ", ";
                os << names[i] << ": ";
                describeTo(os, o.sealedValues()[i], depth - 1);
            }
            members(o.dynamicMembers(), names.empty());
            os << '}';
            break;
        }
        case Type::VectorInt: os << "vector<int>(" << v.asVectorInt().items.size() << ')'; break;
        case Type::VectorUInt: os << "vector<uint>(" << v.asVectorUInt().items.size() << ')'; break;
        case Type::VectorDouble: os << "vector<double>(" << v.asVectorDouble().items.size() << ')'; break;
        case Type::VectorObject:
            os << "vector<" << v.asVectorObject().typeName << ">[";
            list(v.asVectorObject().items);
            os << ']';
            break;
        case Type::Dictionary: {
            const auto& d = v.asDictionary();
            os << "dictionary{";
            for (std::size_t i = 0; i < d.entries.size(); ++i) {
                if (i) os << ", ";
                if (i == kDescribeItems) {
                    os << "... (" << d.entries.size() << ")";
                    break;
                }
                describeTo(os, d.entries[i].first, depth - 1);
                os << ": ";
                describeTo(os, d.entries[i].second, depth - 1);
            }
            os << '}';
            break;
        }
    }
}

}  // namespace

std::string Value::describe(std::size_t maxDepth) const {
    std::ostringstream os;
    describeTo(os, *this, maxDepth);
    return os.str();
}

std::ostream& operator<<(std::ostream& os, const Value& v) { return os << v.describe(); }

}  // namespace platform::amf
