/*
 * Joins the shared static page address and an instance's fields into one query string; url and
 * profile_id take no part.
 */
#include "engine/social/OSocialOpenGraph.h"

namespace engine::social {

std::string OSocialOpenGraph::generateStoryParams() const {
    return storyObjectPage + "?fb:app_id=" + app_id + "&og:type=" + type + "&og:title=" + title +
           "&og:image=" + image + "&og:description=" + description;
}

}  // namespace engine::social
