/*
 * Loads an XML file and keeps the parsed document if it is within the size limits. build() starts
 * the load, onLoadXMLComplete() checks the result, and create() hands out the kept document or
 * nothing.
 */
#include "engine/description/resourse/ResourseXML.h"

#include "engine/description/format/NodeXML.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

void ResourseXML::build() {
    auto node = std::dynamic_pointer_cast<format::NodeXML>(mNode);
    if (!node) {
        mError = true;
        return;
    }
    loadXML(node->url.empty() ? format::NodeAbstract::UNDEFINED : node->url, node->priority);
}

std::optional<std::string> ResourseXML::checkLimits(const pugi::xml_node& document) {
    std::size_t nodes = 0;
    std::size_t depth = 0;
    // Depth-first without recursion: down to the first child, else along to
    // the next sibling, else back up.
    pugi::xml_node n = document.first_child();
    while (n) {
        // Exactly kMaxNodes nodes pass; the next one fails.
        if (++nodes > kMaxNodes) return "more than " + std::to_string(kMaxNodes) + " nodes";
        if (pugi::xml_node child = n.first_child()) {
            // Top-level nodes have depth 0. For a holding b and c, b is reached at depth 1, c
            // follows as its sibling, and the climb back to a restores 0.
            if (++depth > kMaxDepth) return "nesting deeper than " + std::to_string(kMaxDepth);
            n = child;
            continue;
        }
        while (n && !n.next_sibling() && n != document) {
            n = n.parent();
            --depth;
        }
        // Back at the starting node the walk is over, and depth is not read again.
        if (!n || n == document) break;
        n = n.next_sibling();
    }
    return std::nullopt;
}

void ResourseXML::onLoadXMLComplete() {
    if (!dataXML) return;
    if (auto why = checkLimits(*dataXML)) {
        utils::Log::e("Не удалось загрузить XML: " + root() + mXMLURL + " (" + *why + ")");
        dataXML.reset();
        // With the document dropped, the error flag is what lets isBuildDone() turn true.
        mError = true;
    }
}

std::any ResourseXML::create() {
    if (!dataXML) return {};
    return dataXML;
}

}  // namespace engine::description::resourse
