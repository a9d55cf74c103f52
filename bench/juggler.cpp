/*
 * Times the starting, advancing and finishing of tweens on a Juggler. The targets are plain
 * in-memory objects, so almost all the time measured belongs to the juggler and its tweens. Each
 * benchmark call builds its own juggler and targets, so no tween carries over from one call to the
 * next. The last two benchmarks run the same timed loop and differ only in the finished tweens
 * still held, so their difference is the price of holding them.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "platform/display/IPropertyTarget.h"

namespace {

class Target : public platform::display::IPropertyTarget {
public:
    bool hasProperty(std::string_view name) const override { return name == "x" || name == "y" || name == "alpha"; }
    // A name other than x or y falls through to alpha, here and in setProperty; hasProperty is
    // what limits the names to three.
    double getProperty(std::string_view name) const override { return name == "x" ? x : name == "y" ? y : alpha; }
    bool setProperty(std::string_view name, double value) override {
        (name == "x" ? x : name == "y" ? y : alpha) = value;
        return true;
    }
    double x = 0, y = 0, alpha = 1;
};

// One frame of a juggler running 10 000 tweens of two properties each.
void BM_JugglerAdvance10000Tweens(benchmark::State& state) {
    engine::animation::Juggler juggler;
    std::vector<std::shared_ptr<Target>> targets;
    const char* easings[] = {"linear", "easeOut", "easeInOutBack", "easeOutBounce"};
    for (int i = 0; i < 10000; ++i) {
        auto t = std::make_shared<Target>();
        targets.push_back(t);
        // The easings take turns by index: tween 7 gets easeOutBounce and moves x towards 107. The
        // timed loop starts nothing itself, it only advances these.
        juggler.tween(t, 1.0, {{"x", 100.0 + i}, {"y", 50.0}, {"transition", std::string(easings[i % 4])},
                               {"repeatCount", 0}, {"reverse", true}});
    }
    for (auto _ : state) {
        juggler.advanceTime(1.0 / 60);
        benchmark::DoNotOptimize(targets.front()->x);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_JugglerAdvance10000Tweens);

// Starting and finishing 10 000 pooled tweens within two frames.
void BM_JugglerTweenLifecycle10000(benchmark::State& state) {
    engine::animation::Juggler juggler;
    std::vector<std::shared_ptr<Target>> targets;
    for (int i = 0; i < 10000; ++i) targets.push_back(std::make_shared<Target>());
    for (auto _ : state) {
        // 0.01 s is shorter than one frame of about 0.0167 s, so a single step spans the whole
        // tween.
        for (auto& t : targets) juggler.tween(t, 0.01, {{"alpha", 0.0}});
        juggler.advanceTime(1.0 / 60);
        juggler.advanceTime(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_JugglerTweenLifecycle10000);

// 1 000 tween starts while callers still hold 30 000 finished tweens. The
// held tweens are made once; each repetition's starts are finished untimed.
void BM_JugglerStart1000With30000Held(benchmark::State& state) {
    engine::animation::Juggler juggler;
    auto target = std::make_shared<Target>();
    std::vector<std::shared_ptr<engine::animation::IAnimatable>> held;
    held.reserve(30000);
    for (int i = 0; i < 30000; ++i) held.push_back(juggler.tween(target, 0.01, {{"alpha", 0.0}}));
    // One second is a hundred times the tween length, so the held tweens are past their end before
    // timing begins.
    juggler.advanceTime(1.0);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) juggler.tween(target, 0.01, {{"alpha", 0.0}});
        state.PauseTiming();
        // Ends the 1 000 tweens just started, so that the next repetition does not start its own
        // on top of them.
        juggler.advanceTime(1.0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_JugglerStart1000With30000Held)->Unit(benchmark::kMillisecond);

// The same starts with nothing held, for comparison.
void BM_JugglerStart1000(benchmark::State& state) {
    engine::animation::Juggler juggler;
    auto target = std::make_shared<Target>();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) juggler.tween(target, 0.01, {{"alpha", 0.0}});
        state.PauseTiming();
        juggler.advanceTime(1.0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_JugglerStart1000)->Unit(benchmark::kMillisecond);

}  // namespace
