/*
 * Exercises the main loop of the runtime without waiting for real time. The fixture shares a
 * virtual clock with a headless runtime: a test moves the clock, calls step, and then looks at the
 * frame counter, at what its listeners recorded or at msUntilWake. Input comes through the SDL
 * event queue, so pushed events take effect only at the next step. Time stands still between calls
 * to advance, which makes the expected waits exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

using platform::runtime::Runtime;
using platform::runtime::RuntimeOptions;
using platform::runtime::VirtualClock;

namespace {

struct Loop : ::testing::Test {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    std::unique_ptr<Runtime> rt;
    int frames = 0;

    void SetUp() override {
        RuntimeOptions options;
        options.headless = true;
        options.clock = clock;
        rt = std::make_unique<Runtime>(options);
        // Counts frames for every test; the other listeners a test adds come after this one.
        rt->addFrameListener([this] { ++frames; });
    }

    // Steps once per millisecond up to and including `untilMs`.
    void runUntil(double untilMs) {
        // The clock moves before the step, so nothing is run at the starting time itself, and a
        // target that has already been reached does nothing. The target is an absolute time, not a
        // duration.
        while (clock->nowMs() < untilMs) {
            clock->advance(1);
            rt->step();
        }
    }

    // SDL copies the event into its queue and returns 1 when it was added; 0 would mean that a
    // filter dropped it. A failed assertion leaves only this helper, not the calling test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    void pushWindow(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // Ties the event to the window of the runtime, as SDL does for its own window events.
        e.window.windowID = SDL_GetWindowID(rt->window());
        e.window.event = static_cast<Uint8>(id);
        push(e);
    }

    void pushType(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }

    void pushKey(SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        push(e);
    }
};

TEST_F(Loop, FramesPerSecondFollowTheFrameRate) {
    // The rate goes down and then up again, so both directions of change are covered.
    for (double fps : {60.0, 4.0, 30.0}) {
        SCOPED_TRACE(fps);
        rt->setFrameRate(fps);
        runUntil(clock->nowMs() + 2000);  // settle on the new rate
        const int before = frames;
        runUntil(clock->nowMs() + 1000);
        // Frames can fall only on whole milliseconds, and 60 per second needs one each 16.67 ms,
        // so a count over one second may be off by one.
        EXPECT_NEAR(frames - before, fps, 1);
        EXPECT_EQ(rt->frameRate(), fps);
    }
}

TEST_F(Loop, FrameRateChangeTimesTheNextFrameFromTheLastOne) {
    rt->step();  // first frame at 0
    ASSERT_EQ(frames, 1);
    EXPECT_NEAR(rt->msUntilWake(), 1000.0 / 60, 1e-9);
    rt->setFrameRate(4);
    // Still measured from the frame at 0: the wait grows from 16.7 to 250 ms.
    EXPECT_DOUBLE_EQ(rt->msUntilWake(), 250);
    runUntil(249);
    EXPECT_EQ(frames, 1);
    runUntil(250);
    EXPECT_EQ(frames, 2);
    runUntil(260);
    rt->setFrameRate(60);  // faster again: due 16.7 ms after the frame at 250
    // The frame at 250 makes the next one due at 266.67, which is 6.67 ms after 260. Stepping by
    // milliseconds, 266 is too early and 267 is the first step that draws.
    EXPECT_NEAR(rt->msUntilWake(), 250 + 1000.0 / 60 - 260, 1e-9);
    runUntil(266);
    EXPECT_EQ(frames, 2);
    runUntil(267);
    EXPECT_EQ(frames, 3);
}

TEST_F(Loop, AFrameAskedForAtOnceComesAtTheNextStepAndThePaceGoesOnFromIt) {
    rt->setFrameRate(4);
    rt->step();  // first frame at 0
    runUntil(10);
    EXPECT_EQ(frames, 1);
    rt->frameAtOnce();
    EXPECT_DOUBLE_EQ(rt->msUntilWake(), 0);
    rt->step();
    EXPECT_EQ(frames, 2) << "at 10, not at 250";
    // The extra frame at 10 becomes the new starting point, so the next is due at 260 rather than
    // 250.
    EXPECT_DOUBLE_EQ(rt->msUntilWake(), 250);
    rt->frameAtOnce();
    rt->frameAtOnce();
    rt->step();
    rt->step();
    EXPECT_EQ(frames, 3) << "asked twice: one frame";
}

TEST_F(Loop, AStallGivesOneFrameNotABurst) {
    rt->step();
    // A second without steps skips about 60 frames at the starting rate. One is made up for, and
    // the following one is timed from it.
    clock->advance(1000);
    rt->step();
    rt->step();
    EXPECT_EQ(frames, 2);
    EXPECT_NEAR(rt->msUntilWake(), 1000.0 / 60, 1e-9);
}

TEST_F(Loop, WakesForTimersAndSourcesAndPollsEveryIteration) {
    rt->setFrameRate(4);
    rt->step();
    int fired = 0, polls = 0;
    rt->timers().setTimeout(1, [&] { ++fired; });
    rt->addPoller([&] { ++polls; });
    // The nearest deadline wins: the timer at 1 ms comes before the frame at 250.
    EXPECT_DOUBLE_EQ(rt->msUntilWake(), 1);
    runUntil(1);
    EXPECT_EQ(fired, 1);  // between frames
    EXPECT_EQ(frames, 1);
    EXPECT_DOUBLE_EQ(rt->msUntilWake(), 249);
    // A wake source returns how many milliseconds the loop may sleep, while an empty result sets
    // no limit. Removing the first one therefore brings the wait back to the frame's 249 ms.
    auto source = rt->addWakeSource([] { return std::optional<double>(7.5); });
    rt->addWakeSource([] { return std::optional<double>(); });
    EXPECT_DOUBLE_EQ(rt->msUntilWake(), 7.5);
    rt->removeListener(source);
    EXPECT_DOUBLE_EQ(rt->msUntilWake(), 249);
    runUntil(5);
    // One poll for each of the steps at 1, 2, 3, 4 and 5 ms, although no frame fell among them.
    EXPECT_EQ(polls, 5);
}

TEST_F(Loop, FrameListenersRunInOrderAndMayRemoveThemselves) {
    std::vector<std::string> order;
    Runtime::ListenerId first = 0;
    // The id is known only after this call returns. The lambda holds it by reference, so it reads
    // the assigned value when the first frame runs.
    first = rt->addFrameListener([&] {
        order.push_back("first");
        rt->removeListener(first);
    });
    rt->addFrameListener([&] { order.push_back("second"); });
    rt->step();
    // The next frame is due at 16.67 ms and the one after that at about 33, so just one more runs
    // before 20.
    runUntil(20);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(Loop, FocusAndMinimiseMapToOneDeactivateAndOneActivate) {
    rt->step();  // drain what window creation queued
    std::vector<std::string> seen;
    rt->addActivateListener([&] { seen.push_back("activate"); });
    rt->addDeactivateListener([&] { seen.push_back("deactivate"); });

    // Losing focus and being minimised both mean inactive, so the second event must not notify
    // again. The same goes for the doubled focus gain below.
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    rt->step();
    EXPECT_FALSE(rt->isActive());
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    rt->step();
    EXPECT_TRUE(rt->isActive());
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));

    seen.clear();
    pushType(SDL_APP_WILLENTERBACKGROUND);
    pushType(SDL_APP_DIDENTERBACKGROUND);
    pushType(SDL_APP_WILLENTERFOREGROUND);
    rt->step();
    // The announcement that the foreground is coming does not activate yet; only the event that it
    // has been entered does.
    EXPECT_FALSE(rt->isActive());
    pushType(SDL_APP_DIDENTERFOREGROUND);
    rt->step();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(Loop, BackAndMenuKeysGetTheRuntimeCodes) {
    std::vector<int> codes;
    rt->addKeyDownListener([&](int code) { codes.push_back(code); });
    // Escape and Back share one code, and Menu and F1 share another. Other keys, such as the
    // letter a, keep their SDL key code.
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_MENU, SDLK_F1, SDLK_a}) pushKey(sym);
    pushKey(SDLK_ESCAPE, true);  // auto-repeat is not a new press
    rt->step();
    EXPECT_EQ(codes, (std::vector<int>{16777238, 16777238, 16777234, 16777234, SDLK_a}));
}

TEST_F(Loop, InputEventsReachHandlersUnchanged) {
    rt->step();
    std::vector<SDL_Event> got;
    rt->addEventHandler([&](const SDL_Event& e) {
        // Keeps only the types pushed below, since the handler may also see events that SDL queues
        // by itself.
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_TEXTINPUT) got.push_back(e);
    });
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.x = 12;
    mouse.button.y = 34;
    mouse.button.button = SDL_BUTTON_LEFT;
    push(mouse);
    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    push(finger);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ж");
    push(text);
    rt->step();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].button.x, 12);
    EXPECT_EQ(got[0].button.y, 34);
    EXPECT_EQ(got[1].tfinger.fingerId, 3);
    EXPECT_FLOAT_EQ(got[1].tfinger.x, 0.25f);
    EXPECT_STREQ(got[2].text.text, "ж");
}

TEST_F(Loop, LaunchArgumentsWaitForAListenerAndArriveOnce) {
    rt->invoke({"--level", "7"});
    // A step without a listener must keep the arguments instead of dropping them.
    rt->step();
    std::vector<std::vector<std::string>> got;
    rt->addInvokeListener([&](const std::vector<std::string>& args) { got.push_back(args); });
    // Waiting arguments plus a listener make the loop due at once, rather than at the next frame.
    EXPECT_DOUBLE_EQ(rt->msUntilWake(), 0);
    rt->step();
    rt->step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::vector<std::string>{"--level", "7"}));
}

TEST_F(Loop, QuitCallsListenersOnceAndEndsTheLoop) {
    rt->step();
    int quits = 0;
    rt->addQuitListener([&] { ++quits; });
    pushType(SDL_QUIT);
    // False tells the caller that the loop is over. The later requestQuit must not call the quit
    // listeners a second time.
    EXPECT_FALSE(rt->pumpOnce(0));
    rt->requestQuit();
    clock->advance(100);
    rt->step();
    EXPECT_EQ(quits, 1);
    // The 100 ms would be enough for another frame, but after quitting no more are drawn.
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(rt->quitRequested());
    rt->run();  // returns at once
}

}  // namespace
