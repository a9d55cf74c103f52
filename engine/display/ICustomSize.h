#pragma once

namespace engine::display {

// A fixed drawing (or touch) size in whole device pixels.
class ICustomSize {
public:
    virtual ~ICustomSize() = default;

    virtual void customSize(int width, int height) = 0;
};

}  // namespace engine::display
