/*
 * Pins down how Value behaves in memory: which kind a C++ number becomes, what typed access
 * refuses, and how members, array slots and dictionary keys are found. Copies of a container Value
 * are handles to the same container, so identity (sameAs) and deep equality (==) are tested apart.
 * Cyclic and very deep graphs get their own tests, since they must be compared and freed without
 * endless descent or a stack overflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Dictionary.h"
#include "platform/amf/Object.h"
#include "platform/amf/TypeError.h"
#include "platform/amf/Value.h"

using namespace platform::amf;

TEST(AmfValue, IntegersWiderThan32BitsBecomeDoubles) {
    EXPECT_TRUE(Value(7).isInt());
    EXPECT_TRUE(Value(std::int64_t{INT32_MAX}).isInt());
    // One past 2147483647 no longer fits an int, and a double represents it exactly.
    EXPECT_TRUE(Value(std::int64_t{INT32_MAX} + 1).isDouble());
    EXPECT_TRUE(Value(std::uint32_t{0x80000000u}).isDouble());
    EXPECT_EQ(Value(std::uint32_t{0x80000000u}).asNumber(), 2147483648.0);
    EXPECT_TRUE(Value(true).isBool());
    EXPECT_TRUE(Value("text").isString());
}

TEST(AmfValue, TypedAccessRefusesOtherKinds) {
    EXPECT_THROW(Value(1).asString(), TypeError);
    EXPECT_THROW(Value("1").asInt(), TypeError);
    EXPECT_THROW(Value(1.5).asInt(), TypeError);
    EXPECT_EQ(Value(3).asNumber(), 3.0);
    // Indexing a mutable undefined value throws, as there is no container to write into. The const
    // overload only reads, so a missing path yields undefined at each step and lookups can be
    // chained.
    EXPECT_THROW(Value()["key"], TypeError);
    const Value missing;
    EXPECT_TRUE(missing["key"]["deeper"].isUndefined());
    EXPECT_TRUE(missing[3].isUndefined());
}

TEST(AmfValue, ObjectsAndArraysByKeyAndIndex) {
    Value o = Value::object();
    o["b"] = 1;
    o["a"] = 2;
    // Setting an existing key replaces the value in its old place: "b" stays the first entry and
    // the count stays 2.
    o["b"] = 3;
    ASSERT_EQ(o.asObject().dynamicMembers().size(), 2u);
    EXPECT_EQ(o.asObject().dynamicMembers().entries()[0].first, "b");
    EXPECT_EQ(o["b"], Value(3));
    EXPECT_TRUE(std::as_const(o)["zzz"].isUndefined());
    EXPECT_FALSE(o.asObject().has("zzz"));

    Value a = Value::array();
    // Writing index 2 of an empty array grows the dense part to 3 and leaves slots 0 and 1
    // undefined. A string key goes to the associative part instead.
    a[2] = "c";
    EXPECT_EQ(a.asArray().dense.size(), 3u);
    EXPECT_TRUE(a[0].isUndefined());
    a["k"] = 1;
    EXPECT_EQ(a.asArray().associative.size(), 1u);
    EXPECT_EQ(std::as_const(a)["k"], Value(1));
}

TEST(AmfValue, SealedObjectsTakeOnlyTheirMembers) {
    ClassRegistry registry;
    // The flag after the names decides whether other members may be added: S refuses "z", D takes
    // it as a dynamic member. The callback runs on a new S, so "y" starts at 5.
    registry.registerClass("S", {"x", "y"}, false, [](Object& o) { o.set("y", 5); });
    registry.registerClass("D", {"x"}, true);
    Value s = Value::makeObject("S", registry);
    EXPECT_EQ(s.asObject().className(), "S");
    EXPECT_EQ(s["y"], Value(5));
    s["x"] = 1;
    EXPECT_EQ(s.asObject().sealedValues()[0], Value(1));
    EXPECT_THROW(s["z"], TypeError);
    EXPECT_THROW(s.asObject().set("z", 1), TypeError);

    Value d = Value::makeObject("D", registry);
    d["z"] = 1;
    EXPECT_EQ(d.asObject().dynamicMembers().size(), 1u);
    EXPECT_THROW(Value::makeObject("Missing", registry), TypeError);
    EXPECT_TRUE(Value::makeObject("", registry).isObject());
}

TEST(AmfValue, CopiesShareContainers) {
    Value a = Value::array();
    Value b = a;
    b[0] = 1;
    EXPECT_EQ(a.asArray().dense.size(), 1u);
    EXPECT_TRUE(a.sameAs(b));
    EXPECT_FALSE(a.sameAs(Value::array({1})));
    EXPECT_EQ(a, Value::array({1}));
}

TEST(AmfValue, EqualityIsDeepAndStrict) {
    // Kinds must match as well as contents, so int 1 differs from double 1.0. NaN equals NaN here,
    // unlike in plain C++.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    EXPECT_NE(Value(), Value(nullptr));
    EXPECT_NE(Value::xml("<a/>"), Value::xmlDocument("<a/>"));
    EXPECT_NE(Value::vectorInt({1}), Value::vectorInt({1}, true));

    Value x = Value::object();
    x["a"] = Value::array({1, "two"});
    Value y = Value::object();
    y["a"] = Value::array({1, "two"});
    EXPECT_EQ(x, y);
    y["a"][1] = "three";
    EXPECT_NE(x, y);

    Value p = Value::object();
    p["a"] = 1;
    p["b"] = 2;
    Value q = Value::object();
    q["b"] = 2;
    q["a"] = 1;
    EXPECT_NE(p, q) << "member order is part of the value";
}

TEST(AmfValue, CyclesCompareAndRelease) {
    // Each "self" leads back to its own start, so == has to finish on a graph without an end, and
    // describe has to cut its text short with "...".
    Value a = Value::object();
    a["self"] = a;
    Value b = Value::object();
    b["self"] = b;
    EXPECT_EQ(a, b);
    b["extra"] = 1;
    EXPECT_NE(a, b);
    EXPECT_NE(a.describe().find("..."), std::string::npos);

    // The weak pointer outlives the block and shows whether c was really freed. c and d hold each
    // other, so leaving the scope would not be enough; releaseGraph must cut the loop.
    std::weak_ptr<Object> watch;
    {
        Value c = Value::object();
        Value d = Value::array({c});
        c["back"] = d;
        watch = c.share<Object>();
        c.releaseGraph();
    }
    EXPECT_TRUE(watch.expired());
    a.releaseGraph();
    b.releaseGraph();
}

TEST(AmfValue, DeepGraphsAreFreedWithoutRecursion) {
    // A chain far deeper than any stack: built by nesting, and by references only.
    constexpr int kDepth = 100'000;
    {
        // The chain is freed at the closing brace, when its handles go out of scope. Objects and
        // arrays alternate so that both kinds take part in the release.
        Value root = Value::array();
        Value cur = root;
        for (int i = 0; i < kDepth; ++i) {
            Value next = i % 2 ? Value::array() : Value::object();
            if (cur.isArray()) {
                cur.asArray().dense.push_back(next);
            } else {
                cur.asObject().set("n", next);
            }
            cur = next;
        }
    }
    {
        // Two separate chains compare equal, and unequal once their ends differ.
        constexpr int kCompared = 50'000;
        // Puts `end` into the innermost array, so two chains can differ only at the very bottom
        // and the comparison has to get there to see it.
        auto chain = [](Value end) {
            Value root = Value::array();
            Value cur = root;
            for (int i = 0; i < kCompared; ++i) {
                Value next = Value::array();
                cur.asArray().dense.push_back(next);
                cur = next;
            }
            cur.asArray().dense.push_back(end);
            return root;
        };
        EXPECT_TRUE(chain(1) == chain(1));
        EXPECT_FALSE(chain(1) == chain(2));
    }
    {
        // This chain grows outward: each new dictionary holds the previous one as a value, and d
        // ends as the handle to the outermost.
        Value d = Value::dictionary();
        for (int i = 0; i < kDepth; ++i) {
            Value outer = Value::dictionary();
            outer.asDictionary().set(1, d);
            d = outer;
        }
    }
    // Reaching this line is the check for freeing, since a stack overflow would have ended the
    // process before.
    SUCCEED();
}

TEST(AmfValue, DictionaryKeysMatchByIdentityOrValue) {
    Dictionary d;
    // Containers match as keys by identity, strings by value. The two empty arrays are therefore
    // two keys and the second "s" overwrites the first, which makes 3 entries. A fresh empty array
    // matches neither, so find returns null.
    Value key = Value::array();
    d.set(key, 1);
    d.set(Value::array(), 2);
    d.set("s", 3);
    d.set("s", 4);
    EXPECT_EQ(d.entries.size(), 3u);
    EXPECT_EQ(*d.find(key), Value(1));
    EXPECT_EQ(*d.find("s"), Value(4));
    EXPECT_EQ(d.find(Value::array()), nullptr);
}
