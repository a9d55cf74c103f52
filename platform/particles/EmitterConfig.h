#pragma once
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/display/BlendMode.h"

namespace platform::particles {

// A colour with its alpha, channels 0..1.
struct ColorRgba {
    double red = 1, green = 1, blue = 1, alpha = 1;
};

// An emitter's settings as its file describes them:
//
//   <particleEmitter texture="circleYellow" capacity="40" blend="add">
//     <lifespan value="1.2" variance="0.3"/>
//     <emission rate="30" angle="270" angleVariance="40"/>
//     <source varianceX="8" varianceY="8"/>
//     <speed value="60" variance="20"/>
//     <gravity x="0" y="40"/>
//     <startSize value="24" variance="6"/>
//     <endSize value="4" variance="2"/>
//     <startColor red="1" green="0.9" blue="0.5" alpha="1"/>
//     <startColorVariance red="0" green="0.1" blue="0.1" alpha="0"/>
//     <endColor red="1" green="0.8" blue="0.2" alpha="0"/>
//     <endColorVariance red="0" green="0" blue="0" alpha="0"/>
//   </particleEmitter>
//
// Times are seconds, lengths units of the system's space, angles degrees
// clockwise from the +x axis (y points down, so 270 is straight up). Every
// element and attribute is optional; a missing or unreadable number keeps its
// default, and values are clamped to sane ranges. The emission rate defaults
// to capacity / lifespan.
struct EmitterConfig {
    static constexpr int kMaxCapacity = 4096;
    static constexpr double kMaxRate = 10000;
    static constexpr double kMaxLifespan = 60;

    std::string texture;
    int capacity = 50;
    display::BlendMode blend = display::BlendMode::Normal;
    double lifespan = 1, lifespanVariance = 0;
    double emissionRate = 50;
    double angle = 270, angleVariance = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double startSize = 16, startSizeVariance = 0;
    double endSize = 16, endSizeVariance = 0;
    ColorRgba startColor, startColorVariance{0, 0, 0, 0};
    ColorRgba endColor, endColorVariance{0, 0, 0, 0};

    // None, and the reason, when the root is not <particleEmitter>.
    static std::optional<EmitterConfig> fromXml(const pugi::xml_node& root, std::string* error = nullptr);
};

}  // namespace platform::particles
