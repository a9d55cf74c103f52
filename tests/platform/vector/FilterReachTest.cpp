/*
 * Checks how far a filter can paint beyond the box of the shape it is applied to, given as a
 * margin for each side. Each case parses one filter element, hands it to FilterReach and compares
 * the four margins. Two limits act together: the primitives add up their reach, and the filter
 * region cuts it off.
 */
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "platform/vector/FilterReach.h"

namespace {

using platform::display::Rectangle;
using platform::vector::FilterReach;
using platform::vector::Margins;

// The default box spans 10 to 30 on both axes. The 200 by 100 is what percentages in user space
// refer to: a width of 50% is 100 units.
Margins reachOf(const std::string& filter, Rectangle box = {10, 10, 20, 20}) {
    pugi::xml_document doc;
    // The parsed document is local, so the margins have to be worked out before it is destroyed on
    // return.
    EXPECT_TRUE(doc.load_string(filter.c_str()));
    return FilterReach(doc.document_element(), 200, 100).margins(box, box);
}

TEST(VectorFilterReach, FollowsThePrimitivesAndStopsAtTheRegion) {
    // This region reaches one box size, 20 units, past each side, so the smaller margins below
    // come from the primitives alone. The element is left open for each case to add its primitives
    // and the closing tag.
    const std::string wide = R"(<filter x="-1" y="-1" width="3" height="3">)";
    // A blur reaches three deviations: 2 gives 6. The default region adds a tenth of the box, 2
    // units, and so cuts a blur of 4 down from 12. An offset moves the reach: deviation 1 with dx
    // 4 gives 3 + 4 = 7 on the right and 3 - 4, held at 0, on the left.
    const struct {
        const char* what;
        std::string filter;
        // Written in the order left, top, right, bottom, so a blur of "2 1" is 6, 3, 6, 3.
        Margins expected;
    } cases[] = {
        {"blur", wide + R"(<feGaussianBlur stdDeviation="2"/></filter>)", {6, 6, 6, 6}},
        {"blur x and y", wide + R"(<feGaussianBlur stdDeviation="2 1"/></filter>)", {6, 3, 6, 3}},
        {"default region cuts the blur", R"(<filter><feGaussianBlur stdDeviation="4"/></filter>)", {2, 2, 2, 2}},
        {"percent region", R"(<filter x="-25%" y="-5%" width="150%" height="110%"><feGaussianBlur stdDeviation="4"/></filter>)",
         {5, 1, 5, 1}},
        {"user-space region", R"(<filter filterUnits="userSpaceOnUse" x="0" y="9" width="50%" height="30"><feGaussianBlur stdDeviation="5"/></filter>)",
         {10, 1, 15, 9}},
        {"deviation as a share of the box",
         R"(<filter x="-1" y="-1" width="3" height="3" primitiveUnits="objectBoundingBox">)"
         R"(<feGaussianBlur stdDeviation="0.1 0.05"/></filter>)",
         {6, 3, 6, 3}},
        {"glow: flood inside a blurred alpha",
         wide + R"(<feGaussianBlur in="SourceAlpha" stdDeviation="1" result="b"/><feFlood flood-color="red"/>)"
                R"(<feComposite in2="b" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>)",
         {3, 3, 3, 3}},
        {"flood alone fills the region", wide + R"(<feFlood flood-color="red"/></filter>)", {20, 20, 20, 20}},
        {"offset shadow", wide + R"(<feGaussianBlur in="SourceAlpha" stdDeviation="1"/><feOffset dx="4" dy="-2" result="s"/>)"
                                 R"(<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>)",
         {0, 5, 7, 1}},
        {"drop shadow", wide + R"(<feDropShadow dx="-5" dy="1" stdDeviation="1"/></filter>)", {8, 2, 0, 4}},
        {"drop shadow defaults", wide + R"(<feDropShadow/></filter>)", {4, 4, 8, 8}},
        {"blurs in a chain add up", wide + R"(<feGaussianBlur stdDeviation="1"/><feGaussianBlur stdDeviation="2"/></filter>)",
         {9, 9, 9, 9}},
        {"an unknown input is the previous result",
         wide + R"(<feGaussianBlur stdDeviation="1"/><feGaussianBlur in="nowhere" stdDeviation="1"/></filter>)", {6, 6, 6, 6}},
        {"named inputs", wide + R"(<feGaussianBlur stdDeviation="3" result="big"/><feGaussianBlur in="SourceGraphic" stdDeviation="1"/>)"
                                R"(<feComposite in="big" operator="over"/></filter>)",
         {9, 9, 9, 9}},
        {"colour changes may paint anywhere", wide + R"(<feColorMatrix type="saturate" values="0"/></filter>)",
         {20, 20, 20, 20}},
        {"no primitives", wide + "</filter>", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Uses the default box. In the user-space case the region spans x 0 to 100 and y 9 to 39,
        // so a reach of 15 is cut to 10, 1 and 9 on the left, top and bottom.
        const Margins m = reachOf(c.filter);
        EXPECT_DOUBLE_EQ(m.left, c.expected.left) << c.what;
        EXPECT_DOUBLE_EQ(m.top, c.expected.top) << c.what;
        EXPECT_DOUBLE_EQ(m.right, c.expected.right) << c.what;
        EXPECT_DOUBLE_EQ(m.bottom, c.expected.bottom) << c.what;
    }
}

}  // namespace
