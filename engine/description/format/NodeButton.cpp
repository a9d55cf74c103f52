/*
 * Builds a button together with the nodes inside it: the up and down states, the label and any
 * nested resources. Context is first written onto each child element, then the child node is
 * initialised from it, so the order of those steps matters. States and nested resources are then
 * translated twice, by the button's element and by their own. The label borrows its missing size
 * from the up state, which is therefore mandatory.
 */
#include "engine/description/format/NodeButton.h"

#include "engine/errors/OError.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeButton::create() { return std::make_shared<NodeButton>(); }

const NodeFields& NodeButton::fields() const {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        // Opaque entries make the name known, but reading one gives null and writing one throws.
        t.push_back(NodeField::opaque("up"));
        t.push_back(NodeField::opaque("down"));
        t.push_back(NodeField::opaque("text"));
        t.push_back(NodeField::of("hitMargin", &NodeButton::hitMargin));
        t.push_back(NodeField::opaque("items"));
        return t;
    }();
    return table;
}

// The values are stored as attributes on the child's element, so this must run before the child's
// init reads them. A root is passed on only if the button's element has one; otherwise the child
// keeps its own.
void NodeButton::handDown(pugi::xml_node button, pugi::xml_node child, const char* childType) const {
    setAttribute(child, "type", childType);
    setAttribute(child, "isolated", isolated ? "true" : "false");
    if (pugi::xml_attribute r = button.attribute("root")) setAttribute(child, "root", r.value());
    setAttribute(child, "screenName", screenName);
}

std::shared_ptr<NodeImage> NodeButton::readState(pugi::xml_node button, pugi::xml_node child) const {
    handDown(button, child, "image");
    auto state = std::make_shared<NodeImage>();
    state->init(child);
    state->type = "image";
    // The button's element goes first so that the state's own values win: with w="100" on the
    // button and w="80" on <up>, the width ends as 80.
    state->translate(button);
    state->translate(child);
    return state;
}

void NodeButton::init(pugi::xml_node xml) {
    NodeImage::init(xml);

    if (pugi::xml_node child = xml.child("up")) up = readState(xml, child);
    if (pugi::xml_node child = xml.child("down")) down = readState(xml, child);
    if (pugi::xml_node child = xml.child("text")) {
        handDown(xml, child, "text");
        std::shared_ptr<NodeAbstract> label = getNodeClass("text")();
        label->init(child);
        label->type = "text";
        // The cast gives null if the registered "text" class is not a NodeText, and the label
        // defaults below are then skipped.
        text = std::dynamic_pointer_cast<NodeText>(label);
    }

    // The check must stay ahead of the label block, which dereferences up.
    if (!up) throw errors::OError("[" + className() + "] Укажите состояние <up> в ресурсе кнопки. ID = " + name);
    if (text) {
        if (text->valign == "default") text->valign = "center";
        if (text->halign == "default") text->halign = "center";
        // Zero counts as unset: a label with w 0 over an up state 120 wide becomes 120 wide.
        if (text->w == 0) text->w = up->w;
        if (text->h == 0) text->h = up->h;
    }

    if (isValidString(xml.attribute("hitMargin"))) hitMargin = parseInteger(xml.attribute("hitMargin").value());

    for (pugi::xml_node child : xml.children("res")) {
        setAttribute(child, "screenName", screenName);
        // A child without a type is another button.
        if (!isValidString(child.attribute("type"))) setAttribute(child, "type", type);
        // The type must be in place before this lookup. A nested button goes through this same
        // init and so needs its own <up>; a node that is not a NodeDisplay is dropped.
        auto node = std::dynamic_pointer_cast<NodeDisplay>(getNodeClass(child.attribute("type").value())());
        if (!node) continue;
        node->init(child);
        node->translate(xml);
        node->translate(child);
        items.push_back(std::move(node));
    }
}

}  // namespace engine::description::format
