#pragma once

namespace engine::display {

// Per-state content offsets in whole device pixels.
class IShaderedButton {
public:
    virtual ~IShaderedButton() = default;

    virtual void setUpOffset(int x, int y) = 0;
    virtual void setDownOffset(int x, int y) = 0;
};

}  // namespace engine::display
