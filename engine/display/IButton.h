/*
 * Declares the button contract as pure virtual accessor pairs for the enabled flag, text and hit
 * margin, with a virtual destructor for deletion through the interface.
 */
#pragma once
#include <string>

namespace engine::display {

class IButton {
public:
    virtual ~IButton() = default;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool value) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& value) = 0;
    // Design units on every side.
    virtual int hitMargin() const = 0;
    virtual void setHitMargin(int value) = 0;
};

}  // namespace engine::display
