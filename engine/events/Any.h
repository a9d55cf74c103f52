#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine::events {

// Reads a dynamic value as T: the stored T itself, a number converted to
// another arithmetic type, or T's default value when the value is empty or of
// another type.
template <class T>
T fromAny(const std::any& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::any>) {
        return value;
    } else {
        if (!value.has_value()) return V{};
        if (const V* p = std::any_cast<V>(&value)) return *p;
        if constexpr (std::is_arithmetic_v<V>) {
#define O_FROM_ANY_NUM(type) \
    if (const type* p = std::any_cast<type>(&value)) return static_cast<V>(*p);
            O_FROM_ANY_NUM(int)
            O_FROM_ANY_NUM(double)
            O_FROM_ANY_NUM(float)
            O_FROM_ANY_NUM(unsigned)
            O_FROM_ANY_NUM(long)
            O_FROM_ANY_NUM(long long)
            O_FROM_ANY_NUM(unsigned long)
            O_FROM_ANY_NUM(std::int64_t)
            O_FROM_ANY_NUM(bool)
#undef O_FROM_ANY_NUM
        }
        if constexpr (std::is_same_v<V, std::string>) {
            if (const char* const* p = std::any_cast<const char*>(&value)) return std::string(*p);
        }
        return V{};
    }
}

}  // namespace engine::events
