/*
 * Draws a texture on a quad that starts at the texture's size. Swapping the texture keeps the
 * corners, so the new one is stretched to them until readjustSize() is called.
 */
#include "platform/display/Image.h"

#include <stdexcept>

#include "platform/display/Renderer.h"

namespace platform::display {

// The base is built before the body can reject null, hence the checks here; it also reads the size
// before the pointer is moved away.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), mTexture(std::move(texture)) {
    if (!mTexture) throw std::invalid_argument("Texture cannot be null");
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("Texture cannot be null");
    if (texture == mTexture) return;
    mTexture = std::move(texture);
    setRequiresRedraw();
}

void Image::readjustSize() {
    double w = mTexture->width(), h = mTexture->height();
    // Corner order is top-left, top-right, bottom-left, bottom-right; render() relies on it.
    mPositions[0] = {0, 0};
    mPositions[1] = {w, 0};
    mPositions[2] = {0, h};
    mPositions[3] = {w, h};
    setRequiresRedraw();
}

void Image::setSmoothing(const std::string& smoothing) { setSmoothingMode(smoothingFromName(smoothing)); }

void Image::setSmoothingMode(TextureSmoothing smoothing) {
    if (smoothing == mSmoothing) return;
    mSmoothing = smoothing;
    setRequiresRedraw();
}

void Image::render(Renderer& renderer, double alpha) {
    const Texture& t = *mTexture;
    if (t.isDisposed()) return;
    Point uv[4] = {{t.u0(), t.v0()}, {t.u1(), t.v0()}, {t.u0(), t.v1()}, {t.u1(), t.v1()}};
    if (!t.frame()) {
        renderer.addQuad(mPositions, uv, mColors, alpha, t.base(), mSmoothing);
        return;
    }
    // A trimmed texture fills only its region's part of the frame box.
    const Rectangle& f = *t.frame();
    if (f.width <= 0 || f.height <= 0) return;
    double rw = t.nativeWidth() / t.scale(), rh = t.nativeHeight() / t.scale();
    // Start and end of the region as fractions of the frame: x = -10, width 100 and a region 50
    // wide give 0.1 and 0.6.
    double s[2] = {-f.x / f.width, (-f.x + rw) / f.width};
    double u[2] = {-f.y / f.height, (-f.y + rh) / f.height};
    Point pos[4];
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks left or right, bit 1 top or bottom; the sums below blend the four
        // corners by these fractions.
        double a = s[i & 1], b = u[i >> 1];
        pos[i].x = (1 - a) * (1 - b) * mPositions[0].x + a * (1 - b) * mPositions[1].x + (1 - a) * b * mPositions[2].x +
                   a * b * mPositions[3].x;
        pos[i].y = (1 - a) * (1 - b) * mPositions[0].y + a * (1 - b) * mPositions[1].y + (1 - a) * b * mPositions[2].y +
                   a * b * mPositions[3].y;
    }
    renderer.addQuad(pos, uv, mColors, alpha, t.base(), mSmoothing);
}

}  // namespace platform::display
