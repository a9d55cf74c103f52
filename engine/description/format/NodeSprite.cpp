#include "engine/description/format/NodeSprite.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeSprite::create() { return std::make_shared<NodeSprite>(); }

const NodeFields& NodeSprite::fields() const {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        t.push_back(NodeField::opaque("variables"));
        return t;
    }();
    return table;
}

void NodeSprite::init(pugi::xml_node xml) {
    NodeDisplay::init(xml);
    if (isValidString(xml.attribute("name"))) name = xml.attribute("name").value();
    w = parseInteger(xml.attribute("w").value());
    h = parseInteger(xml.attribute("h").value());

    NodeHost& host = NodeHost::current();
    for (pugi::xml_node child : xml.children("res")) {
        const std::string childType = child.attribute("type").value();
        if (!isValidString(childType) || !host.isValidType(childType)) continue;
        setAttribute(child, "screenName", screenName);
        setAttribute(child, "isolated", isolated ? "true" : "false");
        std::shared_ptr<NodeAbstract> node = host.getNodeClass(childType)();
        node->init(child);
        if (host.isValidType(node->type)) variables.push_back(std::move(node));
    }
}

}  // namespace engine::description::format
