#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/events/Any.h"
#include "engine/events/FunctionTraits.h"

namespace engine::events {

class OEvent;
class OEventDispatcher;

// An event listener: a comparable callable taking no argument, the event
// (OEvent& or a subclass reference), or the event and its data (std::any or a
// value type read from it). Built from an object and a member function, which
// compares equal to the same pair, or from an owner, a key and a callable,
// which compares equal to the same owner and key. A listener whose object is
// shared-owned is skipped once that object is gone. An object that can be
// shared-owned but is not yet (it is still being constructed) gives an
// unchecked listener, which a dispatcher takes only for the object's own events.
class Listener {
public:
    Listener() = default;

    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    Listener(T* obj, M method) : mObject(static_cast<const void*>(obj)), mMethodType(typeid(M)) {
        static_assert(sizeof(M) <= sizeof(mMethod), "member pointer too large");
        std::memcpy(mMethod.data(), &method, sizeof(M));
        watch(obj);
        mCall = [obj, method, alive = mAlive, checked = mChecked](OEvent& e) {
            std::shared_ptr<const void> keep;
            if (checked && !(keep = alive.lock())) return;
            call(e, [obj, method](auto&&... a) { return (obj->*method)(std::forward<decltype(a)>(a)...); },
                 static_cast<M>(nullptr));
        };
    }

    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    Listener(const std::shared_ptr<T>& obj, M method) : Listener(obj.get(), method) {
        mAlive = std::weak_ptr<const void>(obj);
        mChecked = true;
        mUnchecked = false;
        std::weak_ptr<T> weak = obj;
        mCall = [weak, method](OEvent& e) {
            auto keep = weak.lock();
            if (!keep) return;
            T* o = keep.get();
            call(e, [o, method](auto&&... a) { return (o->*method)(std::forward<decltype(a)>(a)...); },
                 static_cast<M>(nullptr));
        };
    }

    // A callable under an owner and a key; skipped once a shared-owned owner is gone.
    template <class T, class F, class = std::enable_if_t<!std::is_member_function_pointer_v<std::decay_t<F>>>>
    Listener(T* owner, std::string key, F&& f) : mObject(static_cast<const void*>(owner)), mKey(std::move(key)) {
        watch(owner);
        keyed(std::forward<F>(f));
    }
    template <class T, class F>
    Listener(const std::shared_ptr<T>& owner, std::string key, F&& f)
        : mObject(static_cast<const void*>(owner.get())), mKey(std::move(key)) {
        watch(owner.get());
        mAlive = std::weak_ptr<const void>(owner);
        mChecked = true;
        mUnchecked = false;
        keyed(std::forward<F>(f));
    }
    // Keyed listeners need an owner: the same key of two subscribers are two listeners.
    template <class F>
    Listener(std::nullptr_t, std::string key, F&& f) = delete;

    // Made from an object that was not shared-owned yet: never checked for liveness.
    bool unchecked() const { return mUnchecked; }
    // The subscriber, when it is a dispatcher.
    const OEventDispatcher* subscriber() const { return mSubscriber; }

    bool expired() const { return mChecked && mAlive.expired(); }
    explicit operator bool() const { return static_cast<bool>(mCall); }

    void operator()(OEvent& event) const {
        if (mCall) mCall(event);
    }

    bool operator==(const Listener& o) const {
        if (!mKey.empty() || !o.mKey.empty()) return mKey == o.mKey && mObject == o.mObject;
        return mObject == o.mObject && mMethodType == o.mMethodType && mMethod == o.mMethod;
    }

private:
    // Calls fn with what its signature Sig declares: nothing, the event, or the event and its data.
    template <class Fn, class Sig>
    static void call(OEvent& e, Fn&& fn, Sig*);
    template <class Fn, class M>
    static void call(OEvent& e, Fn&& fn, M) requires std::is_member_function_pointer_v<M>;

    template <class Fn, class Traits>
    static void callWith(OEvent& e, Fn&& fn);

    template <class F>
    void keyed(F&& f) {
        using D = std::decay_t<F>;
        mCall = [fn = D(std::forward<F>(f)), alive = mAlive, checked = mChecked](OEvent& e) mutable {
            std::shared_ptr<const void> keep;
            if (checked && !(keep = alive.lock())) return;
            call(e, fn, static_cast<D*>(nullptr));
        };
    }

    template <class T>
    void watch(T* obj) {
        if constexpr (std::is_base_of_v<OEventDispatcher, T>) mSubscriber = static_cast<const OEventDispatcher*>(obj);
        if constexpr (requires { obj->weak_from_this(); }) {
            mAlive = std::weak_ptr<const void>(obj->weak_from_this());
            mChecked = !mAlive.expired();
            mUnchecked = !mChecked;
            if (mUnchecked) mAlive.reset();
        }
    }

    const void* mObject = nullptr;
    const OEventDispatcher* mSubscriber = nullptr;
    bool mUnchecked = false;
    std::type_index mMethodType = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> mMethod{};
    std::string mKey;
    std::weak_ptr<const void> mAlive;
    bool mChecked = false;
    std::function<void(OEvent&)> mCall;
};

}  // namespace engine::events

#include "engine/events/OEvent.h"

namespace engine::events {

template <class Fn, class Traits>
void Listener::callWith(OEvent& e, Fn&& fn) {
    constexpr std::size_t n = Traits::arity;
    if constexpr (n == 0) {
        fn();
    } else {
        using E0 = std::tuple_element_t<0, typename Traits::Args>;
        using E = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<E0>>>;
        E* ev;
        if constexpr (std::is_same_v<E, OEvent>) ev = &e;
        else ev = dynamic_cast<E*>(&e);
        if (!ev) return;
        auto first = [&]() -> decltype(auto) {
            if constexpr (std::is_pointer_v<std::remove_cvref_t<E0>>) return ev;
            else return (*ev);
        };
        if constexpr (n == 1) {
            fn(first());
        } else {
            using D0 = std::tuple_element_t<1, typename Traits::Args>;
            using D = std::remove_cvref_t<D0>;
            if constexpr (std::is_same_v<D, std::any>) fn(first(), e.data());
            else fn(first(), fromAny<D>(e.data()));
        }
    }
}

template <class Fn, class Sig>
void Listener::call(OEvent& e, Fn&& fn, Sig*) {
    callWith<Fn, FunctionTraits<Sig>>(e, std::forward<Fn>(fn));
}

template <class Fn, class M>
void Listener::call(OEvent& e, Fn&& fn, M) requires std::is_member_function_pointer_v<M> {
    callWith<Fn, FunctionTraits<M>>(e, std::forward<Fn>(fn));
}

}  // namespace engine::events
