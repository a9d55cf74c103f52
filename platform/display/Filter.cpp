/*
 * Keeps a filter's observer list and runs it after a parameter change.
 */
#include "platform/display/Filter.h"

#include <algorithm>

namespace platform::display {

void Filter::addObserver(const void* key, std::function<void()> onChange) {
    // Dropping the old entry first keeps one callback per key.
    removeObserver(key);
    mObservers.emplace_back(key, std::move(onChange));
}

void Filter::removeObserver(const void* key) {
    mObservers.erase(std::remove_if(mObservers.begin(), mObservers.end(), [key](const auto& o) { return o.first == key; }),
                     mObservers.end());
}

void Filter::changed() {
    // The loop runs over a copy, so a callback may add or remove observers.
    auto observers = mObservers;
    for (auto& o : observers) o.second();
}

}  // namespace platform::display
