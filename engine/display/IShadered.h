#pragma once

namespace engine::display {

// Whole-pixel offsets that keep a baked effect in place; applied by the next
// setPrX / setPrY.
class IShadered {
public:
    virtual ~IShadered() = default;

    virtual void setOffsetX(int value) = 0;
    virtual void setOffsetY(int value) = 0;
};

}  // namespace engine::display
