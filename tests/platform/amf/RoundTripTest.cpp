/*
 * Encodes values to AMF3 bytes and decodes them again, expecting an equal value and, where it is
 * checked, identical bytes. The tests also cover what equality alone cannot show: shared
 * containers keep their identity, cycles come back as cycles, and writer and reader stop at the
 * same nesting depth. Values that cannot be written must fail with EncodeError instead of
 * producing bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Bytes.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/DecodeError.h"
#include "platform/amf/Dictionary.h"
#include "platform/amf/EncodeError.h"
#include "platform/amf/Object.h"
#include "platform/amf/ObjectVector.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Value.h"
#include "platform/amf/Vector.h"
#include "platform/amf/Writer.h"

using namespace platform::amf;

namespace {

// Builds `depth` arrays, each but the innermost holding the next. The loop starts at 1 because
// root already counts, so a depth of 3 gives [[[]]]. Pushing into cur also grows the tree under
// root, since both are handles to shared containers.
Value nestedArrays(int depth) {
    Value root = Value::array();
    Value cur = root;
    for (int i = 1; i < depth; ++i) {
        Value next = Value::array();
        cur.asArray().dense.push_back(next);
        cur = next;
    }
    return root;
}

}  // namespace

TEST(AmfRoundTrip, EveryKindReadsBackEqual) {
    Value typed = Value::object(std::make_shared<const Traits>(Traits{"Unregistered", {"a", "b"}, true, false}));
    typed["a"] = 1;
    typed["b"] = "two";
    typed["extra"] = nullptr;

    Value mixed = Value::array({1, 2.5, "s"});
    mixed["key"] = Value::array();
    mixed["other"] = false;

    Value dict = Value::dictionary(true);
    dict.asDictionary().set(Value::object(), "object key");
    dict.asDictionary().set(3, Value::array({"x"}));

    std::string longText(70000, 'q');  // a length beyond two U29 bytes

    // The "ints" row ends at the limits of a signed 29-bit integer, 2^28 - 1 and -2^28. Numbers
    // past them are given as doubles, because AMF3 has no wider integer and equality tells an int
    // from a double.
    const std::vector<std::pair<const char*, Value>> table = {
        {"undefined", Value()},
        {"null", nullptr},
        {"bools", Value::array({true, false})},
        {"ints", Value::array({0, 1, -1, 268435455, -268435456})},
        {"doubles", Value::array({0.1, -0.0, 1e308, std::numeric_limits<double>::infinity(), std::nan("")})},
        {"ints outside 29 bits", Value::array({268435456.0, -268435457.0, 2147483647.0})},
        {"strings", Value::array({"", "ascii", "\xD0\x9F\xD1\x80\xD0\xB8", longText})},
        {"date", Value::date(1.7e12)},
        {"xml", Value::array({Value::xml("<x a=\"1\"/>"), Value::xmlDocument("<doc/>")})},
        {"byte array", Value::byteArray({0, 255, 10, 13})},
        {"empty byte array", Value::byteArray()},
        {"array", mixed},
        {"plain object", Value::object()},
        {"typed object", typed},
        {"vector int", Value::vectorInt({INT32_MIN, 0, INT32_MAX}, true)},
        {"vector uint", Value::vectorUInt({0, UINT32_MAX})},
        {"vector double", Value::vectorDouble({-1.5, 1e-300})},
        {"vector object", Value::vectorObject("com.example.Item", {Value::object(), nullptr, 5}, true)},
        {"dictionary", dict},
    };
    for (const auto& [name, value] : table) {
        SCOPED_TRACE(name);
        const ByteArray bytes = encode(value);
        // The NaN in the "doubles" row can pass only because Value equality treats NaN as equal to
        // itself.
        EXPECT_EQ(decode(bytes), value);
        // Encoding is deterministic: what was read writes back the same bytes.
        EXPECT_EQ(encode(decode(bytes)), bytes);
    }
}

TEST(AmfRoundTrip, SharedContainersStayShared) {
    Value child = Value::object();
    child["n"] = 1;
    Value bytes = Value::byteArray({1});
    Value root = Value::array({child, child, bytes, bytes});
    root["again"] = child;

    Value back = decode(encode(root));
    ASSERT_EQ(back, root);
    EXPECT_TRUE(back[0].sameAs(back[1]));
    EXPECT_TRUE(back[0].sameAs(back["again"]));
    EXPECT_TRUE(back[2].sameAs(back[3]));
    // A write through one reference must show through the other, which proves one object and not
    // two equal copies.
    back[0]["n"] = 2;
    EXPECT_EQ(back[1]["n"], Value(2));
}

TEST(AmfRoundTrip, CyclesDecodeAsCycles) {
    Value a = Value::object();
    Value list = Value::array({a});
    a["list"] = list;
    a["self"] = a;

    Value back = decode(encode(a));
    EXPECT_TRUE(back["self"].sameAs(back));
    EXPECT_TRUE(back["list"][0].sameAs(back));
    EXPECT_EQ(back, a);

    // Both graphs refer to themselves, so reference counting alone would not free them.
    back.releaseGraph();
    a.releaseGraph();
}

TEST(AmfRoundTrip, NestingLimitIsTheSameForWriterAndReader) {
    const Value deepest = nestedArrays(256);
    const ByteArray bytes = encode(deepest);
    EXPECT_EQ(decode(bytes), deepest);

    EXPECT_THROW(encode(nestedArrays(257)), EncodeError);

    // A writer allowed 512 levels produces the bytes that encode refuses, so the decoder's own
    // limit can be tested. A reader given 512 then accepts them, which shows that only the depth
    // was at fault.
    Writer loose(512);
    loose.writeValue(nestedArrays(257));
    EXPECT_THROW(decode(loose.bytes()), DecodeError);
    Reader r(loose.bytes(), ReaderLimits{512, 0});
    EXPECT_EQ(r.readValue(), nestedArrays(257));
}

TEST(AmfRoundTrip, UnwritableValuesAreRefused) {
    // AMF3 ends a list of named members with an empty name, so a member with that key would read
    // back as the end of the list.
    Value emptyKey = Value::object();
    emptyKey[""] = 1;
    EXPECT_THROW(encode(emptyKey), EncodeError);

    Value arrayKey = Value::array();
    arrayKey[""] = 1;
    EXPECT_THROW(encode(arrayKey), EncodeError);

    Value external = Value::object(std::make_shared<const Traits>(Traits{"Ext", {}, false, true}));
    EXPECT_THROW(encode(external), EncodeError);
}

// Sealed names are counted, so an empty one the reader accepts is written back.
TEST(AmfRoundTrip, AnEmptySealedNameReadsAndWritesBack) {
    // The sealed values are filled by position, in the order of the declared names, while "free"
    // goes to the dynamic members.
    Value odd = Value::object(std::make_shared<const Traits>(Traits{"Odd", {"", "b"}, true, false}));
    odd.asObject().sealedValues()[0] = 1;
    odd.asObject().sealedValues()[1] = "two";
    odd["free"] = 3;
    const ByteArray bytes = encode(odd);
    const Value back = decode(bytes);
    EXPECT_EQ(back, odd);
    EXPECT_EQ(encode(back), bytes);
}
