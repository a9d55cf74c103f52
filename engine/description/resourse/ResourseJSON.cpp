#include "engine/description/resourse/ResourseJSON.h"

#include <stdexcept>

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

std::optional<nlohmann::json> ResourseJSON::parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "the text is longer than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    struct TooDeep : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    const auto limit = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw TooDeep("nesting deeper than " + std::to_string(kMaxDepth));
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limit);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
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
    std::string error;
    if (auto parsed = parse(text, error))
        *value = std::move(*parsed);
    else
        utils::Log::e("JSON с id: " + id() + " не был создан. " + error);
    return value;
}

}  // namespace engine::description::resourse
