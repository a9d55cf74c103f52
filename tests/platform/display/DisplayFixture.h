/*
 * Gives display tests a real OpenGL renderer without a visible window, plus a tolerant pixel
 * comparison. Window and renderer are static and live for one test suite, while each test gets its
 * own started Framework on that renderer. A test adds objects to stage(), reads the drawn result
 * with capture() and compares pixels with near(). The framework has to be destroyed before the
 * renderer it draws with, which the per-test and per-suite tear-down order guarantees.
 */
#pragma once
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

// Straight 0xAARRGGBB channels within a tolerance.
inline ::testing::AssertionResult pixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "0x%08X is not 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

// While one lives, this thread's allocations are not leak-checked: fontconfig's
// configuration and the GL driver keep memory for the whole run that the leak
// checker reports. Only library set-up and tear-down run under it.
class LibraryLeakScope {
#if defined(__SANITIZE_ADDRESS__)
    // Exists only in builds with the address sanitizer; elsewhere the class is empty, which is why
    // its instances are marked maybe_unused.
    __lsan::ScopedDisabler mDisabler;
#endif
};

// A hidden offscreen window with SDL's OpenGL renderer for the whole suite and
// a fresh framework (320 x 240 stage) for each test.
class DisplayFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    static void SetUpTestSuite() {
        [[maybe_unused]] LibraryLeakScope scope;
        FcInit();
        // SDL reads the video driver hint while the video subsystem starts, so it has to be set
        // before SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        // With both conversions off, SDL makes no mouse events from touches and no touches from
        // mouse events, so one input cannot arrive twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sWindow = SDL_CreateWindow("display", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(sWindow, nullptr) << SDL_GetError();
        sRenderer = SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(sRenderer, nullptr) << SDL_GetError();
        // Runs while the leak scope is still alive, so what the driver allocates on first use is
        // not reported.
        warmUp();
    }

    // The driver sets up its shaders and buffers at the first draws.
    static void warmUp() {
        SDL_Texture* target = SDL_CreateTexture(sRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 4, 4);
        SDL_Texture* image = SDL_CreateTexture(sRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
        // Source factor one suits premultiplied colours: the source is added as it is and the
        // destination is weighted by one minus the source alpha.
        SDL_BlendMode blend = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                         SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                         SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        SDL_SetTextureBlendMode(image, blend);
        SDL_SetRenderDrawBlendMode(sRenderer, blend);
        SDL_Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                           {{4, 0}, {255, 255, 255, 255}, {1, 0}},
                           {{0, 4}, {255, 255, 255, 255}, {0, 1}}};
        Uint32 pixel = 0;
        // Covers both a texture target and the window, with textured and plain triangles and a
        // clip. Null selects the window and comes last, so the texture is no longer the render
        // target when it is destroyed.
        for (SDL_Texture* t : {target, static_cast<SDL_Texture*>(nullptr)}) {
            SDL_SetRenderTarget(sRenderer, t);
            SDL_RenderClear(sRenderer);
            SDL_Rect clip{0, 0, 2, 2};
            SDL_RenderSetClipRect(sRenderer, &clip);
            SDL_RenderGeometry(sRenderer, image, v, 3, nullptr, 0);
            SDL_RenderGeometry(sRenderer, nullptr, v, 3, nullptr, 0);
            SDL_RenderSetClipRect(sRenderer, nullptr);
            SDL_Rect one{0, 0, 1, 1};
            // Reading a pixel back forces SDL to carry out the draw calls it has queued. The pitch
            // of 4 is one RGBA pixel.
            SDL_RenderReadPixels(sRenderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        }
        SDL_RenderPresent(sRenderer);
        SDL_DestroyTexture(image);
        SDL_DestroyTexture(target);
    }

    static void TearDownTestSuite() {
        [[maybe_unused]] LibraryLeakScope scope;
        // Set-up may have stopped at a failed assertion, so either pointer can still be null. The
        // renderer goes before its window, and both are reset because all suites derived from this
        // fixture share them.
        if (sRenderer) SDL_DestroyRenderer(sRenderer);
        if (sWindow) SDL_DestroyWindow(sWindow);
        sRenderer = nullptr;
        sWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void SetUp() override {
        // Stops here if the suite has no renderer, before a framework is built on it.
        ASSERT_NE(sRenderer, nullptr);
        framework = std::make_unique<platform::display::Framework>(nullptr, sRenderer);
        framework->start();
    }

    void TearDown() override { framework.reset(); }

    platform::display::Stage& stage() { return framework->stage(); }

    // A texture of one colour (0xAARRGGBB, straight alpha).
    static std::shared_ptr<platform::display::Texture> solid(int w, int h, std::uint32_t argb, double scale = 1) {
        return platform::display::Texture::fromBitmap(platform::display::Bitmap(w, h, argb), scale);
    }

    platform::display::Bitmap capture() { return stage().capture(); }

    static ::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
        return pixelNear(actual, expected, tolerance);
    }

    static std::string outputPath(const std::string& name) {
        const char* dir = std::getenv("KESTRUNE_TEST_OUT");
        // An unset or empty variable falls back to the current directory.
        return std::string(dir && *dir ? dir : ".") + "/" + name;
    }

    static inline SDL_Window* sWindow = nullptr;
    static inline SDL_Renderer* sRenderer = nullptr;
    std::unique_ptr<platform::display::Framework> framework;
};
