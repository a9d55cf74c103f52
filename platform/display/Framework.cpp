/*
 * Ties an SDL renderer, the stage, the native overlay and the touch processing into one loop. The
 * constructor builds them and start() makes the root; after that the host passes input to
 * handleEvent and time to nextFrame. Input goes to the native overlay first and reaches the touch
 * processor only when the overlay did not use it. The started, suspended, presenting and disposed
 * flags decide which of these steps run, and dispose() ends them for good.
 */
#include "platform/display/Framework.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "engine/events/OEvent.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureBase.h"
#include "platform/display/TouchProcessor.h"

namespace platform::display {

using engine::events::OEvent;
using engine::events::TouchPhase;

namespace {
// A function-local static is set up on first use, so other static initialisers can call this at
// any time.
bool& multitouchSwitch() {
    static bool v = false;
    return v;
}
bool& lostContextSwitch() {
    static bool v = false;
    return v;
}
Framework*& currentSlot() {
    static Framework* f = nullptr;
    return f;
}

// Looks the function up through SDL and gives an empty string when it is not found, no context is
// current or the driver returns null.
std::string glString(GLenum name) {
    using GetString = const GLubyte* (*)(GLenum);
    auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!fn || !SDL_GL_GetCurrentContext()) return {};
    const GLubyte* s = fn(name);
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

std::string describeDriver() {
    std::string vendor = glString(GL_VENDOR), version = glString(GL_VERSION), renderer = glString(GL_RENDERER);
    std::string text = "OpenGL Vendor=" + vendor + " Version=" + version + " Renderer=" + renderer;
    std::string lower = renderer;
    // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
    // char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool software = lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos ||
                    lower.find("swrast") != std::string::npos || lower.find("software") != std::string::npos;
    return software ? "Software " + text : text;
}
}  // namespace

bool Framework::multitouchEnabled() { return multitouchSwitch(); }
void Framework::setMultitouchEnabled(bool v) { multitouchSwitch() = v; }
bool Framework::handleLostContext() { return lostContextSwitch(); }
void Framework::setHandleLostContext(bool v) { lostContextSwitch() = v; }
Framework* Framework::current() { return currentSlot(); }

Framework::Framework(RootFactory rootFactory, SDL_Renderer* renderer, std::string profile)
    : mRootFactory(std::move(rootFactory)), mSdl(renderer), mProfile(std::move(profile)) {
    if (!renderer) throw std::invalid_argument("Framework needs a renderer");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) mRendererName = info.name;
    // A failed info query leaves the name empty, so it ends in this exception too.
    if (mRendererName != "opengl" && mRendererName != "opengles2")
        throw std::runtime_error("Unsupported SDL renderer \"" + mRendererName + "\": opengl or opengles2 is required");
    // The smaller side, so a square texture of this size fits both limits.
    mMaxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    mDriverInfo = describeDriver();
    Texture::setDefaultRenderer(renderer);
    mRenderer = std::make_unique<Renderer>(renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    mStage = std::make_shared<Stage>(w, h);
    mStage->setRenderer(mRenderer.get());
    mNativeLayer = std::make_shared<NativeLayer>();
    mStage->setNativeLayer(mNativeLayer);
    mTouch = std::make_unique<TouchProcessor>(*mStage);
    updateSizes();
    // Set last, so a constructor that throws leaves the previous framework current.
    currentSlot() = this;
}

Framework::~Framework() { dispose(); }

// The first output size with both sides above 0 fixes the stage size. Until then each call tries
// again, so a window that starts at 0 x 0 still gets a proper stage later.
void Framework::updateSizes() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mSdl, &w, &h);
    if (!mStageSizeFixed) {
        mStage->setStageSize(w, h);
        mStageSizeFixed = w > 0 && h > 0;
    } else {
        // The stage keeps the size the application was laid out for; a resized
        // window shows it scaled to fit and centred, and SDL maps pointer
        // positions back into stage pixels.
        SDL_RenderSetLogicalSize(mSdl, mStage->stageWidth(), mStage->stageHeight());
        mTouch->setPointScale(1, 1);
        mPointScaleX = mPointScaleY = 1;
        return;
    }
    mPointScaleX = mPointScaleY = 1;
    if (SDL_Window* window = SDL_RenderGetWindow(mSdl)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            // Window units to output pixels: an 800 wide window with a 1600 wide output gives 2,
            // so a pointer at x = 100 lands at 200.
            mPointScaleX = double(w) / ww;
            mPointScaleY = double(h) / wh;
        }
    }
    mTouch->setPointScale(mPointScaleX, mPointScaleY);
}

// Also resumes after stop(). The context event is sent once, and the factory runs again only while
// there is no root, as when it returned null before.
void Framework::start() {
    if (mDisposed) return;
    mTouch->setMultitouchEnabled(multitouchEnabled());
    if (!mContextAnnounced) {
        // Set before dispatching, so a listener that calls start() again does not send the event
        // twice.
        mContextAnnounced = true;
        dispatchEventWith(OEvent::CONTEXT3D_CREATE);
    }
    mStarted = true;
    mRenderingSuspended = false;
    if (!mRoot && mRootFactory) {
        mRoot = mRootFactory();
        if (mRoot) {
            // Added before the event goes out, so listeners find the root already on the stage.
            mStage->addChild(mRoot);
            dispatchEventWith(OEvent::ROOT_CREATED, false, mRoot);
        }
    }
}

void Framework::stop(bool suspendRendering) {
    mStarted = false;
    mRenderingSuspended = suspendRendering;
    // handleEvent ignores input while stopped, so the release of a finger held down now would
    // never reach the touch processor.
    mTouch->cancelTouches();
}

void Framework::dispose() {
    if (mDisposed) return;
    // Set first, so a nested call, or the later one from the destructor, returns at once.
    mDisposed = true;
    mStarted = false;
    if (mRoot) {
        mRoot->removeFromParent(false);
        mRoot->dispose();
        mRoot.reset();
    }
    mStage->dispose();
    mNativeLayer->removeChildren();
    mNativeLayer->releaseTexture();
    // Textures belong to the SDL renderer, which this class does not own or destroy, so they are
    // freed here explicitly.
    TextureBase::releaseAll(mSdl);
    if (Texture::defaultRenderer() == mSdl) Texture::setDefaultRenderer(nullptr);
    // A framework made later may hold the slot by now; it must stay current.
    if (currentSlot() == this) currentSlot() = nullptr;
    // Done last, so listeners stay attached while the root and the stage are torn down.
    removeEventListeners();
}

// A stopped framework still draws, with time standing still, unless stop() suspended rendering.
void Framework::nextFrame(double seconds) {
    if (mStarted) advanceTime(seconds);
    render();
}

void Framework::advanceTime(double seconds) {
    if (mDisposed) return;
    mTouch->advanceTime(seconds);
    mStage->advanceTime(seconds);
}

void Framework::render() {
    if (mDisposed || mRenderingSuspended || !mPresenting) return;
    mStage->render();
    SDL_RenderPresent(mSdl);
    // The swap of an offscreen surface does nothing: without waiting here the
    // driver queues frame after frame of binned commands (a software driver
    // keeps several frames of them, tens of megabytes each), where a real swap
    // waits for the frame it shows.
    // Looked up each time: the GL library may be another since the last frame.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "offscreen" || !SDL_GL_GetCurrentContext()) return;
    if (auto finishGl = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))) finishGl();
}

// The overlay's texture is released in both cases. The restore hooks and the event follow only
// when lost-context handling is on, hooks first.
void Framework::contextLost(bool deviceReset) {
    if (deviceReset) TextureBase::recreateAll(mSdl);
    mNativeLayer->releaseTexture();
    if (!handleLostContext()) return;
    TextureBase::restoreAll(mSdl);
    dispatchEventWith(OEvent::CONTEXT3D_CREATE);
}

// Render resets and size changes are handled even while stopped; the rest needs a started
// framework.
bool Framework::handleEvent(const SDL_Event& e) {
    if (mDisposed) return false;
    switch (e.type) {
        case SDL_RENDER_TARGETS_RESET: contextLost(false); return true;
        case SDL_RENDER_DEVICE_RESET: contextLost(true); return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                updateSizes();
                return true;
            }
            return false;
        default: break;
    }
    if (!mStarted) return false;
    mTouch->setMultitouchEnabled(multitouchEnabled());
    switch (e.type) {
        case SDL_TEXTINPUT:
        // Keys and text end here: they go to the overlay alone and never reach the touch
        // processor.
        case SDL_KEYDOWN: return mNativeLayer->handleTextEvent(e);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events. Skipping those keeps one finger from
            // counting twice, as the finger events below handle it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (mNativeLayer->handlePointer(0, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                                            e.button.x * mPointScaleX, e.button.y * mPointScaleY))
                return true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            if (mNativeLayer->handlePointer(0, TouchPhase::Moved, e.motion.x * mPointScaleX, e.motion.y * mPointScaleY))
                return true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mask keeps 30 bits, so the sum fits an int, and adding 1 keeps 0 for the mouse:
            // finger 0 becomes 1.
            int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // SDL gives finger positions as 0..1, so 0.5 on an 800 wide stage becomes 400.
            if (mNativeLayer->handlePointer(id, phase, e.tfinger.x * mStage->stageWidth(),
                                            e.tfinger.y * mStage->stageHeight()))
                return true;
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            break;
        default: return false;
    }
    mTouch->handleEvent(e);
    return true;
}

}  // namespace platform::display
