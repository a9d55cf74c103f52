/*
 * A property target backed by a map, which lets tween tests read and change values without a real
 * display object.
 */
#pragma once
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "platform/display/IPropertyTarget.h"

// An object with named numeric properties, all starting at 0.
class TestTarget : public platform::display::IPropertyTarget {
public:
    TestTarget() {
        for (const char* p : {"x", "y", "alpha", "scaleX", "scaleY"}) values[p] = 0;
    }
    bool hasProperty(std::string_view name) const override { return values.count(std::string(name)) != 0; }
    double getProperty(std::string_view name) const override {
        auto it = values.find(std::string(name));
        // NAN marks an unknown name, since 0 is a valid value.
        return it == values.end() ? NAN : it->second;
    }
    bool setProperty(std::string_view name, double value) override {
        // Uses find, not [], so that an unknown name is refused and not created.
        auto it = values.find(std::string(name));
        if (it == values.end()) return false;
        it->second = value;
        return true;
    }
    // at() throws on a misspelt name instead of yielding 0.
    double operator[](const std::string& name) const { return values.at(name); }

    // Public so that tests can move the target behind a tween's back.
    std::map<std::string, double> values;
};
