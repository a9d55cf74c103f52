/*
 * Holds one texture or an atlas with its frames, told apart by a flag. The flag outlives dispose,
 * after which both kinds list no textures.
 */
#include "engine/textures/StandaloneTexture.h"

#include "platform/display/Texture.h"

namespace engine::textures {

StandaloneTexture::StandaloneTexture(TexturePtr texture, std::vector<TexturePtr> frames, bool atlas)
    : mTexture(std::move(texture)), mFrames(std::move(frames)), mAtlas(atlas) {}

std::vector<StandaloneTexture::TexturePtr> StandaloneTexture::getTextures() const {
    if (mAtlas) return mFrames;
    if (mTexture) return {mTexture};
    return {};
}

void StandaloneTexture::dispose() {
    mTexture.reset();
    mFrames.clear();
}

}  // namespace engine::textures
