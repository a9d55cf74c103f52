/*
 * Pins how attribute text becomes typed values, first by calling the parsers directly and then
 * through image nodes read from XML. The lenient parsers take the longest usable prefix, while the
 * whole-text number parser refuses trailing characters. The node test shows the layer above them:
 * a value that parses but is out of range or not a known word falls back to the field's default.
 * Each table row is an independent case, and the streamed text names the row that failed.
 */
#include <cmath>
#include <optional>

#include "DescriptionFixture.h"

using namespace descr_test;

namespace {

// Reaches the protected value rules.
struct Rules : NodeAbstract {
    using NodeAbstract::isValidString;
    using NodeAbstract::parseBoolean;
    using NodeAbstract::parseColor;
    using NodeAbstract::parseInteger;
    using NodeAbstract::parseNumber;
    using NodeAbstract::parseReal;
};

// The boolean rule is an exact, case-sensitive match on "true" or "1" with no trimming, so " 1"
// and "TRUE" both give false. A colour is read after the last prefix shown, '#' or "0x", and stops
// at the first non-hex character: "ab#12" gives 0x12 because "ab" is dropped, and "12zz" gives
// 0x12 too. Eight digits keep their full 32 bits, and text without usable digits gives 0.
TEST(ValueRules, BlankBooleanAndColour) {
    EXPECT_FALSE(Rules::isValidString(std::string_view("")));
    EXPECT_FALSE(Rules::isValidString(std::string_view(" ")));
    EXPECT_FALSE(Rules::isValidString(std::string_view(" \t\n ")));
    EXPECT_TRUE(Rules::isValidString(std::string_view(" a ")));

    for (const char* yes : {"true", "1"}) EXPECT_TRUE(Rules::parseBoolean(std::string_view(yes))) << yes;
    for (const char* no : {"", "yes", "TRUE", "True", " 1", "0", "false", "2"})
        EXPECT_FALSE(Rules::parseBoolean(std::string_view(no))) << no;

    const struct {
        const char* text;
        std::uint32_t value;
    } colours[] = {
        {"ffffff", 0xFFFFFF}, {"#ffffff", 0xFFFFFF}, {"0xffffff", 0xFFFFFF}, {"#0xFF8000", 0xFF8000},
        {"ab#12", 0x12},      {"ffffffff", 0xFFFFFFFF}, {"12zz", 0x12},      {"zz", 0},
        {"", 0},
    };
    for (const auto& c : colours) EXPECT_EQ(Rules::parseColor(c.text), c.value) << c.text;
}

// Integers skip leading blanks, accept a 0x prefix, cut the fraction ("12.7" gives 12) and clamp
// to the 32-bit range instead of wrapping. The lowest value is written as a subtraction because
// 2147483648 does not fit a 32-bit int before the minus sign applies.
TEST(ValueRules, Numbers) {
    const struct {
        const char* text;
        std::int32_t value;
    } integers[] = {{"12.7", 12}, {"  42px", 42}, {"-5", -5}, {"0x1F", 31}, {"abc", 0}, {"", 0},
                    {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    for (const auto& c : integers) EXPECT_EQ(Rules::parseInteger(c.text), c.value) << c.text;

    EXPECT_DOUBLE_EQ(*Rules::parseReal("0.5abc"), 0.5);
    EXPECT_DOUBLE_EQ(*Rules::parseReal(" -.25"), -0.25);
    EXPECT_DOUBLE_EQ(*Rules::parseReal("1e2"), 100);
    // Text with no leading number yields an empty optional, so a caller can tell it from a real 0;
    // parseInteger gives 0 for the same input.
    EXPECT_FALSE(Rules::parseReal("abc"));
    EXPECT_FALSE(Rules::parseReal(""));

    // Whole-text numbers: blank is 0, trailing garbage is refused.
    EXPECT_EQ(Rules::parseNumber(""), 0.0);
    EXPECT_EQ(Rules::parseNumber("  "), 0.0);
    EXPECT_EQ(Rules::parseNumber(" 45 "), 45.0);
    EXPECT_EQ(Rules::parseNumber("0x10"), 16.0);
    EXPECT_EQ(Rules::parseNumber("-1.5"), -1.5);
    EXPECT_FALSE(Rules::parseNumber("1.5x"));
    EXPECT_FALSE(Rules::parseNumber("abc"));
    // Overflow is refused as well, rather than returned as infinity.
    EXPECT_FALSE(Rules::parseNumber("1e999"));
}

// The rules as display nodes apply them to attributes.
TEST(ValueRules, AttributesOfDisplayNodes) {
    DescriptionHost host;
    pugi::xml_document doc;

    // Priority is matched without regard to case, and an unknown or blank word becomes "embed".
    // Skip follows the strict boolean rule, so "yes" does not skip.
    const struct {
        const char* xml;
        bool skip;
        const char* priority;
    } common[] = {
        {R"(<res type="image" id="a" skip="yes" priority="EMBED"/>)", false, "embed"},
        {R"(<res type="image" id="a" skip="1" priority="external"/>)", true, "external"},
        {R"(<res type="image" id="a" skip="true" priority="other"/>)", true, "embed"},
        {R"(<res type="image" id="a" skip=" " priority=" "/>)", false, "embed"},
    };
    for (const auto& c : common) {
        auto n = readNode<NodeImage>(doc, c.xml);
        EXPECT_EQ(n->skip, c.skip) << c.xml;
        EXPECT_EQ(n->priority, c.priority) << c.xml;
    }

    auto n = readNode<NodeImage>(doc, R"(<res type="image" id="a" w="12.7" h="0" mw="-3" x=" " y="7"
        rotation="400" scale="0" alpha="0.5" smoothing="NONE" globalX="LEFT" globalY="bottom"/>)");
    EXPECT_EQ(n->w, 12);
    EXPECT_EQ(n->h, 0);
    // A negative maximum width counts as no limit, stored as the largest 32-bit integer.
    EXPECT_EQ(n->mw, 2147483647);
    EXPECT_EQ(n->x, 0);
    EXPECT_EQ(n->y, 7);
    // 400 lies outside the accepted rotations and gives 0; it is neither clamped to 360 nor
    // wrapped to 40.
    EXPECT_EQ(n->rotation, 0);
    EXPECT_EQ(n->scale, -1);
    EXPECT_EQ(n->alpha, 0.5);
    // Unlike priority, smoothing and the global anchors are case-sensitive: "NONE" and "LEFT" fall
    // back to their defaults, while "bottom" is taken.
    EXPECT_EQ(n->smoothing, "bilinear");
    EXPECT_EQ(n->globalX, "center");
    EXPECT_EQ(n->globalY, "bottom");

    n = readNode<NodeImage>(doc, R"(<res type="image" id="a" rotation="-90" scale="1.5x" alpha="x"/>)");
    EXPECT_EQ(n->rotation, 0);
    // Scale goes by the whole-text rule, so "1.5x" is refused and leaves -1, the same value that
    // scale="0" gave above.
    EXPECT_EQ(n->scale, -1);
    EXPECT_EQ(n->alpha, 1);

    n = readNode<NodeImage>(doc, R"(<res type="image" id="a" rotation="360" scale="0.5" smoothing="none"
        touchable="0" visible="false" enabled="0" hidden="1" fullScr="1" shader="glow"/>)");
    // 360 itself is kept, so the upper bound is inclusive.
    EXPECT_EQ(n->rotation, 360);
    EXPECT_EQ(n->scale, 0.5);
    EXPECT_EQ(n->smoothing, "none");
    EXPECT_FALSE(n->touchable);
    EXPECT_FALSE(n->visible);
    EXPECT_FALSE(n->enabled);
    EXPECT_TRUE(n->hidden);
    EXPECT_TRUE(n->fullScreen);
    EXPECT_EQ(n->shader, "glow");

    // Nothing given: the class defaults.
    n = readNode<NodeImage>(doc, R"(<res type="image" id="a" shader="  "/>)");
    EXPECT_FALSE(n->shader);
    EXPECT_TRUE(n->touchable);
    EXPECT_FALSE(n->hidden);
    EXPECT_EQ(n->source, "undefined");
    EXPECT_EQ(n->mc, "undefined");
}

}  // namespace
