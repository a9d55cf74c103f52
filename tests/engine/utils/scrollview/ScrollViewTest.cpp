/*
 * Drives a ScrollView with made-up touches, wheel steps and frame times, and checks where the map
 * ends up. The input helpers only hand events to the view; a test calls frame() afterwards and
 * then reads the map's position and scale. Touch points are given in design units and turned into
 * stage pixels with S and G, while map positions are in pixels, so the two differ when the scale
 * is not 1. layout() has to run before make(), because make() builds the viewport from the values
 * layout() stores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/OApplication.h"
#include "engine/display/DisplayHost.h"
#include "engine/display/OSprite.h"
#include "engine/events/OTouchEvent.h"
#include "engine/events/OWheelEvent.h"
#include "engine/utils/scrollview/ScrollView.h"

namespace {

using engine::core::OApplication;
using engine::core::ViewPort;
using engine::display::DisplayHost;
using engine::display::OSprite;
using engine::events::OTouchEvent;
using engine::events::OWheelEvent;
using engine::utils::scrollview::ScrollView;
using platform::display::Point;
using platform::display::Rectangle;

// Cubic curve that starts fast and slows down: 0 gives 0, 0.5 gives 0.875 and 1 gives 1. The tests
// use it to work out expected positions in the middle of a glide.
double easeOut(double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }

// A map sprite in a view over the whole stage, as the map window builds it.
// Touch points are design units from the design area's top-left corner.
class ScrollViewTest : public testing::Test {
protected:
    void SetUp() override { layout(640, 960); }
    void TearDown() override {
        // The view goes first, while the display host is still set up.
        view.reset();
        DisplayHost::reset();
    }

    // The stage in pixels; the scale and letterbox follow from the 640 x 960 design.
    void layout(int stageWidth, int stageHeight) {
        OApplication::setViewPort(ViewPort(0, 0, 640, 960));
        OApplication::rescale(stageWidth, stageHeight);
        DisplayHost::setScaleSource([] { return OApplication::scale(); });
        // These can be read only after rescale. A stage of 1400 x 1920 gives the scale min(1400 /
        // 640, 1920 / 960) = 2 and leaves (1400 - 1280) / 2 = 60 pixels on each side, so G is (60,
        // 0).
        S = OApplication::scale();
        G = {double(OApplication::viewPort().globalX()), double(OApplication::viewPort().globalY())};
        stage = {double(stageWidth), double(stageHeight)};
    }

    // Replaces both the map and the view, so a test can call it once per case. The viewport starts
    // at -G because map coordinates count from the design area's corner, while the stage begins
    // one letterbox earlier.
    void make(Point size, double scale, Point at, bool multiTouch = true, double minScale = 0.4,
              double maxScale = 0.9) {
        map = std::make_shared<OSprite>();
        map->setScaleX(scale);
        map->setScaleY(scale);
        map->setX(at.x);
        map->setY(at.y);
        view = std::make_unique<ScrollView>(map, size, minScale, maxScale,
                                            Rectangle{-G.x, -G.y, stage.x, stage.y}, multiTouch);
    }

    OTouchEvent event(const std::string& type, int id, double x, double y) const {
        // With S = 2 and G = (60, 0), the design point (130, 240) becomes the stage point (320,
        // 480).
        return OTouchEvent(type, {}, false, false, true, id, x * S + G.x, y * S + G.y);
    }
    void begin(int id, double x, double y) { view->touchBegin(event("begin", id, x, y)); }
    void move(int id, double x, double y) { view->touchMove(event("move", id, x, y)); }
    void end(int id, double x, double y) { view->touchEnd(event("end", id, x, y)); }
    void frame(double seconds = 1.0 / 60) { view->advanceTime(seconds); }
    void wheel(double steps, double x, double y) { view->mouseWheel(OWheelEvent(steps, x * S + G.x, y * S + G.y)); }

    // One finger down, then one frame per listed x (y fixed), then up at the last.
    void dragX(std::initializer_list<double> xs, double y = 500) {
        // The list must not be empty, since its first value is the touch-down point. A single
        // value gives a press and a lift at the same place, which is how the tests make a plain
        // tap.
        auto it = xs.begin();
        begin(1, *it, y);
        frame();
        double last = *it;
        for (++it; it != xs.end(); ++it) {
            move(1, *it, y);
            frame();
            last = *it;
        }
        end(1, last, y);
        // The lift needs a frame of its own; taps and glides can be read after it.
        frame();
    }

    Point position() const { return {map->x(), map->y()}; }

    double S = 1;
    Point G, stage;
    std::shared_ptr<OSprite> map;
    std::unique_ptr<ScrollView> view;
};

// ---- taps ----

TEST_F(ScrollViewTest, ATapIsALiftWithinFifteenWholeUnitsAndLastsOneFrame) {
    struct Case {
        double travel;
        bool tap;
    };
    // The travel is cut to whole units before the comparison: 15.9 counts as 15 and is still a
    // tap, 16 is not.
    for (Case c : {Case{0, true}, Case{15.9, true}, Case{16, false}}) {
        SCOPED_TRACE(c.travel);
        make({2000, 4000}, 0.9, {-500, -1000});
        dragX({100, 100 + c.travel});
        EXPECT_EQ(view->tapEnabled(), c.tap);
        EXPECT_DOUBLE_EQ(view->singleTouchPoint().x, 100 + c.travel);
        // One more frame without input ends the tap, so whoever wants it has to ask in the frame
        // of the lift.
        frame();
        EXPECT_FALSE(view->tapEnabled());
    }
}

TEST_F(ScrollViewTest, NoTapFromATouchThatStopsAGlideNorFromTheFingersOfAPinch) {
    make({2000, 4000}, 0.9, {-500, -1000});
    dragX({400, 380, 372, 362});
    ASSERT_TRUE(view->isGliding());
    // A press and lift at one point would normally be a tap, but this one lands during the glide
    // and is used up by stopping it.
    dragX({300});
    EXPECT_FALSE(view->tapEnabled()) << "the touch stopped the glide";
    EXPECT_FALSE(view->isGliding());
    dragX({300});
    EXPECT_TRUE(view->tapEnabled()) << "the block lasts one touch";

    begin(1, 300, 400);
    begin(2, 340, 400);
    frame();
    // The fingers are lifted in different frames, so the one that remains could be mistaken for a
    // single touch when it goes up in turn.
    end(2, 340, 400);
    frame();
    EXPECT_FALSE(view->tapEnabled());
    end(1, 300, 400);
    frame();
    EXPECT_FALSE(view->tapEnabled()) << "the last finger of a pinch";
    dragX({300});
    EXPECT_TRUE(view->tapEnabled());
}

// ---- pan, fling and borders ----

TEST_F(ScrollViewTest, AFlingGlidesTwelveAndAHalfTimesTheAveragedTravelInPixelsAtAnyScale) {
    for (int stageWidth : {640, 1280}) {
        SCOPED_TRACE(stageWidth);
        layout(stageWidth, stageWidth * 3 / 2);
        // The content grows with the scale, so the map has room to glide at both stage sizes.
        make({2000 * S, 4000 * S}, 0.9, {-500, -1000});
        // The last two updates move 8 and 10 units to the left.
        dragX({400, 380, 372, 362});
        // The finger went from 400 to 362, which is 38 design units or 38 * S pixels.
        const double released = -500 - 38 * S;
        EXPECT_DOUBLE_EQ(map->x(), released) << "the content follows the finger";
        ASSERT_TRUE(view->isGliding());
        frame(0.375);
        // The averaged travel is (8 + 10) / 2 = 9 units and 9 * 12.5 = 112.5 pixels. Half of the
        // 0.75 seconds has passed, so 0.875 of that distance, about 98.4 pixels, is done.
        EXPECT_NEAR(map->x(), released - 112.5 * easeOut(0.5), 1e-9);
        frame(0.375);
        EXPECT_NEAR(map->x(), released - 112.5, 1e-9) << "travel in design units, glide in pixels";
        EXPECT_DOUBLE_EQ(map->y(), -1000);
        EXPECT_FALSE(view->isGliding());
    }
}

TEST_F(ScrollViewTest, SlowReleasesDoNotGlideAndAGlideNeverLeavesTheBorders) {
    make({2000, 4000}, 0.9, {-500, -1000});
    // An average of 2.5 units a frame is too slow for a glide, so the map stays where the finger
    // left it, at -500 - 8 = -508.
    dragX({400, 397, 395, 392});  // 2 and 3 units a frame
    EXPECT_FALSE(view->isGliding());
    EXPECT_DOUBLE_EQ(map->x(), -508);

    // Towards the left edge: the glide ends on it.
    make({2000, 4000}, 0.9, {-60, -1000});
    // The drag takes the map from -60 to -22. A free glide would add 112.5 and end at 90.5, so it
    // has to be cut off at the edge, 0.
    dragX({100, 120, 128, 138});
    ASSERT_TRUE(view->isGliding());
    frame(0.75);
    EXPECT_DOUBLE_EQ(map->x(), 0);
    frame(1);
    EXPECT_DOUBLE_EQ(map->x(), 0);
}

TEST_F(ScrollViewTest, ADragPastAnEdgeEasesOutToAtMost211UnitsAndReturnsAt211PixelsPerThreeQuarterSecond) {
    // Scale 2 with a 60-pixel letterbox on each side: the viewport starts at x = -60.
    layout(1400, 1920);
    ASSERT_EQ(S, 2);
    ASSERT_EQ(G.x, 60);
    for (double d : {50.0, 700.0, 5000.0}) {
        SCOPED_TRACE(d);
        make({2000, 4000}, 0.9, {-60, -1000});
        // The map already stands on the left edge, so the whole distance d is overshoot.
        begin(1, 300, 500);
        frame();
        move(1, 300 + d, 500);
        frame();
        // 211 * S is 422 pixels at most. For d = 700 the curve is taken at 700 / 1400 = 0.5 and
        // gives 0.875 * 422 = 369.25; for d = 5000 the ratio is capped at 1 and gives the full
        // 422.
        const double expected = -60 + 211 * S * easeOut(std::min(1.0, d / 1400));
        EXPECT_NEAR(map->x(), expected, 1e-9);
        // Two still updates, so the release does not glide.
        move(1, 300 + d, 500);
        frame();
        move(1, 300 + d, 500);
        frame();
        EXPECT_NEAR(map->x(), expected, 1e-9);
        end(1, 300 + d, 500);
        frame();
        // The return time grows with the distance: 211 pixels take 0.75 seconds, the full 422 take
        // 1.5.
        const double duration = 0.75 * (expected + 60) / 211;
        ASSERT_TRUE(view->isGliding());
        // Two uneven frames bracket the end: after 99 percent of the time the map is still on its
        // way, after 101 percent it rests exactly on the edge.
        frame(duration * 0.99);
        EXPECT_TRUE(view->isGliding());
        EXPECT_GT(map->x(), -60);
        frame(duration * 0.02);
        EXPECT_FALSE(view->isGliding());
        EXPECT_DOUBLE_EQ(map->x(), -60);
    }
}

TEST_F(ScrollViewTest, ContentNarrowerOrLowerThanTheViewportIsCentredInIt) {
    layout(1400, 1920);  // viewport (-60, 0, 1400, 1920)
    struct Case {
        Point size;
        double minScale;
        Point placed;  // centred on one axis, clamped on the other
        bool onX;
    };
    // At scale 0.5 the first content is 500 x 2000: it is centred at x = -60 + 450 = 390, and y =
    // -1000 is raised to 1920 - 2000 = -80 so that no gap opens below. The second is 2000 x 500: x
    // = -500 is allowed and stays, and y is centred at 710.
    for (Case c : {Case{{1000, 4000}, 1.4, {-60 + (1400 - 500) / 2.0, 1920 - 2000}, true},
                   Case{{4000, 1000}, 1.92, {-500, (1920 - 500) / 2.0}, false}}) {
        SCOPED_TRACE(c.onX);
        make(c.size, 0.5, {-500, -1000});
        // The limit is the larger of the given 0.4 and the scale that fills the viewport, 1400 /
        // 1000 or 1920 / 1000. Building the view does not change the map's own scale, as the
        // positions computed for 0.5 show.
        EXPECT_DOUBLE_EQ(view->minScale(), c.minScale) << "raised so the content covers the viewport";
        EXPECT_EQ(position(), c.placed);
        // The two repeated values are still updates, so the lift starts the return to the centre
        // and no fling.
        dragX({300, 250, 250, 250});
        frame(10);  // the return time follows the clamp distance
        EXPECT_FALSE(view->isGliding());
        EXPECT_DOUBLE_EQ(c.onX ? map->x() : map->y(), c.onX ? c.placed.x : c.placed.y);
    }
}

TEST_F(ScrollViewTest, EndsOfUntrackedTouchesChangeNoTrackedTouch) {
    make({2000, 4000}, 0.9, {-500, -1000});
    begin(1, 100, 100);
    frame();
    // Touch 7 never began. If its end cleared the state of touch 1, the move below would not pan
    // the map by (-20, -10).
    end(7, 100, 100);
    frame();
    move(1, 80, 90);
    frame();
    EXPECT_EQ(position(), (Point{-520, -1010}));
}

TEST_F(ScrollViewTest, WithoutMultiTouchSeveralFingersPanByTheFirstAlone) {
    make({2000, 4000}, 0.9, {-500, -1000}, false);
    begin(1, 100, 100);
    begin(2, 300, 300);
    frame();
    // The second finger moves alone here, and the map must not react at all.
    move(2, 400, 400);
    frame();
    EXPECT_EQ(position(), (Point{-500, -1000}));
    move(1, 80, 90);
    frame();
    EXPECT_EQ(position(), (Point{-520, -1010}));
    EXPECT_DOUBLE_EQ(view->scale(), 0.9);
}

// ---- pinch ----

TEST_F(ScrollViewTest, APinchZoomsAboutTheFingersMidpointWhichStaysPut) {
    make({2000, 4000}, 0.5, {-300, -1000});
    begin(1, 200, 400);
    begin(2, 400, 400);
    frame();
    move(1, 150, 400);
    move(2, 450, 400);
    frame();
    // The distance between the fingers grows from 200 to 300, so the scale becomes 0.5 * 300 / 200
    // = 0.75.
    EXPECT_DOUBLE_EQ(view->scale(), 0.75);
    EXPECT_DOUBLE_EQ(map->scaleX(), 0.75);
    // The content point under (300, 400) was (600 / 0.5, 1400 / 0.5).
    EXPECT_NEAR(map->x(), 300 - 1200 * 0.75, 1e-9);
    EXPECT_NEAR(map->y(), 400 - 2800 * 0.75, 1e-9);

    // Both fingers moving together do not pan.
    move(1, 250, 450);
    move(2, 550, 450);
    frame();
    // The fingers are still 300 apart, so the scale stays, and the map keeps the place the zoom
    // gave it: 300 - 900 = -600 and 400 - 2100 = -1700.
    EXPECT_NEAR(map->x(), -600, 1e-9);
    EXPECT_NEAR(map->y(), -1700, 1e-9);

    // Lifted together: no glide, however fast the fingers went.
    end(1, 250, 450);
    end(2, 550, 450);
    frame();
    EXPECT_FALSE(view->isGliding());
    EXPECT_FALSE(view->tapEnabled());
}

TEST_F(ScrollViewTest, SpreadingPastTheMaximumOverZoomsAtMostPointFourAndReturnsInAQuarterSecond) {
    make({2000, 4000}, 0.9, {-300, -1000});
    begin(1, 300, 400);
    begin(2, 340, 400);
    frame();
    move(1, 298, 400);
    move(2, 342, 400);  // 44 apart: past the maximum, the over-zoom starts here
    frame();
    // 44 / 40 would raise the scale to 0.99, so it is held at the maximum of 0.9.
    EXPECT_DOUBLE_EQ(view->scale(), 0.9);
    struct Step {
        double spread, scale;
    };
    // A further spread of 640 units (the design's smaller side) gives the whole 0.4.
    for (Step s : {Step{320, 0.9 + 0.4 * easeOut(0.5)}, Step{640, 1.3}, Step{2000, 1.3}}) {
        // Both fingers move outwards by the same amount, which keeps their midpoint at x = 320. A
        // spread of 320 is half of 640 and gives 0.4 * 0.875 = 0.35, a scale of 1.25; beyond 640
        // it no longer grows.
        move(1, 298 - s.spread / 2, 400);
        move(2, 342 + s.spread / 2, 400);
        frame();
        EXPECT_NEAR(view->scale(), s.scale, 1e-12) << s.spread;
    }
    // Both ends report x = 0, far from where the fingers were, and the return still has to use the
    // centre of the pinch.
    end(1, 0, 400);
    end(2, 0, 400);
    frame();
    EXPECT_FALSE(view->isGliding());
    ASSERT_TRUE(view->isScaling());
    frame(0.2);
    EXPECT_GT(view->scale(), 0.9);
    // Together with the 0.2 seconds above this makes the full quarter second.
    frame(0.05);
    EXPECT_FALSE(view->isScaling());
    EXPECT_DOUBLE_EQ(view->scale(), 0.9);
    // The pinch centre is held: at the old scale the content is where it began.
    EXPECT_NEAR(map->x(), -300, 1e-9);
    EXPECT_NEAR(map->y(), -1000, 1e-9);
}

TEST_F(ScrollViewTest, TwoCoincidentTouchesSnapToTheMinimumScale) {
    make({2000, 4000}, 0.9, {-300, -1000});
    // Both touches share one point, so the starting distance is zero and no ratio can be formed
    // from it.
    begin(1, 300, 400);
    begin(2, 300, 400);
    frame();
    move(1, 310, 400);
    move(2, 310, 400);
    frame();
    // The filling scales 640 / 2000 = 0.32 and 960 / 4000 = 0.24 are lower than 0.4, so the given
    // minimum stands.
    EXPECT_DOUBLE_EQ(view->scale(), 0.4);
}

// ---- zoom by code and by wheel ----

TEST_F(ScrollViewTest, ScaleToKeepsThePivotAndDoesNotClamp) {
    make({2000, 4000}, 0.9, {-300, -1000});
    view->scaleTo({320, 480}, 0.45, 1.3);
    frame(0.65);
    EXPECT_LT(view->scale(), 0.9);
    EXPECT_GT(view->scale(), 0.45);
    frame(0.65);
    EXPECT_DOUBLE_EQ(view->scale(), 0.45);
    // The left edge of the map starts 620 pixels left of the pivot; half the scale makes that 310,
    // which puts the map at x = 10. A clamped zoom would have stopped at 0.
    EXPECT_NEAR(map->x(), 320 - 620 * 0.5, 1e-9) << "beyond the left edge";
    EXPECT_NEAR(map->y(), 480 - 1480 * 0.5, 1e-9);
}

TEST_F(ScrollViewTest, WheelStepsZoomAboutThePointerWithinTheLimits) {
    layout(1400, 1920);
    make({4000, 8000}, 0.5, {-300, -1000});
    // The pointer at design (130, 240) is pixel (260, 480) of the map's parent.
    wheel(1, 130, 240);
    frame();
    // One step takes the scale from 0.5 to 0.55, a factor of 1.1, and the distances from the
    // pointer to the map's corner, 560 and 1480, grow by the same factor.
    EXPECT_DOUBLE_EQ(view->scale(), 0.55);
    EXPECT_NEAR(map->x(), 260 - 560 * 1.1, 1e-9);
    EXPECT_NEAR(map->y(), 480 - 1480 * 1.1, 1e-9);

    // Two wheel events arrive before one frame, and the result still stops at the maximum.
    wheel(3, 130, 240);
    wheel(4, 130, 240);
    frame();
    EXPECT_DOUBLE_EQ(view->scale(), 0.9);
    wheel(-30, 130, 240);
    frame();
    // The content is large enough to fill the viewport at 0.4, so the limit is not raised here.
    EXPECT_DOUBLE_EQ(view->scale(), view->minScale());
    // Zoomed out at the top-left corner: the content is kept inside the borders.
    EXPECT_LE(map->x(), -60);
    EXPECT_LE(map->y(), 0);

    const double before = view->scale();
    begin(1, 300, 300);
    wheel(2, 300, 300);
    frame();
    EXPECT_DOUBLE_EQ(view->scale(), before) << "dropped while a finger is down";
}

TEST_F(ScrollViewTest, DisposeStopsTheGlideAndLeavesTheTarget) {
    make({2000, 4000}, 0.9, {-500, -1000});
    dragX({400, 380, 372, 362});
    ASSERT_TRUE(view->isGliding());
    // Taken in the middle of the glide, so any later movement would show.
    const Point at = position();
    view->dispose();
    // One second is longer than the whole 0.75-second glide. The view can still be advanced after
    // the dispose, but it no longer moves the map.
    frame(1);
    EXPECT_EQ(position(), at);
    EXPECT_FALSE(view->isGliding());
    EXPECT_EQ(map.use_count(), 1) << "the view never owned the map";
}

}  // namespace
