#include "engine/description/format/NodeXML.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeXML::create() { return std::make_shared<NodeXML>(); }

const NodeFields& NodeXML::fields() const {
    static const NodeFields table = [] {
        NodeFields t = abstractFields();
        t.push_back(NodeField::of("url", &NodeXML::url));
        return t;
    }();
    return table;
}

void NodeXML::init(pugi::xml_node xml) {
    NodeAbstract::init(xml);
    url = xml.attribute("url").value();
}

void NodeXML::checkNeedUpdate(const std::string& paramName, const Value& value) {
    if (paramName == "url" && !NodeField::same(Value(url), value)) raiseNeedUpdate(1);
}

}  // namespace engine::description::format
