// The desktop entry point: the runtime, then the game's entry class.
//   kestrune [--headless] [--frames N] [--screenshot out.png] [--size WxH]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/KestruneMobile.h"
#include "engine/OEngine.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"

int main(int argc, char** argv) {
    platform::runtime::RuntimeOptions options;
    // A negative count means no limit: the program then runs until something else asks it to quit.
    int frames = -1;
    std::string screenshot;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value, such as a final "--frames", fails its test and is passed
        // on as an ordinary argument. A size given as "800" sets the width and leaves the height
        // at its default.
        if (a == "--headless") options.headless = true;
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
        else arguments.push_back(a);
    }
    if (!screenshot.empty() && frames < 0) frames = 10;

    try {
        // The system's clocks and a freshly seeded random source for the run.
        platform::runtime::Services::install({});
        platform::runtime::Runtime runtime(options);
        runtime.invoke(arguments);

        // Declared after the runtime, so it is destroyed first; its destructor still cancels
        // timers and listeners there.
        app::KestruneMobile entry(runtime);

        int seen = 0;
        if (frames >= 0) {
            runtime.addFrameListener([&] {
                // With "--frames 3" the first two calls return and the third saves and quits. Both
                // 0 and 1 stop at the first frame. The picture is skipped if the engine does not
                // exist yet.
                if (++seen < frames) return;
                if (!screenshot.empty())
                    if (auto* engine = entry.engine())
                        if (auto* fw = engine->framework()) fw->stage().savePng(screenshot);
                runtime.requestQuit();
            });
        }
        runtime.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrune: %s\n", e.what());
        return 1;
    }
    return 0;
}
