/*
 * Checks the map's pure calculations with fixed inputs and no running game: level numbering,
 * layout values, cloud opacity, clock text and choosing the marker under a touch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/map/MapRules.h"

using engine::utils::Circle;
namespace rules = game::map::rules;

// A pack has eleven slots but ten shown numbers, because the chest in slot 6 has none. Pack 2 slot
// 7 shows 10 + 7 - 1 = 16. globalSlot does count chests, so pack 3 slot 6 is 2 * 11 + 6 = 28.
TEST(MapRules, ShownNumbersSkipTheChest) {
    struct Case {
        int pack, slot, shown;
    } cases[] = {{1, 1, 1}, {1, 5, 5}, {1, 7, 6}, {1, 11, 10}, {2, 1, 11}, {2, 7, 16}, {10, 11, 100}};
    for (const auto& c : cases) EXPECT_EQ(rules::shownNumber(c.pack, c.slot), c.shown) << c.pack << "/" << c.slot;
    EXPECT_EQ(rules::globalSlot(3, 6), 28);
}

TEST(MapRules, LayoutNumbersAndTurns) {
    EXPECT_EQ(rules::integerPart("236.9"), 236);
    // The fraction is cut towards zero, so -4.5 gives -4 and not -5.
    EXPECT_EQ(rules::integerPart("-4.5"), -4);
    EXPECT_EQ(rules::integerPart("19219.5"), 19219);
    EXPECT_EQ(rules::integerPart(nullptr), 0);
    EXPECT_DOUBLE_EQ(rules::skewedBridgeRotation(20, -10), 160);
    EXPECT_DOUBLE_EQ(rules::skewedBridgeRotation(20, 10), 172.2);
    const auto a = rules::coverPieceTurn(45.0), b = rules::coverPieceTurn(120.0), c = rules::coverPieceTurn(std::nullopt);
    EXPECT_TRUE(a.mirrored);
    EXPECT_EQ(a.degrees, 0);
    EXPECT_FALSE(b.mirrored);
    EXPECT_EQ(b.degrees, 30);
    EXPECT_TRUE(c.mirrored);
}

TEST(MapRules, CloudsFadeInAsTheMapZoomsOut) {
    EXPECT_NEAR(rules::cloudsAlpha(0.9), 0.45, 1e-9);
    EXPECT_DOUBLE_EQ(rules::cloudsAlpha(0.68), 1);
    EXPECT_DOUBLE_EQ(rules::cloudsAlpha(0.4), 1);
}

TEST(MapRules, ClockShowsHoursAndTwoDigitMinutes) {
    EXPECT_EQ(rules::clockText(7200), "2:00");
    EXPECT_EQ(rules::clockText(7 * 60 + 59), "0:07");
    EXPECT_EQ(rules::clockText(12 * 3600 + 30 * 60), "12:30");
    EXPECT_EQ(rules::clockText(23 * 3600 + 59 * 60 + 30), "23:59");
    // Seconds are dropped and never rounded up: 5 min 30 s shows as 0:05.
    EXPECT_EQ(rules::clockText(5 * 60 + 30), "0:05");
    EXPECT_EQ(rules::clockText(59), "0:00");
}

// The result is an index or nothing, and index 0 is a valid hit. With radius 50 the reach is 80: x
// 110 is 10 from the first circle and 70 from the second, so both are in reach and the nearer
// wins.
TEST(MapRules, PickTakesTheNearestInReachAndTheFirstOnATie) {
    const std::vector<Circle> targets = {Circle(50, 100, 100), Circle(50, 180, 100), Circle(50, 140, 300)};
    // Map at the origin, zoom 1: reach is r + 30.
    EXPECT_EQ(rules::pick(targets, 110, 100, 0, 0, 1), 0u);
    EXPECT_EQ(rules::pick(targets, 170, 100, 0, 0, 1), 1u);
    EXPECT_EQ(rules::pick(targets, 140, 100, 0, 0, 1), 0u);  // same distance: the first
    EXPECT_EQ(rules::pick(targets, 140, 221, 0, 0, 1), 2u);
    EXPECT_FALSE(rules::pick(targets, 140, 200, 0, 0, 1));   // 100 from both, out of reach
    // The point is cut to whole units before it is taken into the map.
    EXPECT_EQ(rules::pick(targets, 179.9, 100, 0, 0, 1), 1u);
}

TEST(MapRules, ReachGrowsAsTheMapZoomsOut) {
    const std::vector<Circle> one = {Circle(50, 0, 0)};
    // Zoom 0.5: reach 50 + 60 = 110 map units, 55 screen units from a map at (20, 10).
    EXPECT_TRUE(rules::pick(one, 20 + 54, 10, 20, 10, 0.5));
    // A point exactly at the reach is out: 55 / 0.5 = 110, which is not less than 110.
    EXPECT_FALSE(rules::pick(one, 20 + 55, 10, 20, 10, 0.5));
    // Zoom 0.9: reach 83.3 map units; 83 is in, 84 is out.
    EXPECT_TRUE(rules::pick(one, 0, 83 * 0.9 + 0.5, 0, 0, 0.9));
    EXPECT_FALSE(rules::pick(one, 0, 84 * 0.9 + 0.5, 0, 0, 0.9));
}
