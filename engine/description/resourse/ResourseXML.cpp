#include "engine/description/resourse/ResourseXML.h"

#include "engine/description/format/NodeXML.h"

namespace engine::description::resourse {

void ResourseXML::build() {
    auto node = std::dynamic_pointer_cast<format::NodeXML>(mNode);
    if (!node) {
        mError = true;
        return;
    }
    loadXML(node->url.empty() ? format::NodeAbstract::UNDEFINED : node->url, node->priority);
}

std::any ResourseXML::create() {
    if (!dataXML) return {};
    return dataXML;
}

}  // namespace engine::description::resourse
