#include "engine/description/resourse/ResourseGraphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/description/SupportType.h"
#include "engine/description/format/NodeGraphics.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/shader/OShader.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

std::optional<FileLoader::Bitmap> ResourseGraphics::draw(const std::string& type, std::int64_t w, std::int64_t h,
                                                         std::int64_t r, std::uint32_t color) {
    if (type == SupportType::CIRCLE) w = h = 2 * r;
    if (w <= 0 || h <= 0 || w > Bitmap::kMaxSide || h > Bitmap::kMaxSide ||
        !Bitmap::isValidSize(static_cast<int>(w), static_cast<int>(h)))
        return std::nullopt;
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
    if (type == SupportType::CIRCLE) {
        cairo_arc(cr, static_cast<double>(r), static_cast<double>(r), static_cast<double>(r), 0, 2 * std::numbers::pi);
    } else if (type == SupportType::ELIPSE) {
        cairo_save(cr);
        cairo_translate(cr, width / 2.0, height / 2.0);
        cairo_scale(cr, width / 2.0, height / 2.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
    } else if (r > 0) {
        // Corner ellipses r wide and r high: quarter circles of radius r / 2.
        const double radius = std::min({r / 2.0, width / 2.0, height / 2.0});
        const double pi = std::numbers::pi;
        cairo_new_sub_path(cr);
        cairo_arc(cr, width - radius, radius, radius, -pi / 2, 0);
        cairo_arc(cr, width - radius, height - radius, radius, 0, pi / 2);
        cairo_arc(cr, radius, height - radius, radius, pi / 2, pi);
        cairo_arc(cr, radius, radius, radius, pi, 3 * pi / 2);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, 0, 0, width, height);
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::optional<Bitmap> out;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        out = Bitmap::fromArgb32(width, height, cairo_image_surface_get_data(surface),
                                 static_cast<std::size_t>(cairo_image_surface_get_stride(surface)));
    cairo_surface_destroy(surface);
    return out;
}

void ResourseGraphics::prepare() {
    auto node = std::dynamic_pointer_cast<format::NodeGraphics>(mNode);
    if (!node || !mayFile()) return;
    std::optional<Bitmap> shape = draw(node->type, node->w, node->h, node->r, node->color);
    if (!shape) {
        mError = true;
        return;
    }
    Bitmap filed = *shape;
    if (node->shader) {
        const shader::BitmapDataInfo info =
            shader::OShader::applyShader(std::make_shared<Bitmap>(*shape), *node->shader);
        if (info.bitmapData) filed = *info.bitmapData;
        offsetX = static_cast<int>(std::floor(info.rect.x));
        offsetY = static_cast<int>(std::floor(info.rect.y));
        mDrawn = std::move(shape);
    }
    dataImage = std::vector<Bitmap>{filed};
    WindowTextures::current().addData(screenName(), {std::move(filed)}, key());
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
