/*
 * Draws a shared bitmap through a temporary cairo surface built on each draw, and marks the
 * overlay changed when the bitmap or its smoothing is set.
 */
#include "platform/display/NativeBitmap.h"

#include <cairo.h>

namespace platform::display {

NativeBitmap::NativeBitmap(std::shared_ptr<const Bitmap> bitmap, bool smoothing)
    : mBitmap(std::move(bitmap)), mSmoothing(smoothing) {}

void NativeBitmap::setBitmap(std::shared_ptr<const Bitmap> bitmap) {
    mBitmap = std::move(bitmap);
    markChanged();
}

void NativeBitmap::setSmoothing(bool v) {
    mSmoothing = v;
    markChanged();
}

Rectangle NativeBitmap::localBounds() const {
    if (!mBitmap) return {};
    return {0, 0, double(mBitmap->width()), double(mBitmap->height())};
}

void NativeBitmap::drawContent(cairo_t* cr) const {
    if (!mBitmap || mBitmap->empty()) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mBitmap->width(), mBitmap->height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    // Cairo needs a flush before its pixels are written directly and a dirty mark afterwards, or
    // it may go on using stale contents.
    cairo_surface_flush(s);
    mBitmap->toArgb32(cairo_image_surface_get_data(s), static_cast<std::size_t>(cairo_image_surface_get_stride(s)));
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the pattern the line above has just installed, so it has to be set
    // after it.
    cairo_pattern_set_filter(cairo_get_source(cr), mSmoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

}  // namespace platform::display
