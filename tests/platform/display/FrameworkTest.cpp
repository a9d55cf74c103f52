/*
 * Checks the Framework's life cycle, frame loop, input routing and choice of renderer. Fixture
 * tests feed hand-made SDL events or injected touches to the framework and record what listeners
 * on the stage's objects hear. Time and input reach those objects only between start and stop. The
 * resize test stands apart with its own window, since it changes the window's size and sends its
 * press through SDL's queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "engine/events/OEvent.h"
#include "engine/events/OTouchEvent.h"
#include "engine/events/OWheelEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchProcessor.h"

using namespace platform::display;
using engine::events::Listener;
using engine::events::OEnterFrameEvent;
using engine::events::OEvent;

namespace {

class FrameworkTest : public DisplayFixture {};

// The second start must neither call the factory nor announce anything again. The context event
// comes first, so its listeners run before any root exists, while rootCreated listeners can
// already use the root.
TEST_F(FrameworkTest, StartBuildsTheRootOnceAndAnnouncesContextThenRoot) {
    std::vector<std::string> log;
    std::shared_ptr<Sprite> made;
    // Declared after log and made, which its callbacks capture by reference, so it is destroyed
    // before them.
    Framework fw(
        [&] {
            log.push_back("factory");
            made = std::make_shared<Sprite>();
            return made;
        },
        sRenderer, "baseline");
    fw.addEventListener(OEvent::CONTEXT3D_CREATE, Listener(this, "c", [&] { log.push_back("context3DCreate"); }));
    fw.addEventListener(OEvent::ROOT_CREATED, Listener(this, "r", [&] { log.push_back("rootCreated"); }));
    fw.start();
    fw.stop();
    fw.start();
    EXPECT_EQ(log, (std::vector<std::string>{"context3DCreate", "factory", "rootCreated"}));
    EXPECT_EQ(fw.root(), made);
    EXPECT_EQ(made->parent(), &fw.stage());
    EXPECT_EQ(made->root(), made.get());
    EXPECT_EQ(fw.profile(), "baseline");
    // The fixture has its own framework running already; the one created and started later is the
    // current one.
    EXPECT_EQ(Framework::current(), &fw);
    EXPECT_EQ(fw.stage().stageWidth(), kWidth);
    EXPECT_GE(fw.maxTextureSize(), 2048);
}

TEST_F(FrameworkTest, FramesDispatchEnterFrameAndStopFreezesTimeAndInput) {
    auto quad = std::make_shared<Quad>(10, 10);
    stage().addChild(quad);
    std::vector<double> steps;
    quad->addEventListener(OEvent::ENTER_FRAME,
                           Listener(this, "f", [&](OEnterFrameEvent& e) { steps.push_back(e.passedTime()); }));
    int begins = 0;
    quad->addEventListener("begin", Listener(this, "b", [&] { ++begins; }));

    framework->nextFrame(0.016);
    framework->nextFrame(0.033);
    EXPECT_EQ(steps, (std::vector<double>{0.016, 0.033}));

    // Value initialisation zeroes the fields that are not set, so the press does not carry the id
    // SDL gives to mouse events made from touches.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 5;
    press.button.y = 5;
    EXPECT_TRUE(framework->handleEvent(press));
    EXPECT_EQ(begins, 1);

    // The button was never released, so a touch is still active at this point and stopping has to
    // drop it. The true argument also suspends rendering.
    framework->stop(true);
    EXPECT_TRUE(framework->isRenderingSuspended());
    framework->nextFrame(0.016);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_FALSE(framework->handleEvent(press));
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(framework->touchProcessor().activeTouches(), 0) << "touches in flight are dropped";
    // Starting again resumes the frames; the one sent while stopped is not delivered late, so
    // exactly one step is added.
    framework->start();
    framework->nextFrame(0.02);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(FrameworkTest, MouseAndFingersBecomeTouchesAndMultitouchIsASwitch) {
    auto quad = std::make_shared<Quad>(kWidth, kHeight);
    stage().addChild(quad);
    std::vector<std::size_t> touchCounts;
    int taps = 0;
    quad->addEventListener("begin", Listener(this, "b", [&](engine::events::OTouchEvent& e) {
                               touchCounts.push_back(e.touches().size());
                           }));
    quad->addEventListener("tap", Listener(this, "t", [&] { ++taps; }));
    // SDL gives finger positions as fractions of the window, so 0.5 across a width of 320 is x =
    // 160.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        framework->handleEvent(e);
    };

    // The switch is static and shared by all frameworks, so the test sets it explicitly and turns
    // it off again at the end.
    Framework::setMultitouchEnabled(false);
    // While finger 7 is down, finger 8 is ignored: it adds no begin, and lifting it adds no tap.
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 8, 0.6f, 0.5f);
    EXPECT_EQ(touchCounts, (std::vector<std::size_t>{1}));
    finger(SDL_FINGERUP, 8, 0.6f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_EQ(taps, 1);

    Framework::setMultitouchEnabled(true);
    touchCounts.clear();
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 8, 0.6f, 0.5f);
    EXPECT_EQ(touchCounts, (std::vector<std::size_t>{1, 2})) << "the second press carries both touches";
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 8, 0.6f, 0.5f);
    Framework::setMultitouchEnabled(false);
}

TEST_F(FrameworkTest, HoverDispatchesOverAndOut) {
    auto a = std::make_shared<Quad>(50, 50);
    a->setName("a");
    auto b = std::make_shared<Quad>(50, 50);
    b->setName("b");
    b->setX(100);
    stage().addChild(a);
    stage().addChild(b);
    std::vector<std::string> log;
    for (auto* q : {a.get(), b.get()}) {
        // The pointer q is captured by value because the loop variable is gone by the time the
        // listener runs.
        q->addEventListener("over", Listener(this, "o", [&log, q] { log.push_back("over " + q->name()); }));
        q->addEventListener("out", Listener(this, "x", [&log, q] { log.push_back("out " + q->name()); }));
    }
    auto& touch = framework->touchProcessor();
    // The first two positions are both on a, so the second dispatches nothing. At x = 110 the
    // pointer is on b, and a hears "out" before b hears "over".
    touch.injectTouch(0, TouchProcessor::TouchPhase::Hover, 10, 10);
    touch.injectTouch(0, TouchProcessor::TouchPhase::Hover, 12, 10);
    touch.injectTouch(0, TouchProcessor::TouchPhase::Hover, 110, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"over a", "out a", "over b"}));
}

TEST_F(FrameworkTest, WheelTurnsBubbleFromTheObjectUnderThePointer) {
    auto layer = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(50, 50);
    quad->setX(100);
    layer->addChild(quad);
    stage().addChild(layer);
    struct Seen {
        double delta, x, y;
        bool onQuad;
    };
    std::vector<Seen> seen;
    // The listener sits on layer, so an entry whose target is quad proves that the event bubbled
    // up.
    layer->addEventListener(engine::events::OWheelEvent::MOUSE_WHEEL,
                            Listener(this, "w", [&](engine::events::OWheelEvent& e) {
                                seen.push_back({e.delta(), e.stageX(), e.stageY(), e.target() == quad.get()});
                            }));
    auto wheel = [&](float steps, int x, int y, Uint32 which = 0, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        // SDL reports a turn both as a fraction and as whole steps. For 0.5 the whole value is cut
        // to 0, so the expected delta of -0.5 can only come from the precise field.
        e.wheel.preciseY = steps;
        e.wheel.y = static_cast<Sint32>(steps);
        e.wheel.direction = direction;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        return framework->handleEvent(e);
    };
    EXPECT_TRUE(wheel(1, 110, 20));
    wheel(0.5f, 120, 30, 0, SDL_MOUSEWHEEL_FLIPPED);
    // Wheel events that SDL marks as coming from a touch are refused and reach no listener.
    EXPECT_FALSE(wheel(2, 110, 20, SDL_TOUCH_MOUSEID));
    wheel(1, 10, 20);  // over nothing of the layer
    // Asserted rather than expected, because the lines below index into the vector.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].delta, 1);
    EXPECT_EQ(seen[0].x, 110);
    EXPECT_EQ(seen[0].y, 20);
    EXPECT_TRUE(seen[0].onQuad);
    EXPECT_EQ(seen[1].delta, -0.5) << "a flipped wheel turns the other way";
}

TEST_F(FrameworkTest, RefusesRenderersOtherThanOpenGL) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(software, nullptr);
    EXPECT_THROW(Framework(nullptr, software), std::runtime_error);
    // The software renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    EXPECT_THROW(Framework(nullptr, nullptr), std::invalid_argument);
}

TEST_F(FrameworkTest, DriverDescriptionMarksSoftwareRasterisers) {
    const std::string& info = framework->driverInfo();
    EXPECT_NE(info.find("OpenGL Vendor="), std::string::npos) << info;
    std::string lower = info;
    // The unsigned char parameter matters: passing a negative char to tolower is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool softwareRasteriser = lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos;
    // Works in both directions: the word "software" must appear for the named rasterisers and must
    // be absent for any other driver.
    EXPECT_EQ(lower.find("software") != std::string::npos, softwareRasteriser || lower.find("swrast") != std::string::npos)
        << info;
}

}  // namespace

// A resized window shows the stage it was laid out for, scaled to fit and
// centred; pointer positions come back in stage pixels.
TEST(FrameworkResize, StageKeepsItsSizeAndPointersMapBackIntoIt) {
    [[maybe_unused]] LibraryLeakScope scope;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("resize", 0, 0, 200, 100, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(renderer, nullptr);
    {
        auto right = std::make_shared<Quad>(100, 100);
        Framework fw([] { return std::make_shared<Sprite>(); }, renderer);
        fw.start();
        right->setX(100);
        fw.stage().addChild(right);
        int begins = 0;
        double stageX = -1;
        right->addEventListener("begin", Listener(this, "b", [&](engine::events::OTouchEvent& e) {
                                    ++begins;
                                    stageX = e.touches().front()->globalX;
                                }));

        // Fitting 200 x 100 into 400 x 100 gives a scale of min(2, 1) = 1, which leaves 200 spare
        // pixels, 100 on each side.
        SDL_SetWindowSize(window, 400, 100);
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resized.window.data1 = 400;
        resized.window.data2 = 100;
        fw.handleEvent(resized);
        EXPECT_EQ(fw.stage().stageWidth(), 200);
        EXPECT_EQ(fw.stage().stageHeight(), 100);

        // Window x 250 is stage x 150 once the 100-pixel bar on the left is taken off.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.x = 250;
        press.button.y = 50;
        // When a logical size is set, SDL's renderer converts mouse positions as events enter the
        // queue, and only for its own window. That is why the press carries the window's id and is
        // pushed instead of being given to handleEvent directly.
        press.button.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&press);
        SDL_Event e;
        while (SDL_PollEvent(&e)) fw.handleEvent(e);
        // The quad covers stage x 100 to 199, so it is hit at 150.
        EXPECT_EQ(begins, 1);
        EXPECT_NEAR(stageX, 150, 1);
        fw.dispose();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
