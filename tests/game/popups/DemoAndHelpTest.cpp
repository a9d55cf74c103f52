/*
 * Plays the tutorial pop-up's demonstration boards and the help window in a booted game and checks
 * positions, step and cycle counters, blasts, texts and scrolling. One table pairs board types
 * with levels; the loop and render tests take their parameters from it. A board test loads the
 * field library and selects the level, opens the pop-up, then runs frames until the pop-up's own
 * counters reach a given value. Positions are compared in board cells or design units where the
 * screen size should not matter. The render tests save pictures and check the layout at several
 * sizes.
 */
#include "PopupsFixture.h"

#include "game/field/Block.h"
#include "game/field/Teleport.h"
#include "game/field/rules/Codes.h"
#include "game/libraries/OLField.h"
#include "game/objects/OStrelka.h"
#include "game/windows/OWHelp.h"
#include "game/windows/OWTutorial.h"
#include "game/windows/help/HelpAnimations.h"
#include "engine/display/DisplayHost.h"
#include <set>
#include "gui/touchlist/TouchList.h"
#include "gui/touchlist/TouchListItemRenderer.h"
#include "support/LayoutAssert.h"

using namespace popups_test;
using game::libraries::OLField;
using game::windows::OWHelp;
using game::windows::OWTutorial;
using kestrune::test::LayoutChecks;
using kestrune::test::RenderSize;
namespace code = game::field::rules::code;

namespace {

// Test parameter: a board type with the pack and slot selected before its pop-up opens, so
// TYPE_LIFT_H runs on slot 9 of pack 2.
struct Demo {
    std::string type;
    int pack, slot;
};
// GoogleTest finds this by argument-dependent lookup and prints the type in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const Demo& d, std::ostream* os) { *os << d.type; }
// Each type on the level whose board it plays.
const std::vector<Demo> kDemos = {
    {OWTutorial::TYPE_STONES, 1, 11},   {OWTutorial::TYPE_LIFT_H, 2, 9},     {OWTutorial::TYPE_LIFT_V, 2, 10},
    {OWTutorial::TYPE_DYNAMITE_V, 3, 9}, {OWTutorial::TYPE_DYNAMITE_H, 3, 10}, {OWTutorial::TYPE_BOMB, 5, 2},
    {OWTutorial::TYPE_TELEPORT, 6, 5},
};

struct DemoPopups : Popups {
    using Popups::Popups;
    // Prepares what the board needs in a fixed order: the field library, the current level, then
    // the pop-up. The result is null if the window did not appear, so callers assert on it.
    OWTutorial* openDemo(const Demo& d) {
        // A test may open two demos in turn, as the closing test does, so the library is created
        // only when it is absent.
        if (!Kestrune::getLib<OLField>()) {
            bool ready = false;
            // The callback may come some frames later; the wait keeps the pop-up from opening
            // before the library is there.
            Kestrune::createLib<OLField>([&] { ready = true; });
            game.until([&] { return ready; });
        }
        // Set before the pop-up opens, because the type alone does not say which level's board to
        // play.
        info().setCurrentPack(d.pack);
        info().setCurrentLevel(d.slot);
        return open<OWTutorial>(d.type);
    }
};

// Gives the first piece whose col and row match, or null. Tests keep the pointer across frames and
// cycles, which works only while the pop-up's list keeps its elements in place.
const OWTutorial::Piece* pieceAt(OWTutorial& w, int col, int row) {
    for (const auto& p : w.pieces())
        if (p.col == col && p.row == row) return &p;
    return nullptr;
}
// The piece's board position in cells from the origin.
std::pair<double, double> cell(const OWTutorial::Piece& p) {
    // Fractions are kept: a piece halfway between columns 2 and 3 gives 2.5, so a ride can be
    // checked while it is under way.
    return {(p.block->x() - OWTutorial::ORIGIN_X) / OWTutorial::BLOCK_SIZE,
            (p.block->y() - OWTutorial::ORIGIN_Y) / OWTutorial::BLOCK_SIZE};
}

}  // namespace

// Follows one cycle of the horizontal lift: the coin steps from column 0 onto the lift at column
// 1, both ride to column 5, and after a pause the board starts over. The piece pointers are taken
// once and used past the reset, so the same pieces must be put back, not replaced.
TEST(DemoPopUp, TheRideMovesCoinAndLiftTogetherAndTheSecondCycleStartsFromTheStartCells) {
    DemoPopups p;
    ASSERT_TRUE(p.game.booted);
    auto* w = p.openDemo(kDemos[1]);
    ASSERT_TRUE(w);
    const auto* coin = pieceAt(*w, 0, 2);
    const auto* other = pieceAt(*w, 6, 2);
    const auto* lift = pieceAt(*w, 1, 3);
    ASSERT_TRUE(coin && other && lift);
    EXPECT_EQ(w->tutorialGame->text(), text("strHorizontalLift"));
    EXPECT_FALSE(w->star1->visible());

    ASSERT_TRUE(p.game.until([&] { return w->step() == 1; }));  // onto the lift
    EXPECT_NEAR(cell(*coin).first, 1, 0.05);
    // 0.9 s becomes 53 frames of 17 ms, 901 ms of the 1800 ms ride. From column 1 to 5, halfway is
    // column 3; at an even speed the 0.1 tolerance is about 45 ms of travel, less than three
    // frames.
    p.seconds(0.9);  // half the ride
    EXPECT_NEAR(cell(*coin).first - 1, cell(*lift).first - 1, 0.05);
    EXPECT_NEAR(cell(*lift).first, 3, 0.1);
    EXPECT_EQ(w->step(), 1) << "the ride takes 1.8 s";
    ASSERT_TRUE(p.game.until([&] { return w->step() == 2; }));
    EXPECT_NEAR(cell(*coin).first, 5, 0.01);
    EXPECT_NEAR(cell(*lift).first, 5, 0.01);
    EXPECT_EQ(cell(*other).first, 6) << "the second coin never moves";
    EXPECT_EQ(w->cycles(), 1);
    // 12 frames, or 204 ms, which is still inside the wait, so the count must not have moved yet.
    p.seconds(0.2);
    EXPECT_EQ(w->cycles(), 1) << "the reset waits 300 ms";
    ASSERT_TRUE(p.game.until([&] { return w->cycles() == 2; }));
    // The coin may already have begun its first step again when the new cycle is noticed, hence a
    // bound instead of an exact 0. Its row can be compared exactly because that step runs along
    // the row.
    EXPECT_LT(cell(*coin).first, 0.1);
    EXPECT_EQ(cell(*coin).second, 2);
    EXPECT_NEAR(cell(*lift).first, 1, 0.01);
}

class DemoLoop : public ::testing::TestWithParam<Demo> {};

// Runs one board from the table and collects the pieces seen blasting, split by cycle. The state
// is sampled after each single frame, since a blast passes and a longer jump could miss it.
TEST_P(DemoLoop, TheBoardLoopsThroughItsScript) {
    DemoPopups p;
    ASSERT_TRUE(p.game.booted);
    {
        const Demo& d = GetParam();
        auto* w = p.openDemo(d);
        ASSERT_TRUE(w);
        ASSERT_FALSE(w->pieces().empty());
        EXPECT_EQ(w->cycles(), 1);
        // Sets of addresses: a piece that blasts for many frames counts once, and the two sets are
        // equal only if the very same pieces blast again.
        std::set<const OWTutorial::Piece*> blasted, blastedAgain;
        // Blasts are checked over two whole cycles, the moves up to the second start.
        const int until = d.type == OWTutorial::TYPE_BOMB || d.type == OWTutorial::TYPE_DYNAMITE_H ||
                                  d.type == OWTutorial::TYPE_DYNAMITE_V
                              ? 3
                              : 2;
        // 480 frames, about 8.2 s at 17 ms each, bound the loop, so a stalled board fails the
        // check below instead of hanging. The count starts at 1, so stopping at 3 covers cycles 1
        // and 2, and stopping at 2 covers the first.
        for (int i = 0; i < 60 * 8 && w->cycles() < until; ++i) {
            p.game.frames(1);
            for (const auto& piece : w->pieces())
                if (piece.blasting()) (w->cycles() == 1 ? blasted : blastedAgain).insert(&piece);
        }
        EXPECT_GE(w->cycles(), until) << "the demonstration loops";
        // For boards without blasts both sets are empty and this holds by itself; the comparison
        // with blasts further down is what tells the two kinds apart.
        EXPECT_EQ(blasted, blastedAgain) << "every blast again in the next cycle";
        for (const auto* piece : blasted) {
            EXPECT_NE(piece->block->getType(), code::BLOCK_COIN);
            EXPECT_NE(piece->block->getType(), code::WALL);
        }
        const bool blasts = d.type == OWTutorial::TYPE_BOMB || d.type == OWTutorial::TYPE_DYNAMITE_H ||
                            d.type == OWTutorial::TYPE_DYNAMITE_V;
        EXPECT_EQ(!blasted.empty(), blasts);
        if (d.type == OWTutorial::TYPE_BOMB) {
            EXPECT_EQ(blasted.size(), 4u);
            EXPECT_FALSE(blasted.count(pieceAt(*w, 4, 4))) << "the light-blue gem stays";
        }
        if (d.type == OWTutorial::TYPE_DYNAMITE_H) {
            EXPECT_EQ(blasted.size(), 7u);
        }
        if (d.type == OWTutorial::TYPE_TELEPORT) {
            ASSERT_TRUE(w->teleport());
            // Frames on the 75 pitch: the exit frame 6 left of and 5 above the exit cell.
            auto exitFrame = w->teleport()->output();
            ASSERT_TRUE(exitFrame);
            // In the pop-up's own space: a pop-up wider than the screen is shown smaller.
            const auto at = w->globalToLocal(exitFrame->localToGlobal({0, 0}));
            // Coordinates inside the pop-up are still in scaled pixels; dividing by the scale
            // gives the design units in which the origin is expressed.
            const double s = engine::display::DisplayHost::scale();
            // 76 * 6 - 6 = 450 is 75 * 6, and 76 * 5 - 5 = 375 is 75 * 5. The frame pitch is one
            // unit smaller than the cell pitch, so the shift grows by one per column or row.
            EXPECT_NEAR(at.x / s, OWTutorial::ORIGIN_X + 76 * 6 - 6, 0.5);
            EXPECT_NEAR(at.y / s, OWTutorial::ORIGIN_Y + 76 * 5 - 5, 0.5);
        }
    }
}
// Cuts the first nine characters of the type; a shorter type would throw. What is left must be
// unique and made of letters, digits or underscores, or GoogleTest rejects the name.
INSTANTIATE_TEST_SUITE_P(DemoPopUp, DemoLoop, ::testing::ValuesIn(kDemos),
                         [](const auto& info) { return info.param.type.substr(9); });

// Closes one pop-up by its button and another by the back key. Both times the recorded ID is one
// above the selected slot of pack 1: slot 7 gives 8, slot 11 gives 12.
TEST(DemoPopUp, ClosingRecordsTheTutorialProgressAndTheStarsTypeHasNoBoard) {
    DemoPopups p;
    ASSERT_TRUE(p.game.booted);
    auto* w = p.openDemo({OWTutorial::TYPE_STARS, 1, 7});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->pieces().empty());
    EXPECT_FALSE(w->boardArt()->visible());
    EXPECT_FALSE(w->tutorialGame->visible());
    for (auto* star : {w->star1.get().get(), w->star2.get().get(), w->star3.get().get()}) EXPECT_TRUE(star->visible());
    EXPECT_EQ(w->tutorialStar3->text(), text("strTutorialStar3"));
    p.tap(w->closeButton());
    // Asks the game again instead of reading w, which must not be used after the close until it is
    // assigned anew below.
    EXPECT_FALSE(p.window<OWTutorial>());
    EXPECT_EQ(Popups::info().getLastTutorialID(), 8);

    // The back key closes a board type the same way.
    w = p.openDemo(kDemos[0]);
    ASSERT_TRUE(w);
    EXPECT_TRUE(p.game.app()->onKeyDown(Kestrune::KEY_BACK));
    // onKeyDown is called directly and not through tap, which runs two frames after its release;
    // the same two are run here by hand.
    p.game.frames(2);
    EXPECT_FALSE(p.window<OWTutorial>());
    EXPECT_EQ(Popups::info().getLastTutorialID(), 12);
}

TEST(HelpWindow, RowsFollowTheirSectionsAndTheListScrollsToBothEnds) {
    Popups p;
    ASSERT_TRUE(p.game.booted);
    auto* w = p.open<OWHelp>();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->list());
    // Collects the strings of the text fields that are direct children of a row. Other children
    // are skipped, nested fields are not searched, and a row without content gives an empty list,
    // which fails the comparisons below.
    auto texts = [&](int row) {
        std::vector<std::string> out;
        auto* content = w->rowContent(row);
        for (int i = 0; content && i < content->numChildren(); ++i)
            if (auto* t = dynamic_cast<engine::display::OTextField*>(content->getChildAt(i).get()))
                out.push_back(t->text());
        return out;
    };
    EXPECT_EQ(texts(0), std::vector<std::string>{text("strHelpTittle1")});
    EXPECT_EQ(texts(1), std::vector<std::string>{text("strHelp1_1")});
    EXPECT_EQ(texts(11), std::vector<std::string>{text("strTutorialStar1")}) << "stars use the star texts";
    EXPECT_EQ(texts(23), std::vector<std::string>{text("strHelp5_1")});

    const double s = engine::display::DisplayHost::scale();
    auto* list = w->list();
    EXPECT_EQ(list->offset(), 0);
    // The offset is 0 at the top and turns negative as the content moves up. Content 3000 pixels
    // tall in a window of 800 would end at -(3000 - 800) = -2200.
    const double bottom = -(list->scrollListHeight() - OWHelp::LIST_HEIGHT * s);
    // If the content fitted the window, neither loop below would drag even once and the scrolling
    // would go untested.
    ASSERT_LT(bottom, 0);
    // The upward drag starts at 80 percent of the window's height and the downward one at 20
    // percent, which leaves the finger room to move.
    const auto mid = list->localToGlobal({OWHelp::LIST_WIDTH * s / 2, OWHelp::LIST_HEIGHT * s * 0.8});
    // Drags until the list is within a pixel of its end, at most 40 times. The frames after each
    // drag let the movement run on before the offset is read again.
    for (int i = 0; i < 40 && list->offset() > bottom + 1; ++i) {
        p.drag(mid.x, mid.y, -500 * s);
        p.game.frames(40);
    }
    p.game.frames(120);
    EXPECT_NEAR(list->offset(), bottom, 1);
    const auto top = list->localToGlobal({OWHelp::LIST_WIDTH * s / 2, OWHelp::LIST_HEIGHT * s * 0.2});
    for (int i = 0; i < 40 && list->offset() < -1; ++i) {
        p.drag(top.x, top.y, 500 * s);
        p.game.frames(40);
    }
    p.game.frames(120);
    EXPECT_NEAR(list->offset(), 0, 1);
}

// Runs the same checks at two screen widths with the height at 3:2, so 1280 gives 1920. Only a
// scale other than 1 can tell a step in device pixels from one in design units.
static void steppedAndBlasts(int width) {
    {
        Popups p(width, width * 3 / 2);
        ASSERT_TRUE(p.game.booted);
        auto* w = p.open<OWHelp>();
        ASSERT_TRUE(w);
        const double s = engine::display::DisplayHost::scale();
        auto* help1 = w->animation(1);
        auto* help3 = w->animation(3);
        ASSERT_TRUE(help1 && help3);
        const double coin0 = help1->pictures()[0]->x() / s, stone0 = help3->pictures()[0]->x() / s;
        ASSERT_EQ(help1->arrows().size(), 2u);
        ASSERT_EQ(w->animation(2)->arrows().size(), 4u);
        EXPECT_TRUE(w->animation(2)->arrows()[0]->cross());
        EXPECT_FALSE(w->animation(2)->arrows()[2]->cross());
        const double arrow0 = help1->arrows()[0]->picture()->x();
        p.game.frames(20);
        // Help1 steps half a device pixel a frame, Help3 half a design unit.
        const double coin = help1->pictures()[0]->x() / s - coin0, stone = help3->pictures()[0]->x() / s - stone0;
        // Guards the next check, which would also hold if nothing had moved. With a step in each
        // of the 20 frames the stone covers 10 units and the coin 10 device pixels: 10 units at
        // scale 1, but 5 at scale 2.
        EXPECT_GT(stone, 2);
        EXPECT_NEAR(coin, stone / s, 0.01);
        EXPECT_GT(help1->arrows()[0]->picture()->x(), arrow0) << "the arrows swing";

        auto* help7 = dynamic_cast<game::windows::help::HelpBlast*>(w->animation(7));
        ASSERT_TRUE(help7);
        // The pause must come while falls() is still 1, and the second fall only after it. Each
        // wait has its own limit of 400 frames.
        EXPECT_TRUE(p.game.until([&] { return help7->counting(); }, 400));
        EXPECT_EQ(help7->falls(), 1);
        EXPECT_TRUE(p.game.until([&] { return help7->falls() == 2; }, 400));
    }
}
TEST(HelpWindow, SteppedAnimationsMoveByPixelsAndBlastsPauseAfterTheExplosion) { steppedAndBlasts(640); }
TEST(HelpWindow, OnADoubleScaleTheCoinsTakeTwiceTheFrames) { steppedAndBlasts(1280); }

namespace {
struct Render {
    Demo demo;
    RenderSize size;
};
void PrintTo(const Render& r, std::ostream* os) { *os << r.demo.type << " " << r.size.tag; }
// Crosses the seven boards and the stars type with the render sizes, eight cases per size. The
// stars type is added here and not to kDemos because it has no pieces and would fail the loop
// test.
std::vector<Render> renders() {
    std::vector<Demo> all = kDemos;
    all.push_back({OWTutorial::TYPE_STARS, 1, 7});
    std::vector<Render> out;
    for (const RenderSize& size : kestrune::test::kRenderSizes)
        for (const Demo& d : all) out.push_back({d, size});
    return out;
}
// A borrowed reference, reached through the game inside p; it must not outlive p.
platform::display::Framework& frameworkOf(Popups& p) { return *p.game.entry->engine()->framework(); }
}  // namespace

class DemoRender : public ::testing::TestWithParam<Render> {};

TEST_P(DemoRender, MidAnimation) {
    const Render& r = GetParam();
    const Demo& d = r.demo;
    DemoPopups p(r.size.w, r.size.h);
    ASSERT_TRUE(p.game.booted);
    // Declared after p, so it is destroyed before the game whose framework it was given.
    LayoutChecks layout(frameworkOf(p));
    auto* demo = p.openDemo(d);
    ASSERT_TRUE(demo);
    // Mid-way: in the middle of the second step, or of the blast.
    const bool blasts = d.type == OWTutorial::TYPE_BOMB || d.type == OWTutorial::TYPE_DYNAMITE_H ||
                        d.type == OWTutorial::TYPE_DYNAMITE_V;
    if (blasts) {
        p.game.until([&] {
            for (const auto& piece : demo->pieces())
                if (piece.blasting()) return true;
            return false;
        });
        // 12 more frames, so that the picture shows a blast under way and not its first frame.
        p.seconds(0.2);
    } else if (d.type != OWTutorial::TYPE_STARS) {
        p.game.until([&] { return demo->step() == 1; });
        p.seconds(0.4);
    }
    EXPECT_TRUE(p.savePng("demo_" + d.type + "_" + r.size.tag));
    layout.check(demo, "demo " + d.type + " " + r.size.tag);
}
// The size tag belongs in the name because a type runs once per size and names must be unique.
INSTANTIATE_TEST_SUITE_P(DemoAndHelpRender, DemoRender, ::testing::ValuesIn(renders()), [](const auto& info) {
    return info.param.demo.type.substr(9) + "_" + info.param.size.tag;
});

class HelpRender : public ::testing::TestWithParam<RenderSize> {};

// The help list at its top and scrolled to its end.
TEST_P(HelpRender, TopAndBottom) {
    const RenderSize& size = GetParam();
    const std::string tag = size.tag;
    Popups p(size.w, size.h);
    ASSERT_TRUE(p.game.booted);
    LayoutChecks layout(frameworkOf(p));
    auto* help = p.open<OWHelp>();
    ASSERT_TRUE(help);
    p.seconds(1);
    EXPECT_TRUE(p.savePng("help_top_" + tag));
    layout.check(help, "help top " + tag);
    const double s = engine::display::DisplayHost::scale();
    auto* list = help->list();
    const double end = -(list->scrollListHeight() - OWHelp::LIST_HEIGHT * s);
    const auto mid = list->localToGlobal({OWHelp::LIST_WIDTH * s / 2, OWHelp::LIST_HEIGHT * s * 0.9});
    // Longer pulls and shorter pauses than in the scrolling test: the list is only brought to its
    // end for the picture, and the frames after the loop let it settle.
    for (int i = 0; i < 20 && list->offset() > end + 1; ++i) {
        p.drag(mid.x, mid.y, -700 * s);
        p.game.frames(10);
    }
    p.game.frames(40);
    EXPECT_TRUE(p.savePng("help_bottom_" + tag));
    layout.check(help, "help bottom " + tag);
}
INSTANTIATE_TEST_SUITE_P(DemoAndHelpRender, HelpRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);
