/*
 * Reads the root element's three resource folders on top of what the screen base class reads, and
 * appends them to the screen's field table so that they too can be reached by name.
 */
#include "engine/description/format/NodeApplication.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeApplication::create() { return std::make_shared<NodeApplication>(); }

const NodeFields& NodeApplication::fields() const {
    static const NodeFields table = [] {
        NodeFields t = screenFields();
        t.push_back(NodeField::of("imageURL", &NodeApplication::imageURL));
        t.push_back(NodeField::of("locURL", &NodeApplication::locURL));
        t.push_back(NodeField::of("sndURL", &NodeApplication::sndURL));
        return t;
    }();
    return table;
}

void NodeApplication::init(pugi::xml_node xml) {
    NodeScreen::init(xml);
    // The slash is added unconditionally: "img" becomes "img/", and a missing attribute gives just
    // "/".
    imageURL = std::string(xml.attribute("imgFolder").value()) + "/";
    locURL = std::string(xml.attribute("locFolder").value()) + "/";
    sndURL = std::string(xml.attribute("sndFolder").value()) + "/";
}

}  // namespace engine::description::format
