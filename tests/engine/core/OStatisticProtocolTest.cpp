/*
 * Checks the bytes and values that the statistics back end sends, from single primitives up to a
 * whole posted body. The first tests call static formatters and need no fixture, while the
 * StatisticBodyTest ones run a back end with scripted device data and clocks. Packs wait in groups
 * inside the back end until Flush hands them to the transport, where the last test parses the body
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/OStatisticWriter.h"
#include "engine/core/StatisticFixture.h"
#include "platform/amf/Object.h"

using engine::core::OStatisticCorvantis;
using engine::core::OStatisticWriter;
using platform::amf::ByteArray;
using platform::amf::Value;

namespace {

ByteArray i64(double v) {
    ByteArray out;
    OStatisticWriter::writeDouble(out, v);
    return out;
}

TEST(StatisticWriter, PrimitivesAreLittleEndian) {
    // writeDouble stores a 64-bit integer, not the bits of the double. Fractions are floored
    // rather than cut toward zero: 1.9 gives 1, but -0.5 gives -1, and NaN also comes out as -1.
    struct Case {
        double value;
        ByteArray bytes;
    } cases[] = {
        {1, {1, 0, 0, 0, 0, 0, 0, 0}},
        {1.9, {1, 0, 0, 0, 0, 0, 0, 0}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {-0.5, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {4294967296.0, {0, 0, 0, 0, 1, 0, 0, 0}},
        {1400000000000.0, {0x00, 0xB0, 0x80, 0xF6, 0x45, 0x01, 0x00, 0x00}},
        {-5, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {NAN, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) EXPECT_EQ(i64(c.value), c.bytes) << c.value;

    ByteArray out;
    OStatisticWriter::writeUTFBytes(out, "");
    OStatisticWriter::writeInt(out, -1);
    OStatisticWriter::writeShort(out, 6);
    OStatisticWriter::writeByte(out, 0x1FF);
    EXPECT_EQ(out, (ByteArray{0, 0xFF, 0xFF, 0xFF, 0xFF, 6, 0, 0xFF}));
}

TEST(StatisticFields, VersionNumbersAndDeviceTexts) {
    // The number is major * 1000000 + minor * 1000 + patch, so 1.2.3 gives 1002003. Absent parts
    // count as 0 and a fourth part is ignored. Trailing letters are dropped, as 2b reads as 2, but
    // a part that starts with a letter turns the whole result into 0.
    struct Version {
        const char* text;
        std::uint32_t number;
    } versions[] = {{"1.2.3", 1002003}, {"2.10", 2010000}, {"1.2", 1002000}, {"1.2.0.7", 1002000},
                    {"beta.1", 0},      {"1.x.3", 0},      {"3", 3000000},  {"1.2b.3", 1002003}};
    for (const auto& v : versions) EXPECT_EQ(OStatisticCorvantis::FORMAT_APP_VERSION(v.text), v.number) << v.text;

    EXPECT_EQ(OStatisticCorvantis::FORMAT_OS_VERSION("iPhone OS 7.0 iPhone5,2"), "iPhone OS 7.0");
    EXPECT_EQ(OStatisticCorvantis::FORMAT_DEVICE_MODEL("iPhone OS 7.0 iPhone5,2"), "iPhone5,2");
    EXPECT_EQ(OStatisticCorvantis::FORMAT_DEVICE_MODEL("Windows 7"), "PC");
    EXPECT_EQ(OStatisticCorvantis::FORMAT_OS_VERSION("Linux 6.1"), "Linux 6.1");
    EXPECT_EQ(OStatisticCorvantis::FORMAT_DEVICE_MODEL("Linux 6.1"), "Linux 6.1");
    EXPECT_EQ(OStatisticCorvantis::FORMAT_LOCALIZATION("pt-BR-x"), "pt_BR_x");
    const char* stores[] = {"unknown", "unknown", "ios", "ios", "unknown", "android",
                            "amazon",  "blackberry", "samsung", "unknown", "unknown"};
    for (int id = 0; id <= 10; ++id) EXPECT_EQ(OStatisticCorvantis::FORMAT_MAGAZINE(id), stores[id]) << id;
}

TEST(StatisticFields, ParameterValuesTravelAsNumbers) {
    struct Case {
        Value value;
        double number;
    } cases[] = {
        {Value(7), 7},       {Value(2.5), 2.5},     {Value(true), 1},    {Value(false), 0},
        {Value::null(), 0},  {Value(), -1},         {Value("abc"), -1},  {Value(""), 0},
        {Value(" 12 "), 12}, {Value("-3.5"), -3.5}, {Value("0x10"), -1}, {Value::array(), -1},
    };
    // Blanks around a number in text are accepted, hexadecimal is not. Null gives 0 but undefined
    // gives -1, so the two must stay apart.
    for (const auto& c : cases) EXPECT_EQ(OStatisticCorvantis::toNumber(c.value), c.number) << c.value;
}

class StatisticBodyTest : public StatisticTest {};

TEST_F(StatisticBodyTest, SplitterBodyIsTheWorkedExample) {
    ScriptedSystemInfo::version = "1.2.3";
    ScriptedSystemInfo::deviceId = "dev";
    auto* cvt = OStatisticSystem::init<OStatisticCorvantis>("app", kUrl);
    // The install id came first from the random source: 01 .. 08.
    const OStatisticCorvantis::Id install{1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(cvt->installId(), install);

    const ByteArray pack{0x03, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0x32, 0x00};
    // The first four bytes are the sum of the later ones: 844, or 0x034C, stored as 4C 03 00 00.
    // Then come the protocol in two bytes, the app id with a closing zero, 1002003 as 13 4A 0F 00,
    // the device id with its zero, a two-byte pack count and the pack: 4 + 2 + 4 + 4 + 4 + 2 + 17
    // = 37.
    const ByteArray expected{0x4C, 0x03, 0x00, 0x00, 0x06, 0x00, 0x61, 0x70, 0x70, 0x00, 0x13, 0x4A, 0x0F,
                             0x00, 0x64, 0x65, 0x76, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x01, 0x02, 0x03,
                             0x04, 0x05, 0x06, 0x07, 0x08, 0x00, 0x00, 0x00, 0x00, 0x32, 0x00};
    EXPECT_EQ(cvt->addHeader({pack}), expected);
    EXPECT_EQ(expected.size(), 37u);

    // The back end's own splitter pack has that layout with its next pack id.
    const std::uint32_t id = cvt->nextPackId();
    OStatisticSystem::setSplitter("2");
    ByteArray own = pack;
    // The pack id fills bytes 11 to 14, right after the eight install id bytes at 3 to 10.
    for (int i = 0; i < 4; ++i) own[11 + i] = static_cast<std::uint8_t>(id >> (8 * i));
    EXPECT_EQ(cvt->waitingPacks().back().back(), own);
}

TEST_F(StatisticBodyTest, EventBodiesCarryTheClocksAndTwoLogKeys) {
    auto* cvt = start();
    wall->advance(5000);
    cvt->advanceTime(2.5);
    Value params = Value::object();
    params["count"] = Value("abc");
    // The back end overwrites this key, so 99 must not survive in the pack or in the map.
    params["t_log_play"] = Value(99);
    OStatisticSystem::customEvent("empty");
    OStatisticSystem::customEvent("typed", params, 2500);

    const auto packs = packsOf(cvt->waitingPacks());
    const auto& empty = packs[packs.size() - 2];
    EXPECT_EQ(empty.name, "empty");
    // Just the two log keys: without an interval no time entry is added.
    EXPECT_EQ(empty.paramCount, 2u);
    EXPECT_EQ(empty.params.at("t_log_cal"), 5);
    // The play clock stands at 2.5 and goes out as the whole number 2, while t_log_cal follows the
    // wall clock, where 5000 ms give 5.
    EXPECT_EQ(empty.params.at("t_log_play"), 2);
    EXPECT_EQ(empty.time, kStartUtc + 5000);
    // UTC+3: the offset to UTC is -180 minutes, added as the protocol says.
    EXPECT_EQ(empty.localTime, kStartUtc + 5000 - 10800000);
    EXPECT_EQ(empty.activeTime, 2u);

    const auto& typed = packs.back();
    EXPECT_EQ(typed.params.at("count"), -1);
    EXPECT_EQ(typed.params.at("t_log_play"), 2);
    EXPECT_EQ(typed.params.at("time"), 2);
    // The caller's own map now holds what was written.
    EXPECT_EQ(params["t_log_play"], Value(2.0));
    EXPECT_EQ(params["time"], Value(2.0));

    // Every group posts as one body the server can read, checksum included.
    cvt->Flush();
    ASSERT_EQ(transport->posts.size(), 1u);
    EXPECT_EQ(transport->posts[0].contentType, "application/octet-stream");
    EXPECT_EQ(transport->posts[0].url, kUrl);
    const auto body = kestrune::test::readBody(transport->posts[0].body);
    EXPECT_EQ(body.checksum, body.sum);
    EXPECT_EQ(body.protocol, 6);
    EXPECT_EQ(body.appId, "com.test.app");
    EXPECT_EQ(body.version, 1002003u);
    EXPECT_EQ(body.deviceId, "dev");
    EXPECT_EQ(body.packs.size(), packs.size());
}

}  // namespace
