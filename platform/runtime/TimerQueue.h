#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "platform/runtime/Clock.h"

namespace platform::runtime {

// One queue for one-shot and repeating timers, run from the frame loop.
//
// Rules of a pass (runDue):
// - only timers due at the start of the pass and armed before it fire; a
//   timer created or re-armed during the pass waits for the next one;
// - timers fire in order of due time, equal times in the order they were armed;
// - a repeating timer fires at most once per pass and is re-armed from the
//   pass's time, so a late loop does not cause a burst.
// Ids carry a generation: an id of a timer that fired or was cancelled never
// reaches a later timer that reuses its slot.
class TimerQueue {
public:
    using TimerId = std::uint64_t;  // 0 is never a timer
    using Callback = std::function<void()>;

    explicit TimerQueue(std::shared_ptr<const Clock> clock);
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Negative or NaN delays count as 0.
    TimerId setTimeout(double delayMs, Callback callback);
    TimerId setInterval(double intervalMs, Callback callback);
    // False when the id is not a pending timer (fired, cancelled, stale, 0).
    bool cancel(TimerId id);
    bool isPending(TimerId id) const;

    // The earliest due time on the clock, or none without timers.
    std::optional<double> nextDue() const;
    // Runs one pass; returns how many timers fired.
    std::size_t runDue();

    std::size_t size() const { return mQueue.size(); }
    const Clock& clock() const { return *mClock; }

private:
    struct Slot {
        std::uint32_t generation = 1;
        bool live = false;
        bool repeating = false;
        double interval = 0;
        double due = 0;
        std::uint64_t seq = 0;  // unique per arming
        std::shared_ptr<Callback> callback;
    };
    using Key = std::tuple<double, std::uint64_t, std::uint32_t>;  // due, seq, slot

    TimerId add(double delayMs, bool repeating, Callback callback);
    Slot* find(TimerId id);
    const Slot* find(TimerId id) const;
    void release(std::uint32_t index);

    std::shared_ptr<const Clock> mClock;
    std::vector<Slot> mSlots;
    std::vector<std::uint32_t> mFree;
    std::set<Key> mQueue;
    std::uint64_t mSeq = 0;
};

}  // namespace platform::runtime
