#pragma once
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/events/FunctionTraits.h"

namespace engine::utils {

namespace detail {
template <class F, std::size_t K, class Tuple>
decltype(auto) executeArg(Tuple& given) {
    constexpr std::size_t n = std::tuple_size_v<Tuple>;
    if constexpr (K < n)
        return std::forward<std::tuple_element_t<K, Tuple>>(std::get<K>(given));
    else
        return std::remove_cvref_t<events::ArgType<F, K>>{};
}
template <class F, class Tuple, std::size_t... I>
decltype(auto) executeWith(F&& f, Tuple& given, std::index_sequence<I...>) {
    return std::invoke(std::forward<F>(f), executeArg<std::decay_t<F>, I>(given)...);
}
}  // namespace detail

// Calls func with exactly as many arguments as it declares: the given ones in
// order, cut to that number, and default (null) values for the missing ones.
// An empty function (null pointer, empty std::function) is not called.
template <class F, class... Args>
decltype(auto) execute(F&& func, Args&&... args) {
    using D = std::decay_t<F>;
    using R = typename events::FunctionTraits<D>::Result;
    if constexpr (std::is_constructible_v<bool, const D&>) {
        if (!static_cast<bool>(func)) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
    }
    auto given = std::forward_as_tuple(std::forward<Args>(args)...);
    return detail::executeWith(std::forward<F>(func), given, std::make_index_sequence<events::arityOf<D>>{});
}

}  // namespace engine::utils
