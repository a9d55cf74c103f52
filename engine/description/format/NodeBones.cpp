/*
 * Reads a skeletal animation's file names in init and its frame rate in translate, each after the
 * display base class has read its own part. The names and the rate are also appended to the
 * display field table for access by name.
 */
#include "engine/description/format/NodeBones.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeBones::create() { return std::make_shared<NodeBones>(); }

const NodeFields& NodeBones::fields() const {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        t.push_back(NodeField::of("fps", &NodeBones::fps));
        t.push_back(NodeField::of("animation", &NodeBones::animation));
        t.push_back(NodeField::of("atlas", &NodeBones::atlas));
        return t;
    }();
    return table;
}

void NodeBones::init(pugi::xml_node xml) {
    NodeDisplay::init(xml);
    if (isValidString(xml.attribute("animation"))) animation = xml.attribute("animation").value();
    if (isValidString(xml.attribute("atlas"))) atlas = xml.attribute("atlas").value();
}

void NodeBones::translate(pugi::xml_node xml) {
    NodeDisplay::translate(xml);
    // Only a positive rate is stored, so translating a further element with fps="0" keeps the rate
    // found earlier.
    if (const std::int32_t v = parseInteger(xml.attribute("fps").value()); v > 0) fps = v;
}

}  // namespace engine::description::format
