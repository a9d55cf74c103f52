/*
 * Encodes objects, decodes them again and checks how a class registry shapes the result. The
 * stream carries its own member list, and a registered alias maps it onto the registered layout by
 * name, while an unregistered alias keeps the layout it came with. Encoder and decoder are given
 * the same registry, which matters most for externalizable classes, where a pair of hooks defines
 * the body.
 */
#include <gtest/gtest.h>

#include <string>

#include "Bytes.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/DecodeError.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Value.h"
#include "platform/amf/Writer.h"

using namespace platform::amf;
using amftest::hex;

namespace {

// An object of the given traits written by another program.
Value foreign(std::string alias, std::vector<std::string> sealed, bool dynamic) {
    // The traits are built by hand instead of taken from a registry, so their member list may
    // differ from the one registered under the same alias.
    return Value::object(std::make_shared<const Traits>(Traits{std::move(alias), std::move(sealed), dynamic, false}));
}

}  // namespace

TEST(AmfClassRegistry, MembersAreMatchedByNameOnReading) {
    ClassRegistry registry;
    // The callback gives defaults to two of the three members; iSaved is left out so that the test
    // can tell a default from a member nobody set.
    registry.registerClass("Params", {"iLevel", "iScore", "iSaved"}, false, [](Object& o) {
        o.set("iLevel", 0);
        o.set("iScore", 0);
    });
    // Another member order, one member missing, one unknown.
    Value old = foreign("Params", {"iScore", "iOld", "iLevel"}, false);
    old["iScore"] = 40;
    old["iOld"] = "gone";
    old["iLevel"] = 3;

    const Value back = decode(encode(old, registry), registry);
    const Object& o = back.asObject();
    // Compares pointers: the decoded object holds the registry's own traits, not a copy built from
    // the stream.
    EXPECT_EQ(o.traitsPtr(), registry.find("Params")->traits);
    EXPECT_EQ(o.traits().sealed, (std::vector<std::string>{"iLevel", "iScore", "iSaved"}));
    EXPECT_EQ(o.get("iLevel"), Value(3));
    EXPECT_EQ(o.get("iScore"), Value(40));
    // Neither the stream nor the callback sets iSaved, so it stays undefined.
    EXPECT_TRUE(o.get("iSaved").isUndefined());
    EXPECT_FALSE(o.has("iOld"));
}

TEST(AmfClassRegistry, DynamicClassesKeepUnknownMembers) {
    ClassRegistry registry;
    registry.registerClass("Player", {"iName", "iMode"}, true);
    Value old = foreign("Player", {"iName", "iGone"}, true);
    old["iName"] = "Ann";
    old["iGone"] = 1;
    old["custom_coins"] = 250;
    old["iMode"] = 2;  // a dynamic member in the stream that the class has sealed

    const Value back = decode(encode(old, registry), registry);
    const Object& o = back.asObject();
    EXPECT_EQ(o.get("iName"), Value("Ann"));
    EXPECT_EQ(o.get("iMode"), Value(2));
    // iMode travels as a dynamic member but lands in sealed slot 1, its place in {"iName",
    // "iMode"}.
    EXPECT_EQ(o.sealedValues()[1], Value(2));
    // iGone and custom_coins remain. iGone comes first because the stream sends the values of
    // sealed members ahead of the dynamic ones.
    ASSERT_EQ(o.dynamicMembers().size(), 2u);
    EXPECT_EQ(o.dynamicMembers().entries()[0].first, "iGone");
    EXPECT_EQ(o.get("custom_coins"), Value(250));
}

TEST(AmfClassRegistry, UnregisteredAliasesKeepTheirStreamTraits) {
    ClassRegistry empty;
    Value rec = foreign("Foreign", {"a"}, true);
    rec["a"] = 1;
    rec["b"] = 2;
    const ByteArray bytes = encode(rec, empty);
    const Value back = decode(bytes, empty);
    EXPECT_EQ(back.asObject().className(), "Foreign");
    EXPECT_EQ(back, rec);
    // Writing the decoded value again must give the same bytes, so member order and traits have to
    // survive the round trip.
    EXPECT_EQ(hex(encode(back, empty)), hex(bytes));
}

TEST(AmfClassRegistry, RepeatedDynamicMembersKeepTheLastValue) {
    // {a: 1, b: 2, a: 3} as another writer might produce it.
    const ByteArray bytes = amftest::bytes(
        {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x03, 'b', 0x04, 0x02, 0x00, 0x04, 0x03, 0x01});
    const Value back = decode(bytes);
    const Object& o = back.asObject();
    // The third name is sent as 0x00, a reference to string 0, "a". Its value replaces the first
    // one in place, so "a" stays at entry 0.
    ASSERT_EQ(o.dynamicMembers().size(), 2u);
    EXPECT_EQ(o.dynamicMembers().entries()[0].first, "a");
    EXPECT_EQ(o.get("a"), Value(3));
}

TEST(AmfClassRegistry, ExternalizableClassesUseTheirHooks) {
    ClassRegistry registry;
    // Both hooks must handle the same fields in the same order, here a raw 32-bit number and then
    // a full value, since nothing in the body marks where a field starts.
    registry.registerExternalizable(
        "Point",
        [](Reader& r, Object& o) {
            o.dynamicMembers().set("x", static_cast<std::int32_t>(r.readU32()));
            o.dynamicMembers().set("label", r.readValue());
        },
        [](Writer& w, const Object& o) {
            w.writeU32(static_cast<std::uint32_t>(o.dynamicMembers().find("x")->asInt()));
            w.writeValue(*o.dynamicMembers().find("label"));
        });
    Value p = registry.make("Point");
    p.asObject().dynamicMembers().set("x", 7);
    p.asObject().dynamicMembers().set("label", "Point");  // shares the string table with the alias
    const Value list = Value::array({p, p});

    const ByteArray bytes = encode(list, registry);
    // 0x07 announces inline externalizable traits. The alias takes string index 0, so the label is
    // written 0x06 0x00. The list is object 0 and the point object 1, so its second use is 0x0A
    // 0x02.
    EXPECT_EQ(hex(bytes), hex(amftest::bytes({0x09, 0x05, 0x01, 0x0A, 0x07, 0x0B, 'P', 'o', 'i', 'n', 't', 0x00, 0x00,
                                              0x00, 0x07, 0x06, 0x00, 0x0A, 0x02})));
    const Value back = decode(bytes, registry);
    EXPECT_EQ(back, list);
    // Equality would also hold for two separate copies; sameAs checks that both elements are one
    // object.
    EXPECT_TRUE(back[0].sameAs(back[1]));
}

TEST(AmfClassRegistry, BadRegistrationsAreRefused) {
    ClassRegistry registry;
    EXPECT_THROW(registry.registerClass("", {}), std::invalid_argument);
    EXPECT_THROW(registry.registerClass("X", {"a", "a"}), std::invalid_argument);
    registry.registerClass("X", {"a"});
    // Registering an alias again replaces its layout instead of failing or merging the members.
    registry.registerClass("X", {"b"});
    EXPECT_EQ(registry.find("X")->traits->sealed, std::vector<std::string>{"b"});
    registry.unregister("X");
    EXPECT_FALSE(registry.isRegistered("X"));
}
