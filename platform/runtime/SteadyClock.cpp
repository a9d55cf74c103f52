/*
 * Readings count from each instance's own construction, so times from two instances cannot be
 * compared.
 */
#include "platform/runtime/SteadyClock.h"

namespace platform::runtime {

SteadyClock::SteadyClock() : mOrigin(std::chrono::steady_clock::now()) {}

double SteadyClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mOrigin).count();
}

}  // namespace platform::runtime
