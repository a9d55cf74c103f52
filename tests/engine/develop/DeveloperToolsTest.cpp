/*
 * Tests the parts of the developer tools that need no running engine: where the statistics overlay
 * stands, how console lines and mails are formed, and the arithmetic of the grid. The grid is
 * driven with plain key codes and pointer coordinates, and its checks form one sequence: each
 * relies on the step, colour and pointer left by the calls before it. The placement test is built
 * in every configuration, the others only with KESTRUNE_DEVELOPER.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/develop/Developer.h"
#if KESTRUNE_DEVELOPER
#include "engine/develop/tools/DeveloperTools.h"
#endif

namespace {

using engine::develop::Developer;

TEST(DeveloperStats, TheOverlayStandsWhereItsAlignmentsSay) {
    struct Case {
        std::string h, v;
        double x, y;
    } cases[] = {
        {"left", "top", 0, 0},
        {"right", "bottom", 540, 920},
        {"center", "center", 270, 460},
    };
    // For a 100 x 40 overlay on 640 x 960, right is 640 - 100 = 540 and bottom is 960 - 40 = 920;
    // centred takes half of each, 270 and 460.
    for (const auto& c : cases) {
        Developer::showStats(c.h, c.v);
        EXPECT_EQ(Developer::statsPosition(640, 960, 100, 40), std::make_pair(c.x, c.y)) << c.h << " " << c.v;
    }
    // The last case left the alignment at center, so reading left afterwards proves that a call
    // without arguments sets it anew.
    Developer::statsEnabled = false;
    Developer::showStats();
    EXPECT_EQ(Developer::statsHAlign, "left");
    Developer::statsEnabled = false;
}

#if KESTRUNE_DEVELOPER
using engine::develop::DeveloperTools;

TEST(DeveloperTools, ConsoleLinesAreColouredByTheirHeaderAfterAnUncolouredTimePrefix) {
    struct Case {
        std::optional<std::string> title;
        std::uint32_t color;
    } cases[] = {{"Critical", 0xFF0000}, {"Error", 0xFF0000}, {"Warning", 0xFF00FF},
                 {"Developer", 0x0000CC}, {"System", 0},       {std::nullopt, 0}};
    // A line titled System and one with no title share the colour 0.
    for (const auto& c : cases) {
        auto line = DeveloperTools::consoleLine("text", c.title, "01:05");
        EXPECT_EQ(line.prefix, "[01:05] ");
        EXPECT_EQ(line.message, "text");
        EXPECT_EQ(line.color, c.color) << c.title.value_or("none");
    }
    EXPECT_EQ(DeveloperTools::mailBody(R"(<P ALIGN="LEFT"><FONT SIZE="18">a</FONT></P>)"),
              R"(<FONT SIZE="3">a</FONT></br>)");
    EXPECT_EQ(DeveloperTools::mailSubject("Kestrune", "29.12.2026 01:00"), "LOG [Kestrune] 29.12.2026 01:00");
}

TEST(DeveloperToolsGrid, StepsColoursAndTheCopiedRectangle) {
    // A 1280 x 960 stage showing the 640 x 960 design at scale 1, letterboxed by 320 on each side.
    DeveloperTools::Grid grid(1280, 960, 320, 0, 1, 640, 960);
    // The second 2 at the end checks the lower limit: a further press leaves the step at 2.
    for (int expected : {32, 16, 8, 4, 2, 2}) {
        grid.key(189, false);
        EXPECT_EQ(grid.step(), expected);
    }
    // Two different key codes raise the step, from 2 to 4 and then to 8.
    grid.key(187, false);
    grid.key(107, false);
    EXPECT_EQ(grid.step(), 8);
    grid.key(51, false);
    EXPECT_EQ(grid.color(), 0xFF0000u);
    grid.key(50, false);
    EXPECT_EQ(grid.color(), 0xFFFFFFu);

    // The pointer in the left letterbox gives x 0.
    grid.pointerMove(100, 200);
    EXPECT_EQ(grid.rectangle().x, 0);
    EXPECT_EQ(grid.infoText(), "x=0, y=200");

    // Dragged up and to the left: negative sizes, shown as magnitudes, copied without them.
    grid.pointerMove(720, 400);
    grid.press();
    // 720 - 320 = 400 in the design. That is 10 steps of 8 from the centre on both axes (320 + 80
    // and 480 - 80), so snapping leaves it alone.
    EXPECT_EQ(grid.rectangle().x, 400);
    EXPECT_EQ(grid.rectangle().y, 400);
    grid.pointerMove(640, 320);
    grid.release();
    // The pointer now stands at (320, 320) in the design, 80 less than the press point on each
    // axis.
    EXPECT_EQ(grid.rectangle().width, -80);
    EXPECT_EQ(grid.rectangle().height, -80);
    EXPECT_EQ(grid.infoText(), "x=400, y=400\nw=80, h=80");
    EXPECT_EQ(grid.key(67, true), std::optional<std::string>(R"(x="400" y="400")"));
    // The same key with false as its second argument copies nothing.
    EXPECT_FALSE(grid.key(67, false));

    DeveloperTools::Grid down(640, 960, 0, 0, 1, 640, 960);
    down.pointerMove(64, 64);
    down.press();
    down.pointerMove(192, 256);
    // The grid is laid out from the centre (320, 480) and not from the corner, so a press at (64,
    // 64) keeps x but snaps y to 32.
    EXPECT_EQ(down.key(67, true), std::optional<std::string>(R"(x="64" y="32" w="128" h="192")"));
}
#endif

}  // namespace
