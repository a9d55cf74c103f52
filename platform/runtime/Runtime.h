#pragma once
#include <SDL.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/RuntimeOptions.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/WallClock.h"

namespace platform::runtime {

// The native stage: the SDL window with its OpenGL renderer, the frame loop
// with its own pacing, the timer queue, lifecycle and key events.
//
// One loop iteration: pump SDL events (lifecycle, keys, then every event to
// the event handlers), deliver a pending launch, run due timers, run the
// pollers, and when the next frame is due call the frame listeners in order.
// Only one Runtime lives at a time; it may be created again after the last
// one is gone. Everything runs on the thread that created it.
class Runtime {
public:
    using ListenerId = std::uint64_t;

    static constexpr int KEY_BACK = 16777238;
    static constexpr int KEY_MENU = 16777234;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that lives now, or null.
    static Runtime* current();

    SDL_Window* window() const { return mWindow; }
    SDL_Renderer* renderer() const { return mRenderer; }
    // The SDL render driver in use: "opengl" or "opengles2".
    const std::string& rendererName() const { return mRendererName; }
    // The drawable size in pixels.
    int stageWidth() const { return mStageWidth; }
    int stageHeight() const { return mStageHeight; }

    const std::shared_ptr<Clock>& clock() const { return mClock; }
    const WallClock& wallClock() const { return *mWallClock; }
    TimerQueue& timers() { return mTimers; }

    double frameRate() const { return mFrameRate; }
    // Clamped to 0.01..1000; NaN is ignored. The next frame follows the last
    // one at the new interval.
    void setFrameRate(double fps);
    // The next step runs a frame whatever the interval since the last one:
    // a first picture is shown as soon as there is one to show.
    void frameAtOnce();

    bool isActive() const { return mActive; }
    bool quitRequested() const { return mQuit; }

    ListenerId addFrameListener(std::function<void()> fn);
    ListenerId addActivateListener(std::function<void()> fn);
    ListenerId addDeactivateListener(std::function<void()> fn);
    ListenerId addQuitListener(std::function<void()> fn);
    // New drawable size in pixels.
    ListenerId addResizeListener(std::function<void(int width, int height)> fn);
    // Key-down with the runtime's key code: KEY_BACK, KEY_MENU, else SDL's keycode.
    ListenerId addKeyDownListener(std::function<void(int keyCode)> fn);
    // Launch arguments; a launch queued before any listener waits for one.
    ListenerId addInvokeListener(std::function<void(const std::vector<std::string>& arguments)> fn);
    // Every SDL event the loop pumps, unchanged, after the runtime's own handling.
    ListenerId addEventHandler(std::function<void(const SDL_Event& event)> fn);
    // Called once per loop iteration.
    ListenerId addPoller(std::function<void()> fn);
    // Milliseconds from now until the source needs the loop, or none.
    ListenerId addWakeSource(std::function<std::optional<double>()> fn);
    // An error that escaped a frame, an event handler, a timer or a poller.
    // The listener answers true when it has handled it; the loop then goes
    // on. Unhandled (no listener said so), it leaves the loop as before.
    ListenerId addUncaughtErrorListener(std::function<bool(std::exception_ptr error)> fn);
    void removeListener(ListenerId id);

    // Queues a launch with the given arguments for the invoke listeners.
    void invoke(std::vector<std::string> arguments);

    // Runs until a quit.
    void run();
    // Waits up to timeoutMs (less when something is due sooner) for an event,
    // then runs one iteration. False once a quit was requested.
    bool pumpOnce(int timeoutMs);
    // One iteration without waiting.
    void step();
    // Milliseconds until the earliest of the next frame, the next timer and
    // the wake sources; 0 when something is due.
    double msUntilWake() const;

    // Calls the quit listeners once; the loop ends after the current iteration.
    void requestQuit();

    static int keyCodeOf(SDL_Keycode key);

private:
    void createWindowAndRenderer(const RuntimeOptions& options);
    void destroyVideo();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void updateActive();
    void updateStageSize();
    void runFrame(double now);
    // Runs fn; an error out of it goes to the uncaught-error listeners.
    template <class Fn>
    void guarded(Fn&& fn);
    ListenerId nextId() { return ++mLastId; }

    std::shared_ptr<Clock> mClock;
    std::shared_ptr<const WallClock> mWallClock;
    TimerQueue mTimers;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::string mRendererName;
    std::uint32_t mInitedSubsystems = 0;
    int mStageWidth = 0;
    int mStageHeight = 0;

    double mFrameRate = 60;
    double mNextFrameMs = 0;
    std::optional<double> mLastFrameMs;

    bool mActive = true;
    bool mFocused = true;
    bool mMinimized = false;
    bool mBackground = false;
    bool mQuit = false;

    std::vector<std::vector<std::string>> mPendingInvokes;
    ListenerId mLastId = 0;
    ListenerList<void()> mFrame;
    ListenerList<void()> mActivate;
    ListenerList<void()> mDeactivate;
    ListenerList<void()> mQuitListeners;
    ListenerList<void(int, int)> mResize;
    ListenerList<void(int)> mKeyDown;
    ListenerList<void(const std::vector<std::string>&)> mInvoke;
    ListenerList<void(const SDL_Event&)> mEventHandlers;
    ListenerList<void()> mPollers;
    mutable ListenerList<std::optional<double>()> mWakeSources;
    ListenerList<bool(std::exception_ptr)> mUncaught;
};

}  // namespace platform::runtime
