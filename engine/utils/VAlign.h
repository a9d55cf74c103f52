#pragma once
#include <string>
#include <string_view>

namespace engine::utils {

// Vertical alignment names; "default" leaves the choice to the reader.
class VAlign final {
public:
    static inline const std::string TOP = "top";
    static inline const std::string CENTER = "center";
    static inline const std::string BOTTOM = "bottom";
    static inline const std::string DEFAULT = "default";

    // Always fails: the class has only static members.
    VAlign();

    static bool isValid(std::string_view value);
};

}  // namespace engine::utils
