/*
 * Builds, parses and prints the XML that describes where each picture lies in an atlas image. For
 * writing, start gives the root node, addSubTexture is called on it once per picture, and toString
 * prints the document. For reading, parse must succeed before root and scale give meaningful
 * answers.
 */
#include "engine/textures/AtlasXML.h"

#include <cmath>
#include <sstream>

#include "engine/description/format/XmlLoader.h"
#include "engine/utils/ToText.h"

namespace engine::textures {

pugi::xml_node AtlasXML::start(pugi::xml_document& doc, const std::string& rootName, int width, int height,
                               double scale) {
    doc.reset();
    pugi::xml_node root = doc.append_child(rootName.c_str());
    root.append_attribute("imagePath") = IMAGE_PATH.c_str();
    root.append_attribute("width") = width;
    root.append_attribute("height") = height;
    root.append_attribute("scale") = utils::numberText(scale).c_str();
    return root;
}

void AtlasXML::addSubTexture(pugi::xml_node root, const std::string& name, int x, int y, int width, int height) {
    pugi::xml_node sub = root.append_child(SUB_TEXTURE.c_str());
    sub.append_attribute("name") = name.c_str();
    sub.append_attribute("x") = x;
    sub.append_attribute("y") = y;
    // The frame has no offset and the size of the region itself, so the picture counts as
    // untrimmed.
    sub.append_attribute("frameX") = 0;
    sub.append_attribute("frameY") = 0;
    sub.append_attribute("width") = width;
    sub.append_attribute("height") = height;
    sub.append_attribute("frameWidth") = width;
    sub.append_attribute("frameHeight") = height;
}

bool AtlasXML::parse(std::string_view text, pugi::xml_document& doc) {
    // Cleared before the size check, so text that is too large leaves an empty document and not
    // the previous one.
    doc.reset();
    if (text.size() > kMaxBytes) return false;
    if (!description::format::XmlLoader::load(doc, text)) return false;
    return static_cast<bool>(root(doc));
}

// Skips nodes such as the declaration and comments; without an element the result is an empty
// node, which tests as false.
pugi::xml_node AtlasXML::root(const pugi::xml_document& doc) {
    for (pugi::xml_node child : doc.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

double AtlasXML::scale(pugi::xml_node root) {
    // A missing attribute gives 1 here; text such as "abc" converts to 0 and the next line turns
    // it into 1, as it does "-2". Callers can therefore divide by the result.
    double value = root.attribute("scale").as_double(1);
    return std::isfinite(value) && value > 0 ? value : 1;
}

std::string AtlasXML::toString(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace engine::textures
