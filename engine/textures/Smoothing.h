#pragma once
#include <string>
#include <string_view>

namespace engine::textures {

// Texture filtering names of images.
class Smoothing {
public:
    static inline const std::string NONE = "none";
    static inline const std::string BILINEAR = "bilinear";
    static inline const std::string TRILINEAR = "trilinear";

    // Always fails: the class has only static members.
    Smoothing();

    static bool isValid(std::string_view smoothing);
};

}  // namespace engine::textures
