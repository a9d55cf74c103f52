#pragma once
#include <any>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::utils {

// A real number as the runtime prints it: integers without a fraction, other
// values in the shortest form that reads back to the same number, exponent
// form below 1e-6 and from 1e21 on; "NaN", "Infinity", "-Infinity".
std::string numberText(double value);
std::string numberText(float value);

// A dynamic value as text: empty for an absent value, elements of an array
// joined by commas.
std::string anyText(const std::any& value);

namespace detail {
template <class T>
concept HasToString = requires(const T& v) {
    { v.toString() } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSmartPtr : std::false_type {};
template <class T>
struct IsSmartPtr<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPtr<std::unique_ptr<T, D>> : std::true_type {};
}  // namespace detail

// Any value as the log writes it.
template <class T>
std::string toText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t> || std::is_same_v<V, std::nullopt_t>) {
        return {};
    } else if constexpr (std::is_same_v<V, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<V, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_array_v<V> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        if constexpr (std::is_same_v<V, float>) return numberText(value);
        else return numberText(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_same_v<V, std::any>) {
        return anyText(value);
    } else if constexpr (detail::IsOptional<V>::value) {
        return value ? toText(*value) : std::string();
    } else if constexpr (detail::IsSmartPtr<V>::value || std::is_pointer_v<V>) {
        return value ? toText(*value) : std::string();
    } else if constexpr (detail::IsVector<V>::value) {
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            out += toText(value[i]);
        }
        return out;
    } else if constexpr (detail::HasToString<V>) {
        return value.toString();
    } else if constexpr (detail::Streamable<V>) {
        std::ostringstream os;
        os << value;
        return os.str();
    } else {
        return "[object Object]";
    }
}

// The values as text, joined by commas without blanks.
template <class... T>
std::string joinText(const T&... values) {
    std::string out;
    bool first = true;
    ((out += (first ? "" : ","), out += toText(values), first = false), ...);
    return out;
}

}  // namespace engine::utils
