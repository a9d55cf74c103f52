/*
 * Holds three case names as strings and checks a value against them by exact comparison, so
 * "Upper" or an empty string is rejected.
 */
#pragma once
#include <string>
#include <string_view>

namespace engine::display {

// The character cases of text fields.
class CharactersCase {
public:
    CharactersCase() = delete;

    static inline const std::string NOMRAL = "normal";
    static inline const std::string UPPER = "upper";
    static inline const std::string LOWER = "lower";

    static bool isValid(std::string_view value) { return value == NOMRAL || value == UPPER || value == LOWER; }
};

}  // namespace engine::display
