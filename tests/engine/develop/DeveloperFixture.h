/*
 * Boots a runtime and an engine together and gives tests helpers that feed input and run frames.
 * The helpers move the clock only in frames(), so virtual time passes frame by frame as the test
 * asks. Mouse and key helpers go through push(), which queues one SDL event and runs one frame, so
 * a test can check the result as soon as the call returns.
 */
#pragma once
// An engine booted headless on a virtual clock with an empty 640 x 960
// application, driven by SDL events pushed into the loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/OEngine.h"
#include "engine/core/OApplication.h"
#include "engine/gui/OWindow.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "support/TestEnvironment.h"

namespace develop_test {

class EmptyApp : public engine::core::OApplication {
    O_CLASS(tests, EmptyApp)
public:
    void init() override {}
};

struct Boot {
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    std::unique_ptr<platform::runtime::Runtime> runtime;
    std::unique_ptr<engine::OEngine> engine;

    explicit Boot(int w = 640, int h = 960) {
        platform::runtime::RuntimeOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.clock = clock;
        runtime = std::make_unique<platform::runtime::Runtime>(o);
        // The design size stays 640 x 960 whatever w and h are, so Boot(1080, 1920) runs the same
        // application on a larger surface.
        const std::string xml = R"(<application w="640" h="960"/>)";
        // The key has to equal the url given to the res node below, as that node carries only the
        // name of the resource.
        engine::OEngine::setEmbedData({{"global/res.xml", std::vector<unsigned char>(xml.begin(), xml.end())}});
        pugi::xml_document res;
        res.append_child("res").append_attribute("url") = "global/res.xml";
        engine = std::make_unique<engine::OEngine>(
            engine::OEngine::AppClass{EmptyApp::className(),
                                      [] { return engine::gui::OWindow::create<EmptyApp>(); }},
            runtime.get(), res.first_child());
        // Start-up may take several frames. The wait ends after at most 200 of them, 3400 ms of
        // virtual time, so it cannot hang.
        for (int i = 0; i < 200 && !engine::core::OApplication::isInited(); ++i) frames();
    }
    // The engine was built on a raw pointer to the runtime, so it has to go first. The embedded
    // data is static and is emptied for the next Boot.
    ~Boot() {
        engine.reset();
        runtime.reset();
        engine::OEngine::setEmbedData({});
    }

    // The clock moves before the step, so the step already sees the new time.
    void frames(int n = 1, int ms = 17) {
        for (int i = 0; i < n; ++i) {
            clock->advance(ms);
            runtime->step();
        }
    }
    // SDL copies the event into its own queue, so the local copy may end with this call.
    void push(SDL_Event e) {
        SDL_PushEvent(&e);
        frames();
    }
    void mouse(Uint32 type, double x, double y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type.
        // They are cut to whole pixels: 213.3 becomes 213.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(x);
            e.motion.y = static_cast<Sint32>(y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(x);
            e.button.y = static_cast<Sint32>(y);
        }
        push(e);
    }
    // Runs three frames, 51 ms in all; the pointer is moved there before the press.
    void click(double x, double y) {
        mouse(SDL_MOUSEMOTION, x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    void keyUp(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        push(e);
    }
    platform::display::Stage& stage() { return engine->framework()->stage(); }
    bool savePng(const std::string& name) {
        const std::string dir = kestrune::test::outputDir() + "/develop";
        std::filesystem::create_directories(dir);
        return stage().savePng(dir + "/" + name);
    }
};

}  // namespace develop_test
