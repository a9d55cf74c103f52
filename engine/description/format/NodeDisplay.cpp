/*
 * Reads the attributes shared by displayable nodes, derives the key their texture is filed under,
 * and decides which edits call for a rebuild. Reading has two stages: init takes the node's
 * identity and flags, while translate takes position, size, scale and rotation and may be applied
 * for several elements in turn. Invalid or absent values mostly leave the field as it was, which
 * is what lets those passes layer. Sources that look like vector documents are reported to the
 * current host during init.
 */
#include "engine/description/format/NodeDisplay.h"

#include <cstdio>

#include "engine/localize/CharCase.h"
#include "engine/textures/Smoothing.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeDisplay::create() { return std::make_shared<NodeDisplay>(); }

// The table is built once, on first use. Being static, it can be copied and extended by a derived
// class without going through the virtual fields().
const NodeFields& NodeDisplay::displayFields() {
    static const NodeFields table = [] {
        NodeFields t = abstractFields();
        t.push_back(NodeField::of("source", &NodeDisplay::source));
        t.push_back(NodeField::of("mc", &NodeDisplay::mc));
        t.push_back(NodeField::of("smoothing", &NodeDisplay::smoothing));
        t.push_back(NodeField::of("frame", &NodeDisplay::frame));
        t.push_back(NodeField::of("x", &NodeDisplay::x));
        t.push_back(NodeField::of("y", &NodeDisplay::y));
        t.push_back(NodeField::of("w", &NodeDisplay::w));
        t.push_back(NodeField::of("h", &NodeDisplay::h));
        t.push_back(NodeField::of("mw", &NodeDisplay::mw));
        t.push_back(NodeField::of("mh", &NodeDisplay::mh));
        t.push_back(NodeField::of("alpha", &NodeDisplay::alpha));
        t.push_back(NodeField::of("scale", &NodeDisplay::scale));
        t.push_back(NodeField::of("rotation", &NodeDisplay::rotation));
        t.push_back(NodeField::of("fullScreen", &NodeDisplay::fullScreen));
        t.push_back(NodeField::of("touchable", &NodeDisplay::touchable));
        t.push_back(NodeField::of("visible", &NodeDisplay::visible));
        t.push_back(NodeField::of("enabled", &NodeDisplay::enabled));
        t.push_back(NodeField::of("shader", &NodeDisplay::shader));
        t.push_back(NodeField::of("hidden", &NodeDisplay::hidden));
        t.push_back(NodeField::of("globalX", &NodeDisplay::globalX));
        t.push_back(NodeField::of("globalY", &NodeDisplay::globalY));
        // The key is computed from other fields on each read, so it can be read by name but not
        // written.
        t.push_back(NodeField::readOnly("url", &NodeDisplay::urlValue));
        return t;
    }();
    return table;
}

const NodeFields& NodeDisplay::fields() const { return displayFields(); }

void NodeDisplay::init(pugi::xml_node xml) {
    NodeAbstract::init(xml);
    // Every init starts from bilinear, whatever the field held before; only a recognised name then
    // replaces it.
    smoothing = SMOOTHING_BILINEAR;
    if (isValidString(xml.attribute("url"))) source = xml.attribute("url").value();
    if (isValidString(xml.attribute("mc"))) mc = xml.attribute("mc").value();
    if (isValidString(xml.attribute("frame"))) frame = parseInteger(xml.attribute("frame").value());
    if (isValidString(xml.attribute("shader"))) shader = xml.attribute("shader").value();
    if (isValidString(xml.attribute("hidden"))) hidden = parseBoolean(xml.attribute("hidden"));
    if (isValidSmoothing(xml.attribute("smoothing").value()))
        smoothing = parseSmoothing(xml.attribute("smoothing").value());
    if (isValidString(xml.attribute("fullScr"))) fullScreen = parseBoolean(xml.attribute("fullScr"));
    if (isValidString(xml.attribute("touchable"))) touchable = parseBoolean(xml.attribute("touchable"));
    if (isValidString(xml.attribute("visible"))) visible = parseBoolean(xml.attribute("visible"));
    if (isValidString(xml.attribute("enabled"))) enabled = parseBoolean(xml.attribute("enabled"));
    if (isValidString(xml.attribute("alpha"))) {
        if (auto a = parseReal(xml.attribute("alpha").value())) alpha = *a;
    }
    const std::string_view gx = xml.attribute("globalX").value();
    // Other text is ignored, so an unknown anchor leaves the previous one, "center" by default.
    if (gx == "left" || gx == "center" || gx == "right") globalX = gx;
    const std::string_view gy = xml.attribute("globalY").value();
    if (gy == "top" || gy == "center" || gy == "bottom") globalY = gy;
    // The call needs source, so it must come after the url attribute has been read.
    registerVectorSource();
}

void NodeDisplay::registerVectorSource() {
    // Documents are named with their extension or, as descriptions name
    // them, without any: the file is then source + ".svg".
    const std::size_t slash = source.find_last_of('/');
    // The last path segment is taken: "ui/hero" gives "hero". A source ending in a slash gives an
    // empty segment, which cannot count as bare.
    const std::string_view file = std::string_view(source).substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last segment is searched for a dot, so "v1.2/hero" is bare while "hero.png" is not.
    // Sources with a scheme and the unset marker are excluded.
    const bool bare = !file.empty() && file.find('.') == std::string_view::npos && source != UNDEFINED &&
                      source.find("://") == std::string::npos;
    // The extension may stand anywhere in the source, not only at its end.
    if (source.find(VECTOR_DOCUMENT_EXTENSION) == std::string::npos && !bare) return;
    NodeHost::current().addURLToVectorCapture({source, root(), absolutePath});
}

// Each call overwrites only what its element validly gives, so the last element to give a value
// wins. A width of 100 survives a later w="0", since sizes must be positive.
void NodeDisplay::translate(pugi::xml_node xml) {
    NodeAbstract::translate(xml);
    if (isValidSmoothing(xml.attribute("smoothing").value()))
        smoothing = parseSmoothing(xml.attribute("smoothing").value());
    // Zero and negative coordinates are legal, so the test is whether the attribute has text, not
    // what number it holds.
    if (isValidPosition(xml.attribute("x"))) x = parseInteger(xml.attribute("x").value());
    if (isValidPosition(xml.attribute("y"))) y = parseInteger(xml.attribute("y").value());
    const auto size = [&](const char* attributeName, std::int32_t& field) {
        const std::int32_t v = parseInteger(xml.attribute(attributeName).value());
        if (isValidSize(v)) field = v;
    };
    size("w", w);
    size("h", h);
    size("mw", mw);
    size("mh", mh);
    if (auto s = parseNumber(xml.attribute("scale").value()); s && isValidScale(*s)) scale = *s;
    // Both ends of the range are accepted: 360 is stored as it is, while -90 is ignored and the
    // previous angle stays.
    if (auto r = parseNumber(xml.attribute("rotation").value()); r && isValidRotation(*r)) rotation = *r;
    // Here the flag can only be switched on; a false value in a later element does not undo it,
    // unlike touchable and visible below.
    if (parseBoolean(xml.attribute("fullScr"))) fullScreen = true;
    if (isValidString(xml.attribute("touchable"))) touchable = parseBoolean(xml.attribute("touchable"));
    if (isValidString(xml.attribute("visible"))) visible = parseBoolean(xml.attribute("visible"));
    if (isValidString(xml.attribute("shader"))) shader = xml.attribute("shader").value();
    const std::string_view gx = xml.attribute("globalX").value();
    if (gx == "left" || gx == "center" || gx == "right") globalX = gx;
    const std::string_view gy = xml.attribute("globalY").value();
    if (gy == "top" || gy == "center" || gy == "bottom") globalY = gy;
}

// Type "image", source "ui/Hero", mc "Idle" and frame 2 give "image_ui/hero/idle:2". Frame 0 adds
// no suffix, and without a source the node's name takes the place of source, mc and frame.
// Lowercasing makes keys that differ only in letter case the same.
std::string NodeDisplay::url() const {
    std::string key = type;
    if (source != UNDEFINED) {
        key += "_" + source;
        if (mc != UNDEFINED) key += "/" + mc;
        if (frame > 0) key += ":" + std::to_string(frame);
    } else {
        key += "_" + name;
    }
    return localize::CharCase::lower(key);
}

std::string NodeDisplay::frameUrl(const std::string& key, std::size_t index) {
    char digits[32];
    // Five digits is a minimum width: index 7 gives "___00007" and 123456 keeps all six digits.
    // The buffer has room for the largest 64-bit index, 20 digits, and the terminator.
    std::snprintf(digits, sizeof digits, "%05zu", index);
    return key + ANIMATION_PREFIX + digits;
}

// Call this before the new value is stored, because it compares that value with the field's
// present one. Names outside the list, such as x or alpha, raise nothing.
void NodeDisplay::checkNeedUpdate(const std::string& paramName, const Value& value) {
    static const char* const rebuilding[] = {"skip", "mc", "w", "h", "mw", "mh", "scale", "rotation"};
    for (const char* n : rebuilding) {
        if (paramName == n) {
            // Numbers are compared by value, so writing a real 100.0 over an integer 100 raises no
            // update.
            if (!NodeField::same(getField(paramName), value)) raiseNeedUpdate(2);
            return;
        }
    }
}

bool NodeDisplay::isValidPosition(pugi::xml_attribute attribute) { return attribute && *attribute.value() != '\0'; }

bool NodeDisplay::isValidSmoothing(std::string_view text) { return textures::Smoothing::isValid(text); }

// Anything but "none" and "trilinear" comes back as bilinear, so callers check validity first to
// keep an earlier setting from being overwritten by unknown text.
std::string NodeDisplay::parseSmoothing(std::string_view text) {
    if (text == SMOOTHING_NONE) return SMOOTHING_NONE;
    if (text == SMOOTHING_TRILINEAR) return SMOOTHING_TRILINEAR;
    return SMOOTHING_BILINEAR;
}

}  // namespace engine::description::format
