#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/events/OEventDispatcher.h"

namespace platform::display {

class DisplayObject;
class NativeLayer;
class Renderer;
class Stage;
class TouchProcessor;

// The display framework over the runtime's SDL renderer (its "opengl" or
// "opengles2" back end): the stage, the native overlay, the batcher and the
// touch processing. start() makes the root with the factory, puts it on the
// stage and dispatches "rootCreated" on the framework; "context3DCreate" is
// dispatched when the context is first ready and, with lost-context handling
// on, after SDL reports the render targets or the device reset, once every
// texture's restore hook has run, so owners can upload the rest again.
class Framework : public engine::events::OEventDispatcher {
public:
    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;

    // Throws std::invalid_argument for a null renderer and std::runtime_error
    // for one that is not SDL's "opengl" or "opengles2".
    Framework(RootFactory rootFactory, SDL_Renderer* renderer, std::string profile = "baselineExtended");
    ~Framework() override;
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    // Read at start() and at every input event.
    static bool multitouchEnabled();
    static void setMultitouchEnabled(bool v);
    static bool handleLostContext();
    static void setHandleLostContext(bool v);
    // The framework made last and not yet disposed.
    static Framework* current();

    void start();
    // Stops time and input; with suspendRendering, render() draws nothing until start().
    void stop(bool suspendRendering = false);
    bool isStarted() const { return mStarted; }
    bool isRenderingSuspended() const { return mRenderingSuspended; }
    // Disposes the root and the stage and frees every GPU texture of the renderer.
    void dispose();

    // One frame: advanceTime (when started), then render.
    void nextFrame(double seconds);
    // Touch clock and "enterFrame".
    void advanceTime(double seconds);
    // Draws the stage and the overlay and presents them.
    void render();
    // Frames run without drawing while off; Stage::capture still draws (headless checks).
    void setPresenting(bool v) { mPresenting = v; }
    bool presenting() const { return mPresenting; }
    // Input (mouse, fingers, text), window size and render resets. True when used.
    bool handleEvent(const SDL_Event& event);

    Stage& stage() const { return *mStage; }
    const std::shared_ptr<Stage>& stagePtr() const { return mStage; }
    const std::shared_ptr<DisplayObject>& root() const { return mRoot; }
    NativeLayer& nativeOverlay() const { return *mNativeLayer; }
    TouchProcessor& touchProcessor() const { return *mTouch; }
    Renderer& renderer() const { return *mRenderer; }
    SDL_Renderer* sdlRenderer() const { return mSdl; }

    const std::string& profile() const { return mProfile; }
    // "OpenGL Vendor=... Version=... Renderer=...", starting with "Software "
    // on a software rasteriser (llvmpipe, softpipe, swrast).
    const std::string& driverInfo() const { return mDriverInfo; }
    const std::string& rendererName() const { return mRendererName; }
    int maxTextureSize() const { return mMaxTextureSize; }

private:
    void updateSizes();
    void contextLost(bool deviceReset);

    RootFactory mRootFactory;
    SDL_Renderer* mSdl;
    std::string mProfile;
    std::string mDriverInfo;
    std::string mRendererName;
    int mMaxTextureSize = 0;
    std::unique_ptr<Renderer> mRenderer;
    std::shared_ptr<Stage> mStage;
    std::shared_ptr<NativeLayer> mNativeLayer;
    std::unique_ptr<TouchProcessor> mTouch;
    std::shared_ptr<DisplayObject> mRoot;
    bool mStarted = false;
    bool mRenderingSuspended = false;
    bool mPresenting = true;
    bool mContextAnnounced = false;
    bool mDisposed = false;
    bool mStageSizeFixed = false;
    double mPointScaleX = 1, mPointScaleY = 1;
};

}  // namespace platform::display
