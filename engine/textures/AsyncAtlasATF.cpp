/*
 * Starts a compressed texture upload and finishes the record when the texture arrives. The XML
 * waits in the record between the two steps.
 */
#include "engine/textures/AsyncAtlasATF.h"

#include "engine/textures/CompressedTextureFactory.h"
#include "platform/bones/TextureAtlas.h"

namespace engine::textures {

AsyncAtlasATF::AsyncAtlasATF(std::shared_ptr<Atlas> atlas, double textureScale, Callback callback)
    : AsyncAtlas(std::move(atlas)), mScale(textureScale), mCallback(std::move(callback)) {}

bool AsyncAtlasATF::create(platform::amf::ByteArray data, std::shared_ptr<pugi::xml_document> xmlDoc) {
    // Stored before the upload starts, because the completion needs it to make the atlas.
    xml = std::move(xmlDoc);
    // The pending upload does not keep the record alive: if its owners let go first, the
    // completion does nothing. The record must be held by a shared_ptr, or this pointer is empty
    // from the start.
    std::weak_ptr<AsyncAtlasATF> weak = weak_from_this();
    // The bytes go with this call; nothing keeps them once the upload has them.
    return CompressedTextureFactory::uploadAsync(data, mScale, [weak](std::shared_ptr<platform::display::Texture> t) {
        auto self = weak.lock();
        if (!self || !self->xml) return;
        self->textureAtlas = platform::bones::TextureAtlas::create(std::move(t), *self->xml, self->mScale);
        // Set before the callback runs, so the callback sees a finished record.
        self->isComplete = true;
        if (self->mCallback) self->mCallback(self);
    });
}

}  // namespace engine::textures
