#include "platform/particles/Random.h"

#include <chrono>
#include <random>

namespace platform::particles {

namespace {
std::mt19937& generator() {
    static std::mt19937 g(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double Random::next() {
    if (source()) {
        double r = source()();
        return r >= 0 && r < 1 ? r : 0;
    }
    return static_cast<double>(generator()()) / 4294967296.0;
}

void Random::seed(std::uint32_t value) { generator().seed(value); }

void Random::setSource(std::function<double()> s) { source() = std::move(s); }

}  // namespace platform::particles
