/*
 * Time only moves forward here; a NaN argument fails either comparison and changes nothing.
 */
#include "platform/runtime/VirtualClock.h"

namespace platform::runtime {

void VirtualClock::advance(double ms) {
    if (ms > 0) mNow += ms;
}

void VirtualClock::set(double ms) {
    if (ms > mNow) mNow = ms;
}

}  // namespace platform::runtime
