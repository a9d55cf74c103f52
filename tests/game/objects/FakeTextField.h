/*
 * Stands in for a screen label in tests: setText stores the string in the public value, where a
 * test can read it back. The style setters discard their argument, so fontSize() still answers 12
 * after setFontSize(20) and bold() stays false.
 */
#pragma once
#include <string>

#include "engine/display/ITextField.h"

// A label that only keeps its text.
class FakeTextField : public engine::display::ITextField {
public:
    explicit FakeTextField(std::string text = "") : value(std::move(text)) {}
    std::string text() const override { return value; }
    void setText(const std::string& v) override { value = v; }
    bool bold() const override { return false; }
    void setBold(bool) override {}
    std::uint32_t color() const override { return 0; }
    void setColor(std::uint32_t) override {}
    std::string fontName() const override { return {}; }
    void setFontName(const std::string&) override {}
    double fontSize() const override { return 12; }
    void setFontSize(double) override {}
    platform::display::Rectangle textBounds() override { return {}; }

    std::string value;
};
