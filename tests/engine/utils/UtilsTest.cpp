/*
 * Covers small helpers one by one: the seeded random generator, id texts, class name conversion,
 * alignment constants, error types and the text form of a circle. Most checks compare with fixed
 * values, so a change in the arithmetic or the wording shows up directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/errors/AbstractClassError.h"
#include "engine/errors/OError.h"
#include "engine/utils/Circle.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/ORandomInt.h"
#include "engine/utils/Utils.h"
#include "engine/utils/VAlign.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/VirtualClock.h"

using namespace engine::utils;

TEST(ORandomInt, SequenceFromAKnownSeed) {
    // The step is formed in real arithmetic: from the third value on it leaves
    // the integer sequence (whose third state would be -1492899873).
    ORandomInt r(0);
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) values.push_back(r.Rand());
    EXPECT_EQ(values, (std::vector<int>{0, 21468, 9988, 28110, 4435, 26983, 859, 32713}));

    ORandomInt s(42);
    // The value matches bits 16 to 30 of the new state: -896987621 is 3397979675 unsigned, a shift
    // by 16 gives 51849, and without the top bit that is 19081.
    EXPECT_EQ(s.Rand(), 19081);
    EXPECT_EQ(s.state(), -896987621);
    EXPECT_EQ(s.Rand(), 17033);
    EXPECT_EQ(s.state(), -1031181440);
}

TEST(ORandomInt, UnseededStartsFromTheFrameClock) {
    // The reading is 2^32 + 1234, so the expected 1234 shows that the seed keeps just the low 32
    // bits of the clock.
    platform::runtime::Services::current().frameClock = std::make_shared<platform::runtime::VirtualClock>(4294967296.0 + 1234);
    EXPECT_EQ(ORandomInt().state(), 1234);
}

TEST(Utils, GenerateUniqueIdGivesShortRepeatingTexts) {
    std::set<std::string> seen;
    bool repeated = false;
    // Ids lie between 0 and 32767, which is 32768 different texts, so 40000 draws must repeat at
    // least once and the final check does not depend on luck.
    for (int i = 0; i < 40000; ++i) {
        std::string id = Utils::generateUniqueId();
        ASSERT_FALSE(id.empty());
        ASSERT_LE(id.size(), 5u);
        ASSERT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
        ASSERT_LE(std::stoi(id), 32767);
        repeated |= !seen.insert(id).second;
    }
    EXPECT_TRUE(repeated);
}

TEST(Utils, ParseClassName) {
    EXPECT_EQ(Utils::parseClassName("game::windows::OWMap"), "game.windows.OWMap");
    EXPECT_EQ(Utils::parseClassName("game.windows::OWMap"), "game.windows.OWMap");
    EXPECT_EQ(Utils::parseClassName("OWMap"), "OWMap");
    // A single colon is no separator; just the double colon turns into a dot.
    EXPECT_EQ(Utils::parseClassName("a:b"), "a:b");
    EXPECT_EQ(Utils::parseClassName(""), "");
}

TEST(Align, ValidityAndConstruction) {
    for (const char* v : {"left", "center", "right"}) EXPECT_TRUE(HAlign::isValid(v)) << v;
    // The names are case-sensitive, and "default" is rejected although it is the value of the
    // DEFAULT constant.
    for (const char* v : {"default", "top", "Left", ""}) EXPECT_FALSE(HAlign::isValid(v)) << v;
    for (const char* v : {"top", "center", "bottom"}) EXPECT_TRUE(VAlign::isValid(v)) << v;
    for (const char* v : {"default", "left", "Top", ""}) EXPECT_FALSE(VAlign::isValid(v)) << v;
    EXPECT_EQ(HAlign::DEFAULT, "default");
    EXPECT_EQ(VAlign::DEFAULT, "default");

    try {
        HAlign h;
        FAIL();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Abstract Error");
    }
    EXPECT_THROW(VAlign(), engine::OError);
}

TEST(Errors, AbstractClassErrorIsALogicError) {
    engine::errors::AbstractClassError e;
    EXPECT_STREQ(e.what(), "Cannot instantiate abstract class");
    EXPECT_EQ(e.errorID(), 0);
    // Reading the text through the base reference shows that a handler for std::logic_error gets
    // the same message.
    const std::logic_error& base = e;
    EXPECT_STREQ(base.what(), "Cannot instantiate abstract class");
    EXPECT_EQ(engine::OError("x", 7).errorID(), 7);
}

TEST(Circle, TextForm) {
    EXPECT_EQ(Circle().toString(), "(x=0, y=0, r=0)");
    // The constructor takes the radius first, while the text puts it last.
    EXPECT_EQ(Circle(2.5, -1, 3).toString(), "(x=-1, y=3, r=2.5)");
}
