#include "engine/description/format/NodeLanguage.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeLanguage::create() { return std::make_shared<NodeLanguage>(); }

const NodeFields& NodeLanguage::fields() const {
    static const NodeFields table = [] {
        NodeFields t = abstractFields();
        t.push_back(NodeField::of("fileName", &NodeLanguage::fileName));
        t.push_back(NodeField::of("fileNameCommon", &NodeLanguage::fileNameCommon));
        t.push_back(NodeField::of("def", &NodeLanguage::def));
        t.push_back(NodeField::opaque("lang"));
        return t;
    }();
    return table;
}

void NodeLanguage::init(pugi::xml_node xml) {
    NodeAbstract::init(xml);
    fileName = xml.attribute("fileName").value();
    fileNameCommon = xml.attribute("fileNameCommon").value();
    def = xml.attribute("default").value();
    for (pugi::xml_node child : xml.children("lang")) {
        std::map<std::string, std::string> attributes;
        for (pugi::xml_attribute a : child.attributes()) attributes[a.name()] = a.value();
        lang.push_back(std::move(attributes));
    }
}

}  // namespace engine::description::format
