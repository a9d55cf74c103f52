#include "engine/description/format/NodeJSON.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeJSON::create() { return std::make_shared<NodeJSON>(); }

const NodeFields& NodeJSON::fields() const {
    static const NodeFields table = [] {
        NodeFields t = abstractFields();
        t.push_back(NodeField::of("url", &NodeJSON::url));
        return t;
    }();
    return table;
}

void NodeJSON::init(pugi::xml_node xml) {
    NodeAbstract::init(xml);
    url = xml.attribute("url").value();
}

void NodeJSON::checkNeedUpdate(const std::string& paramName, const Value& value) {
    if (paramName == "url" && !NodeField::same(Value(url), value)) raiseNeedUpdate(1);
}

}  // namespace engine::description::format
