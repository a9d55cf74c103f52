#include "engine/description/format/NodeText.h"

#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeText::create() { return std::make_shared<NodeText>(); }

const NodeFields& NodeText::fields() const {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        t.push_back(NodeField::of("fontName", &NodeText::fontName));
        t.push_back(NodeField::of("fontSize", &NodeText::fontSize));
        t.push_back(NodeField::of("bold", &NodeText::bold));
        t.push_back(NodeField::of("color", &NodeText::color));
        t.push_back(NodeField::of("border", &NodeText::border));
        t.push_back(NodeField::of("halign", &NodeText::halign));
        t.push_back(NodeField::of("valign", &NodeText::valign));
        t.push_back(NodeField::of("stringCase", &NodeText::stringCase));
        t.push_back(NodeField::of("wordWrap", &NodeText::wordWrap));
        return t;
    }();
    return table;
}

void NodeText::init(pugi::xml_node xml) {
    NodeImage::init(xml);
    source = isValidString(xml.attribute("strId")) ? xml.attribute("strId").value() : "";
}

void NodeText::translate(pugi::xml_node xml) {
    NodeImage::translate(xml);
    if (isValidString(xml.attribute("font"))) fontName = xml.attribute("font").value();
    if (const std::int32_t size = parseInteger(xml.attribute("size").value()); size > 0) fontSize = size;
    bold = parseBoolean(xml.attribute("b"));
    if (isValidString(xml.attribute("color"))) color = parseColor(xml.attribute("color").value());
    border = parseBoolean(xml.attribute("border"));
    if (const std::string_view a = xml.attribute("halign").value(); utils::HAlign::isValid(a)) halign = a;
    if (const std::string_view a = xml.attribute("valign").value(); utils::VAlign::isValid(a)) valign = a;
    if (const std::string_view c = xml.attribute("case").value(); c == "normal" || c == "upper" || c == "lower")
        stringCase = c;
    if (isValidString(xml.attribute("wordWrap"))) wordWrap = parseBoolean(xml.attribute("wordWrap"));
}

}  // namespace engine::description::format
