#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/utils/ClassName.h"

namespace engine::social {

// The parameters of an open-graph story.
class OSocialOpenGraph {
    O_CLASS(engine::social, OSocialOpenGraph)
public:
    // The address of the edition's story object page.
    static inline std::string storyObjectPage;

    std::string url;
    std::string type;
    std::string title;
    std::string description;
    std::string image;
    std::string profile_id;
    std::string app_id;

    // The story object page with the story's values, inserted as they are.
    std::string generateStoryParams() const;
    nlohmann::json generateObject() const { return nullptr; }
};

}  // namespace engine::social
