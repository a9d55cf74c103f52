/*
 * Keeps named effect presets and bakes their filters into bitmaps. applyShader finds a preset and
 * runs its virtual apply, which in derived classes can go through applyFilter and draw a temporary
 * display object. pixelPass instead takes the preset's filter and returns a function around
 * bakeFilter, which works on pixels alone. Both routes return the new bitmap with its place
 * relative to the source.
 */
#include "engine/shader/OShader.h"

#include <algorithm>
#include <utility>

#include "engine/shader/Bounds.h"
#include "engine/utils/Log.h"
#include "platform/display/Filter.h"
#include "platform/display/FilterResult.h"
#include "platform/display/Matrix.h"
#include "platform/display/NativeBitmap.h"
#include "platform/display/NativeSprite.h"

namespace engine::shader {

using platform::display::Bitmap;
using platform::display::Rectangle;

// The map is created on first use, so presets can be registered during static initialisation in
// any order. It has no lock of its own.
std::map<std::string, std::shared_ptr<OShader>>& OShader::registry() {
    static std::map<std::string, std::shared_ptr<OShader>> presets;
    return presets;
}

void OShader::registerType(const std::string& shaderName, std::shared_ptr<OShader> params, bool override) {
    if (!params) return;
    auto& presets = registry();
    auto it = presets.find(shaderName);
    if (it == presets.end()) {
        presets.emplace(shaderName, std::move(params));
    } else if (override) {
        it->second = std::move(params);
    }
}

BitmapDataInfo OShader::applyShader(const std::shared_ptr<Bitmap>& bitmapData, const std::string& shaderName) {
    auto& presets = registry();
    auto it = presets.find(shaderName);
    if (it == presets.end()) {
        utils::Log::w("[OShader] Не найдены настройки шейдера с именем: " + shaderName);
        return BitmapDataInfo(bitmapData);
    }
    // Hold the preset while it runs, in case the pass registers another one.
    std::shared_ptr<OShader> preset = it->second;
    // The preset is both the object that runs and the settings it runs with.
    return preset->apply(bitmapData, *preset);
}

BitmapDataInfo OShader::apply(const std::shared_ptr<Bitmap>& bitmapData, const OShader&,
                              const std::optional<Rectangle>&) const {
    return BitmapDataInfo(bitmapData);
}

BitmapDataInfo OShader::applyFilter(const std::shared_ptr<Bitmap>& bitmapData,
                                    std::shared_ptr<platform::display::Filter> filter,
                                    const std::optional<Rectangle>& sourseRect) {
    using namespace platform::display;
    // A null bitmap comes back as a null result with a default rectangle, so callers must check
    // bitmapData.
    if (!bitmapData) return BitmapDataInfo(bitmapData);
    auto container = std::make_shared<NativeSprite>();
    container->addChild(std::make_shared<NativeBitmap>(bitmapData));
    container->setFilters({std::move(filter)});
    // This is a reference to the shared measurement. Another measurement before the return would
    // overwrite the size and offsets still in use here.
    Bounds& r = Bounds::getBoundsV2(*container, true);
    auto result = std::make_shared<Bitmap>(static_cast<int>(r.width), static_cast<int>(r.height));
    // Shifts the drawing so that its top-left reach lands on pixel (0, 0): with r.x = -6
    // everything moves 6 pixels right.
    NativeObject::drawToBitmap(*container, *result, Matrix::translation(-r.x, -r.y));
    // Done after the bitmap is sized, so the source rectangle changes only the reported placement,
    // not the pixels. The result then copies the rectangle out of the shared object.
    maximize(r, sourseRect);
    return BitmapDataInfo(std::move(result), r);
}

std::shared_ptr<platform::display::Filter> OShader::filterOf(const OShader&) const { return nullptr; }

OShader::PixelPass OShader::pixelPass(const std::string& shaderName) {
    auto& presets = registry();
    auto it = presets.find(shaderName);
    if (it == presets.end()) return {};
    // The filter is fetched now and held by the returned function, which therefore never touches
    // the registry. Replacing the preset later does not affect a pass already handed out.
    std::shared_ptr<platform::display::Filter> filter = it->second->filterOf(*it->second);
    if (!filter) return {};
    return [filter = std::move(filter)](Bitmap source) { return bakeFilter(std::move(source), *filter); };
}

BitmapDataInfo OShader::bakeFilter(Bitmap source, const platform::display::Filter& filter) {
    const double w = source.width(), h = source.height();
    const Rectangle r = Rectangle{0, 0, w, h}.united(filter.reach(w, h));
    const int rw = static_cast<int>(r.width), rh = static_cast<int>(r.height);
    // An empty source skips the filter and gives a blank bitmap of the computed size.
    if (source.empty()) return BitmapDataInfo(std::make_shared<Bitmap>(rw, rh), r);
    platform::display::FilterResult f = filter.apply(source);
    // The filter's offset is relative to the source and is turned into a position in the result:
    // an offset of -4 with r.x = -6 gives column 2.
    const int dx = f.offsetX - static_cast<int>(r.x), dy = f.offsetY - static_cast<int>(r.y);
    // The filter's own bitmap when it covers the rectangle exactly.
    if (dx == 0 && dy == 0 && f.bitmap.width() == rw && f.bitmap.height() == rh)
        return BitmapDataInfo(std::make_shared<Bitmap>(std::move(f.bitmap)), r);
    // Otherwise copied in at the filter's offset, as drawing the filtered bitmap would place it.
    auto result = std::make_shared<Bitmap>(rw, rh);
    // Clips the copy to both bitmaps. A negative dx starts at column 0 of the result and at column
    // -dx of the filtered bitmap.
    const int x0 = std::max(0, dx), x1 = std::min(result->width(), dx + f.bitmap.width());
    const int y1 = std::min(result->height(), dy + f.bitmap.height());
    // Each pixel takes four elements, hence the factor. The x0 < x1 test keeps a negative count
    // from turning into a huge unsigned one.
    for (int y = std::max(0, dy); y < y1 && x0 < x1; ++y)
        std::copy_n(f.bitmap.pixel(x0 - dx, y - dy), static_cast<std::size_t>(x1 - x0) * 4, result->pixel(x0, y));
    return BitmapDataInfo(std::move(result), r);
}

void OShader::maximize(Rectangle& target, const std::optional<Rectangle>& compare) {
    // An empty rectangle is ignored, so its corner cannot pull the target's corner along.
    if (!compare || compare->isEmpty()) return;
    target.x = std::min(target.x, compare->x);
    target.y = std::min(target.y, compare->y);
    target.width = std::max(target.width, compare->width);
    target.height = std::max(target.height, compare->height);
}

}  // namespace engine::shader
