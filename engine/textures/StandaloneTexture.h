#pragma once
#include <memory>
#include <vector>

namespace platform::display {
class Texture;
}

namespace engine::textures {

// What the texture library files under a free-standing id: one texture made
// from a bitmap, or a generated atlas holding a list of frames.
class StandaloneTexture {
public:
    using TexturePtr = std::shared_ptr<platform::display::Texture>;

    explicit StandaloneTexture(TexturePtr texture, std::vector<TexturePtr> frames = {}, bool atlas = false);

    // The texture itself, or the atlas's whole texture.
    const TexturePtr& texture() const { return mTexture; }
    // The frame textures in the order of the list; a single texture gives itself.
    std::vector<TexturePtr> getTextures() const;
    bool isAtlas() const { return mAtlas; }

    // Drops the handles; the GPU texture goes when no other handle holds it.
    void dispose();

private:
    TexturePtr mTexture;
    std::vector<TexturePtr> mFrames;
    bool mAtlas;
};

}  // namespace engine::textures
