#include "engine/description/format/NodeBytes.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeBytes::create() { return std::make_shared<NodeBytes>(); }

const NodeFields& NodeBytes::fields() const {
    static const NodeFields table = [] {
        NodeFields t = abstractFields();
        t.push_back(NodeField::of("url", &NodeBytes::url));
        return t;
    }();
    return table;
}

void NodeBytes::init(pugi::xml_node xml) {
    NodeAbstract::init(xml);
    url = xml.attribute("url").value();
}

void NodeBytes::checkNeedUpdate(const std::string& paramName, const Value& value) {
    if (paramName == "url" && !NodeField::same(Value(url), value)) raiseNeedUpdate(1);
}

}  // namespace engine::description::format
