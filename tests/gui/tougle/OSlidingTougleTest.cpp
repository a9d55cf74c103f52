#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "engine/display/HeadlessDisplay.h"
#include "engine/events/Listener.h"
#include "engine/events/OTouchEvent.h"
#include "gui/OSlidingTougle.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/VirtualClock.h"

using gui::OSlidingTougle;
using platform::display::Quad;
using Phase = platform::display::TouchProcessor::TouchPhase;

namespace {

// A switch at (100, 100): background 200 x 60, knobs 60 x 60, labels 50 x 30
// (the "on" label at x 10). Slide distance 120 px, change distance 70.
class OSlidingTougleTest : public kestrune::test::HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        clock = std::make_shared<platform::runtime::VirtualClock>(1000);
        platform::runtime::Services::install({clock, nullptr, nullptr});
        auto onText = std::make_shared<Quad>(50, 30, 0x4FB443);
        onText->setX(10);
        toggle = OSlidingTougle::create(std::make_shared<Quad>(60, 60, 0xFFFFFF), std::make_shared<Quad>(60, 60, 0xDDDDDD),
                                        onText, std::make_shared<Quad>(50, 30, 0xE8553D),
                                        std::make_shared<Quad>(200, 60, 0xC8894B));
        toggle->setX(100);
        toggle->setY(100);
        root->addChild(toggle);
        toggle->addEventListener(engine::events::OEvent::CHANGE,
                                 engine::events::Listener(this, "change", [this](engine::events::OEvent& e) {
                                     changes.push_back(std::any_cast<int>(e.data()));
                                 }));
    }
    void TearDown() override {
        toggle->dispose();
        toggle.reset();
        platform::runtime::Services::reset();
        HeadlessDisplay::TearDown();
    }

    // A finger at stage x (y 110) that moves through `xs` and lifts at the
    // last one, `ms` after it went down.
    void gesture(std::vector<double> xs, double ms) {
        auto& touch = framework->touchProcessor();
        touch.injectTouch(1, Phase::Began, xs.front(), 110);
        for (std::size_t i = 1; i < xs.size(); ++i) touch.injectTouch(1, Phase::Moved, xs[i], 110);
        clock->advance(ms);
        touch.advanceTime(ms / 1000);
        touch.injectTouch(1, Phase::Ended, xs.back(), 110);
    }
    double stripX() const { return toggle->strip()->x(); }

    std::shared_ptr<platform::runtime::VirtualClock> clock;
    std::shared_ptr<OSlidingTougle> toggle;
    std::vector<int> changes;
};

TEST_F(OSlidingTougleTest, TapsAndSwipesSwitchAtOnce) {
    EXPECT_EQ(toggle->slideDistance(), 120);
    EXPECT_EQ(toggle->changeDistance(), 70);
    EXPECT_EQ(toggle->getState(), 1);

    gesture({150}, 50);  // a tap
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_EQ(stripX(), -120);

    gesture({150, 150}, 100);  // moved, back where it began, quickly
    EXPECT_EQ(changes, (std::vector<int>{0, 1}));
    EXPECT_EQ(stripX(), 0);

    gesture({150, 145}, 100);  // a short flick left while on
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 0}));

    gesture({150, 146}, 100);  // the same way while off: toward its own side
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(stripX(), -120) << "the strip stays where the finger left it";

    gesture({150, 200, 230}, 2000);  // a long slow drag the other way
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(stripX(), 0);
}

TEST_F(OSlidingTougleTest, ASlowShortDragSlidesBackWithoutAnEvent) {
    gesture({150, 130}, 250);
    EXPECT_EQ(stripX(), -20);
    EXPECT_TRUE(toggle->isAnimating());
    juggler->advanceTime(0.15);
    EXPECT_NEAR(stripX(), -10, 1e-9);
    // A new touch freezes the strip and the gesture goes on from there.
    auto& touch = framework->touchProcessor();
    touch.injectTouch(1, Phase::Began, 150, 110);
    juggler->advanceTime(0.15);
    EXPECT_NEAR(stripX(), -10, 1e-9);
    touch.injectTouch(1, Phase::Moved, 145, 110);
    EXPECT_NEAR(stripX(), -15, 1e-9);
    clock->advance(400);
    touch.injectTouch(1, Phase::Ended, 150, 110);  // moved, back where it began, slowly
    juggler->advanceTime(0.3);
    EXPECT_EQ(stripX(), 0);
    EXPECT_FALSE(toggle->isAnimating());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(toggle->getState(), 1);
}

TEST_F(OSlidingTougleTest, SetStateLaysOutWithoutAnEventAndAnyNonZeroIsOn) {
    toggle->setState(0);
    EXPECT_EQ(stripX(), -120);
    toggle->setState(2);
    EXPECT_EQ(toggle->getState(), 2);
    EXPECT_EQ(stripX(), 0);
    EXPECT_TRUE(changes.empty());
    gesture({150}, 10);
    EXPECT_EQ(changes, std::vector<int>{0});
    toggle->dispose();
    toggle->dispose();  // harmless
    EXPECT_EQ(toggle->numChildren(), 0);
}

}  // namespace
