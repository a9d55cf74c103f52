#include "engine/description/resourse/ResourseGraphics.h"

#include <cmath>

#include "engine/description/SupportType.h"
#include "engine/description/format/NodeGraphics.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/display/OImage.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

FileLoader::Bitmap ResourseGraphics::draw(const std::string& type, int w, int h, int r, std::uint32_t color) {
    if (type == SupportType::CIRCLE) w = h = 2 * r;
    if (w <= 0 || h <= 0 || !Bitmap::isValidSize(w, h)) return {};
    Bitmap out(w, h, 0);
    const std::uint32_t argb = 0xFF000000u | (color & 0xFFFFFFu);
    // Pixel centres inside the shape are filled.
    auto inEllipse = [](double px, double py, double cx, double cy, double rx, double ry) {
        const double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    const double corner = type == SupportType::RECTANGLE && r > 0 ? r / 2.0 : 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool in = true;
            if (type == SupportType::RECTANGLE) {
                if (corner > 0) {
                    const double cx = std::clamp(px, corner, w - corner), cy = std::clamp(py, corner, h - corner);
                    in = (px - cx) * (px - cx) + (py - cy) * (py - cy) <= corner * corner;
                }
            } else {
                in = inEllipse(px, py, w / 2.0, h / 2.0, w / 2.0, h / 2.0);
            }
            if (in) out.setPixel(x, y, argb);
        }
    }
    return out;
}

void ResourseGraphics::prepare() {
    auto node = std::dynamic_pointer_cast<format::NodeGraphics>(mNode);
    if (!node || node->skip) return;
    WindowTextures& textures = WindowTextures::current();
    const std::string k = key();
    if (textures.isWindowCached(screenName()) || textures.hasTexture(screenName(), k) ||
        textures.getData(screenName(), k))
        return;
    Bitmap shape = draw(node->type, node->w, node->h, node->r, node->color);
    if (shape.empty()) return;
    dataImage = std::vector<Bitmap>{shape};
    textures.addData(screenName(), {std::move(shape)}, k);
}

std::any ResourseGraphics::create() {
    const Bitmap* bitmap = mNodeDisplay ? picture() : nullptr;
    if (!bitmap) {
        utils::Log::e("Graphics с id: " + id() + " не был создан.");
        return {};
    }
    auto image = std::make_shared<display::OImage>(*bitmap);
    applyDisplayParams(*image);
    return std::shared_ptr<platform::display::DisplayObject>(image);
}

}  // namespace engine::description::resourse
