/*
 * Breaks a callable's type into its result, its parameter tuple and its arity at compile time, so
 * that Listener::callWith can choose what to pass. Function and member pointers match directly,
 * functors go through the type of their operator(), and references are peeled off first. Each
 * route ends in the function pointer specialization, which alone defines the three members.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>

namespace engine::events {

// Parameter list of a callable with one fixed signature (functions, member
// functions, lambdas, std::function). Generic lambdas are not supported.
template <class F, class = void>
struct FunctionTraits;

template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    // For void (*)(OEvent&, std::any) this is 2, and Args keeps the reference in its first
    // element.
    static constexpr std::size_t arity = sizeof...(A);
};
template <class R, class... A>
struct FunctionTraits<R(A...)> : FunctionTraits<R (*)(A...)> {};
// The object is not counted, so void (C::*)(OEvent&) has arity 1. Const and noexcept belong to the
// member pointer's type, hence one specialization for each combination.
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...)> : FunctionTraits<R (*)(A...)> { using Class = C; };
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (*)(A...)> { using Class = C; };
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (*)(A...)> { using Class = C; };
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (*)(A...)> { using Class = C; };
// An overloaded or templated operator() has no single address, so this specialization drops out
// and the undefined primary template stops the build.
template <class F>
struct FunctionTraits<F, std::void_t<decltype(&std::decay_t<F>::operator())>>
    : FunctionTraits<decltype(&std::decay_t<F>::operator())> {};
template <class F>
struct FunctionTraits<F&, void> : FunctionTraits<F> {};
// Peels the const too: a const function pointer would not match the plain pointer form.
template <class F>
struct FunctionTraits<const F&, void> : FunctionTraits<F> {};
template <class F>
struct FunctionTraits<F&&, void> : FunctionTraits<F> {};

template <class F, std::size_t I>
using ArgType = std::tuple_element_t<I, typename FunctionTraits<F>::Args>;

template <class F>
inline constexpr std::size_t arityOf = FunctionTraits<F>::arity;

}  // namespace engine::events
