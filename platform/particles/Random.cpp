/*
 * Draws numbers from an installed function if there is one, else from the random generator in the
 * current Services, and gives 0 when neither exists.
 */
#include "platform/particles/Random.h"

#include "platform/runtime/Services.h"

namespace platform::particles {

namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double Random::next() {
    if (source()) {
        double r = source()();
        // NaN fails both tests and becomes 0, as does a number out of range.
        return r >= 0 && r < 1 ? r : 0;
    }
    auto& random = runtime::Services::current().random;
    return random ? random->next() : 0;
}

void Random::seed(std::uint32_t value) {
    if (auto& random = runtime::Services::current().random) random->reseed(value);
}

void Random::setSource(std::function<double()> s) { source() = std::move(s); }

}  // namespace platform::particles
