#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine::animation {

// An easing function: ratio in, eased ratio out.
using TransitionFunc = std::function<double(double)>;

// The easing functions by name.
class Transitions {
public:
    static inline const std::string LINEAR = "linear";
    static inline const std::string EASE_IN = "easeIn";
    static inline const std::string EASE_OUT = "easeOut";
    static inline const std::string EASE_IN_OUT = "easeInOut";
    static inline const std::string EASE_OUT_IN = "easeOutIn";
    static inline const std::string EASE_IN_BACK = "easeInBack";
    static inline const std::string EASE_OUT_BACK = "easeOutBack";
    static inline const std::string EASE_IN_OUT_BACK = "easeInOutBack";
    static inline const std::string EASE_OUT_IN_BACK = "easeOutInBack";
    static inline const std::string EASE_IN_ELASTIC = "easeInElastic";
    static inline const std::string EASE_OUT_ELASTIC = "easeOutElastic";
    static inline const std::string EASE_IN_OUT_ELASTIC = "easeInOutElastic";
    static inline const std::string EASE_OUT_IN_ELASTIC = "easeOutInElastic";
    static inline const std::string EASE_IN_BOUNCE = "easeInBounce";
    static inline const std::string EASE_OUT_BOUNCE = "easeOutBounce";
    static inline const std::string EASE_IN_OUT_BOUNCE = "easeInOutBounce";
    static inline const std::string EASE_OUT_IN_BOUNCE = "easeOutInBounce";

    // Always fails with AbstractClassError: the class has only static members.
    Transitions();

    // The function registered under the name, or an empty one.
    static TransitionFunc getTransition(std::string_view name);
    // Adds or replaces an entry.
    static void registerTransition(const std::string& name, TransitionFunc func);
};

}  // namespace engine::animation
