#pragma once
#include <string>

namespace engine::display {

// The names of the button states.
class ButtonState {
public:
    static inline const std::string UP = "up";
    static inline const std::string DOWN = "down";
    static inline const std::string OVER = "over";
    static inline const std::string DISABLED = "disabled";

    // Always fails with AbstractClassError: the class has only static members.
    ButtonState();
};

}  // namespace engine::display
