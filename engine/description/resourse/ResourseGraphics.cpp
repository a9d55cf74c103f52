/*
 * Draws a shape of one colour with cairo and files it as the window's picture, so there is no load
 * to wait for. In prepare, shownSize finds the device pixels, draw renders at that size, and an
 * optional shader changes the result and sets the offsets; create then only wraps what was filed.
 * shownSize repeats the size arithmetic of applyDisplayParams, so a change to one has to be made
 * in the other, or the drawn picture is stretched.
 */
#include "engine/description/resourse/ResourseGraphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/OApplication.h"
#include "engine/description/SupportType.h"
#include "engine/description/format/NodeGraphics.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/shader/OShader.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

std::optional<FileLoader::Bitmap> ResourseGraphics::draw(const std::string& type, std::int64_t w, std::int64_t h,
                                                         std::int64_t r, std::uint32_t color, int width, int height) {
    // A circle is sized by r alone: r = 50 gives 100 x 100, whatever w and h hold.
    if (type == SupportType::CIRCLE) w = h = 2 * r;
    // The 64-bit sides are bounded before the casts, which could otherwise cut a huge value down
    // to a valid one.
    if (w <= 0 || h <= 0 || w > Bitmap::kMaxSide || h > Bitmap::kMaxSide ||
        !Bitmap::isValidSize(static_cast<int>(w), static_cast<int>(h)))
        return std::nullopt;
    if (width <= 0 || height <= 0) {
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    }
    if (!Bitmap::isValidSize(width, height)) return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The shape is laid out in its own pixels and drawn at the pixels it is shown at.
    cairo_scale(cr, width / static_cast<double>(w), height / static_cast<double>(h));
    // The colour is read as 0xRRGGBB and higher bits are ignored: 0xFF8000 gives 1, about 0.5 and
    // 0.
    cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
    if (type == SupportType::CIRCLE) {
        cairo_arc(cr, static_cast<double>(r), static_cast<double>(r), static_cast<double>(r), 0, 2 * std::numbers::pi);
    } else if (type == SupportType::ELIPSE) {
        // A unit circle in a space scaled by the half sides becomes the ellipse. Its points are
        // transformed as they are added, so the restore does not alter the path.
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, w / 2.0, h / 2.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
    } else if (r > 0) {
        // Corner ellipses r wide and r high: quarter circles of radius r / 2.
        const double ww = static_cast<double>(w), hh = static_cast<double>(h);
        // Half the shorter side is the cap, or the corners would overlap: r = 80 in 100 x 40 asks
        // for 40 and gets 20.
        const double radius = std::min({r / 2.0, ww / 2.0, hh / 2.0});
        const double pi = std::numbers::pi;
        cairo_new_sub_path(cr);
        // The arcs run clockwise from the top right corner, and cairo joins each to the one before
        // with a straight edge.
        cairo_arc(cr, ww - radius, radius, radius, -pi / 2, 0);
        cairo_arc(cr, ww - radius, hh - radius, radius, 0, pi / 2);
        cairo_arc(cr, radius, hh - radius, radius, pi / 2, pi);
        cairo_arc(cr, radius, radius, radius, pi, 3 * pi / 2);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, 0, 0, static_cast<double>(w), static_cast<double>(h));
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    // Pending drawing has to reach the surface's memory before its bytes are read directly.
    cairo_surface_flush(surface);
    std::optional<Bitmap> out;
    // Cairo reports a failed creation through the status, not by a null pointer, so this test
    // covers it too and leaves the result empty.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        out = Bitmap::fromArgb32(width, height, cairo_image_surface_get_data(surface),
                                 static_cast<std::size_t>(cairo_image_surface_get_stride(surface)));
    cairo_surface_destroy(surface);
    return out;
}

void ResourseGraphics::shownSize(const format::NodeGraphics& n, int& width, int& height) {
    std::int64_t w = n.w, h = n.h;
    if (n.type == SupportType::CIRCLE) w = h = 2 * n.r;
    if (w <= 0 || h <= 0 || w > Bitmap::kMaxSide || h > Bitmap::kMaxSide) return;
    // As the placement sizes the object: the node's size in design units,
    // a scale of the drawn size, or the drawn size itself.
    const double scale = core::OApplication::scale();
    double sw = 0, sh = 0;
    if (n.fullScreen) {
        const core::ViewPort& vp = core::OApplication::viewPort();
        sw = vp.stageWidth();
        sh = vp.stageHeight();
    } else {
        // Rounded down as pixels() does for positive values: w = 33 at a scale of 1.5 is 49.5 and
        // gives 49.
        sw = n.w > 0 ? std::floor(n.w * scale) : 0;
        sh = n.h > 0 ? std::floor(n.h * scale) : 0;
        if (n.scale > 0) {
            sw = std::floor((sw > 0 ? sw : static_cast<double>(w)) * n.scale);
            sh = std::floor((sh > 0 ? sh : static_cast<double>(h)) * n.scale);
        }
    }
    if (sw <= 0 && sh <= 0) return;
    if (sw <= 0) sw = static_cast<double>(w);
    if (sh <= 0) sh = static_cast<double>(h);
    // Past the bitmap limits the outputs stay as they were; draw then uses the shape's own size
    // and the placement stretches it.
    if (sw > Bitmap::kMaxSide || sh > Bitmap::kMaxSide || !Bitmap::isValidSize(static_cast<int>(sw), static_cast<int>(sh)))
        return;
    width = static_cast<int>(sw);
    height = static_cast<int>(sh);
}

void ResourseGraphics::prepare() {
    auto node = std::dynamic_pointer_cast<format::NodeGraphics>(mNode);
    // Once data is filed mayFile() is false, so a repeated prepare does not draw again.
    if (!node || !mayFile()) return;
    int width = 0, height = 0;
    shownSize(*node, width, height);
    std::optional<Bitmap> shape = draw(node->type, node->w, node->h, node->r, node->color, width, height);
    if (!shape) {
        mError = true;
        return;
    }
    Bitmap filed = *shape;
    if (node->shader) {
        const shader::BitmapDataInfo info =
            shader::OShader::applyShader(std::make_shared<Bitmap>(*shape), *node->shader);
        if (info.bitmapData) filed = *info.bitmapData;
        // The effect's result may begin left of or above the shape; rounding down takes a rect.x
        // of -4.5 to -5. applyDisplayParams hands these offsets to the shadered object.
        offsetX = static_cast<int>(std::floor(info.rect.x));
        offsetY = static_cast<int>(std::floor(info.rect.y));
        mDrawn = std::move(shape);
    }
    // Made first, because the next line moves the bitmap away.
    dataImage = WindowTextures::single(filed);
    WindowTextures::current().addData(screenName(), WindowTextures::single(std::move(filed)), key());
}

std::any ResourseGraphics::create() { return createImage("Graphics с id: " + id() + " не был создан."); }

void ResourseGraphics::disposeDataImage() {
    ResourseDisplay::disposeDataImage();
    mDrawn.reset();
}

void ResourseGraphics::dispose() {
    if (mNodeDisplay) WindowTextures::current().disposeData(screenName(), key());
    mDrawn.reset();
    ResourseDisplay::dispose();
}

}  // namespace engine::description::resourse
