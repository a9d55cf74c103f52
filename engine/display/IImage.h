#pragma once

namespace engine::display {

// Marks images.
class IImage {
public:
    virtual ~IImage() = default;
};

}  // namespace engine::display
