/*
 * Maps transition names to easing curves that turn the elapsed ratio into progress. The table is
 * filled on first use, by a lookup or a registration, and callers get a copy of the function, so
 * replacing an entry later does not change a tween that already holds the old one. The built-in
 * curves start at 0 and end at 1, which the combined ones rely on to meet in the middle.
 */
#include "engine/animation/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>

#include "engine/errors/AbstractClassError.h"

namespace engine::animation {

namespace {

constexpr double kBack = 1.70158;
constexpr double kElasticPeriod = 0.3;

double linear(double t) { return t; }
double easeIn(double t) { return t * t * t; }
double easeOut(double t) {
    const double u = t - 1;
    return u * u * u + 1;
}
// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
double easeInBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
double easeOutBack(double t) {
    const double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
double easeInElastic(double t) {
    if (t == 0 || t == 1) return t;
    const double s = kElasticPeriod / 4;
    const double u = t - 1;
    return -std::pow(2.0, 10 * u) * std::sin((u - s) * (2 * std::numbers::pi) / kElasticPeriod);
}
double easeOutElastic(double t) {
    // Keeps the ends exact: without this, t = 1 would give about 1.0005. In between the curve
    // overshoots, to about 1.354 at t = 0.15, where the sine is 1.
    if (t == 0 || t == 1) return t;
    const double s = kElasticPeriod / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi) / kElasticPeriod) + 1;
}
// k is d squared, so the arcs meet at 1: at t = 2 / d the second one has u = 0.5 / d and gives
// 0.25 + 0.75.
double easeOutBounce(double t) {
    constexpr double k = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        const double u = t - 1.5 / d;
        return k * u * u + 0.75;
    }
    if (t < 2.5 / d) {
        const double u = t - 2.25 / d;
        return k * u * u + 0.9375;
    }
    const double u = t - 2.625 / d;
    return k * u * u + 0.984375;
}
double easeInBounce(double t) { return 1 - easeOutBounce(1 - t); }

// Squeezes First into the first half and Second into the rest. For easeInOut, t = 0.75 gives 0.5 *
// easeOut(0.5) + 0.5 = 0.5 * 0.875 + 0.5 = 0.9375.
template <double (*First)(double), double (*Second)(double)>
double combined(double t) {
    return t < 0.5 ? 0.5 * First(2 * t) : 0.5 * Second(2 * t - 1) + 0.5;
}

using Table = std::map<std::string, TransitionFunc, std::less<>>;

Table& table() {
    static Table t = [] {
        // Literal names: the table may be built before the class constants.
        Table d;
        d["linear"] = linear;
        d["easeIn"] = easeIn;
        d["easeOut"] = easeOut;
        d["easeInOut"] = combined<easeIn, easeOut>;
        d["easeOutIn"] = combined<easeOut, easeIn>;
        d["easeInBack"] = easeInBack;
        d["easeOutBack"] = easeOutBack;
        d["easeInOutBack"] = combined<easeInBack, easeOutBack>;
        d["easeOutInBack"] = combined<easeOutBack, easeInBack>;
        d["easeInElastic"] = easeInElastic;
        d["easeOutElastic"] = easeOutElastic;
        d["easeInOutElastic"] = combined<easeInElastic, easeOutElastic>;
        d["easeOutInElastic"] = combined<easeOutElastic, easeInElastic>;
        d["easeInBounce"] = easeInBounce;
        d["easeOutBounce"] = easeOutBounce;
        d["easeInOutBounce"] = combined<easeInBounce, easeOutBounce>;
        d["easeOutInBounce"] = combined<easeOutBounce, easeInBounce>;
        return d;
    }();
    return t;
}

}  // namespace

Transitions::Transitions() { throw errors::AbstractClassError(); }

TransitionFunc Transitions::getTransition(std::string_view name) {
    const Table& t = table();
    auto it = t.find(name);
    return it == t.end() ? TransitionFunc{} : it->second;
}

// A name registered with an empty function looks unknown to callers of getTransition.
void Transitions::registerTransition(const std::string& name, TransitionFunc func) { table()[name] = std::move(func); }

}  // namespace engine::animation
