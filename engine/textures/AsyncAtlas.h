#pragma once
#include <memory>
#include <pugixml.hpp>

#include "platform/amf/ByteArray.h"

namespace engine::textures {

class Atlas;

// One atlas of an asynchronous build and whether its upload has finished.
class AsyncAtlas {
public:
    explicit AsyncAtlas(std::shared_ptr<Atlas> atlas) : atlas(std::move(atlas)) {}
    virtual ~AsyncAtlas() = default;

    // Starts the upload; false when it cannot start. Nothing in the base.
    virtual bool create(platform::amf::ByteArray data, std::shared_ptr<pugi::xml_document> xml);

    std::shared_ptr<Atlas> atlas;
    bool isComplete = false;
};

}  // namespace engine::textures
