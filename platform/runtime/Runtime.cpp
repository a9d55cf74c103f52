/*
 * Owns the SDL window and renderer and drives the program from one loop. run() repeats pumpOnce(),
 * which sleeps until an event arrives or something is due and then calls step(). That handles
 * events, pending invokes, timers and pollers in this order and calls the frame listeners last, if
 * a frame is due. These phases run inside guarded(), which offers their exceptions to the
 * uncaught-error listeners. Once requestQuit() sets mQuit, no further phase starts and the loop
 * ends.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/runtime/SteadyClock.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/SystemWallClock.h"

namespace platform::runtime {

namespace {

Runtime* sCurrent = nullptr;

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Bounds one step, so that a flood of events cannot hold up timers and frames; the rest stay
// queued for the next step.
constexpr int kEventsPerStep = 1000;
// Blocks from this size on (atlas pictures) are mapped on their own; smaller
// ones come and go every frame, where fresh pages would cost a fault each.
constexpr int kOwnPagesFrom = 4 << 20;

double clampFrameRate(double fps, double fallback) {
    // std::clamp would hand NaN straight back, since its comparisons with NaN are false.
    if (std::isnan(fps)) return fallback;
    return std::clamp(fps, 0.01, 1000.0);
}

int findRenderDriver(const char* name) {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == name) return i;
    }
    return -1;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : mClock(options.clock ? std::move(options.clock) : Services::current().frameClock),
      mWallClock(options.wallClock ? std::move(options.wallClock) : Services::current().wallClock),
      mTimers(mClock),
      mFrameRate(clampFrameRate(options.frameRate, 60)) {
    if (sCurrent) throw std::logic_error("Runtime: only one runtime may exist at a time");

    if (options.headless) {
        // Override priority makes these hints win over the environment variables of the same name;
        // they must be set before SDL starts.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // One press is one touch: no synthetic mouse from touch or touch from mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The back button then arrives as a key, which keyCodeOf() turns into KEY_BACK, instead of
    // leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

#ifdef __GLIBC__
    // Pictures, atlases and decoded pages come and go in blocks of megabytes:
    // each gets pages of its own that go back to the system when it is freed,
    // instead of growing the heap, which keeps what it once reached.
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    // Setting a threshold by hand also stops glibc from adjusting them by itself as large blocks
    // are freed.
    mallopt(M_TRIM_THRESHOLD, 2 * kOwnPagesFrom);
#endif
    if (SDL_InitSubSystem(kSubsystems) != 0)
        throw std::runtime_error(std::string("Runtime: SDL video init failed: ") + SDL_GetError());
    mInitedSubsystems = kSubsystems;
    try {
        createWindowAndRenderer(options);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the half-built video state is
        // taken down here.
        destroyVideo();
        throw;
    }
    // Text input (and the on-screen keyboard) is off until a text field asks for it.
    SDL_StopTextInput();
    updateStageSize();
    mNextFrameMs = mClock->nowMs();
    // Set only after everything has succeeded: a failed constructor leaves no current runtime and
    // does not replace the clocks in Services.
    sCurrent = this;
    Services::current().frameClock = mClock;
    Services::current().wallClock = mWallClock;
}

Runtime::~Runtime() {
    destroyVideo();
    if (sCurrent == this) sCurrent = nullptr;
}

void Runtime::createWindowAndRenderer(const RuntimeOptions& options) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "dummy")
        throw std::runtime_error("Runtime: the dummy video driver has no OpenGL; use SDL_VIDEODRIVER=offscreen");

    const int w = options.width > 0 ? options.width : 640;
    const int h = options.height > 0 ? options.height : 960;
    mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) throw std::runtime_error(std::string("Runtime: cannot create the window: ") + SDL_GetError());

    std::string errors;
    for (const char* name : {"opengl", "opengles2"}) {
        const int index = findRenderDriver(name);
        if (index < 0) continue;
        mRenderer = SDL_CreateRenderer(mWindow, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (mRenderer) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(mRenderer, &info) == 0 && info.name) mRendererName = info.name;
            return;
        }
        errors += std::string(" ") + name + ": " + SDL_GetError() + ";";
    }
    throw std::runtime_error("Runtime: no OpenGL renderer:" + (errors.empty() ? std::string(" none available") : errors));
}

void Runtime::destroyVideo() {
    // The renderer belongs to the window and both need the video subsystem, so they go in this
    // order. Each member is reset and tested, which lets this run after a setup that stopped at
    // any stage.
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mInitedSubsystems) SDL_QuitSubSystem(mInitedSubsystems);
    mInitedSubsystems = 0;
    // Other subsystems, such as audio, may still be in use; SDL_Quit would shut them down too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Runtime::setFrameRate(double fps) {
    if (std::isnan(fps)) return;
    mFrameRate = clampFrameRate(fps, mFrameRate);
    // Counted from the last frame: after one at 1000 ms, a change to 50 fps puts the next at 1020
    // ms. Before the first frame, its due time stands.
    if (mLastFrameMs) mNextFrameMs = *mLastFrameMs + 1000.0 / mFrameRate;
}

void Runtime::frameAtOnce() { mNextFrameMs = std::min(mNextFrameMs, mClock->nowMs()); }

Runtime::ListenerId Runtime::addFrameListener(std::function<void()> fn) {
    auto id = nextId();
    mFrame.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addActivateListener(std::function<void()> fn) {
    auto id = nextId();
    mActivate.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addDeactivateListener(std::function<void()> fn) {
    auto id = nextId();
    mDeactivate.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addQuitListener(std::function<void()> fn) {
    auto id = nextId();
    mQuitListeners.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addResizeListener(std::function<void(int, int)> fn) {
    auto id = nextId();
    mResize.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addKeyDownListener(std::function<void(int)> fn) {
    auto id = nextId();
    mKeyDown.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addInvokeListener(std::function<void(const std::vector<std::string>&)> fn) {
    auto id = nextId();
    mInvoke.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addEventHandler(std::function<void(const SDL_Event&)> fn) {
    auto id = nextId();
    mEventHandlers.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addPoller(std::function<void()> fn) {
    auto id = nextId();
    mPollers.add(id, std::move(fn));
    return id;
}

Runtime::ListenerId Runtime::addWakeSource(std::function<std::optional<double>()> fn) {
    auto id = nextId();
    mWakeSources.add(id, std::move(fn));
    return id;
}

void Runtime::removeListener(ListenerId id) {
    mFrame.remove(id) || mActivate.remove(id) || mDeactivate.remove(id) || mQuitListeners.remove(id) ||
        mResize.remove(id) || mKeyDown.remove(id) || mInvoke.remove(id) || mEventHandlers.remove(id) ||
        mPollers.remove(id) || mWakeSources.remove(id) || mUncaught.remove(id);
}

Runtime* Runtime::current() { return sCurrent; }

Runtime::ListenerId Runtime::addUncaughtErrorListener(std::function<bool(std::exception_ptr)> fn) {
    const ListenerId id = nextId();
    mUncaught.add(id, std::move(fn));
    return id;
}

template <class Fn>
void Runtime::guarded(Fn&& fn) {
    if (mUncaught.empty()) {
        fn();
        return;
    }
    try {
        fn();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        bool handled = false;
        // The listener stands left of || so that each one hears the error even after another has
        // handled it. A handled error still costs the rest of the guarded call: a frame listener
        // that throws keeps the later ones from running in that frame, but the loop goes on.
        mUncaught.forEach([&](auto& listener) { handled = listener(error) || handled; });
        if (!handled) throw;
    }
}

void Runtime::invoke(std::vector<std::string> arguments) { mPendingInvokes.push_back(std::move(arguments)); }

void Runtime::run() {
    while (pumpOnce(1000)) {
    }
}

bool Runtime::pumpOnce(int timeoutMs) {
    if (mQuit) return false;
    const double wait = std::min(static_cast<double>(std::max(timeoutMs, 0)), msUntilWake());
    // Rounded up, since waking after 3 ms for something due in 3.2 ms would mean a turn of the
    // loop with nothing to do.
    const int ms = static_cast<int>(std::ceil(wait));
    SDL_Event event;
    // Waiting takes the event off the queue, so step() would not see it; it has to be handled
    // here.
    if (ms > 0 && SDL_WaitEventTimeout(&event, ms)) guarded([&] { handleEvent(event); });
    step();
    return !mQuit;
}

void Runtime::step() {
    if (mQuit) return;
    SDL_Event event;
    for (int n = 0; n < kEventsPerStep && !mQuit && SDL_PollEvent(&event); ++n)
        guarded([&] { handleEvent(event); });
    if (mQuit) return;

    if (!mPendingInvokes.empty() && !mInvoke.empty()) {
        // Moved out first: a listener that calls invoke() then adds to the emptied queue for the
        // next step, not to the vector being walked.
        auto pending = std::move(mPendingInvokes);
        mPendingInvokes.clear();
        for (const auto& arguments : pending) guarded([&] { mInvoke.call(arguments); });
        if (mQuit) return;
    }
    guarded([&] { mTimers.runDue(); });
    if (mQuit) return;
    guarded([&] { mPollers.call(); });
    if (mQuit) return;
    const double now = mClock->nowMs();
    if (now >= mNextFrameMs) runFrame(now);
}

void Runtime::runFrame(double now) {
    const double interval = 1000.0 / mFrameRate;
    mLastFrameMs = now;
    // Added to the due time, not to now, so small delays do not add up. At 50 fps, a frame due at
    // 100 ms but run at 105 sets the next for 120. Run at 150, it would also give 120, which is
    // already past, so the next is set for 170.
    mNextFrameMs += interval;
    // Behind by a whole frame or more: skip ahead instead of bursting.
    if (mNextFrameMs <= now) mNextFrameMs = now + interval;
    guarded([&] { mFrame.call(); });
}

double Runtime::msUntilWake() const {
    if (mQuit) return 0;
    const double now = mClock->nowMs();
    double wake = mNextFrameMs - now;
    // Timers give an absolute time on the clock; the wake sources below give milliseconds from
    // now.
    if (auto due = mTimers.nextDue()) wake = std::min(wake, *due - now);
    mWakeSources.forEach([&](auto& source) {
        if (auto ms = source(); ms && !std::isnan(*ms)) wake = std::min(wake, *ms);
    });
    // Invokes without a listener must not cut the wait short, or the loop would spin until one was
    // added.
    if (!mPendingInvokes.empty() && !mInvoke.empty()) wake = 0;
    return std::max(wake, 0.0);
}

void Runtime::requestQuit() {
    if (mQuit) return;
    // Set before the call, so a quit listener that asks to quit again returns at once instead of
    // starting a second round.
    mQuit = true;
    mQuitListeners.call();
}

void Runtime::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            requestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            mBackground = true;
            updateActive();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            mBackground = false;
            updateActive();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) mKeyDown.call(keyCodeOf(event.key.keysym.sym));
            break;
        default:
            break;
    }
    // Raw handlers come last, when focus, size and activity are up to date. They also get the
    // events handled above, key repeats included.
    mEventHandlers.call(event);
}

void Runtime::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            mFocused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            mFocused = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            mMinimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            mMinimized = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateStageSize();
            break;
        default:
            break;
    }
    updateActive();
}

void Runtime::updateActive() {
    // Focus, minimising and background arrive as separate events; comparing the result with
    // mActive turns them into one call per change.
    const bool active = mFocused && !mMinimized && !mBackground;
    if (active == mActive) return;
    mActive = active;
    if (active)
        mActivate.call();
    else
        mDeactivate.call();
}

void Runtime::updateStageSize() {
    int w = 0, h = 0;
    if (!mRenderer || SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0) return;
    // SDL can send both size events for one change; the second stops here.
    if (w == mStageWidth && h == mStageHeight) return;
    mStageWidth = w;
    mStageHeight = h;
    mResize.call(w, h);
}

int Runtime::keyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KEY_BACK;
        case SDLK_MENU:
        case SDLK_APPLICATION:
        case SDLK_F1:
            return KEY_MENU;
        default:
            return static_cast<int>(key);
    }
}

}  // namespace platform::runtime
