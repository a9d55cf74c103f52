/*
 * Turns a text node into a text field. The node's type picks the editable or the plain field, both
 * built from the same size, font and alignment values, and the result is wrapped under a different
 * base type for each.
 */
#include "engine/description/resourse/ResourseText.h"

#include "engine/description/SupportType.h"
#include "engine/description/format/NodeText.h"
#include "engine/display/OTextField.h"
#include "engine/display/OTextFieldInput.h"

namespace engine::description::resourse {

// The autoPrepare argument is ignored and the base gets false.
ResourseText::ResourseText(std::shared_ptr<format::NodeAbstract> node, bool preload, bool)
    : ResourseDisplay(std::move(node), preload, false) {}

std::string ResourseText::text() const { return mNodeDisplay ? mNodeDisplay->source : std::string(); }

std::any ResourseText::create() {
    auto node = std::dynamic_pointer_cast<format::NodeText>(mNode);
    if (!node) return {};
    // The undefined marker becomes an empty id here, while text() returns the source as it stands.
    const std::string id = node->source == format::NodeAbstract::UNDEFINED ? std::string() : node->source;
    if (node->type == SupportType::TEXT_INPUT) {
        auto field = std::make_shared<display::OTextFieldInput>(node->w, node->h, id, node->fontName, node->fontSize,
                                                                node->color, node->bold, node->halign, node->valign,
                                                                node->stringCase, node->wordWrap);
        applyDisplayParams(*field);
        // Stored as a NativeObject, unlike the plain field below; a reader's any_cast must name
        // that exact pointer type.
        return std::shared_ptr<platform::display::NativeObject>(field);
    }
    auto field = std::make_shared<display::OTextField>(node->w, node->h, id, node->fontName, node->fontSize,
                                                       node->color, node->bold, node->halign, node->valign,
                                                       node->stringCase, node->wordWrap);
    applyDisplayParams(*field);
    if (node->border) field->setBorder(true);
    return std::shared_ptr<platform::display::DisplayObject>(field);
}

}  // namespace engine::description::resourse
