#include "engine/description/resourse/ResourseJSON.h"

#include <nlohmann/json.hpp>

#include "engine/description/format/NodeJSON.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

void ResourseJSON::build() {
    auto node = std::dynamic_pointer_cast<format::NodeJSON>(mNode);
    if (!node) {
        mError = true;
        return;
    }
    loadBytes(node->url.empty() ? format::NodeAbstract::UNDEFINED : node->url, node->priority);
}

std::any ResourseJSON::create() {
    if (!dataBytes && !mCreated) {
        utils::Log::e("JSON с id: " + id() + " не был создан.");
        return {};
    }
    mCreated = true;
    const std::string text = dataBytes ? std::string(dataBytes->begin(), dataBytes->end()) : std::string();
    dataBytes.reset();
    auto value = std::make_shared<nlohmann::json>(nlohmann::json::object());
    try {
        *value = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        utils::Log::e("JSON с id: " + id() + " не был создан. " + e.what());
        *value = nlohmann::json::object();
    }
    return value;
}

}  // namespace engine::description::resourse
