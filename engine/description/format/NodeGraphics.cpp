#include "engine/description/format/NodeGraphics.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeGraphics::create() { return std::make_shared<NodeGraphics>(); }

const NodeFields& NodeGraphics::fields() const {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        t.push_back(NodeField::of("color", &NodeGraphics::color));
        t.push_back(NodeField::of("r", &NodeGraphics::r));
        return t;
    }();
    return table;
}

void NodeGraphics::init(pugi::xml_node xml) {
    NodeDisplay::init(xml);
    if (isValidString(xml.attribute("color"))) color = parseColor(xml.attribute("color").value());
    if (const std::int32_t v = parseInteger(xml.attribute("r").value()); v > 0) r = v;
}

std::string NodeGraphics::url() const {
    return type + "_" + std::to_string(w) + ":" + std::to_string(h) + ":" + std::to_string(r) + "/" +
           std::to_string(color);
}

}  // namespace engine::description::format
