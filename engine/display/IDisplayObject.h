#pragma once

namespace engine::display {

// A display object of the engine. x, y, width and height are device pixels,
// rotation radians; the pr properties are the same in design units (rotation
// in degrees).
class IDisplayObject {
public:
    virtual ~IDisplayObject() = default;

    virtual double x() const = 0;
    virtual void setX(double value) = 0;
    virtual double y() const = 0;
    virtual void setY(double value) = 0;
    virtual double alpha() const = 0;
    virtual void setAlpha(double value) = 0;
    virtual double width() const = 0;
    virtual void setWidth(double value) = 0;
    virtual double height() const = 0;
    virtual void setHeight(double value) = 0;
    virtual double rotation() const = 0;
    virtual void setRotation(double value) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool value) = 0;
    virtual double scaleX() const = 0;
    virtual void setScaleX(double value) = 0;
    virtual double scaleY() const = 0;
    virtual void setScaleY(double value) = 0;

    // The value last set through setPrX / setPrY.
    virtual double prX() const = 0;
    virtual void setPrX(double value) = 0;
    virtual double prY() const = 0;
    virtual void setPrY(double value) = 0;
    virtual double prRotation() const = 0;
    virtual void setPrRotation(double degrees) = 0;
    virtual double prWidth() const = 0;
    virtual double prHeight() const = 0;

    virtual void dispose() = 0;
};

}  // namespace engine::display
