#include <gtest/gtest.h>

#include <memory>

#include "engine/core/OLoaderInfo.h"
#include "engine/core/OTimer.h"
#include "engine/gui/OWindow.h"
#include "engine/localize/OLocalizer.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

using engine::core::OLoaderInfo;
using engine::gui::OWindow;

namespace {

class BuildingWindow : public OWindow {
    O_CLASS(tests, BuildingWindow)
};

class ReadyWindow : public OWindow {
    O_CLASS(tests, ReadyWindow)
};

// Progress on a virtual clock: the 500 ms check runs from the test's queue.
class LoaderInfo : public ::testing::Test {
protected:
    void SetUp() override {
        OLoaderInfo::reset();
        engine::core::OTimer::install(&timers);
        engine::localize::OLocalizer::complete();
    }
    void TearDown() override {
        OLoaderInfo::reset();
        engine::core::OTimer::install(nullptr);
    }
    void tick() {
        clock->advance(500);
        timers.runDue();
    }
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::TimerQueue timers{clock};
};

}  // namespace

TEST_F(LoaderInfo, WeightsAndAMonotonicValue) {
    OLoaderInfo::addPreload("packs", 5);
    OLoaderInfo::addEngine("capture", 0);  // no documents: done at once
    EXPECT_NEAR(OLoaderInfo::percentLoaded(), 0.33, 1e-9);
    for (int i = 0; i < 7; ++i) OLoaderInfo::tickPreload("packs");  // ticks beyond the length change nothing
    EXPECT_NEAR(OLoaderInfo::percentLoaded(), 0.66, 1e-9);  // no window yet: stuck below 0.66 + 0.34
    auto ready = OWindow::create<ReadyWindow>();
    ASSERT_TRUE(ready->inited());
    EXPECT_DOUBLE_EQ(OLoaderInfo::percentLoaded(), 1.0);
    // A second window still building lowers the computed value; the report does not go back.
    auto building = std::make_shared<BuildingWindow>();
    OLoaderInfo::addWindow(building);
    EXPECT_DOUBLE_EQ(OLoaderInfo::percentLoaded(), 1.0);
    tick();
    EXPECT_TRUE(OLoaderInfo::isComplete());  // computed 0.83 but the highest is 1
    ready->dispose();
}

TEST_F(LoaderInfo, CompleteOnlyAtTheNextTick) {
    OLoaderInfo::addPreload("packs", 1);
    OLoaderInfo::addEngine("capture", 1);
    auto building = std::make_shared<BuildingWindow>();
    OLoaderInfo::addWindow(building);
    OLoaderInfo::tickPreload("packs");
    OLoaderInfo::tickEngine("capture");
    EXPECT_NEAR(OLoaderInfo::percentLoaded(), 0.66, 1e-9);
    tick();
    EXPECT_FALSE(OLoaderInfo::isComplete());  // a window still building holds it
    building->construct();                    // becomes ready
    EXPECT_DOUBLE_EQ(OLoaderInfo::percentLoaded(), 1.0);
    EXPECT_FALSE(OLoaderInfo::isComplete());
    tick();
    EXPECT_TRUE(OLoaderInfo::isComplete());
    OLoaderInfo::tickEngine("capture");  // ignored after completion
    EXPECT_DOUBLE_EQ(OLoaderInfo::percentLoaded(), 1.0);
    building->dispose();
}

TEST_F(LoaderInfo, AWindowClosedDuringStartUpGoesAndCountsAsLoaded) {
    OLoaderInfo::addPreload("packs", 1);
    OLoaderInfo::addEngine("capture", 1);
    OLoaderInfo::tickPreload("packs");
    OLoaderInfo::tickEngine("capture");
    auto building = std::make_shared<BuildingWindow>();
    OLoaderInfo::addWindow(building);
    std::weak_ptr<OWindow> watch = building;
    EXPECT_NEAR(OLoaderInfo::percentLoaded(), 0.66, 1e-9);
    // Closed before it was built: its pictures go with it, not at the end of the start-up.
    building->dispose();
    building.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_DOUBLE_EQ(OLoaderInfo::percentLoaded(), 1.0);
    tick();
    EXPECT_TRUE(OLoaderInfo::isComplete());
}
