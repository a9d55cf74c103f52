#pragma once
#include <numbers>

#include "engine/display/DisplayHost.h"
#include "engine/display/IDisplayObject.h"

namespace engine::display {

// A display object of the framework seen through IDisplayObject, with its
// position kept in design units: setPrX stores the value and places x at
// value x scale; prX reads the stored value, never x. prRotation is degrees;
// prWidth and prHeight are the current size over the scale.
template <class Base>
class DesignUnitObject : public Base, public IDisplayObject {
public:
    using Base::Base;

    double x() const override { return Base::x(); }
    void setX(double value) override { Base::setX(value); }
    double y() const override { return Base::y(); }
    void setY(double value) override { Base::setY(value); }
    double alpha() const override { return Base::alpha(); }
    void setAlpha(double value) override { Base::setAlpha(value); }
    double width() const override { return Base::width(); }
    void setWidth(double value) override { Base::setWidth(value); }
    double height() const override { return Base::height(); }
    void setHeight(double value) override { Base::setHeight(value); }
    double rotation() const override { return Base::rotation(); }
    void setRotation(double value) override { Base::setRotation(value); }
    bool visible() const override { return Base::visible(); }
    void setVisible(bool value) override { Base::setVisible(value); }
    double scaleX() const override { return Base::scaleX(); }
    void setScaleX(double value) override { Base::setScaleX(value); }
    double scaleY() const override { return Base::scaleY(); }
    void setScaleY(double value) override { Base::setScaleY(value); }

    double prX() const override { return mPrX; }
    void setPrX(double value) override {
        mPrX = value;
        Base::setX(value * DisplayHost::scale());
    }
    double prY() const override { return mPrY; }
    void setPrY(double value) override {
        mPrY = value;
        Base::setY(value * DisplayHost::scale());
    }
    double prRotation() const override { return Base::rotation() * 180.0 / std::numbers::pi; }
    void setPrRotation(double degrees) override { Base::setRotation(degrees * std::numbers::pi / 180.0); }
    double prWidth() const override { return width() / DisplayHost::scale(); }
    double prHeight() const override { return height() / DisplayHost::scale(); }

    void dispose() override {
        if constexpr (requires(Base& b) { b.dispose(); }) Base::dispose();
    }

protected:
    double mPrX = 0;
    double mPrY = 0;
};

}  // namespace engine::display
