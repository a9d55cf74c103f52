#pragma once
#include <memory>
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace platform::display {

// A textured quad. The corners start at the texture's size and can be set
// freely (the whole texture is drawn into them); the colour tints the
// texture (0xFFFFFF leaves it as it is). The image borrows its texture: it
// never disposes it.
class Image : public Quad {
public:
    // Throws std::invalid_argument for a null texture.
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Keeps the corners; throws std::invalid_argument for null.
    virtual void setTexture(std::shared_ptr<Texture> texture);
    // Puts the corners back at the texture's size.
    virtual void readjustSize();

    // "none", "bilinear" (the default) or "trilinear".
    const std::string& smoothing() const { return smoothingName(mSmoothing); }
    // Throws std::invalid_argument for another name.
    void setSmoothing(const std::string& smoothing);
    TextureSmoothing smoothingMode() const { return mSmoothing; }
    void setSmoothingMode(TextureSmoothing smoothing);

    void render(Renderer& renderer, double alpha) override;

private:
    std::shared_ptr<Texture> mTexture;
    TextureSmoothing mSmoothing = TextureSmoothing::Bilinear;
};

}  // namespace platform::display
