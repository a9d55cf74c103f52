/*
 * An abstract view of a text field, so that text and style can be read and changed without the
 * concrete class; OButton's label helpers try this interface first and fall back to the platform's
 * text field.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/display/Rectangle.h"

namespace engine::display {

class ITextField {
public:
    virtual ~ITextField() = default;

    virtual std::string text() const = 0;
    virtual void setText(const std::string& value) = 0;
    virtual bool bold() const = 0;
    virtual void setBold(bool value) = 0;
    // 0xRRGGBB.
    virtual std::uint32_t color() const = 0;
    virtual void setColor(std::uint32_t value) = 0;
    virtual std::string fontName() const = 0;
    virtual void setFontName(const std::string& value) = 0;
    // Device pixels.
    virtual double fontSize() const = 0;
    virtual void setFontSize(double value) = 0;
    // The bounds of the drawn text.
    virtual platform::display::Rectangle textBounds() = 0;
};

}  // namespace engine::display
