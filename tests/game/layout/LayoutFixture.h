#pragma once
// The shipped game (the build's application folder with its atlas cache)
// opened on a screen or pop-up and checked as a player sees it: elements
// inside the stage, texts that fit and read, nothing over a text, no error
// in the log.
#include "../shell/GameFixture.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/OFileSystem.h"
#include "engine/display/OBones.h"
#include "engine/display/OButton.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/localize/OLocalizer.h"
#include "engine/utils/Log.h"
#include "support/LayoutAssert.h"
#include "support/LayoutCheck.h"

namespace layout_test {

using shell_test::Game;
using shell_test::Kestrune;

struct Size {
    int w, h;
    const char* tag;
};
inline const std::vector<Size> kSizes = {{640, 960, "640x960"}, {1080, 1920, "1080x1920"}, {1280, 1920, "1280x1920"}};
// Every language, two to a case so that each case stays short.
inline const std::vector<std::vector<std::string>> kLanguagePairs = {{"en", "de"}, {"ru", "jp"}};

// The game starts on what ships.
inline void useShippedApplication() { ::setenv("KESTRUNE_APP_DIR", KESTRUNE_TEST_APP_DIR_SHIPPED, 1); }

// A fault the check still finds on a part another change mends: the screen,
// and parts of the element's name and of the detail. Such faults are
// reported, not failed; the table empties as those changes come in.
struct KnownFault {
    const char* screen;
    const char* element;
    const char* rule;
    const char* detail;
};

inline std::string text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

class Layout {
public:
    // `answerNotifications` false leaves the first run's question up.
    explicit Layout(const Size& size, bool answerNotifications = true, const std::string& deviceLanguage = "en")
        : size(size),
          game((useShippedApplication(), size.w), size.h, deviceLanguage, nullptr, true, answerNotifications) {
        // Only the checks' own renders are looked at.
        if (game.entry->engine() && game.entry->engine()->framework()) game.entry->engine()->framework()->setPresenting(false);
    }

    virtual ~Layout() = default;

    platform::display::Stage& stage() { return game.entry->engine()->framework()->stage(); }

    // Error and critical lines the player's log got since the last call.
    std::vector<std::string> newErrors() {
        std::vector<std::string> out;
        const std::string folder =
            engine::core::OFileSystem::getDirectoryPath(engine::core::OFileSystem::DIR_STORAGE);
        std::ifstream in(std::filesystem::path(folder) / engine::utils::Log::PLAYER_LOG_FILE);
        std::string line;
        std::size_t n = 0;
        while (std::getline(in, line)) {
            if (n++ < mLogLinesSeen) continue;
            if (line.find("[Error]") != std::string::npos || line.find("[Critical]") != std::string::npos)
                out.push_back(line);
        }
        mLogLinesSeen = std::max(mLogLinesSeen, n);
        return out;
    }

    // Checks `root`; faults go to the list under "screen language size".
    void check(const std::string& screen, platform::display::DisplayObject* root,
               std::vector<const platform::display::DisplayObject*> mayLeave = {},
               std::vector<const platform::display::DisplayObject*> skip = {},
               std::vector<kestrune::test::LayoutPanel> panels = {},
               const platform::display::NativeObject* native = nullptr,
               std::vector<const platform::display::DisplayObject*> keepClear = {},
               std::vector<const platform::display::DisplayObject*> mayPassUnder = {}) {
        const std::string where = screen + " " + engine::localize::OLocalizer::language() + " " + size.tag;
        if (!root) {
            faults.push_back(where + ": " + screen + ": opens (it did not)");
            return;
        }
        std::map<const platform::display::DisplayObject*, std::string> names;
        if (auto* s = dynamic_cast<engine::display::OSprite*>(root)) kestrune::test::resourceNames(*s, "", names);
        kestrune::test::LayoutScene scene;
        scene.stage = &stage();
        scene.root = root;
        scene.name = [&](const platform::display::DisplayObject* o) {
            auto it = names.find(o);
            return it == names.end() ? std::string() : it->second;
        };
        scene.mayLeaveStage = std::move(mayLeave);
        scene.skip = std::move(skip);
        scene.panels = std::move(panels);
        scene.native = native;
        scene.keepClear = std::move(keepClear);
        scene.mayPassUnder = std::move(mayPassUnder);
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& f : kestrune::test::checkLayout(scene)) add(screen, where, f.element, f.rule, f.detail);
        if (std::getenv("KESTRUNE_LAYOUT_TIME"))
            std::cout << where << " check "
                      << std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() << " s\n";
        for (const auto& e : newErrors()) add(screen, where, "log", "no error line", e);
        if (std::getenv("KESTRUNE_LAYOUT_PNG")) {
            std::string file = where;
            for (char& c : file)
                if (c == ' ') c = '_';
            std::filesystem::create_directories(outputDir());
            game.savePng("../layout/" + file + ".png");
        }
    }
    // A fault found apart from the display tree, in the current language.
    void fault(const std::string& screen, const std::string& element, const std::string& rule,
               const std::string& detail) {
        add(screen, screen + " " + engine::localize::OLocalizer::language() + " " + size.tag, element, rule, detail);
    }
    // A fault found apart from the display tree.
    void add(const std::string& screen, const std::string& where, const std::string& element,
             const std::string& rule, const std::string& detail) {
        for (const KnownFault& k : known)
            if (screen == k.screen && element.find(k.element) != std::string::npos && rule == k.rule &&
                detail.find(k.detail) != std::string::npos) {
                knownFound.push_back(where + ": " + element + ": " + rule + " (" + detail + ")");
                return;
            }
        faults.push_back(where + ": " + element + ": " + rule + " (" + detail + ")");
    }

    static std::string outputDir() { return kestrune::test::outputDir() + "/layout"; }

    // Fails the test with every fault found, one per line.
    void report() {
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        std::string knownAll;
        for (const auto& f : knownFound) knownAll += f + "\n";
        if (!knownAll.empty()) std::cout << "known layout faults (owned by other changes):\n" << knownAll;
        EXPECT_TRUE(faults.empty()) << all;
    }

    Size size;
    Game game;
    std::vector<std::string> languages;
    std::vector<KnownFault> known;
    std::vector<std::string> faults;
    std::vector<std::string> knownFound;

private:
    std::size_t mLogLinesSeen = 0;
};

}  // namespace layout_test
