#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

class NativeLayer;
class Renderer;

// The root of the display tree: a stage of width x height pixels cleared with
// its colour, whose frame rate is stored for the runtime (a hook hears
// changes). A touch that hits no object hits the stage.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height, std::uint32_t color = 0);
    ~Stage() override;

    int stageWidth() const { return mWidth; }
    int stageHeight() const { return mHeight; }
    // Dispatches "resize" when the size changes.
    void setStageSize(int width, int height);
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color) { mColor = color & 0xFFFFFF; }
    double frameRate() const { return mFrameRate; }
    void setFrameRate(double fps);
    void setFrameRateHook(std::function<void(double)> hook) { mFrameRateHook = std::move(hook); }

    // The renderer that render() and capture() use.
    void setRenderer(Renderer* renderer) { mRenderer = renderer; }
    Renderer* renderer() const { return mRenderer; }
    // Drawn above the tree when set.
    void setNativeLayer(std::shared_ptr<NativeLayer> layer) { mNativeLayer = std::move(layer); }
    const std::shared_ptr<NativeLayer>& nativeLayer() const { return mNativeLayer; }

    // Dispatches "enterFrame" with the passed seconds to every object that listens.
    void advanceTime(double seconds);
    // Draws the stage into the window's back buffer.
    void render();
    // Draws the stage into an image (empty without a renderer).
    Bitmap capture();
    bool savePng(const std::string& path);

    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

private:
    void draw(Renderer& renderer);

    int mWidth, mHeight;
    std::uint32_t mColor;
    double mFrameRate = 60;
    std::function<void(double)> mFrameRateHook;
    Renderer* mRenderer = nullptr;
    std::shared_ptr<NativeLayer> mNativeLayer;
};

}  // namespace platform::display
