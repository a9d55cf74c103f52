#include "engine/description/format/NodeVector.h"

#include <algorithm>

#include "engine/errors/OError.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeVector::create() { return std::make_shared<NodeVector>(); }

const NodeFields& NodeVector::fields() const {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        t.push_back(NodeField::opaque("items"));
        return t;
    }();
    return table;
}

void NodeVector::init(pugi::xml_node xml) {
    NodeDisplay::init(xml);
    childType = type.substr(0, type.find('/'));
    for (pugi::xml_node child : xml.children("res")) {
        setAttribute(child, "type", childType);
        setAttribute(child, "screenName", screenName);
        std::shared_ptr<NodeAbstract> item = getNodeClass(childType)();
        item->init(child);
        item->translate(xml);
        item->translate(child);
        items.push_back(std::move(item));
    }
    if (items.empty() && xml.child("item"))
        throw errors::OError("В ресурсах /vector вместо ноды item, используйте ноду res.");
}

int NodeVector::isNeedUpdate() const {
    int level = NodeDisplay::isNeedUpdate();
    for (const auto& item : items) level = std::max(level, item->isNeedUpdate());
    return level;
}

void NodeVector::updated() {
    NodeDisplay::updated();
    for (auto& item : items) item->updated();
}

void NodeVector::restore() {
    NodeDisplay::restore();
    for (auto& item : items) item->restore();
}

void NodeVector::changeItem(NodeAbstract& item, const std::string& paramName, const Value& paramValue) {
    item.checkNeedUpdate(paramName, paramValue);
    item.setParam(paramName, paramValue);
}

void NodeVector::setParam(const std::string& paramName, const Value& paramValue, int vectorIndex) {
    if (vectorIndex >= 0) {
        if (items.empty()) throw errors::OError("в списке нет элементов");
        const std::size_t index = std::min(static_cast<std::size_t>(vectorIndex), items.size() - 1);
        changeItem(*items[index], paramName, paramValue);
        return;
    }
    NodeDisplay::setParam(paramName, paramValue, vectorIndex);
    for (auto& item : items) {
        // Items of another kind may lack the field; they keep what they have.
        const NodeField* f = item->findField(paramName);
        if (!f || std::string_view(NodeField::kindOf(f->get(*item))) != NodeField::kindOf(paramValue)) continue;
        changeItem(*item, paramName, paramValue);
    }
}

}  // namespace engine::description::format
