/*
 * Declares the sprite contract: flatten and unflatten are separate calls with isFlattened to read
 * the state, while the activity and mouse flags have getter and setter pairs.
 */
#pragma once

namespace engine::display {

class ISprite {
public:
    virtual ~ISprite() = default;

    virtual bool isFlattened() const = 0;
    virtual bool active() const = 0;
    virtual void setActive(bool value) = 0;
    virtual bool mouseChildren() const = 0;
    virtual void setMouseChildren(bool value) = 0;
    virtual bool mouseEnabled() const = 0;
    virtual void setMouseEnabled(bool value) = 0;
    virtual void flatten() = 0;
    virtual void unflatten() = 0;
};

}  // namespace engine::display
