#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/shader/BitmapDataInfo.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Rectangle.h"

namespace platform::display {
class Filter;
}

namespace engine::shader {

// A baked bitmap effect and the registry of named presets. A preset is an
// object of a class derived from this one: its fields are the settings and
// its class's apply() is the pass.
class OShader {
public:
    OShader() = default;
    OShader(const OShader&) = default;
    OShader& operator=(const OShader&) = default;
    virtual ~OShader() = default;

    // Keeps `params` under the name when the name is free or `override` is
    // true. A null preset is not stored.
    static void registerType(const std::string& shaderName, std::shared_ptr<OShader> params, bool override = true);

    // Runs the preset of that name on the bitmap. An unknown name logs a
    // warning and gives the bitmap back unchanged with offsets (0, 0).
    static BitmapDataInfo applyShader(const std::shared_ptr<platform::display::Bitmap>& bitmapData,
                                      const std::string& shaderName);

    // The pass of this class with the settings of `params`. The base pass
    // leaves the bitmap as it is.
    virtual BitmapDataInfo apply(const std::shared_ptr<platform::display::Bitmap>& bitmapData, const OShader& params,
                                 const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt) const;

    // The preset's pass as pixel work alone (no display objects, no shared
    // state), to run on any thread: empty when the name is unknown or its
    // pass is not a lone filter. Gives what applyShader gives.
    using PixelPass = std::function<BitmapDataInfo(platform::display::Bitmap)>;
    static PixelPass pixelPass(const std::string& shaderName);

    // The one filter this class's pass bakes with the settings of `params`;
    // null when the pass is something else.
    virtual std::shared_ptr<platform::display::Filter> filterOf(const OShader& params) const;

    // Widens `target` to cover `compare` (smaller x and y, larger width and
    // height); an absent or empty `compare` changes nothing.
    static void maximize(platform::display::Rectangle& target,
                         const std::optional<platform::display::Rectangle>& compare);

protected:
    // Bakes `filter` into a new transparent bitmap that holds the source and
    // everything the filter reaches; rect is where that bitmap lies relative
    // to the source, widened by `sourseRect`. Throws std::length_error when
    // the grown bitmap is beyond the bitmap size limits.
    static BitmapDataInfo applyFilter(const std::shared_ptr<platform::display::Bitmap>& bitmapData,
                                      std::shared_ptr<platform::display::Filter> filter,
                                      const std::optional<platform::display::Rectangle>& sourseRect);

public:
    // applyFilter's pixels for a lone bitmap and no source rectangle, reached
    // without display objects.
    static BitmapDataInfo bakeFilter(platform::display::Bitmap source, const platform::display::Filter& filter);

private:
    static std::map<std::string, std::shared_ptr<OShader>>& registry();
};

}  // namespace engine::shader
