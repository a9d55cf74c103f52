/*
 * Feeds broken AMF3 input to the decoder and checks that it ends in a DecodeError, not in a crash,
 * a leak or unbounded work. Most cases are short hand-made byte lists passed through one helper;
 * the truncation and random damage tests instead start from the encoding of a sample graph that
 * covers many kinds of value. Other cases are well-formed but extreme, such as deep nesting, long
 * reference chains and repeated long texts, and check both what is refused and what must still be
 * read.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Bytes.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/DecodeError.h"
#include "platform/amf/Dictionary.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Value.h"
#include "platform/amf/Writer.h"

using namespace platform::amf;
using amftest::bytes;
using amftest::hex;

namespace {

// One value of every kind, with string, object and traits references.
Value sample(ClassRegistry& registry) {
    // Rec is registered in the caller's registry, so that the caller can encode and decode the
    // returned graph with it.
    registry.registerClass("Rec", {"id", "name"}, true);
    Value rec = registry.make("Rec");
    rec["id"] = 300000;
    rec["name"] = "first";
    // The same text as name, so the encoding holds a string reference.
    rec["note"] = "first";
    Value rec2 = registry.make("Rec");
    rec2["id"] = -5;
    rec2["name"] = "second";

    Value root = Value::object();
    // rec appears twice, which gives an object reference, and rec2 reuses the traits of rec.
    root["records"] = Value::array({rec, rec2, rec});
    root["mixed"] = Value::array({Value(), nullptr, true, false, 1.25, Value::date(5), Value::xml("<a/>"),
                                  Value::xmlDocument("<b/>"), Value::byteArray({1, 2})});
    root["mixed"]["assoc"] = "name";
    root["ints"] = Value::vectorInt({1, 2});
    root["uints"] = Value::vectorUInt({3});
    root["doubles"] = Value::vectorDouble({4.5});
    root["objects"] = Value::vectorObject("Rec", {rec2});
    Value dict = Value::dictionary();
    // rec was already written under records, so the dictionary entry refers back across
    // containers.
    dict.asDictionary().set("k", rec);
    root["dict"] = dict;
    return root;
}

void expectRejected(const ByteArray& input, const char* why) {
    SCOPED_TRACE(std::string(why) + ": " + hex(input));
    EXPECT_THROW(decode(input), DecodeError);
}

}  // namespace

TEST(AmfDamagedInput, EveryTruncationIsAnError) {
    ClassRegistry registry;
    const Value value = sample(registry);
    const ByteArray full = encode(value, registry);
    // The whole input must decode first; otherwise the errors below would not show that the cut
    // caused them.
    ASSERT_EQ(decode(full, registry), value);
    // Starts at 0, so empty input is covered too, and stops one byte short of the full length.
    for (std::size_t n = 0; n < full.size(); ++n) {
        const ByteArray cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(decode(cut, registry), DecodeError) << "cut at " << n;
    }
}

TEST(AmfDamagedInput, BadReferencesAreErrors) {
    // A clear low bit marks a reference and the remaining bits hold the index: 0x02 >> 1 is 1.
    expectRejected(bytes({0x06, 0x02}), "string reference 1 in an empty table");
    expectRejected(bytes({0x09, 0x05, 0x01, 0x06, 0x03, 'a', 0x06, 0x02}), "string reference past the table");
    expectRejected(bytes({0x09, 0x00}), "object reference in an empty table");
    // The array itself is object 0 while its elements are read, so 0x02, index 1, is the first
    // index out of range.
    expectRejected(bytes({0x09, 0x03, 0x01, 0x09, 0x02}), "object reference past the table");
    expectRejected(bytes({0x08, 0x00}), "date reference");
    expectRejected(bytes({0x0C, 0x04}), "byte array reference");
    expectRejected(bytes({0x0A, 0x01}), "traits reference in an empty table");
    // In 0x05 the low bits 01 mean an inline object with a traits reference, and 0x05 >> 2 is
    // index 1. The first object added just index 0.
    expectRejected(bytes({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x01, 0x0A, 0x05}), "traits reference past the table");
}

TEST(AmfDamagedInput, LengthsBeyondTheInputAreErrors) {
    // Four 0xFF bytes hold 29 set bits; dropping the inline flag leaves 2^28 - 1.
    expectRejected(bytes({0x06, 0xFF, 0xFF, 0xFF, 0xFF}), "string length 2^28 - 1");
    expectRejected(bytes({0x06, 0x07, 'a', 'b'}), "string one byte short");
    expectRejected(bytes({0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "dense count");
    // These bytes hold 2^28 - 1, so the length after the shift is 2^27 - 1.
    expectRejected(bytes({0x0C, 0xBF, 0xFF, 0xFF, 0xFF}), "byte array length");
    expectRejected(bytes({0x0B, 0x81, 0x01}), "xml length");
    // 0x09 >> 1 is 4 elements, which need 16 bytes after the fixed flag.
    expectRejected(bytes({0x0D, 0x09, 0x00, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}), "vector int, 4 elements in 11 bytes");
    expectRejected(bytes({0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}), "vector double count");
    expectRejected(bytes({0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01}), "vector object count");
    // An entry takes at least one byte for its key and one for its value, so 2 entries need 4
    // bytes.
    expectRejected(bytes({0x11, 0x05, 0x00, 0x01, 0x01, 0x01}), "dictionary of 2 entries in 3 bytes");
    // The low four bits, 0011, mean inline traits that are neither externalizable nor dynamic; the
    // bits above them give 2^25 - 1 sealed members.
    expectRejected(bytes({0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01}), "sealed member count");
    // Three bytes with the continuation bit set require a fourth.
    expectRejected(bytes({0x04, 0x81, 0x80, 0x80}), "U29 cut short");
    expectRejected(bytes({0x05, 0x00, 0x00}), "double cut short");
}

TEST(AmfDamagedInput, FailedReadFreesItsCycles) {
    // {a: <itself>, then cut off}: the leak checker of the sanitizer build sees a leak
    // if the half-read cycle is not released.
    expectRejected(bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00}), "cycle cut short");
    expectRejected(bytes({0x09, 0x03, 0x03, 'k', 0x09, 0x00, 0x12}), "cycle, then a bad marker");
}

TEST(AmfDamagedInput, ARepeatedNameFreesTheCycleItReplacesAndKeepsWhatIsStillReached) {
    // The leak checker of the sanitizer build sees the replaced cycles if they stay.
    // {a: {b: <itself>}, a: 1}
    Value object = decode(bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x01, 0x03, 'b', 0x0A, 0x02, 0x01, 0x00, 0x04, 0x01,
                                 0x01}));
    // The outer object is index 0 and the inner one index 1, so 0x0A 0x02 makes b hold the inner
    // object itself. The later 0x00 names "a" again and drops that cycle.
    EXPECT_EQ(object.asObject().dynamicMembers().size(), 1u);
    EXPECT_EQ(object["a"], Value(1));
    // [k: [s: <itself>], k: 2]
    Value array = decode(bytes({0x09, 0x01, 0x03, 'k', 0x09, 0x01, 0x03, 's', 0x09, 0x02, 0x01, 0x00, 0x04, 0x02, 0x01}));
    EXPECT_EQ(array["k"], Value(2));
    // {a: X, b: X, a: 1} with X = {c: 5}: X is still reached through b.
    Value shared = decode(bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x01, 0x03, 'c', 0x04, 0x05, 0x01, 0x03, 'b', 0x0A,
                                 0x02, 0x00, 0x04, 0x01, 0x01}));
    EXPECT_EQ(shared["a"], Value(1));
    // Replacing a must not clear X just because a held it; b still needs its contents.
    EXPECT_EQ(shared["b"]["c"], Value(5));
}

TEST(AmfDamagedInput, UnknownMarkersAreErrors) {
    // 0x12 is the first value above the dictionary marker 0x11.
    for (int m : {0x12, 0x20, 0x7F, 0xFF}) expectRejected(bytes({m}), "marker");
    expectRejected(bytes({0x09, 0x03, 0x01, 0x12}), "marker inside an array");
}

TEST(AmfDamagedInput, DeepNestingIsAnError) {
    ByteArray deep;
    // Apart from its depth the input is well formed, so a depth limit has to stop it before
    // recursion exhausts the stack.
    for (int i = 0; i < 100000; ++i) {
        // An array of one dense element, nested.
        deep.insert(deep.end(), {0x09, 0x03, 0x01});
    }
    deep.push_back(0x01);
    try {
        decode(deep);
        FAIL() << "deep input was read";
    } catch (const DecodeError& e) {
        // The text is checked so that a DecodeError raised for another reason does not pass.
        EXPECT_NE(std::string(e.what()).find("nested"), std::string::npos) << e.what();
    }
}

TEST(AmfDamagedInput, LongChainsThroughReferencesAreReadAndFreed) {
    // A shallow list whose elements each hold the one before: nesting stays at 3
    // while the chain is 100 000 long, which must be freed without recursion.
    constexpr std::uint32_t kCount = 100000;
    Writer w;
    w.writeU8(0x09);
    w.writeU29(kCount << 1 | 1);
    w.writeU8(0x01);
    // The list is object 0 and element i becomes object i, so (i - 1) << 1 refers to the element
    // before. The first element has none and holds null.
    for (std::uint32_t i = 1; i <= kCount; ++i) {
        w.writeU8(0x09);
        w.writeU8(0x03);
        w.writeU8(0x01);
        if (i == 1) {
            w.writeU8(0x01);
        } else {
            w.writeU8(0x09);
            w.writeU29((i - 1) << 1);
        }
    }
    Value list = decode(w.bytes());
    ASSERT_EQ(list.asArray().dense.size(), kCount);
    EXPECT_TRUE(list[kCount - 1][0].sameAs(list[kCount - 2]));
    // Drops the handle to the list inside the test body, so the whole chain is freed here.
    list = Value();
}

TEST(AmfDamagedInput, ExternalizableWithoutReaderIsAnError) {
    expectRejected(bytes({0x0A, 0x07, 0x03, 'E', 0x00}), "externalizable class E");
    ClassRegistry registry;
    // The alias is known now, but no read hook came with it, and the stream gives no length by
    // which to skip the body.
    registry.registerClass("E", {});
    EXPECT_THROW(decode(bytes({0x0A, 0x07, 0x03, 'E', 0x00}), registry), DecodeError)
        << "registered, but not as externalizable";
}

TEST(AmfDamagedInput, ReferencesCannotExpandWithoutBound) {
    // One 100-byte text, then 20 references to it: 2 000 bytes of copies.
    Writer w;
    w.writeU8(0x09);
    // 21 elements: the text itself and its 20 references.
    w.writeU29(21 << 1 | 1);
    w.writeU8(0x01);
    w.writeU8(0x06);
    w.writeString(std::string(100, 'x'));
    for (int i = 0; i < 20; ++i) {
        w.writeU8(0x06);
        w.writeU29(0);
    }
    // The input is about 150 bytes long, so its size alone does not reveal the cost; the copies
    // made for the references exceed the 1000 set here.
    Reader tight(w.bytes(), ReaderLimits{256, 1000});
    EXPECT_THROW(tight.readValue(), DecodeError);
    // The same bytes pass under the default limits.
    EXPECT_EQ(decode(w.bytes()).asArray().dense.size(), 21u);
}

TEST(AmfDamagedInput, RandomDamageNeverCrashes) {
    ClassRegistry registry;
    const ByteArray full = encode(sample(registry), registry);
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    int rejected = 0;
    for (int round = 0; round < 3000; ++round) {
        ByteArray damaged = full;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % damaged.size();
            switch (rng() % 3) {
                case 0: damaged[at] = static_cast<std::uint8_t>(rng()); break;
                case 1: damaged[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
                // Keeps at least one byte, so the modulo by damaged.size() in a later edit cannot
                // divide by zero.
                default: damaged.resize(at + 1); break;
            }
        }
        try {
            Value v = decode(damaged, registry);
            // Some damage still decodes, and a changed reference can make a container hold itself,
            // so the graph is released explicitly before v goes away.
            v.releaseGraph();
        } catch (const DecodeError&) {
            // DecodeError is the one accepted failure; another exception type escapes and fails
            // the test.
            ++rejected;
        }
    }
    EXPECT_GT(rejected, 0);
}
