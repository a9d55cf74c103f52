/*
 * Provides the common ground for the bones tests: a small skeleton and atlas as XML text, an event
 * recorder, and a fixture with a hidden window and renderer. The window and renderer are created
 * once per suite and held in static members, which textures and frameworks in the tests draw on.
 * Textures can therefore be made only between suite set-up and tear-down. The factory helper joins
 * parsed skeleton, generated texture and atlas into something that can build armatures straight
 * away.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/events/Listener.h"
#include "platform/bones/AnimationState.h"
#include "platform/bones/Armature.h"
#include "platform/bones/BonesEvent.h"
#include "platform/bones/Factory.h"
#include "platform/bones/SkeletonParser.h"
#include "platform/bones/TextureAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

// Two bones (the child listed first), two slots and two animations at 10
// frames per second. "wave" plays once: the arm turns 0 -> 90 degrees over a
// second, with a label and a sound half way. "walk" loops: the body moves
// with an ease-in, then holds with a z offset; the arm marks each step.
inline const char* kHeroXml = R"(<?xml version="1.0" encoding="utf-8"?>
<skeleton name="hero" frameRate="10">
  <armature name="hero">
    <bone name="arm" parent="body" x="5" y="0"/>
    <bone name="body" x="100" y="50"/>
    <slot name="armSkin" bone="arm" region="red" z="2" pivotX="0" pivotY="5"/>
    <slot name="bodySkin" bone="body" region="blue" z="1" pivotX="10" pivotY="10"/>
    <animation name="wave" loop="1">
      <frame duration="5"/>
      <frame duration="5" event="hit" sound="swoosh"/>
      <timeline bone="arm">
        <frame duration="10" rotation="0"/>
        <frame duration="0" rotation="90"/>
      </timeline>
    </animation>
    <animation name="walk" loop="0" fadeInTime="0.2">
      <timeline bone="body">
        <frame duration="4" x="0" tween="easeIn"/>
        <frame duration="4" x="20" y="-8" scaleX="2" tween="none" zOffset="5"/>
      </timeline>
      <timeline bone="arm">
        <frame duration="8" event="step"/>
      </timeline>
    </animation>
  </armature>
</skeleton>)";

// A 40 x 20 picture: red on the left half, blue on the right.
inline const char* kHeroAtlasXml = R"(<TextureAtlas imagePath="atlas.png" width="40" height="20" scale="1">
  <SubTexture name="red" x="0" y="0" width="20" height="10"/>
  <SubTexture name="blue" x="20" y="0" width="20" height="20"/>
</TextureAtlas>)";

constexpr double kPi = std::numbers::pi;
inline double degrees(double radians) { return radians * 180 / kPi; }

// Records the events of an armature.
struct EventLog {
    // Holds copies of the strings, so an entry stays valid after the event and its bone are gone.
    struct Entry {
        std::string type, movement, label, sound, bone;
    };
    std::vector<Entry> entries;

    // The listeners keep a pointer to this log, so it must not be moved or destroyed while the
    // armature can still send events.
    void listen(platform::bones::Armature& armature) {
        using platform::bones::BonesEvent;
        // A type left out of this list is not recorded, and count would then report 0 for it
        // however often it was sent.
        for (const auto* type : {&BonesEvent::Z_ORDER_UPDATED, &BonesEvent::FADE_IN, &BonesEvent::FADE_OUT,
                                 &BonesEvent::START, &BonesEvent::COMPLETE, &BonesEvent::LOOP_COMPLETE,
                                 &BonesEvent::FADE_IN_COMPLETE, &BonesEvent::FADE_OUT_COMPLETE,
                                 &BonesEvent::ANIMATION_FRAME_EVENT, &BonesEvent::BONE_FRAME_EVENT,
                                 &BonesEvent::SOUND})
            armature.addEventListener(*type, engine::events::Listener(this, "log", [this](BonesEvent& e) {
                                          // Events that do not concern a bone carry a null one,
                                          // which is recorded as an empty name.
                                          entries.push_back({e.type(), e.movementID(), e.frameLabel(), e.soundId(),
                                                             e.bone() ? e.bone()->name() : std::string()});
                                      }));
    }
    int count(const std::string& type) const {
        int n = 0;
        for (const auto& e : entries) n += e.type == type;
        return n;
    }
    // Keeps the order of dispatch and repeated types, so a test can compare whole sequences.
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.type);
        return out;
    }
};

// The GL driver keeps memory for the whole process; its set-up and tear-down
// are not leak-checked.
class DriverLeakScope {
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer ignores what this thread allocates while the object lives. Without
    // AddressSanitizer the class is empty, which is why its variables are marked as possibly
    // unused.
    __lsan::ScopedDisabler mDisabler;
#endif
};

// A hidden offscreen window with SDL's OpenGL renderer for the suite.
class BonesFixture : public ::testing::Test {
protected:
    // A failed ASSERT leaves just this function and may leave either pointer null; SetUp and
    // TearDownTestSuite both allow for that.
    static void SetUpTestSuite() {
        [[maybe_unused]] DriverLeakScope scope;
        // Both hints must precede the calls they steer: the video driver is chosen when the
        // subsystem starts, the render driver when the renderer is created. The offscreen driver
        // lets the suite run without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sWindow = SDL_CreateWindow("bones", 0, 0, 200, 120, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(sWindow, nullptr) << SDL_GetError();
        sRenderer = SDL_CreateRenderer(sWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(sRenderer, nullptr) << SDL_GetError();
        // The driver sets itself up at the first drawing.
        platform::display::Framework warmUp(nullptr, sRenderer);
        warmUp.start();
        warmUp.stage().addChild(std::make_shared<platform::display::Image>(heroTexture()));
        // Capturing and rendering both run while the leak scope is open, so memory the driver
        // takes at first use is not blamed on a test. The framework is declared after the scope
        // and so is destroyed before it closes.
        warmUp.stage().capture();
        warmUp.render();
    }

    static void TearDownTestSuite() {
        [[maybe_unused]] DriverLeakScope scope;
        // The renderer belongs to the window and goes first. Clearing the pointers keeps a later
        // suite whose set-up fails from seeing the old ones.
        if (sRenderer) SDL_DestroyRenderer(sRenderer);
        if (sWindow) SDL_DestroyWindow(sWindow);
        sRenderer = nullptr;
        sWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A fatal failure here makes googletest skip the test body, so tests can use the renderer
    // without checking it.
    void SetUp() override { ASSERT_NE(sRenderer, nullptr); }

    // Fills the bitmap with opaque red, then paints the right half blue. Scale 2 gives 80 x 40
    // pixels with the border at x = 40. Sizes are cut to whole numbers, so the scale should give
    // whole pixels.
    static std::shared_ptr<platform::display::Texture> heroTexture(double scale = 1) {
        platform::display::Bitmap bitmap(int(40 * scale), int(20 * scale), 0xFFFF0000);
        bitmap.fillRect(int(20 * scale), 0, int(20 * scale), int(20 * scale), 0xFF0000FF);
        return platform::display::Texture::fromBitmap(bitmap, 1, sRenderer);
    }

    static std::shared_ptr<platform::bones::SkeletonData> hero() {
        std::string error;
        auto data = platform::bones::SkeletonParser::parse(kHeroXml, &error);
        // ASSERT needs a function returning void, so a failure is only recorded here and the
        // caller receives null.
        EXPECT_NE(data, nullptr) << error;
        return data;
    }

    // The hero skeleton and atlas filed under "hero".
    static std::unique_ptr<platform::bones::Factory> heroFactory() {
        auto factory = std::make_unique<platform::bones::Factory>();
        factory->addSkeletonData(hero());
        std::string error;
        auto atlas = platform::bones::TextureAtlas::create(heroTexture(), kHeroAtlasXml, 1, &error);
        EXPECT_NE(atlas, nullptr) << error;
        // The atlas goes under the same name as the skeleton; paired this way, the slots' regions
        // red and blue are found when an armature is built.
        factory->addTextureAtlas(atlas, "hero");
        return factory;
    }

    // Inline statics need no definition in a source file. Suites that alias this class share them,
    // and both are null outside a suite.
    static inline SDL_Window* sWindow = nullptr;
    static inline SDL_Renderer* sRenderer = nullptr;
};
