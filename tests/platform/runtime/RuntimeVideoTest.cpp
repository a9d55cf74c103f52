/*
 * Checks the window and renderer that a headless runtime opens through SDL: hints, size, title,
 * pixel readback and resizing. Each test owns its runtime as a local object, because only one may
 * exist at a time and its destructor has to free the way for the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/Runtime.h"

using platform::runtime::Runtime;
using platform::runtime::RuntimeOptions;

namespace {

RuntimeOptions headless() {
    RuntimeOptions options;
    options.headless = true;
    return options;
}

TEST(RuntimeVideo, HeadlessOpenGLRendererClearsAndReadsBack) {
    // Twice: the runtime must come back after it was torn down.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Runtime rt(headless());
        ASSERT_NE(rt.window(), nullptr);
        ASSERT_NE(rt.renderer(), nullptr);
        EXPECT_TRUE(rt.rendererName() == "opengl" || rt.rendererName() == "opengles2") << rt.rendererName();
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(rt.renderer(), &info), 0);
        EXPECT_TRUE(info.flags & SDL_RENDERER_TARGETTEXTURE);
        EXPECT_FALSE(info.flags & SDL_RENDERER_SOFTWARE);
        EXPECT_FALSE(info.flags & SDL_RENDERER_PRESENTVSYNC);
        EXPECT_EQ(rt.stageWidth(), 640);
        EXPECT_EQ(rt.stageHeight(), 960);
        EXPECT_STREQ(SDL_GetWindowTitle(rt.window()), "Kestrune");
        EXPECT_TRUE(SDL_GetWindowFlags(rt.window()) & SDL_WINDOW_RESIZABLE);
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");

        ASSERT_EQ(SDL_SetRenderDrawColor(rt.renderer(), 0x20, 0x80, 0xC0, 0xFF), 0);
        ASSERT_EQ(SDL_RenderClear(rt.renderer()), 0);
        Uint32 pixels[4] = {};
        // The rectangle lies within the default stage of 640 by 960, and y = 700 lies beyond the
        // width, so swapped dimensions would put it outside.
        SDL_Rect rect{100, 700, 2, 2};
        // Reads before presenting, because the back buffer is not defined afterwards. A row is 2
        // pixels of 4 bytes, hence a pitch of 8.
        ASSERT_EQ(SDL_RenderReadPixels(rt.renderer(), &rect, SDL_PIXELFORMAT_ARGB8888, pixels, 2 * sizeof(Uint32)), 0)
            << SDL_GetError();
        // The format puts alpha first: FF, then red 20, green 80 and blue C0.
        for (Uint32 p : pixels) EXPECT_EQ(p, 0xFF2080C0u);
        SDL_RenderPresent(rt.renderer());
    }
}

TEST(RuntimeVideo, SizeAndTitleAndOneRuntimeAtATime) {
    RuntimeOptions options = headless();
    options.width = 320;
    options.height = 200;
    options.title = "Other";
    Runtime rt(options);
    EXPECT_EQ(rt.stageWidth(), 320);
    EXPECT_EQ(rt.stageHeight(), 200);
    EXPECT_STREQ(SDL_GetWindowTitle(rt.window()), "Other");
    EXPECT_THROW(Runtime second(headless()), std::logic_error);
    EXPECT_NE(rt.renderer(), nullptr);  // the first one is untouched
}

TEST(RuntimeVideo, ResizeReportsTheNewDrawableSize) {
    Runtime rt(headless());
    // Handles the events left from creating the window, so they do not count as a resize.
    rt.step();
    int w = 0, h = 0, calls = 0;
    rt.addResizeListener([&](int nw, int nh) {
        w = nw;
        h = nh;
        ++calls;
    });
    SDL_SetWindowSize(rt.window(), 480, 720);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 480;
    e.window.data2 = 720;
    // Resizing the window may queue an event of its own besides this one. The listener must still
    // be called just once, since the size changed once.
    SDL_PushEvent(&e);
    rt.step();
    rt.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(rt.stageWidth(), 480);
    EXPECT_EQ(rt.stageHeight(), 720);
}

}  // namespace
