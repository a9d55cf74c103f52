/*
 * Drives a TouchList with injected touches and stepped frames, then checks where its content
 * stands and which row events it raises. build makes the list and its rows and writes the events
 * it hears into heard as "type index" strings. The touch helpers move the content at once, while
 * pull-backs, glides and taps need frame to step the juggler. Most checks read offset(), which is
 * 0 at the first row and goes negative further down: ten rows of 100 in a list of 400 end at -600.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/HeadlessDisplay.h"
#include "engine/display/OSprite.h"
#include "engine/events/Listener.h"
#include "gui/touchlist/ListItemEvent.h"
#include "gui/touchlist/TouchList.h"
#include "gui/touchlist/TouchListItemRenderer.h"
#include "platform/display/Quad.h"

using gui::touchlist::ListItemEvent;
using gui::touchlist::TouchList;
using gui::touchlist::TouchListItemRenderer;
using platform::display::Quad;
using Phase = platform::display::TouchProcessor::TouchPhase;

namespace {

// A list 620 x 400 at the stage's corner; rows 590 x 100 (the thumb's lane
// stays free), each with a 100 x 60 button at x 500 named as the test asks.
class TouchListTest : public kestrune::test::HeadlessDisplay {
protected:
    // Has to run before anything that uses list, which is null until then. Rows lie one under
    // another and count from 1, so a touch at y 150 falls on row 2. The button is added after the
    // panel and covers part of it: at y 150 the button takes a touch at x 540 and the panel one at
    // x 100.
    void build(int rows, const std::string& buttonName = "gift", TouchList::Image thumb = nullptr) {
        list = TouchList::create(620, 400, std::move(thumb));
        root->addChild(list);
        for (int i = 0; i < rows; ++i) {
            auto content = std::make_shared<engine::display::OSprite>();
            auto panel = std::make_shared<Quad>(590, 100, 0xF2D49B);
            panel->setName("panel");
            content->addChild(panel);
            auto button = std::make_shared<Quad>(100, 60, 0x4FB443);
            button->setName(buttonName);
            button->setX(500);
            button->setY(20);
            content->addChild(button);
            auto row = std::make_shared<TouchListItemRenderer>();
            row->setIndex(i + 1);
            row->setData(content);
            list->addListItem(row);
        }
        // Four types are heard here, so a button name that maps to another one, such as
        // ITEM_PVP_PRESS, would leave heard unchanged.
        for (const std::string* type : {&ListItemEvent::ITEM_SELECTED, &ListItemEvent::ITEM_GIFT_PRESS,
                                        &ListItemEvent::ITEM_INVITE_PRESS, &ListItemEvent::ITEM_PRIZE_TAKE})
            list->addEventListener(*type, engine::events::Listener(this, "heard", [this](engine::events::OEvent& e) {
                                       auto* ev = dynamic_cast<ListItemEvent*>(&e);
                                       heard.push_back(e.type() + " " +
                                                       std::to_string(int(ev->renderer()->index())));
                                   }));
    }
    void TearDown() override {
        // The list goes while the display set up by the base class still exists; the check covers
        // a test that ended before build.
        if (list) list->dispose();
        list.reset();
        HeadlessDisplay::TearDown();
    }

    void down(double x, double y, int id = 1) { framework->touchProcessor().injectTouch(id, Phase::Began, x, y); }
    void move(double x, double y, int id = 1) { framework->touchProcessor().injectTouch(id, Phase::Moved, x, y); }
    void up(double x, double y, int id = 1) { framework->touchProcessor().injectTouch(id, Phase::Ended, x, y); }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) juggler->advanceTime(1.0 / 60);
    }
    // A drag at x 300 through the given ys, ending still (no glide).
    void drag(std::vector<double> ys) {
        down(300, ys.front());
        for (std::size_t i = 1; i < ys.size(); ++i) move(300, ys[i]);
        // Sending the last position twice makes the final step 0, and the final step sets the
        // glide. Without it, drag({350, 200, 50}) would end on a step of -150 and the list would
        // run on after the lift.
        move(300, ys.back());
        up(300, ys.back());
    }

    std::shared_ptr<TouchList> list;
    std::vector<std::string> heard;
};

// Travel is measured from where the finger went down: 150 to 156 still selects the row, 150 to 157
// does not. A frame must also pass between press and lift for a tap to count, which is why the tap
// cases call frame before up.
TEST_F(TouchListTest, ATravelOfSixPixelsIsATapAndSevenADrag) {
    build(3);
    down(100, 150);
    frame();
    up(100, 150);
    down(100, 150);
    move(100, 156);
    frame();
    up(100, 156);
    EXPECT_EQ(heard, (std::vector<std::string>{"itemSelected 2", "itemSelected 2"}));
    down(100, 150);
    frame();
    move(100, 157);
    up(100, 157);
    down(100, 50);
    up(100, 50);  // released before the next frame step
    frame();
    EXPECT_EQ(heard.size(), 2u) << "a drag and an early release raise nothing";
    // Row 3's button covers y 220 to 280, so 250 still hits it if the drag above left the content
    // a few pixels away from rest.
    down(540, 250);  // on row 3's button
    frame();
    up(540, 250);
    EXPECT_EQ(heard.back(), "itemGiftPressed 3");
}

TEST_F(TouchListTest, TheTouchedChildsNameChoosesTheRowEvent) {
    // Keywords are looked for inside the name, and their order matters when two occur: "invite
    // gift" gives the gift event, not the invite one.
    const std::pair<const char*, const std::string*> cases[] = {
        {"giftRequest", &ListItemEvent::ITEM_GIFT_PRESS},      {"inviteFriend", &ListItemEvent::ITEM_INVITE_PRESS},
        {"invite gift", &ListItemEvent::ITEM_GIFT_PRESS},      {"btnInfo info", &ListItemEvent::ITEM_INFO_PRESS},
        {"pvp", &ListItemEvent::ITEM_PVP_PRESS},               {"bonus", &ListItemEvent::ITEM_BONUS_PRESS},
        {"send prize", &ListItemEvent::ITEM_PRIZE_SEND},       {"take prize", &ListItemEvent::ITEM_PRIZE_TAKE},
        {"panel", &ListItemEvent::ITEM_SELECTED},              {"", &ListItemEvent::ITEM_SELECTED},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(TouchListItemRenderer::eventForName(name), *type) << name;
    // The table asks eventForName directly; this part sends a real touch through row 2, whose
    // button covers y 120 to 180, and expects the row's index to arrive with the event.
    build(2, "take prize");
    down(540, 150);
    frame();
    up(540, 150);
    EXPECT_EQ(heard, std::vector<std::string>{"itemPrizeTake 2"});
}

TEST_F(TouchListTest, PulledPastTheTopItReturnsByFourFifthsAFrame) {
    build(10);
    drag({100, 150, 200});
    EXPECT_EQ(list->offset(), 100);
    std::vector<double> seen;
    for (int i = 0; i < 3; ++i) {
        frame();
        seen.push_back(list->offset());
    }
    EXPECT_DOUBLE_EQ(seen[0], 80);
    EXPECT_DOUBLE_EQ(seen[1], 64);
    EXPECT_DOUBLE_EQ(seen[2], 51.2);
    int frames = 3;
    // Multiplying by 0.8 alone would not give an exact 0 here, so the list has to snap. The loop
    // finds that frame and checks that the next value would have been below 1; the limit of 100
    // ends the loop if no snap comes.
    while (list->offset() != 0 && frames < 100) {
        const double before = list->offset();
        frame();
        ++frames;
        if (list->offset() == 0) EXPECT_LT(before * 0.8, 1);
    }
    EXPECT_EQ(list->offset(), 0);
}

TEST_F(TouchListTest, PulledPastTheLastRowItClosesATenthOfTheGapAndSnaps) {
    build(10);  // content 1000, rest at -600
    drag({350, 200, -50});
    EXPECT_EQ(list->offset(), -400);
    // The second drag adds -250 to -400 and ends 50 past the rest position. A tenth of the gap
    // closes per frame, so the gap goes 50, 45, 40.5, 36.45.
    drag({350, 200, 100});
    EXPECT_EQ(list->offset(), -650);
    frame();
    EXPECT_DOUBLE_EQ(list->offset(), -645);
    frame();
    EXPECT_DOUBLE_EQ(list->offset(), -640.5);
    frame();
    EXPECT_DOUBLE_EQ(list->offset(), -636.45);
    // Sixty more steps of a tenth would still leave a gap of about 0.07, so the exact -600 proves
    // the snap.
    frame(60);
    EXPECT_EQ(list->offset(), -600) << "exactly at the end";
}

TEST_F(TouchListTest, AReleaseAtTwentyPixelsAFrameGlidesInTruncatedSteps) {
    build(10);
    drag({350, 200, 50});  // to -300
    down(300, 100);
    move(300, 110);
    move(300, 130);  // last step 20
    up(300, 130);
    EXPECT_EQ(list->offset(), -270);
    EXPECT_EQ(list->inertiaY(), 20);
    std::vector<double> steps;
    double last = list->offset();
    for (int i = 0; i < 20; ++i) {
        frame();
        // Frames without movement are left out, so steps holds the 14 moving frames of the 20.
        if (list->offset() != last) steps.push_back(list->offset() - last);
        last = list->offset();
    }
    // The speed shrinks by 0.8 a frame and keeps its fraction; the step taken is its whole part.
    // 20, 16, 12.8, 10.24, 8.19 move the list by 20, 16, 12, 10, 8. Had the truncated value been
    // carried on, 12 would be followed by 9. Below 1 the glide ends.
    EXPECT_EQ(steps, (std::vector<double>{20, 16, 12, 10, 8, 6, 5, 4, 3, 2, 2, 1, 1, 1}));
    EXPECT_EQ(list->inertiaY(), 0);
}

TEST_F(TouchListTest, ContentShorterThanTheListRestsAtZeroEitherWay) {
    build(2);
    // Two rows are 200 high in a list of 400. The first drag leaves the offset at -100, the second
    // at 100, and both must return to 0, not to the 200 that list height minus content height
    // would give.
    for (double to : {50.0, 250.0}) {
        drag({150, 140, to});
        EXPECT_NE(list->offset(), 0);
        frame(60);
        EXPECT_EQ(list->offset(), 0) << to;
    }
}

TEST_F(TouchListTest, RowsAreCountedFromOneAndHiddenRowsAreCulled) {
    build(10);
    // getListItem counts from 1, returns the row's content and gives null outside 1 to 10.
    // GetItemByNum counts from 0 and returns the renderer, hence the data() call below.
    EXPECT_EQ(list->getListItem(0), nullptr);
    EXPECT_EQ(list->getListItem(11), nullptr);
    EXPECT_EQ(list->getListItem(1), list->GetItemByNum(0)->data());
    EXPECT_EQ(list->getLastItem(), list->getListItem(10));
    // No frame has run since build, so the culling is asked for directly. Renderers 0 to 3 fill
    // the 400 pixels; number 4 starts exactly at the lower edge and counts as hidden.
    list->cropped();
    EXPECT_TRUE(list->GetItemByNum(3)->visible());
    EXPECT_FALSE(list->GetItemByNum(4)->visible());
    drag({350, 200, -50});  // offset -400: rows 5 to 8 shown
    frame();
    // Number 3 now ends exactly at the upper edge and number 8 starts at the lower one; touching
    // an edge is not enough to be shown.
    EXPECT_FALSE(list->GetItemByNum(3)->visible());
    EXPECT_TRUE(list->GetItemByNum(4)->visible());
    EXPECT_TRUE(list->GetItemByNum(7)->visible());
    EXPECT_FALSE(list->GetItemByNum(8)->visible());
}

TEST_F(TouchListTest, ASecondFingerEndsTheDragAndTheListSpringsBack) {
    framework->touchProcessor().setMultitouchEnabled(true);
    build(10);
    down(300, 100, 1);
    move(300, 150, 1);
    move(300, 200, 1);
    EXPECT_TRUE(list->isTouching());
    down(300, 300, 2);
    // The first finger moves on by 50, yet the offset keeps the 100 it had before the second one
    // came down.
    move(300, 250, 1);
    EXPECT_EQ(list->offset(), 100) << "two fingers move nothing";
    up(300, 300, 2);
    up(300, 250, 1);
    EXPECT_FALSE(list->isTouching());
    frame(60);
    EXPECT_EQ(list->offset(), 0);
}

TEST_F(TouchListTest, DeactivatingReleasesTheDragAndHoldsTheGlideUntilActive) {
    build(10);
    drag({350, 200, 50});  // to -300
    down(300, 100);
    move(300, 110);
    move(300, 125);
    // The finger is still down here, so it is setActive that must end the touch. The last step of
    // 15 stays stored as the glide, and the later move to 200 has no drag to feed.
    list->setActive(false);
    EXPECT_FALSE(list->isTouching());
    EXPECT_EQ(list->inertiaY(), 15);
    move(300, 200);
    frame(5);
    EXPECT_EQ(list->offset(), -275) << "inactive: nothing moves";
    list->setActive(true);
    frame();
    // The stored glide resumes with its full first step: -275 + 15.
    EXPECT_EQ(list->offset(), -260);
}

TEST_F(TouchListTest, AThumbWithNoRoomToMoveDividesByNothingAndDisposingTwiceIsHarmless) {
    // The thumb's size is its width: 3 x 140 leaves no span in 400.
    auto thumb = std::make_shared<Quad>(140, 20, 0x7A4A23);
    build(10, "gift", thumb);
    // The thumb sits against the right edge: 620 - 140. As 3 x 140 = 420 exceeds 400, scrollStep
    // is 0; the content must still follow a drag while the thumb stays at the top.
    EXPECT_EQ(thumb->x(), 480);
    EXPECT_EQ(list->scrollStep(), 0);
    drag({350, 200, 100});
    EXPECT_EQ(list->offset(), -250);
    EXPECT_EQ(thumb->y(), 0);
    list->dispose();
    list->dispose();
    EXPECT_EQ(list->numChildren(), 0);
}

TEST_F(TouchListTest, TheThumbFollowsListDragsAndScrollsTheListWhenDragged) {
    auto thumb = std::make_shared<Quad>(20, 50, 0x7A4A23);
    build(10, "gift", thumb);
    list->setY(200);  // the thumb's range stays in the list's own space
    // The thumb's range is 400 - 3 x 20 = 340, taken from its width and not its height of 50.
    // Those 340 pixels cover the content's 600, so one thumb pixel is worth about 1.76 content
    // pixels.
    const double step = 600.0 / 340;
    EXPECT_DOUBLE_EQ(list->scrollStep(), step);
    // These are stage positions, and with the list at y 200 they all fall inside its 200 to 600.
    // The drag of -240 puts the thumb at 240 / step = 136.
    drag({550, 400, 310});
    EXPECT_EQ(list->offset(), -240);
    EXPECT_DOUBLE_EQ(thumb->y(), 240 / step);
    // Dragging the thumb far down stops it at the bottom of its range.
    down(610, 200 + 240 / step + 10);
    move(610, 900);
    up(610, 900);
    EXPECT_DOUBLE_EQ(thumb->y(), 340);
    // The thumb went from 136 to 340, and 204 thumb pixels times step is 360, so the content
    // reaches -600. The tolerance allows for rounding in those products.
    EXPECT_NEAR(list->offset(), -240 - (340 - 240 / step) * step, 1e-9);
    // And far up at its top, which shows the first row.
    down(610, 200 + 340 + 10);
    move(610, -500);
    up(610, -500);
    EXPECT_EQ(thumb->y(), 0);
    EXPECT_EQ(list->offset(), 0);
}

}  // namespace
