/*
 * Hands each time step to a list of animatables in order of addition and lets finished ones leave
 * by dispatching REMOVE_FROM_JUGGLER, which the juggler listens for. mObjects holds the members in
 * slots and mIndex maps each object to its slot, so the two must change together. Removal only
 * empties a slot, which makes it possible in the middle of a pass; advanceTime closes the gaps.
 * delayCallWith and tween take their objects from shared pools and give them a second listener
 * that hands them back at the end.
 */
#include "engine/animation/Juggler.h"

#include <stdexcept>

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Tween.h"
#include "engine/events/OEvent.h"
#include "engine/events/OEventDispatcher.h"
#include "engine/events/Any.h"

namespace engine::animation {

using events::OEvent;
using events::OEventDispatcher;

namespace {

// The owner of the pools' listeners.
const char kPools = 0;

// Puts a finished object from delayCall, repeatCall or tween back in its pool.
const events::Listener& delayedCallPool() {
    static const events::Listener l(&kPools, "DelayedCall.toPool", [](OEvent& e) {
        if (auto* d = dynamic_cast<DelayedCall*>(e.currentTarget())) DelayedCall::toPool(d->sharedAs<DelayedCall>());
    });
    return l;
}
const events::Listener& tweenPool() {
    static const events::Listener l(&kPools, "Tween.toPool", [](OEvent& e) {
        if (auto* t = dynamic_cast<Tween*>(e.currentTarget())) Tween::toPool(t->sharedAs<Tween>());
    });
    return l;
}

}  // namespace

Juggler::Juggler() : mListener(this, &Juggler::onRemoveFromJuggler) {}

Juggler::~Juggler() {
    // Members may outlive the juggler: they must not call it any more.
    purge();
}

// A null or already held object is ignored, so no member is advanced twice per step. An animatable
// that is not an event dispatcher gets no listener and stays until remove or purge takes it out.
void Juggler::add(const std::shared_ptr<IAnimatable>& object) {
    if (!object || mIndex.count(object.get())) return;
    mIndex.emplace(object.get(), mObjects.size());
    mObjects.push_back(object);
    if (auto* d = dynamic_cast<OEventDispatcher*>(object.get()))
        d->addEventListener(OEvent::REMOVE_FROM_JUGGLER, mListener);
}

bool Juggler::contains(const std::shared_ptr<IAnimatable>& object) const {
    return object && mIndex.count(object.get()) != 0;
}

// Dispatches nothing: a pooled object taken out this way skips its pool listener, and the next
// tween of a removed tween is not started.
void Juggler::remove(const std::shared_ptr<IAnimatable>& object) {
    if (object) removeObject(object.get());
}

void Juggler::removeObject(IAnimatable* object) {
    unsubscribe(object);
    auto it = mIndex.find(object);
    if (it == mIndex.end()) return;
    const std::size_t index = it->second;
    mIndex.erase(it);
    removeAt(index);
}

void Juggler::unsubscribe(IAnimatable* object) {
    if (auto* d = dynamic_cast<OEventDispatcher*>(object)) d->removeEventListener(OEvent::REMOVE_FROM_JUGGLER, mListener);
}

void Juggler::removeAt(std::size_t index) {
    // While advancing, the object may be the one running now: keep it alive.
    if (mAdvancing > 0) mReleased.push_back(std::move(mObjects[index]));
    mObjects[index].reset();
}

void Juggler::removeTweens(const std::shared_ptr<platform::display::IPropertyTarget>& target) {
    if (!target) return;
    const std::shared_ptr<const void> key = target;
    for (std::size_t i = mObjects.size(); i-- > 0;) {
        auto* tween = dynamic_cast<Tween*>(mObjects[i].get());
        if (!tween || !tween->hasTarget(key)) continue;
        // Both steps use the tween pointer, so they come before removeAt, which may destroy the
        // tween when no pass is running.
        unsubscribe(tween);
        mIndex.erase(tween);
        removeAt(i);
    }
}

bool Juggler::containsTweens(const std::shared_ptr<platform::display::IPropertyTarget>& target) const {
    if (!target) return false;
    const std::shared_ptr<const void> key = target;
    for (const auto& object : mObjects) {
        auto* tween = dynamic_cast<Tween*>(object.get());
        if (tween && tween->hasTarget(key)) return true;
    }
    return false;
}

// mObjects keeps its length here, so the indices of a running pass stay in range.
void Juggler::purge() {
    for (std::size_t i = mObjects.size(); i-- > 0;) {
        if (!mObjects[i]) continue;
        unsubscribe(mObjects[i].get());
        removeAt(i);
    }
    mIndex.clear();
}

std::shared_ptr<IAnimatable> Juggler::delayCallWith(utils::Callback call, double delay, std::int32_t repeatCount,
                                                    utils::Args args) {
    if (!call) return nullptr;
    std::shared_ptr<DelayedCall> delayedCall = DelayedCall::fromPool(std::move(call), delay, std::move(args));
    delayedCall->setRepeatCount(repeatCount);
    delayedCall->addEventListener(OEvent::REMOVE_FROM_JUGGLER, delayedCallPool());
    add(delayedCall);
    return delayedCall;
}

std::shared_ptr<IAnimatable> Juggler::tween(const std::shared_ptr<platform::display::IPropertyTarget>& target, double time,
                                            const TweenProperties& properties) {
    std::shared_ptr<Tween> tween = Tween::fromPool(target, time, "linear");
    // The tween's own names are tried first and win over a target property of the same name. The
    // tween is added only after the loop, so a throw leaves nothing in the juggler.
    for (const auto& [name, value] : properties) {
        if (tween->setTweenProperty(name, value)) continue;
        if (target && target->hasProperty(name)) tween->animate(name, events::fromAny<double>(value));
        else throw std::invalid_argument("Invalid property: " + name);
    }
    tween->addEventListener(OEvent::REMOVE_FROM_JUGGLER, tweenPool());
    add(tween);
    return tween;
}

void Juggler::advanceTime(double time) {
    // Members added during the pass land at n or beyond and wait for the next advance.
    const std::size_t n = mObjects.size();
    mElapsedTime += time;
    if (n == 0) return;

    // Counts passes, so that a nested one does not release objects the outer one still runs. The
    // destructor keeps the count right on an exception too.
    struct Pass {
        Juggler& j;
        explicit Pass(Juggler& j) : j(j) { ++j.mAdvancing; }
        ~Pass() {
            if (--j.mAdvancing == 0) j.mReleased.clear();
        }
    } pass(*this);

    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        IAnimatable* object = mObjects[i].get();
        if (!object) continue;
        // Moved before it runs, so that an object removing itself finds the right slot. With slot
        // 1 of 3 empty, the object in slot 2 moves to 1 and its index follows.
        if (w != i) {
            mObjects[w] = std::move(mObjects[i]);
            mIndex[object] = w;
        }
        object->advanceTime(time);
        // Counts the slot even if the object has just removed itself; that gap waits for the next
        // advance.
        ++w;
    }

    if (w != n) {
        // Close up the emptied slots; members added during the pass follow.
        const std::size_t length = mObjects.size();
        for (std::size_t i = n; i < length; ++i, ++w) {
            if (IAnimatable* object = mObjects[i].get()) mIndex[object] = w;
            mObjects[w] = std::move(mObjects[i]);
        }
        mObjects.resize(w);
    }
}

void Juggler::onRemoveFromJuggler(OEvent& event) {
    OEventDispatcher* target = event.target();
    if (!target) return;
    removeObject(dynamic_cast<IAnimatable*>(target));
    auto* tween = dynamic_cast<Tween*>(target);
    // The next tween joins at the back and gets none of the finished one's leftover time; add
    // ignores null when there is none.
    if (tween && tween->isComplete()) add(tween->nextTween());
}

}  // namespace engine::animation
