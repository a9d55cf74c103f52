/*
 * Tests how Crop limits a large layer to what the view can see. Its constructor divides the
 * content into a grid of viewport-sized zones, files each child under the zones it meets and hides
 * the filed children; moveTo then takes the view's corner in pixels and the scale, and shows what
 * has come into view. Children therefore have to be in the layer before the Crop is built. Most
 * tests place quads at chosen coordinates, move the view and read the visible flags, while others
 * follow buttons, animations, skeletal objects and a map driven by a ScrollView.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/OApplication.h"
#include "engine/develop/Developer.h"
#include "engine/display/OBones.h"
#include "engine/display/OButton.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OSprite.h"
#include "engine/events/OTouchEvent.h"
#include "engine/utils/crop/Crop.h"
#include "engine/utils/scrollview/ScrollView.h"
#include "platform/display/Quad.h"
#include "tests/engine/display/HeadlessDisplay.h"

namespace {

using engine::core::OApplication;
using engine::develop::Developer;
using engine::display::OBones;
using engine::display::OButton;
using engine::display::OFrameAnimation;
using engine::display::OSprite;
using engine::utils::crop::Crop;
using engine::utils::scrollview::ScrollView;
using platform::display::DisplayObject;
using platform::display::Point;
using platform::display::Quad;

class CropTest : public kestrune::test::HeadlessDisplay {
protected:
    void SetUp() override {
        // The base has to run first, since the layer is attached to the root used below.
        HeadlessDisplay::SetUp();
        layer = std::make_shared<OSprite>();
        root->addChild(layer);
    }

    // A child at (x, y) of the given size in the layer.
    std::shared_ptr<Quad> quad(double x, double y, double w = 20, double h = 20) {
        auto q = std::make_shared<Quad>(w, h);
        q->setX(x);
        q->setY(y);
        layer->addChild(q);
        return q;
    }

    static std::vector<Point> corners(const Crop& crop) {
        std::vector<Point> out;
        // Zone ids are pointers, so they are dereferenced here to let the tests compare
        // coordinates instead of identity.
        for (const auto& id : crop.zoneIds()) out.push_back(*id);
        return out;
    }

    std::shared_ptr<OSprite> layer;
};

TEST_F(CropTest, TheGridHasZonesOfTheViewportSizeListedRowByRow) {
    struct Case {
        double w, h;
        int rows, columns;
    };
    // Each count is the content size divided by the viewport size, rounded up, and at least 1:
    // 2500 / 960 gives 3 rows and 1000 / 640 gives 2 columns. One unit beyond 640 x 960 already
    // adds a row and a column, and empty content still has one zone.
    for (Case c : {Case{1000, 2500, 3, 2}, Case{300, 200, 1, 1}, Case{640, 960, 1, 1}, Case{641, 961, 2, 2},
                   Case{0, 0, 1, 1}}) {
        SCOPED_TRACE(c.w);
        Crop crop(c.w, c.h, {layer}, 640, 960, true);
        EXPECT_EQ(crop.numRow(), c.rows);
        EXPECT_EQ(crop.numColumn(), c.columns);
    }
    Crop crop(1000, 2500, {layer}, 640, 960, true);
    EXPECT_EQ(corners(crop), (std::vector<Point>{{0, 0}, {640, 0}, {0, 960}, {640, 960}, {0, 1920}, {640, 1920}}));

    // A viewport side of zero or less cannot divide the content, so the constructor refuses it.
    EXPECT_THROW(Crop(1000, 1000, {layer}, 0, 960, true), std::invalid_argument);
    EXPECT_THROW(Crop(1000, 1000, {layer}, 640, -1, true), std::invalid_argument);
}

TEST_F(CropTest, ChildrenAreFiledInEveryZoneTheyMeetAndHiddenUntilTheFirstMove) {
    auto other = std::make_shared<OSprite>();
    root->addChild(other);
    auto inOne = quad(10, 10);
    auto across = quad(630, 950);  // meets all four zones
    auto outside = quad(-500, 10);
    auto empty = std::make_shared<OSprite>();
    layer->addChild(empty);
    // With no width or height it covers no area, even though it lies exactly on the line between
    // two zones; it must stay out of both.
    auto edge = quad(640, 10, 0, 0);
    auto second = std::make_shared<Quad>(20, 20);
    second->setX(700);
    other->addChild(second);
    // Hidden by hand, so that the check after the move can tell whether the crop touched it.
    outside->setVisible(false);

    Crop crop(1280, 1920, {layer, other}, 640, 960, true);
    const auto& zones = crop.zoneIds();
    const auto& first = crop.zoneContent(zones[0]);
    ASSERT_EQ(first.size(), 2u);
    // The first number separates the containers: the first container's children get 1000 and 1001,
    // the second container's child gets 2000. The second number is the container's index.
    EXPECT_EQ(first[0].toString(), "[item 1000, 0]");
    EXPECT_EQ(first[1].toString(), "[item 1001, 0]");
    EXPECT_EQ((std::vector<int>{first[1].x, first[1].y, first[1].w, first[1].h}), (std::vector<int>{630, 950, 20, 20}));
    // The second zone holds the child that spans all four zones and the one at x = 700 from the
    // other container.
    ASSERT_EQ(crop.zoneContent(zones[1]).size(), 2u);
    EXPECT_EQ(crop.zoneContent(zones[1])[1].toString(), "[item 2000, 1]");
    EXPECT_EQ(crop.zoneContent(zones[2]).size(), 1u);
    EXPECT_EQ(crop.zoneContent(zones[3]).size(), 1u);

    EXPECT_FALSE(inOne->visible());
    EXPECT_FALSE(across->visible());
    EXPECT_FALSE(second->visible());
    EXPECT_TRUE(empty->visible()) << "meets no zone: never touched";
    EXPECT_TRUE(edge->visible());
    // At scale 0.5 the 640 x 960 view spans 1280 x 1920, the whole content, so each filed child
    // has to appear.
    crop.moveTo(0, 0, 0.5);
    EXPECT_FALSE(outside->visible()) << "outside the content: never touched";
    EXPECT_TRUE(inOne->visible());
    EXPECT_TRUE(across->visible());
}

TEST_F(CropTest, AMoveShowsTheZonesInViewAndWithDetailTheChildrenInView) {
    auto a = quad(10, 10);
    auto b = quad(600, 10);
    auto c = quad(700, 10);
    auto d = quad(10, 1000);
    for (bool detailed : {true, false}) {
        SCOPED_TRACE(detailed);
        Crop crop(1280, 1920, {layer}, 640, 960, detailed);
        // The view covers x from 100 to 740 and so meets the first two zones. Child a ends at x =
        // 30, left of the view: the detailed mode tests the child itself and hides it, the plain
        // mode shows it along with its zone.
        crop.moveTo(100, 0, 1);
        EXPECT_EQ(crop.currentZones(), (std::vector<Crop::ZoneId>{crop.zoneIds()[0], crop.zoneIds()[1]}));
        EXPECT_EQ(a->visible(), !detailed) << "outside the view, inside a zone in view";
        EXPECT_TRUE(b->visible());
        EXPECT_TRUE(c->visible());
        EXPECT_FALSE(d->visible());

        // A view that only touches the first zone's edge leaves it out.
        crop.moveTo(640, 0, 1);
        EXPECT_EQ(crop.currentZones(), (std::vector<Crop::ZoneId>{crop.zoneIds()[1]}));
        EXPECT_FALSE(a->visible());
        EXPECT_FALSE(b->visible());
        EXPECT_TRUE(c->visible());
    }
}

TEST_F(CropTest, AtHalfScaleTheViewSpansUpToThreeZonesPerAxis) {
    Crop crop(2560, 3840, {layer}, 640, 960, true);
    // The view is 640 / 0.5 = 1280 wide and 960 / 0.5 = 1920 high. Starting at 200 it crosses the
    // zone borders at 640 and 1280 across, and at 960 and 1920 down, which makes three zones on
    // each axis.
    crop.moveTo(100, 100, 0.5);  // (200, 200) to (1480, 2120)
    const auto& ids = crop.zoneIds();
    std::vector<Crop::ZoneId> expected;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) expected.push_back(ids[row * 4 + column]);
    // The content is 2560 / 640 = 4 zones wide, hence the factor 4 in the index above; the order
    // is row by row, as in zoneIds.
    EXPECT_EQ(crop.currentZones(), expected);
}

TEST_F(CropTest, AChildInAZoneThatLeavesAndInOneThatStaysEndsShown) {
    // It spans x from 630 to 650 and is filed in the first and the second zone.
    auto across = quad(630, 10);
    Crop crop(1920, 960, {layer}, 640, 960, false);
    crop.moveTo(0, 0, 1);
    crop.moveTo(320, 0, 1);
    // The first zone leaves while the second stays. Hiding the children of the leaving zone must
    // not have the last word, or this shared child would vanish in the middle of the view.
    crop.moveTo(640, 0, 1);
    EXPECT_EQ(crop.currentZones(), (std::vector<Crop::ZoneId>{crop.zoneIds()[1]}))
        << "zones join in order and the one that left is gone";
    EXPECT_TRUE(across->visible());
}

TEST_F(CropTest, ARepeatedMoveDoesNothing) {
    auto a = quad(10, 10);
    Crop crop(1280, 1920, {layer}, 640, 960, true);
    crop.moveTo(0, 0, 1);
    ASSERT_TRUE(a->visible());
    // The flag is changed behind the crop's back as a probe: a move that did any work would show
    // the child again.
    a->setVisible(false);
    crop.moveTo(0, 0, 1);
    EXPECT_FALSE(a->visible());
    // The position is the same, but a new scale alone is enough to make the move count.
    crop.moveTo(0, 0, 0.9);
    EXPECT_TRUE(a->visible());
}

TEST_F(CropTest, HidingDisablesButtonsAndTakesAnimationsOffTheJuggler) {
    auto animation = std::make_shared<OFrameAnimation>(OFrameAnimation::Bitmaps{solid(4, 4, 0xFFFFFFFF)}, 10);
    animation->setX(700);
    auto button = std::make_shared<OButton>(solid(20, 20, 0xFFFF0000));
    button->setX(700);
    layer->addChild(animation);
    layer->addChild(button);
    // Being added to the layer has already put the animation on the juggler; without this the
    // check after construction would prove nothing.
    ASSERT_TRUE(juggler->contains(animation));

    Crop crop(1280, 960, {layer}, 640, 960, true);
    EXPECT_FALSE(juggler->contains(animation));
    EXPECT_FALSE(button->enabled());
    // Both objects stand at x = 700 in the second zone, so this move brings them back and the move
    // to 0 takes them away again.
    crop.moveTo(640, 0, 1);
    EXPECT_TRUE(juggler->contains(animation));
    EXPECT_TRUE(button->enabled());
    EXPECT_TRUE(button->visible());
    crop.moveTo(0, 0, 1);
    EXPECT_FALSE(juggler->contains(animation));
    EXPECT_FALSE(button->enabled());
}

TEST_F(CropTest, ASkeletalObjectIsShownWithinHalfItsBorderOfTheView) {
    OApplication::rescale(1280, 1920);  // scale 2: a border of 100 pixels
    struct Case {
        double gap;
        bool shown;
    };
    for (Case c : {Case{49, true}, Case{51, false}}) {
        SCOPED_TRACE(c.gap);
        // The layer is shared by both cases, and children left from the first would be filed again
        // by the second crop.
        layer->removeChildren();
        auto bones = OBones::create(nullptr);
        // The quad gives the object an area; an empty container meets no zone and would never be
        // hidden.
        bones->addChild(std::make_shared<Quad>(20, 20));
        bones->setX(640 + c.gap);
        layer->addChild(bones);
        // An ordinary child at the same place gets no margin and stays hidden in both cases.
        auto plain = quad(640 + c.gap, 0);
        Crop crop(1280, 960, {layer}, 640, 960, true);
        EXPECT_EQ(crop.bonesBorder(), 100);
        // The view ends at x = 640 and half of the 100-pixel border is 50, so a gap of 49 is still
        // shown and one of 51 is not.
        crop.moveTo(0, 0, 1);
        EXPECT_EQ(bones->visible(), c.shown);
        EXPECT_EQ(bones->enabled(), c.shown);
        EXPECT_FALSE(plain->visible());
    }
}

TEST_F(CropTest, TheVisibleSetFollowsAMapDraggedAndZoomedByItsView) {
    // A map of 1 x 3 zones at scale 1, as the map window drives it.
    auto top = quad(300, 400), middle = quad(300, 1400), bottom = quad(300, 2400);
    auto map = std::make_shared<OSprite>();
    map->addChild(layer);
    root->addChild(map);
    ScrollView view(map, {640, 2880}, 0.4, 1, {0, 0, 640, 960}, true);
    Crop crop(640, 2880, {layer}, 640, 960, true);
    auto step = [&] {
        view.advanceTime(1.0 / 60);
        // The map moves opposite to the view, so the negated map position is the view's corner in
        // pixels. The view is advanced first, so the crop sees this frame's position.
        crop.moveTo(-map->x(), -map->y(), map->scaleX());
    };
    auto touch = [&](const std::string& type, double y) {
        engine::events::OTouchEvent e(type, {}, false, false, true, 1, 320, y);
        if (type == "begin") view.touchBegin(e);
        if (type == "move") view.touchMove(e);
        if (type == "end") view.touchEnd(e);
    };
    step();
    EXPECT_EQ((std::vector<bool>{top->visible(), middle->visible(), bottom->visible()}),
              (std::vector<bool>{true, false, false}));
    touch("begin", 900);
    step();
    touch("move", 100);  // the map 800 pixels up: (0, 800) to (640, 1760) in view
    step();
    EXPECT_EQ((std::vector<bool>{top->visible(), middle->visible(), bottom->visible()}),
              (std::vector<bool>{false, true, false}));
    touch("end", 100);
    // 50 frames last about 0.83 seconds.
    for (int i = 0; i < 50; ++i) step();  // the fling glides to the bottom edge
    // The bottom edge is reached when the end of the 2880-high map meets the end of the 960-high
    // view: 960 - 2880 = -1920.
    EXPECT_EQ(map->y(), -1920);
    EXPECT_EQ((std::vector<bool>{top->visible(), middle->visible(), bottom->visible()}),
              (std::vector<bool>{false, false, true}));
    // Zoomed out about the bottom-left corner, the whole map is in view.
    view.scaleTo({0, 960}, 1.0 / 3, 0.5);
    // 40 frames last about 0.67 seconds, longer than the half-second zoom. At one third the map is
    // 2880 / 3 = 960 high and just fills the view, although that scale is below the 0.4 minimum
    // passed to the view.
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ((std::vector<bool>{top->visible(), middle->visible(), bottom->visible()}),
              (std::vector<bool>{true, true, true}));
}

TEST_F(CropTest, AnUnknownZoneIsLoggedAndChangesNothing) {
    auto a = quad(10, 10);
    Crop crop(1280, 1920, {layer}, 640, 960, true);
    const bool saved[] = {Developer::enabled, Developer::logEnabled, Developer::logDeveloperEnabled};
    Developer::enabled = Developer::logEnabled = Developer::logDeveloperEnabled = true;
    testing::internal::CaptureStderr();
    // The lookup goes by pointer, so a caller must pass an id taken from zoneIds or currentZones;
    // a fresh point with the same coordinates is unknown.
    crop.enableZone(std::make_shared<const Point>(Point{0, 0}));  // equal to a zone's corner, not that zone
    const std::string log = testing::internal::GetCapturedStderr();
    Developer::enabled = saved[0];
    Developer::logEnabled = saved[1];
    Developer::logDeveloperEnabled = saved[2];
    EXPECT_EQ(log, "[Developer] [OSmartCrop] Не найдена зона с текущим id = (x=0, y=0)\n");
    EXPECT_FALSE(a->visible());
}

TEST_F(CropTest, DisposeDisposesTheContainers) {
    quad(10, 10);
    Crop crop(1280, 1920, {layer}, 640, 960, true);
    crop.dispose();
    // The fixture still holds the layer, so it can be asked after the dispose; its children are
    // gone, which means the containers cannot be reused as they were.
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(crop.zoneIds().empty());
}

}  // namespace
