#pragma once
#include <string>
#include <string_view>

namespace engine::utils {

// Horizontal alignment names; "default" leaves the choice to the reader.
class HAlign final {
public:
    static inline const std::string LEFT = "left";
    static inline const std::string CENTER = "center";
    static inline const std::string RIGHT = "right";
    static inline const std::string DEFAULT = "default";

    // Always fails: the class has only static members.
    HAlign();

    static bool isValid(std::string_view value);
};

}  // namespace engine::utils
