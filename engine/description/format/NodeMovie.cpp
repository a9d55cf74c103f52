#include "engine/description/format/NodeMovie.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeMovie::create() { return std::make_shared<NodeMovie>(); }

const NodeFields& NodeMovie::fields() const {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        t.push_back(NodeField::opaque("frames"));
        t.push_back(NodeField::of("fps", &NodeMovie::fps));
        t.push_back(NodeField::of("dur", &NodeMovie::dur));
        return t;
    }();
    return table;
}

void NodeMovie::init(pugi::xml_node xml) {
    NodeDisplay::init(xml);
    if (const std::int32_t v = parseInteger(xml.attribute("fps").value()); v > 0) fps = v;
    if (const std::int32_t v = parseInteger(xml.attribute("dur").value()); v > 0) dur = v;
    for (pugi::xml_node child : xml.children("frame")) {
        setAttribute(child, "type", type);
        setAttribute(child, "screenName", screenName);
        auto frameNode = std::make_shared<NodeMovie>();
        frameNode->init(child);
        frameNode->translate(xml);
        frameNode->translate(child);
        frames.push_back(std::move(frameNode));
    }
}

void NodeMovie::setParam(const std::string& paramName, const Value& paramValue, int vectorIndex) {
    NodeDisplay::setParam(paramName, paramValue, vectorIndex);
    for (auto& f : frames) f->setParam(paramName, paramValue, vectorIndex);
}

void NodeMovie::restore() {
    NodeDisplay::restore();
    for (auto& f : frames) f->restore();
}

}  // namespace engine::description::format
