// Byte-exact encodings, worked out by hand from the AMF3 format.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Bytes.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Dictionary.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Value.h"
#include "platform/amf/Writer.h"

using namespace platform::amf;
using amftest::bytes;
using amftest::hex;

namespace {

// One row of the table: value must encode to exactly expected, and expected must decode to back,
// or to value when back is empty.
struct Case {
    const char* name;
    // Rows rely on implicit conversion, so the type of the literal picks the encoding: 1 gives an
    // integer and 0.5 a double.
    Value value;
    ByteArray expected;
    // What reading the bytes gives, when not the value itself.
    std::optional<Value> back = std::nullopt;
};

// The named part is written before the dense one even though it is set later: the count of dense
// elements, then a: 2, then the empty name 0x01 that ends the named part, then the element 1.
Value assocArray() {
    Value a = Value::array({1});
    a["a"] = 2;
    return a;
}

Value plainObject() {
    Value o = Value::object();
    // The empty class name takes no string index, so "a" is string 0 and the value is written 0x06
    // 0x00.
    o["a"] = "a";  // the member name and the value share one string table entry
    return o;
}

Value dictionary() {
    Value d = Value::dictionary();
    // The entry is written as two full values, so the key carries its own string marker, unlike a
    // member name.
    d.asDictionary().set("k", true);
    return d;
}

Value dateThenArrays() {
    // The date takes object index 1, so the repeated array is reference 2.
    Value inner = Value::array();
    // Both uses of inner are one container. The outer array is object 0, so the second use is
    // written 0x09 0x04, which is 2 << 1.
    return Value::array({Value::date(1000), inner, inner});
}

// The integer rows sit on the edges of the variable-length format: 7 bits in each of the first
// three bytes, with 0x80 meaning that more follow, and all 8 bits in a fourth. So 128 is 0x81
// 0x00, and -1 is 29 set bits. Integers outside -2^28 to 2^28 - 1 do not fit and go out as
// doubles; those rows fill back because they also return as doubles. Lengths and counts are
// shifted left with the low bit set, so "hi" has the header 2 << 1 | 1 = 0x05.
std::vector<Case> cases() {
    return {
        {"undefined", Value(), bytes({0x00})},
        {"null", nullptr, bytes({0x01})},
        {"false", false, bytes({0x02})},
        {"true", true, bytes({0x03})},
        {"int 0", 0, bytes({0x04, 0x00})},
        {"int 127", 127, bytes({0x04, 0x7F})},
        {"int 128", 128, bytes({0x04, 0x81, 0x00})},
        {"int 16383", 16383, bytes({0x04, 0xFF, 0x7F})},
        {"int 16384", 16384, bytes({0x04, 0x81, 0x80, 0x00})},
        {"int 2097151", 2097151, bytes({0x04, 0xFF, 0xFF, 0x7F})},
        {"int 2097152", 2097152, bytes({0x04, 0x80, 0xC0, 0x80, 0x00})},
        {"int max29", 268435455, bytes({0x04, 0xBF, 0xFF, 0xFF, 0xFF})},
        {"int -1", -1, bytes({0x04, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"int min29", -268435456, bytes({0x04, 0xC0, 0x80, 0x80, 0x00})},
        {"int max29+1 as double", 268435456, bytes({0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}), Value(268435456.0)},
        {"int min29-1 as double", -268435457, bytes({0x05, 0xC1, 0xB0, 0, 0, 0x01, 0, 0, 0}), Value(-268435457.0)},
        {"double 0.5", 0.5, bytes({0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0})},
        {"string", "hi", bytes({0x06, 0x05, 'h', 'i'})},
        {"utf-8 string", "\xC3\xA9", bytes({0x06, 0x05, 0xC3, 0xA9})},
        {"string reference", Value::array({"hello", "hello", ""}),
         bytes({0x09, 0x07, 0x01, 0x06, 0x0B, 'h', 'e', 'l', 'l', 'o', 0x06, 0x00, 0x06, 0x01})},
        {"empty string takes no table entry", Value::array({"", "x", "x"}),
         bytes({0x09, 0x07, 0x01, 0x06, 0x01, 0x06, 0x03, 'x', 0x06, 0x00})},
        {"date", Value::date(1000), bytes({0x08, 0x01, 0x40, 0x8F, 0x40, 0, 0, 0, 0, 0})},
        {"date counts in the object table", dateThenArrays(),
         bytes({0x09, 0x07, 0x01, 0x08, 0x01, 0x40, 0x8F, 0x40, 0, 0, 0, 0, 0, 0x09, 0x01, 0x01, 0x09, 0x04})},
        {"array with associative part", assocArray(), bytes({0x09, 0x03, 0x03, 'a', 0x04, 0x02, 0x01, 0x04, 0x01})},
        {"plain object", plainObject(), bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x06, 0x00, 0x01})},
        {"xml", Value::xml("<a/>"), bytes({0x0B, 0x09, '<', 'a', '/', '>'})},
        {"xml document", Value::xmlDocument("<a/>"), bytes({0x07, 0x09, '<', 'a', '/', '>'})},
        {"byte array", Value::byteArray({1, 2, 3}), bytes({0x0C, 0x07, 0x01, 0x02, 0x03})},
        {"vector int", Value::vectorInt({1, -1}),
         bytes({0x0D, 0x05, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"vector uint fixed", Value::vectorUInt({0xFFFFFFFEu}, true), bytes({0x0E, 0x03, 0x01, 0xFF, 0xFF, 0xFF, 0xFE})},
        {"vector double", Value::vectorDouble({0.5}), bytes({0x0F, 0x03, 0x00, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0})},
        {"vector object", Value::vectorObject("P", {nullptr}), bytes({0x10, 0x03, 0x00, 0x03, 'P', 0x01})},
        {"dictionary", dictionary(), bytes({0x11, 0x03, 0x00, 0x06, 0x03, 'k', 0x03})},
    };
}

}  // namespace

TEST(AmfEncoding, KnownValuesEncodeToTheirBytesAndBack) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        const ByteArray out = encode(c.value);
        EXPECT_EQ(hex(out), hex(c.expected));
        // Reads the expected bytes rather than out, so the reader is checked on its own even if
        // the writer is wrong.
        EXPECT_EQ(decode(c.expected), c.back.value_or(c.value));
    }
}

TEST(AmfEncoding, TypedObjectsShareTraitsByReference) {
    ClassRegistry registry;
    registry.registerClass("P", {"x"});
    Value a = registry.make("P");
    Value b = registry.make("P");
    a["x"] = 1;
    b["x"] = 2;
    // Traits inline: 1 sealed member, not dynamic (0x13); then a traits reference (0x01).
    const ByteArray expected =
        bytes({0x09, 0x05, 0x01, 0x0A, 0x13, 0x03, 'P', 0x03, 'x', 0x04, 0x01, 0x0A, 0x01, 0x04, 0x02});
    // The second object sends neither class name nor member names, just the traits reference and
    // its sealed value, so the reader must assign values in the order of the traits.
    const Value list = Value::array({a, b});
    EXPECT_EQ(hex(encode(list, registry)), hex(expected));

    const Value back = decode(expected, registry);
    EXPECT_EQ(back, list);
    // Both decoded objects must point to one traits instance, not to equal copies.
    EXPECT_EQ(back[0].asObject().traitsPtr(), back[1].asObject().traitsPtr());
}

TEST(AmfEncoding, EqualTraitsOfSeparateObjectsAreReferenced) {
    // Two plain objects: the second reuses the traits of the first.
    const Value list = Value::array({Value::object(), Value::object()});
    // The second object is 0x0A, then 0x01 for traits 0, then another 0x01, the empty name that
    // ends its dynamic part.
    EXPECT_EQ(hex(encode(list)), hex(bytes({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x01, 0x0A, 0x01, 0x01})));
}

TEST(AmfEncoding, SameContainerTwiceIsAnObjectReference) {
    Value shared = Value::byteArray({7});
    const Value list = Value::array({shared, shared});
    // The array is object 0 and the byte array object 1, hence 0x0C 0x02. The marker is repeated
    // in front of the reference.
    EXPECT_EQ(hex(encode(list)), hex(bytes({0x09, 0x05, 0x01, 0x0C, 0x03, 0x07, 0x0C, 0x02})));
}

TEST(AmfEncoding, EachTopLevelValueStartsFreshTables) {
    Writer w;
    w.writeValue("ab");
    w.writeValue("ab");
    // With tables kept between calls the second text would shrink to 0x06 0x00.
    EXPECT_EQ(hex(w.bytes()), hex(bytes({0x06, 0x05, 'a', 'b', 0x06, 0x05, 'a', 'b'})));

    // The reader has to reset its tables at the same points as the writer, or references in a
    // later value would resolve to the wrong entries.
    Reader r(w.bytes());
    EXPECT_EQ(r.readValue(), Value("ab"));
    EXPECT_EQ(r.readValue(), Value("ab"));
    // Two reads must consume exactly what two writes produced.
    EXPECT_EQ(r.remaining(), 0u);
}

// Past the first few hundred texts the table still finds every one, tells
// texts that share a prefix apart, and numbers them in the order written.
TEST(AmfEncoding, ManyTextsAreReferencedByTheirOrder) {
    const int n = 600;
    // Gives k0, kk0, kkk0, k1, kk1 and so on. The count of k's and the number together identify i,
    // so no text repeats within one pass.
    auto text = [](int i) { return std::string(static_cast<std::size_t>(1 + i % 3), 'k') + std::to_string(i / 3); };
    Value list = Value::array();
    for (int i = 0; i < n; ++i) list.asArray().dense.push_back(text(i));
    // The second pass runs backwards, so a reference that merely counted upwards would not match.
    for (int i = n; i-- > 0;) list.asArray().dense.push_back(text(i));
    // Covers one- and two-byte numbers, that is values below 16384. The largest needed here is the
    // array header, 1200 << 1 | 1 = 2401, written 0x92 0x61.
    auto u29 = [](ByteArray& out, std::uint32_t v) {
        if (v >= 0x80) out.push_back(static_cast<std::uint8_t>(0x80 | (v >> 7)));
        out.push_back(static_cast<std::uint8_t>(v & 0x7F));
    };
    ByteArray expected{0x09};
    u29(expected, 2 * n << 1 | 1);
    expected.push_back(0x01);
    // First pass: each text is new and not empty, so it is written in full and text i takes string
    // index i.
    for (int i = 0; i < n; ++i) {
        const std::string t = text(i);
        expected.push_back(0x06);
        u29(expected, static_cast<std::uint32_t>(t.size() << 1 | 1));
        expected.insert(expected.end(), t.begin(), t.end());
    }
    for (int i = n; i-- > 0;) {
        expected.push_back(0x06);
        // A reference is the index shifted left with the low bit clear: the first one, for text
        // 599, is 1198, written 0x89 0x2E.
        u29(expected, static_cast<std::uint32_t>(i << 1));
    }
    EXPECT_EQ(hex(encode(list)), hex(expected));
    EXPECT_EQ(decode(expected), list);
}
