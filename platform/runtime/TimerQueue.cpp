/*
 * Timers live in reusable slots, while an ordered set of (due, seq, slot) keys decides what fires
 * next. Arming fills a slot and adds its key; cancelling or firing removes the key and frees the
 * slot, except that a repeating timer keeps its slot and id and gets a new key. A live slot's due
 * and seq must match its key in the set, since the key is rebuilt from them to erase it.
 */
#include "platform/runtime/TimerQueue.h"

#include <cmath>
#include <stdexcept>

namespace platform::runtime {

namespace {

double sanitizeDelay(double ms) { return std::isnan(ms) || ms < 0 ? 0.0 : ms; }

std::uint32_t slotOf(TimerQueue::TimerId id) { return static_cast<std::uint32_t>(id & 0xffffffffu) - 1; }
std::uint32_t generationOf(TimerQueue::TimerId id) { return static_cast<std::uint32_t>(id >> 32); }

}  // namespace

TimerQueue::TimerQueue(std::shared_ptr<const Clock> clock) : mClock(std::move(clock)) {
    if (!mClock) throw std::invalid_argument("TimerQueue needs a clock");
}

TimerQueue::TimerId TimerQueue::setTimeout(double delayMs, Callback callback) {
    return add(delayMs, false, std::move(callback));
}

TimerQueue::TimerId TimerQueue::setInterval(double intervalMs, Callback callback) {
    return add(intervalMs, true, std::move(callback));
}

TimerQueue::TimerId TimerQueue::add(double delayMs, bool repeating, Callback callback) {
    std::uint32_t index;
    if (!mFree.empty()) {
        index = mFree.back();
        mFree.pop_back();
    } else {
        index = static_cast<std::uint32_t>(mSlots.size());
        mSlots.emplace_back();
    }
    Slot& s = mSlots[index];
    s.live = true;
    s.repeating = repeating;
    s.interval = sanitizeDelay(delayMs);
    s.due = mClock->nowMs() + s.interval;
    s.seq = ++mSeq;
    s.callback = std::make_shared<Callback>(std::move(callback));
    mQueue.emplace(s.due, s.seq, index);
    // The index is stored plus one, so the low half is never 0: the first timer, slot 0 at
    // generation 1, gets (1 << 32) | 1 = 4294967297.
    return (static_cast<TimerId>(s.generation) << 32) | (static_cast<TimerId>(index) + 1);
}

TimerQueue::Slot* TimerQueue::find(TimerId id) {
    return const_cast<Slot*>(static_cast<const TimerQueue*>(this)->find(id));
}

const TimerQueue::Slot* TimerQueue::find(TimerId id) const {
    if (id == 0) return nullptr;
    std::uint32_t index = slotOf(id);
    if (index >= mSlots.size()) return nullptr;
    const Slot& s = mSlots[index];
    if (!s.live || s.generation != generationOf(id)) return nullptr;
    return &s;
}

void TimerQueue::release(std::uint32_t index) {
    Slot& s = mSlots[index];
    s.live = false;
    s.callback.reset();
    // The new generation makes ids already handed out for this slot fail in find().
    if (++s.generation == 0) s.generation = 1;
    mFree.push_back(index);
}

bool TimerQueue::cancel(TimerId id) {
    Slot* s = find(id);
    if (!s) return false;
    std::uint32_t index = slotOf(id);
    mQueue.erase(Key{s->due, s->seq, index});
    release(index);
    return true;
}

bool TimerQueue::isPending(TimerId id) const { return find(id) != nullptr; }

std::optional<double> TimerQueue::nextDue() const {
    if (mQueue.empty()) return std::nullopt;
    return std::get<0>(*mQueue.begin());
}

std::size_t TimerQueue::runDue() {
    const double now = mClock->nowMs();
    std::vector<Key> due;
    // The keys are copied first because callbacks may arm or cancel timers and so change the set.
    for (auto it = mQueue.begin(); it != mQueue.end() && std::get<0>(*it) <= now; ++it) due.push_back(*it);

    std::size_t fired = 0;
    for (const Key& key : due) {
        const std::uint32_t index = std::get<2>(key);
        Slot& s = mSlots[index];
        // Cancelled, or cancelled and the slot reused, by an earlier callback.
        if (!s.live || s.seq != std::get<1>(key)) continue;
        mQueue.erase(key);
        // This copy keeps the function alive while it runs, even if it cancels its own timer or
        // arms others and mSlots reallocates.
        std::shared_ptr<Callback> callback = s.callback;
        if (s.repeating) {
            // With an interval of 100 due at 100, a pass at 350 fires once and sets the next due
            // time to 450.
            s.due = now + s.interval;
            s.seq = ++mSeq;
            mQueue.emplace(s.due, s.seq, index);
        } else {
            release(index);
        }
        ++fired;
        // Runs last, when the queue is already consistent: if it throws, the remaining due timers
        // stay queued for the next pass. The slot reference may dangle afterwards.
        if (*callback) (*callback)();
    }
    return fired;
}

}  // namespace platform::runtime
