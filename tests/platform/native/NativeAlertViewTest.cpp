#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/events/Touch.h"
#include "platform/display/Bitmap.h"
#include "platform/display/NativeLayer.h"
#include "platform/native/desktop/NativeAlertSide.h"

using platform::native::desktop::NativeAlertSide;

namespace {

std::string outputPath(const std::string& name) {
    const char* dir = std::getenv("KESTRUNE_TEST_OUT");
    return std::string(dir && *dir ? dir : ".") + "/" + name;
}

const NativeAlertSide::Dialog kRate{"Rate Brisvane?", "Are you enjoying Brisvane? Please take a moment to rate it.",
                                    {"No thank you", "Rate Brisvane", "Remind me later"}};

// A press and release at stage pixels on the overlay.
void tap(platform::display::NativeLayer& layer, double x, double y) {
    layer.handlePointer(1, engine::events::TouchPhase::Began, x, y);
    layer.handlePointer(1, engine::events::TouchPhase::Ended, x, y);
}

TEST(NativeAlertView, AButtonReleasedWhereItWasPressedAnswersWithItsIndex) {
    auto layer = std::make_shared<platform::display::NativeLayer>();
    std::vector<int> pressed;
    auto view = NativeAlertSide::makeView(kRate, 640, 960, [&](int i) { pressed.push_back(i); });
    layer->addChild(view);
    for (int i : {2, 0, 1}) {
        const auto button = view->getChildAt(0);  // the panel
        auto panel = std::dynamic_pointer_cast<platform::display::NativeSprite>(button);
        ASSERT_TRUE(panel);
        auto b = panel->getChildByName("button" + std::to_string(i));
        ASSERT_TRUE(b);
        const auto r = b->getBounds(nullptr);
        tap(*layer, r.x + r.width / 2, r.y + r.height / 2);
    }
    EXPECT_EQ(pressed, (std::vector<int>{2, 0, 1}));
    // Pressed on a button, released off it: no answer; the dim covers the rest.
    layer->handlePointer(1, engine::events::TouchPhase::Began, 320, 700);
    layer->handlePointer(1, engine::events::TouchPhase::Ended, 5, 5);
    tap(*layer, 5, 5);
    EXPECT_EQ(pressed.size(), 3u);
    EXPECT_TRUE(layer->hitTestStage(5, 5)) << "the game below takes no press while the alert is up";
}

// The dialogs as the player sees them, over the sea, at 1x and 2x.
TEST(NativeAlertView, RendersToPngAtOneAndTwoTimes) {
    const NativeAlertSide::Dialog quit{"Quit", "Do you really want to leave the island?", {"OK", "Cancel"}};
    for (int scale : {1, 2}) {
        for (const auto& [name, dialog] : {std::pair{"rate", kRate}, std::pair{"quit", quit}}) {
            platform::display::Bitmap picture(640 * scale, 960 * scale, 0xFF3FA9E0);
            auto view = NativeAlertSide::makeView(dialog, 640 * scale, 960 * scale);
            platform::display::NativeObject::drawToBitmap(*view, picture);
            const std::uint32_t centre = picture.getPixel(320 * scale, 480 * scale);
            EXPECT_NE(centre, 0xFF3FA9E0u) << "the panel sits in the middle";
            EXPECT_TRUE(picture.savePng(outputPath(std::string("native_alert_") + name + "@" +
                                                   std::to_string(scale) + "x.png")));
        }
    }
}

}  // namespace
