#pragma once
#include <functional>
#include <memory>

#include "engine/textures/AsyncAtlas.h"

namespace platform::bones {
class TextureAtlas;
}

namespace engine::textures {

// The asynchronous upload of one atlas from compressed GPU texture data.
// When the upload completes the atlas object is made from the texture and
// the XML, the record is marked complete and the callback gets it.
class AsyncAtlasATF : public AsyncAtlas, public std::enable_shared_from_this<AsyncAtlasATF> {
public:
    using Callback = std::function<void(const std::shared_ptr<AsyncAtlasATF>&)>;

    AsyncAtlasATF(std::shared_ptr<Atlas> atlas, double textureScale, Callback callback);

    bool create(platform::amf::ByteArray data, std::shared_ptr<pugi::xml_document> xml) override;

    std::shared_ptr<platform::bones::TextureAtlas> textureAtlas;
    std::shared_ptr<pugi::xml_document> xml;

private:
    double mScale;
    Callback mCallback;
};

}  // namespace engine::textures
