/*
 * Paints a styled box with shadow, gradient and border, then the sprite's children above it. The
 * box also counts in bounds and hit tests, so the panel takes the mouse where no child does.
 */
#include "platform/display/NativePanel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform::display {

namespace {
void rgb(cairo_pattern_t* p, double at, std::uint32_t c) {
    // Splits 0xRRGGBB into fractions: 0xFF8000 gives 1, about 0.5 and 0.
    cairo_pattern_add_color_stop_rgb(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

void roundedBox(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limited to half the shorter side so that the corners cannot overlap: a 100 by 20 box with
    // radius 30 uses 10.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    // Starts a separate outline, so no line runs from an earlier point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}
}  // namespace

NativePanel::NativePanel(double width, double height, NativePanelStyle style)
    : mWidth(std::max(0.0, width)), mHeight(std::max(0.0, height)), mStyle(style) {}

void NativePanel::setStyle(const NativePanelStyle& style) {
    mStyle = style;
    markChanged();
}

void NativePanel::setSize(double width, double height) {
    mWidth = std::max(0.0, width);
    mHeight = std::max(0.0, height);
    markChanged();
}

Rectangle NativePanel::localBounds() const {
    return Rectangle{0, 0, mWidth, mHeight}.united(NativeSprite::localBounds());
}

NativeObject* NativePanel::hitTest(const Point& p) {
    if (!visible() || !mouseEnabled()) return nullptr;
    // Children are drawn above the box, so they are asked first, including those lying outside it.
    if (NativeObject* hit = NativeSprite::hitTest(p)) return hit;
    return p.x >= 0 && p.y >= 0 && p.x < mWidth && p.y < mHeight ? this : nullptr;
}

void NativePanel::drawContent(cairo_t* cr) const {
    const double w = mWidth, h = mHeight, r = mStyle.radius;
    if (w > 0 && h > 0) {
        // A soft shadow: a few widening, fainter copies below the box.
        if (mStyle.shadowAlpha > 0) {
            const int steps = 6;
            for (int i = steps; i >= 1; --i) {
                // With an offset of 8 the growth is 4 per step, from 24 down to 4. Each copy has a
                // sixth of the alpha, and their overlap makes the shadow darkest near the box.
                const double grow = i * std::max(1.0, mStyle.shadowOffset / 2);
                roundedBox(cr, -grow / 2, mStyle.shadowOffset - grow / 2 + grow / 3, w + grow, h + grow, r + grow / 2);
                cairo_set_source_rgba(cr, 0, 0, 0, mStyle.shadowAlpha / steps);
                cairo_fill(cr);
            }
        }
        roundedBox(cr, 0, 0, w, h, r);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
        rgb(fill, 0, mStyle.top);
        rgb(fill, 1, mStyle.bottom);
        cairo_set_source(cr, fill);
        // Keeps the outline, which the border then strokes.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        if (mStyle.borderWidth > 0) {
            const std::uint32_t c = mStyle.border;
            cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
            cairo_set_line_width(cr, mStyle.borderWidth);
            cairo_stroke(cr);
        } else {
            // Without a stroke to use it up, the kept outline would run into the paths the
            // children draw.
            cairo_new_path(cr);
        }
    }
    NativeSprite::drawContent(cr);
}

}  // namespace platform::display
