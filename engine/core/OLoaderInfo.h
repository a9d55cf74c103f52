#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/OTimer.h"

namespace engine::gui {
class OWindow;
}

namespace engine::core {

// How far the start-up has come, from 0 to 1, never going back. Fed by the
// preload sources (asset packs), the engine sources (vector-art capture) and
// the windows constructed during start-up. All static.
class OLoaderInfo {
public:
    OLoaderInfo() = delete;

    static double percentLoaded();

    // Engine-internal. Sources are named by their class.
    static void addPreload(const std::string& source, int length = 1);
    static void tickPreload(const std::string& source);
    static void addEngine(const std::string& source, int length = 1);
    static void tickEngine(const std::string& source);
    static void addWindow(std::shared_ptr<gui::OWindow> window);
    static bool isComplete();
    static void dispose();
    // Forgets everything, the highest value included (a fresh process).
    static void reset();

    static constexpr double PRELOAD_WEIGHT = 0.33;
    static constexpr double ENGINE_WEIGHT = 0.33;
    static constexpr double WINDOW_WEIGHT = 0.34;
    static constexpr double TIMER_MS = 500;
    static constexpr int TIMER_TICKS = 999;

    struct State;

private:
    struct Target {
        int length = 1;
        int curr = 0;
        double progress() const { return length > 0 ? static_cast<double>(curr) / length : 1.0; }
        void tick() {
            if (curr < length) ++curr;
        }
    };
public:
    struct State {
        OTimer::TimerId timer = 0;
        int ticks = 0;
        std::unordered_map<std::string, Target> preload;
        int preloadCount = 0;
        std::unordered_map<std::string, Target> engine;
        int engineCount = 0;
        // Only looked at: a window closed during start-up goes with its last
        // owner, and counts as loaded from then on.
        std::vector<std::weak_ptr<gui::OWindow>> windows;
        bool complete = false;
        double highest = NAN;
    };

private:
    static State& state();
    // Creates the object when there is none and starts the timer unless the
    // start-up is complete or the timer runs.
    static State& touch();
    static void onTimer();
    static double compute(State& s);
};

}  // namespace engine::core
