#pragma once
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/events/Any.h"
#include "engine/events/FunctionTraits.h"

namespace engine::utils {

using Args = std::vector<std::any>;

// A callback with an argument array: the callable is called with as many of
// the array's elements as it declares, missing ones filled with defaults. The
// elements are read as the declared parameter types (see fromAny).
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    Callback(F&& f) {  // NOLINT: implicit by design
        using D = std::decay_t<F>;
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;
        }
        mInvoke = std::make_shared<std::function<void(const Args&)>>(
            [fn = D(std::forward<F>(f))](const Args& args) mutable {
                invokeWith(fn, args, std::make_index_sequence<events::arityOf<D>>{});
            });
    }

    // A member function of an object that is skipped once the object is gone.
    template <class T, class M>
    static Callback member(const std::shared_ptr<T>& obj, M method) {
        return bindWeak(std::weak_ptr<T>(obj), method);
    }
    template <class T, class M>
    static Callback bindWeak(std::weak_ptr<T> weak, M method) {
        Callback c;
        c.mInvoke = std::make_shared<std::function<void(const Args&)>>([weak, method](const Args& args) {
            auto obj = weak.lock();
            if (!obj) return;
            invokeMember(obj.get(), method, args, std::make_index_sequence<events::arityOf<M>>{});
        });
        return c;
    }

    explicit operator bool() const { return mInvoke != nullptr; }
    void operator()(const Args& args = {}) const {
        if (mInvoke) (*mInvoke)(args);
    }
    // Same callback object (copies compare equal).
    bool operator==(const Callback& other) const { return mInvoke == other.mInvoke; }

private:
    template <class F, std::size_t... I>
    static void invokeWith(F& fn, const Args& args, std::index_sequence<I...>) {
        fn(argAt<events::ArgType<F, I>>(args, I)...);
    }
    template <class T, class M, std::size_t... I>
    static void invokeMember(T* obj, M method, const Args& args, std::index_sequence<I...>) {
        (obj->*method)(argAt<events::ArgType<M, I>>(args, I)...);
    }
    template <class P>
    static std::remove_cvref_t<P> argAt(const Args& args, std::size_t i) {
        if (i >= args.size()) return std::remove_cvref_t<P>{};
        return events::fromAny<std::remove_cvref_t<P>>(args[i]);
    }

    std::shared_ptr<std::function<void(const Args&)>> mInvoke;
};

}  // namespace engine::utils
