#include "engine/description/format/NodeFile.h"

namespace engine::description::format {

const NodeFields& NodeFile::fields() const {
    static const NodeFields table = [] {
        NodeFields t = abstractFields();
        t.push_back(NodeField::of("url", &NodeFile::url));
        return t;
    }();
    return table;
}

void NodeFile::init(pugi::xml_node xml) {
    NodeAbstract::init(xml);
    url = xml.attribute("url").value();
}

void NodeFile::checkNeedUpdate(const std::string& paramName, const Value& value) {
    if (paramName == "url" && !NodeField::same(Value(url), value)) raiseNeedUpdate(1);
}

}  // namespace engine::description::format
