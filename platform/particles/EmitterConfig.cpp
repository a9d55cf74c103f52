/*
 * Turns an XML element into emitter settings, starting from the defaults of the struct and
 * replacing what the element gives. The helpers take pugixml's empty nodes for absent elements, so
 * each setting falls back on its own, and only a wrong root makes the whole read fail. Lifespan
 * and capacity must be read before the emission rate, which may be derived from them.
 */
#include "platform/particles/EmitterConfig.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::particles {

namespace {

double number(const pugi::xml_node& node, const char* name, double otherwise) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return otherwise;
    const char* text = a.value();
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // The whole text has to be a number, so "12px" is refused rather than read as 12. strtod also
    // accepts "inf" and "nan", which the last test turns away.
    if (end == text || *end != '\0' || !std::isfinite(v)) return otherwise;
    return v;
}

double clamped(double v, double lo, double hi) { return std::clamp(v, lo, hi); }

void readColor(const pugi::xml_node& node, ColorRgba& c) {
    if (!node) return;
    c.red = clamped(number(node, "red", c.red), 0, 1);
    c.green = clamped(number(node, "green", c.green), 0, 1);
    c.blue = clamped(number(node, "blue", c.blue), 0, 1);
    c.alpha = clamped(number(node, "alpha", c.alpha), 0, 1);
}

void readPair(const pugi::xml_node& node, double& value, double& variance, double lo, double hi) {
    if (!node) return;
    value = clamped(number(node, "value", value), lo, hi);
    // The variance is a distance to either side, so its lower bound is 0 even where the value
    // itself may be negative, as with speed.
    variance = clamped(number(node, "variance", variance), 0, hi);
}

}  // namespace

std::optional<EmitterConfig> EmitterConfig::fromXml(const pugi::xml_node& given, std::string* error) {
    pugi::xml_node root = given;
    // A document is accepted too; its root element is used.
    if (root.type() == pugi::node_document) root = root.child("particleEmitter");
    if (!root || std::strcmp(root.name(), "particleEmitter") != 0) {
        if (error) *error = "no <particleEmitter> element";
        return std::nullopt;
    }
    constexpr double kLength = 100000;
    EmitterConfig c;
    c.texture = root.attribute("texture").value();
    // Clamped before the cast, so the number fits an int; a fraction is cut off, 40.7 giving 40.
    c.capacity = static_cast<int>(clamped(number(root, "capacity", c.capacity), 1, kMaxCapacity));
    std::string blend = root.attribute("blend").value();
    if (blend == "add") c.blend = display::BlendMode::Add;

    readPair(root.child("lifespan"), c.lifespan, c.lifespanVariance, 0, kMaxLifespan);
    pugi::xml_node emission = root.child("emission");
    // The -1 marks a missing rate, so a negative one in the file is treated the same way.
    double rate = number(emission, "rate", -1);
    // Without a rate, a capacity of 40 and a lifespan of 1.2 give about 33.3 a second. A lifespan
    // of 0 takes the maximum rate instead of dividing by zero.
    c.emissionRate = rate >= 0 ? std::min(rate, kMaxRate)
                               : std::min(kMaxRate, c.lifespan > 0 ? c.capacity / c.lifespan : kMaxRate);
    c.angle = number(emission, "angle", c.angle);
    c.angleVariance = clamped(number(emission, "angleVariance", c.angleVariance), 0, 360);
    pugi::xml_node source = root.child("source");
    c.sourceVarianceX = clamped(number(source, "varianceX", 0), 0, kLength);
    c.sourceVarianceY = clamped(number(source, "varianceY", 0), 0, kLength);
    readPair(root.child("speed"), c.speed, c.speedVariance, -kLength, kLength);
    pugi::xml_node gravity = root.child("gravity");
    c.gravityX = clamped(number(gravity, "x", 0), -kLength, kLength);
    c.gravityY = clamped(number(gravity, "y", 0), -kLength, kLength);
    readPair(root.child("startSize"), c.startSize, c.startSizeVariance, 0, kLength);
    readPair(root.child("endSize"), c.endSize, c.endSizeVariance, 0, kLength);
    readColor(root.child("startColor"), c.startColor);
    readColor(root.child("startColorVariance"), c.startColorVariance);
    readColor(root.child("endColor"), c.endColor);
    readColor(root.child("endColorVariance"), c.endColorVariance);
    return c;
}

}  // namespace platform::particles
