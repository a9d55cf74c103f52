/*
 * Blends the progress of three groups of sources into one start-up figure. All of it lives in a
 * single State made on demand, and adding, ticking or asking goes through touch, which also keeps
 * a timer running. The timer recomputes the figure until it reaches 1 or the tick limit is hit.
 */
#include "engine/core/OLoaderInfo.h"

#include <algorithm>

#include "engine/gui/OWindow.h"

namespace engine::core {

namespace {
std::unique_ptr<OLoaderInfo::State>& holder() {
    static std::unique_ptr<OLoaderInfo::State> s;
    return s;
}
}  // namespace

OLoaderInfo::State& OLoaderInfo::state() {
    if (!holder()) holder() = std::make_unique<State>();
    return *holder();
}

OLoaderInfo::State& OLoaderInfo::touch() {
    State& s = state();
    if (!s.complete && !OTimer::isPending(s.timer)) {
        s.ticks = 0;
        s.timer = OTimer::setInterval(TIMER_MS, &OLoaderInfo::onTimer);
    }
    return s;
}

void OLoaderInfo::onTimer() {
    State& s = state();
    ++s.ticks;
    if (compute(s) >= 1) {
        s.complete = true;
        s.engine.clear();
        s.windows.clear();
        s.engineCount = 0;
        OTimer::clear(s.timer);
        s.timer = 0;
    } else if (s.ticks >= TIMER_TICKS) {
        OTimer::clear(s.timer);
        s.timer = 0;
    }
}

double OLoaderInfo::compute(State& s) {
    if (s.complete) return 1;
    auto groupProgress = [](const std::unordered_map<std::string, Target>& group, int count) {
        if (count <= 0) return 0.0;
        double sum = 0;
        for (const auto& [name, t] : group) sum += t.progress();
        return sum / count;
    };
    double p = groupProgress(s.preload, s.preloadCount);
    double e = groupProgress(s.engine, s.engineCount);
    double w = 0;
    if (!s.windows.empty()) {
        for (const auto& weak : s.windows) {
            const auto window = weak.lock();
            w += window ? window->percentLoaded() : 1.0;
        }
        w /= static_cast<double>(s.windows.size());
    }
    // An empty group counts as 0, not as done, so 1 needs entries in all three. With preload
    // finished, one of two engine sources finished and no windows: 0.33 + 0.165 + 0 = 0.495.
    double v = std::min(1.0, PRELOAD_WEIGHT * p + ENGINE_WEIGHT * e + WINDOW_WEIGHT * w);
    // The highest value starts as NaN, which no comparison would replace, hence the separate test.
    if (std::isnan(s.highest) || v > s.highest) s.highest = v;
    return s.highest;
}

double OLoaderInfo::percentLoaded() { return compute(touch()); }

void OLoaderInfo::addPreload(const std::string& source, int length) {
    State& s = touch();
    s.preload[source] = Target{length, 0};
    ++s.preloadCount;
}

void OLoaderInfo::tickPreload(const std::string& source) {
    State& s = touch();
    if (s.complete) return;
    auto it = s.preload.find(source);
    if (it != s.preload.end()) it->second.tick();
}

void OLoaderInfo::addEngine(const std::string& source, int length) {
    State& s = touch();
    s.engine[source] = Target{length, 0};
    ++s.engineCount;
}

void OLoaderInfo::tickEngine(const std::string& source) {
    State& s = touch();
    if (s.complete) return;
    auto it = s.engine.find(source);
    if (it != s.engine.end()) it->second.tick();
}

void OLoaderInfo::addWindow(std::shared_ptr<gui::OWindow> window) {
    if (window) touch().windows.push_back(std::move(window));
}

bool OLoaderInfo::isComplete() { return touch().complete; }

// Keeps the preload entries and the highest value, so the figure does not drop afterwards.
void OLoaderInfo::dispose() {
    if (!holder()) return;
    State& s = *holder();
    s.engine.clear();
    s.windows.clear();
    s.complete = false;
    OTimer::clear(s.timer);
    s.timer = 0;
}

void OLoaderInfo::reset() {
    // Stops the timer first, since its id is lost with the State.
    dispose();
    holder().reset();
}

}  // namespace engine::core
