/*
 * Follows an exception thrown out of a timer or an SDL event handler while the runtime steps. With
 * Developer::enabled set, it ends up in the error box and the screen log and the loop carries on;
 * otherwise it leaves step() to the caller. The last test covers the choice of the displayed text
 * by itself, with no engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/develop/Developer.h"
#include "platform/display/NativeSprite.h"
#include "platform/display/NativeTextField.h"
#include "engine/develop/DeveloperFixture.h"

namespace {

using develop_test::Boot;
using engine::develop::Developer;

struct Line {
    std::string msg;
    std::optional<std::string> title;
};

// Reads the first child of the box. No box, no children, or a first child of another type all give
// an empty string.
std::string boxText() {
    auto* box = Developer::errorBox();
    if (!box || box->numChildren() == 0) return {};
    auto* field = dynamic_cast<platform::display::NativeTextField*>(box->getChildAt(0).get());
    return field ? field->text() : std::string();
}

TEST(DeveloperErrorBox, AnErrorOutOfTheLoopIsShownLoggedAndTheGameGoesOn) {
    Developer::enabled = true;
    Boot boot;
    std::vector<Line> log;
    Developer::setScreenLog([&](const std::string& msg, const std::optional<std::string>& title) {
        log.push_back({msg, title});
    });
    Developer::subscribeToUnhandledErrors(boot.runtime.get());

    // From a timer.
    boot.runtime->timers().setTimeout(0, [] { throw std::runtime_error("the map lost its zone"); });
    // A single 17 ms frame is enough to make the 0 ms timer due, so the throw happens inside this
    // call.
    EXPECT_NO_THROW(boot.frames());
    ASSERT_NE(Developer::errorBox(), nullptr);
    EXPECT_EQ(boxText(), "the map lost its zone");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().msg.find("the map lost its zone"), std::string::npos);
    EXPECT_EQ(log.back().title, std::optional<std::string>("Critical"));
    // The box is as wide as the stage, centred on it.
    auto* box = Developer::errorBox();
    EXPECT_EQ(box->width(), 640);
    // The stage is 960 high, so its middle is 480; the tolerance of one pixel leaves room for
    // rounding.
    EXPECT_NEAR(box->y() + box->height() / 2, 480, 1);
    boot.savePng("error_box_640x960.png");

    // From an event handler, with no message: its type stands for it; the loop still runs frames.
    const double before = engine::OEngine::appTime();
    const auto handler = boot.runtime->addEventHandler([](const SDL_Event& e) {
        // The filter keeps other events in the queue from throwing as well.
        if (e.type == SDL_USEREVENT) throw 42;
    });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    EXPECT_NO_THROW(boot.push(user));
    boot.runtime->removeListener(handler);
    EXPECT_EQ(boxText(), "[int]");
    boot.frames(10);
    EXPECT_GT(engine::OEngine::appTime(), before);

    // Each box lives 7000 ms.
    boot.frames(7000 / 17 + 2);
    // 7000 / 17 is 411 in integers, so 413 frames ran: 7021 ms, on top of the 10 frames before
    // them.
    EXPECT_EQ(Developer::errorBox(), nullptr);
}

TEST(DeveloperErrorBox, OutsideDeveloperModeTheErrorKeepsTheRuntimesHandling) {
    Boot boot;
    Developer::subscribeToUnhandledErrors(boot.runtime.get());
    boot.runtime->timers().setTimeout(0, [] { throw std::runtime_error("boom"); });
    // The timer is due only once the clock has moved, so the advance comes before the step.
    boot.clock->advance(17);
    EXPECT_THROW(boot.runtime->step(), std::runtime_error);
    EXPECT_EQ(Developer::errorBox(), nullptr);
}

// Each row blanks one more leading argument, so the expected text moves one place to the right.
TEST(DeveloperErrorBox, TheTextIsTheStackTraceElseTheMessageElseTheTextElseItsForm) {
    EXPECT_EQ(Developer::errorText("at f()", "boom", "Error: boom", "[Error]"), "at f()");
    EXPECT_EQ(Developer::errorText("", "boom", "Error: boom", "[Error]"), "boom");
    EXPECT_EQ(Developer::errorText("", "", "Error: boom", "[Error]"), "Error: boom");
    EXPECT_EQ(Developer::errorText("", "", "", "[Error]"), "[Error]");
}

}  // namespace
