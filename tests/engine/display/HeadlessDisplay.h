#pragma once
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <memory>

#include "engine/animation/Juggler.h"
#include "engine/display/DisplayHost.h"
#include "engine/localize/OLocalizer.h"
#include "engine/textures/TextureLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchProcessor.h"

namespace kestrune::test {

// Allocations made while one lives are not leak-checked: fontconfig's
// configuration and the GL driver keep memory for the whole process. Only
// library set-up and tear-down run under it.
class LibraryLeakScope {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler mDisabler;
#endif
};

// The display framework on SDL's offscreen OpenGL (one hidden window for the
// suite), with a plain root sprite on the stage, a main juggler and the scale
// the test asks for.
class HeadlessDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        [[maybe_unused]] LibraryLeakScope scope;
        FcInit();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sWindow = SDL_CreateWindow("test", 0, 0, 640, 960, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(sWindow, nullptr) << SDL_GetError();
        sRenderer = SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(sRenderer, nullptr) << SDL_GetError();
        // The driver and the font library set themselves up at the first use.
        platform::display::Framework warmUp(nullptr, sRenderer);
        warmUp.start();
        auto field = std::make_shared<platform::display::TextField>(50, 20, "Ag");
        warmUp.stage().addChild(field);
        warmUp.stage().addChild(std::make_shared<platform::display::Quad>(4, 4));
        warmUp.stage().capture();
        warmUp.render();
    }

    static void TearDownTestSuite() {
        [[maybe_unused]] LibraryLeakScope scope;
        if (sRenderer) SDL_DestroyRenderer(sRenderer);
        if (sWindow) SDL_DestroyWindow(sWindow);
        sRenderer = nullptr;
        sWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void SetUp() override {
        ASSERT_NE(sRenderer, nullptr);
        framework = std::make_unique<platform::display::Framework>(
            [this] { return root = std::make_shared<platform::display::Sprite>(); }, sRenderer);
        framework->start();
        juggler = std::make_shared<engine::animation::Juggler>();
        engine::display::DisplayHost::setMainJugglerSource([j = juggler.get()] { return j; });
        setScale(1);
    }

    void TearDown() override {
        engine::textures::TextureLibrary::dispose();
        engine::localize::OLocalizer::dispose();
        engine::display::DisplayHost::reset();
        root.reset();
        framework.reset();
        juggler.reset();
    }

    void setScale(double scale) {
        mScale = scale;
        engine::display::DisplayHost::setScaleSource([this] { return mScale; });
    }

    // A press and release at stage pixels: a tap on what lies there.
    void tapAt(double x, double y) {
        auto& touch = framework->touchProcessor();
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Began, x, y);
        touch.advanceTime(0.05);
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Ended, x, y);
    }

    // The stage drawn now; straight 0xAARRGGBB at a pixel.
    std::uint32_t pixelAt(int x, int y) {
        platform::display::Bitmap shot = framework->stage().capture();
        return shot.getPixel(x, y);
    }

    static platform::display::Bitmap solid(int w, int h, std::uint32_t argb) {
        return platform::display::Bitmap(w, h, argb);
    }

    std::unique_ptr<platform::display::Framework> framework;
    std::shared_ptr<platform::display::Sprite> root;
    std::shared_ptr<engine::animation::Juggler> juggler;

private:
    static inline SDL_Window* sWindow = nullptr;
    static inline SDL_Renderer* sRenderer = nullptr;
    double mScale = 1;
};

}  // namespace kestrune::test
