/*
 * Forwards each question about an element to the shared document, passing the element's index
 * along. Only rasterize does work of its own: it measures with bounds, refuses a bad scale or size
 * before any bitmap is made, then paints through draw.
 */
#include "platform/vector/Symbol.h"

#include <algorithm>
#include <cmath>

#include "platform/vector/Document.h"
#include "platform/vector/VectorError.h"

namespace platform::vector {

const std::string& Symbol::name() const { return mDocument->nameOf(mElement); }

int Symbol::frameCount() const { return mDocument->frameCountOf(mElement); }

int Symbol::currentFrame() const { return mDocument->currentFrameOf(mElement); }

bool Symbol::gotoFrame(int frame) { return mDocument->setFrame(mElement, frame); }

int Symbol::numChildren() const { return mDocument->childCountOf(mElement); }

std::optional<Symbol> Symbol::childAt(int index) const {
    // A negative answer from childOf means there is no child at that index.
    const int child = mDocument->childOf(mElement, index);
    if (child < 0) return std::nullopt;
    return Symbol(mDocument, child);
}

display::Matrix Symbol::transform() const { return mDocument->transformOf(mElement); }

display::Rectangle Symbol::bounds() const { return mDocument->boundsOf(mElement, true); }

display::Rectangle Symbol::inkBounds() const { return mDocument->boundsOf(mElement, false); }

void Symbol::draw(display::Bitmap& target, const display::Matrix& matrix) const {
    mDocument->drawOf(mElement, target, matrix);
}

DrawJob Symbol::drawJob(int width, int height, const display::Matrix& matrix) const {
    return mDocument->jobOf(mElement, width, height, matrix);
}

Raster Symbol::rasterize(double scale) const {
    const std::string label = name().empty() ? std::string("element") : "symbol \"" + name() + "\"";
    if (!std::isfinite(scale) || scale <= 0) throw VectorError("Cannot draw " + label + " at a scale that is not positive");
    const display::Rectangle b = bounds();
    // The negated comparison also turns away a NaN width or height, which a plain "<= 0" would let
    // through.
    if (!(b.width > 0 && b.height > 0) || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.right()) ||
        !std::isfinite(b.bottom())) {
        throw VectorError("The " + label + " has no size");
    }
    // Rounds outwards to whole units: edges at 0.4 and 10.2 give x0 = 0 and w = 11.
    const double x0 = std::floor(b.x), y0 = std::floor(b.y);
    const double w = std::ceil(b.right()) - x0, h = std::ceil(b.bottom()) - y0;
    // Sizes stay doubles until they are known to fit.
    const double pw = std::max(1.0, std::ceil(w * scale - 1e-9)), ph = std::max(1.0, std::ceil(h * scale - 1e-9));
    // Comparing as doubles keeps an oversized or infinite product away from the casts to int,
    // whose result would be undefined. The 1e-9 taken off above stops rounding noise, such as
    // 30.0000000001, from adding a pixel.
    if (!(pw <= display::Bitmap::kMaxSide && ph <= display::Bitmap::kMaxSide &&
          pw * ph <= static_cast<double>(display::Bitmap::kMaxPixels))) {
        throw VectorError("The " + label + " is too large to draw at this scale");
    }
    Raster raster{display::Bitmap(static_cast<int>(pw), static_cast<int>(ph)), {x0, y0, w, h}, scale};
    // Brings the corner (x0, y0) to pixel (0, 0): with x0 = -5 and scale 2 the offset is 10, so x
    // = -5 lands on -10 + 10 = 0.
    draw(raster.bitmap, {scale, 0, 0, scale, -x0 * scale, -y0 * scale});
    return raster;
}

}  // namespace platform::vector
