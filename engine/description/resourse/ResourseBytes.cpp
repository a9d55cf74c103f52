/*
 * Loads a file's bytes by the node's url and hands out the loaded array itself, or an empty value
 * while there is none.
 */
#include "engine/description/resourse/ResourseBytes.h"

#include "engine/description/format/NodeBytes.h"

namespace engine::description::resourse {

void ResourseBytes::build() {
    auto node = std::dynamic_pointer_cast<format::NodeBytes>(mNode);
    if (!node) {
        // Ends the wait in isBuildDone.
        mError = true;
        return;
    }
    loadBytes(node->url.empty() ? format::NodeAbstract::UNDEFINED : node->url, node->priority);
}

std::any ResourseBytes::create() {
    if (!dataBytes) return {};
    return dataBytes;
}

}  // namespace engine::description::resourse
