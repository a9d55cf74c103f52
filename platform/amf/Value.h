#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/amf/ByteArray.h"

namespace platform::amf {

class Array;
class Object;
class ObjectVector;
class Dictionary;
class ClassRegistry;
struct Traits;
class Value;
template <class T>
class Vector;
using VectorInt = Vector<std::int32_t>;
using VectorUInt = Vector<std::uint32_t>;
using VectorDouble = Vector<double>;

// Teardown of deep graphs without recursion, used by the containers' destructors:
// detachOwned moves a value into pending when it holds the last reference to a
// container; releaseValues then frees pending and everything only it kept alive.
namespace detail {
void detachOwned(Value& v, std::vector<Value>& pending);
void releaseValues(std::vector<Value>& pending);
}  // namespace detail

// One dynamic value: what an AMF3 stream carries.
//
// Scalars (undefined, null, bool, int, double, string, date, XML texts) are held by
// value. Byte arrays, arrays, objects, vectors and dictionaries are held by
// shared_ptr: copying a Value shares them, as references do in the stream, so an
// object placed twice is written once and read back as one shared object. Dates and
// XML texts are plain values, so each copy is written in full.
//
// A graph of values may hold cycles (an object that contains itself, or input that
// makes one). shared_ptr alone does not free a cycle: call releaseGraph() on such a
// graph when done with it. Nothing here recurses without a bound: comparison, release
// and teardown walk the graph with explicit work lists, and the codec limits nesting.
class Value {
public:
    enum class Type : std::uint8_t {
        Undefined,
        Null,
        Bool,
        Int,
        Double,
        String,
        Date,
        Xml,
        XmlDocument,
        ByteArray,
        Array,
        Object,
        VectorInt,
        VectorUInt,
        VectorDouble,
        VectorObject,
        Dictionary,
    };

    Value() = default;
    Value(std::nullptr_t) : mData(std::nullptr_t{}) {}
    Value(bool b) : mData(b) {}
    // Any integer: int when it fits 32 bits, else a double.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T v) {
        if constexpr (std::is_signed_v<T>) {
            const long long x = v;
            if (x >= INT32_MIN && x <= INT32_MAX) {
                mData = static_cast<std::int32_t>(x);
            } else {
                mData = static_cast<double>(x);
            }
        } else {
            const unsigned long long x = v;
            if (x <= INT32_MAX) {
                mData = static_cast<std::int32_t>(x);
            } else {
                mData = static_cast<double>(x);
            }
        }
    }
    Value(double d) : mData(d) {}
    Value(float f) : mData(static_cast<double>(f)) {}
    Value(const char* s) : mData(std::string(s)) {}
    Value(std::string s) : mData(std::move(s)) {}
    Value(std::string_view s) : mData(std::string(s)) {}
    // A null pointer gives a null value.
    Value(std::shared_ptr<ByteArray> p);
    Value(std::shared_ptr<Array> p);
    Value(std::shared_ptr<Object> p);
    Value(std::shared_ptr<VectorInt> p);
    Value(std::shared_ptr<VectorUInt> p);
    Value(std::shared_ptr<VectorDouble> p);
    Value(std::shared_ptr<ObjectVector> p);
    Value(std::shared_ptr<Dictionary> p);

    static Value null() { return Value(nullptr); }
    // Milliseconds since 1970-01-01 UTC.
    static Value date(double ms);
    static Value xml(std::string text);
    static Value xmlDocument(std::string text);
    static Value byteArray(ByteArray bytes = {});
    static Value array(std::vector<Value> dense = {});
    // A plain object (no class name, dynamic members only).
    static Value object();
    static Value object(std::shared_ptr<const Traits> traits);
    // A new instance of a registered class alias; "" gives a plain object.
    // Throws TypeError for an alias that is not registered.
    static Value makeObject(std::string_view alias);
    static Value makeObject(std::string_view alias, const ClassRegistry& registry);
    static Value vectorInt(std::vector<std::int32_t> items = {}, bool fixed = false);
    static Value vectorUInt(std::vector<std::uint32_t> items = {}, bool fixed = false);
    static Value vectorDouble(std::vector<double> items = {}, bool fixed = false);
    static Value vectorObject(std::string typeName, std::vector<Value> items = {}, bool fixed = false);
    static Value dictionary(bool weakKeys = false);

    Type type() const { return static_cast<Type>(mData.index()); }
    static const char* typeName(Type t);

    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    // Undefined or null.
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isDate() const { return type() == Type::Date; }
    bool isXml() const { return type() == Type::Xml; }
    bool isXmlDocument() const { return type() == Type::XmlDocument; }
    bool isByteArray() const { return type() == Type::ByteArray; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isVectorInt() const { return type() == Type::VectorInt; }
    bool isVectorUInt() const { return type() == Type::VectorUInt; }
    bool isVectorDouble() const { return type() == Type::VectorDouble; }
    bool isVectorObject() const { return type() == Type::VectorObject; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Typed access; each throws TypeError when the value is of another kind.
    bool asBool() const;
    std::int32_t asInt() const;
    double asDouble() const;
    // An int or a double, as a double.
    double asNumber() const;
    const std::string& asString() const;
    double asDate() const;
    // The text of an XML or XML document value.
    const std::string& asXml() const;
    ByteArray& asByteArray() const;
    Array& asArray() const;
    Object& asObject() const;
    VectorInt& asVectorInt() const;
    VectorUInt& asVectorUInt() const;
    VectorDouble& asVectorDouble() const;
    ObjectVector& asVectorObject() const;
    Dictionary& asDictionary() const;

    // Members of an object, or associative entries of an array. The const form gives
    // undefined for a missing member and for any other kind of value; the other form
    // adds a missing member (TypeError on a sealed object or a value of another kind).
    // Adding members or elements invalidates references to the others (see Members).
    const Value& operator[](std::string_view key) const;
    Value& operator[](std::string_view key);
    // Dense elements of an array. The const form gives undefined past the end (and for
    // other kinds); the other form grows the array with undefined up to the index.
    const Value& operator[](std::size_t index) const;
    Value& operator[](std::size_t index);

    // The shared container itself (ByteArray, Array, Object, VectorInt, VectorUInt,
    // VectorDouble, ObjectVector or Dictionary), or null when the value holds another kind.
    template <class T>
    std::shared_ptr<T> share() const {
        if (auto p = std::get_if<std::shared_ptr<T>>(&mData)) return *p;
        return nullptr;
    }

    // The same shared container, or equal scalars.
    bool sameAs(const Value& other) const;
    // Address of the shared container, or null for scalars.
    const void* identity() const;

    // Empties every container reachable from this value, which frees a graph with cycles.
    void releaseGraph();

    // A short text for logs and test failures, nested at most maxDepth levels.
    std::string describe(std::size_t maxDepth = 4) const;

    // Deep equality: same kinds (an int is not a double), same contents, members in the
    // same order; NaN equals NaN. Safe on cycles and on any depth.
    friend bool operator==(const Value& a, const Value& b);

    static const Value& undefinedValue();

private:
    struct UndefinedTag {};
    struct DateTag {
        double ms;
    };
    struct XmlTag {
        std::string text;
    };
    struct XmlDocumentTag {
        std::string text;
    };
    using Data = std::variant<UndefinedTag, std::nullptr_t, bool, std::int32_t, double, std::string, DateTag, XmlTag,
                              XmlDocumentTag, std::shared_ptr<ByteArray>, std::shared_ptr<Array>,
                              std::shared_ptr<Object>, std::shared_ptr<VectorInt>, std::shared_ptr<VectorUInt>,
                              std::shared_ptr<VectorDouble>, std::shared_ptr<ObjectVector>,
                              std::shared_ptr<Dictionary>>;

    template <class T>
    const T& get(Type t) const;
    // Holds an array, object, object vector or dictionary that nothing else shares.
    bool ownsContainer() const;
    // Owners of the shared container, 0 for scalars.
    long shareCount() const;

    friend void detail::detachOwned(Value& v, std::vector<Value>& pending);
    friend void detail::releaseValues(std::vector<Value>& pending);
    Data mData;
};

std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace platform::amf
