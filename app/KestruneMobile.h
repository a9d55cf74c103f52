#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/OEngine.h"
#include "platform/runtime/TimerQueue.h"

namespace platform::runtime {
class Runtime;
}

namespace app {

class Preloader;

// The program's main class: prepares the edition and the player data, then
// starts the engine with the game's application class.
class KestruneMobile {
public:
    // The start runs 1 ms later, on the runtime's timers.
    explicit KestruneMobile(platform::runtime::Runtime& runtime);
    ~KestruneMobile();
    KestruneMobile(const KestruneMobile&) = delete;
    KestruneMobile& operator=(const KestruneMobile&) = delete;

    engine::OEngine* engine() const { return mEngine.get(); }
    bool started() const { return mEngine != nullptr; }
    Preloader* preloader() const { return mPreloader.get(); }

    // The debug hook: developer mode on, uncaught errors subscribed, the
    // statistics log off, the tools shown. Only a developer build's start
    // calls it, before the engine is made.
    static void debug(platform::runtime::Runtime& runtime);

private:
    void start();

    platform::runtime::Runtime& mRuntime;
    platform::runtime::TimerQueue::TimerId mStart = 0;
    std::uint64_t mInvokeListener = 0;
    std::unique_ptr<engine::OEngine> mEngine;
    std::shared_ptr<Preloader> mPreloader;
    std::uint64_t mStageWatch = 0;
};

}  // namespace app
