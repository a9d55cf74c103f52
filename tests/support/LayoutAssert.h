#pragma once
// A render test's assertion: what it shows passes the layout check.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OFileSystem.h"
#include "engine/display/OBones.h"
#include "engine/display/OButton.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/utils/Log.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Framework.h"
#include "platform/display/Sprite.h"
#include "support/LayoutCheck.h"

namespace kestrune::test {

inline void expectLayout(platform::display::Stage& stage, platform::display::DisplayObject* root,
                         const std::string& where,
                         std::vector<const platform::display::DisplayObject*> mayLeaveStage = {}) {
    ASSERT_TRUE(root) << where << ": nothing to check";
    LayoutScene scene;
    scene.stage = &stage;
    scene.root = root;
    scene.mayLeaveStage = std::move(mayLeaveStage);
    const auto faults = checkLayout(scene);
    EXPECT_TRUE(faults.empty()) << describe(faults, where);
}

// The phone and tablet sizes renders are checked at.
struct RenderSize {
    int w, h;
    const char* tag;
};
inline const std::vector<RenderSize> kRenderSizes = {
    {640, 960, "640x960"}, {1080, 1920, "1080x1920"}, {1280, 1920, "1280x1920"}};
inline std::string renderSizeName(const ::testing::TestParamInfo<RenderSize>& info) { return info.param.tag; }

// A fault the check still finds on a part another change mends: parts of the
// element's name, the rule, and a part of the detail. Such faults are
// printed, not failed.
struct KnownLayoutFault {
    const char* element;
    const char* rule;
    const char* detail;
};

// Resource ids of a window and of its sprites' own resources, to name faults.
inline void resourceNames(const engine::display::OSprite& sprite, const std::string& prefix,
                          std::map<const platform::display::DisplayObject*, std::string>& out, int depth = 0) {
    for (const auto& [id, value] : sprite.res()) {
        const platform::display::DisplayObject* o = nullptr;
        const engine::display::OSprite* child = nullptr;
        if (auto* p = std::any_cast<std::shared_ptr<engine::display::OImage>>(&value)) o = p->get();
        else if (auto* t = std::any_cast<std::shared_ptr<engine::display::OTextField>>(&value)) o = t->get();
        else if (auto* b = std::any_cast<std::shared_ptr<engine::display::OButton>>(&value)) o = b->get();
        else if (auto* f = std::any_cast<std::shared_ptr<engine::display::OFrameAnimation>>(&value)) o = f->get();
        else if (auto* k = std::any_cast<std::shared_ptr<engine::display::OBones>>(&value)) o = k->get();
        else if (auto* s = std::any_cast<std::shared_ptr<engine::display::OSprite>>(&value)) o = child = s->get();
        if (!o) continue;
        out.emplace(o, prefix + id);
        if (child && depth < 4) resourceNames(*child, prefix + id + ".", out, depth + 1);
    }
}

// The layout checks of one render test: each render passes the layout check,
// and the player's log got no error line since the one before. Frames are
// no longer presented: only the checks' own renders are looked at.
class LayoutChecks {
public:
    explicit LayoutChecks(platform::display::Framework& framework, std::vector<KnownLayoutFault> known = {})
        : mStage(framework.stage()), mKnown(std::move(known)) {
        framework.setPresenting(false);
    }
    ~LayoutChecks() {
        if (mKnownFound.empty()) return;
        std::cout << "known layout faults, not failed:\n";
        for (const auto& f : mKnownFound) std::cout << f;
    }
    LayoutChecks(const LayoutChecks&) = delete;
    LayoutChecks& operator=(const LayoutChecks&) = delete;

    void check(platform::display::DisplayObject* root, const std::string& where,
               std::vector<const platform::display::DisplayObject*> mayLeaveStage = {},
               std::vector<const platform::display::DisplayObject*> skip = {}) {
        ASSERT_TRUE(root) << where << ": nothing to check";
        std::map<const platform::display::DisplayObject*, std::string> names;
        if (auto* s = dynamic_cast<engine::display::OSprite*>(root)) resourceNames(*s, "", names);
        LayoutScene scene;
        scene.stage = &mStage;
        scene.root = root;
        scene.name = [&](const platform::display::DisplayObject* o) {
            auto it = names.find(o);
            return it == names.end() ? std::string() : it->second;
        };
        scene.mayLeaveStage = std::move(mayLeaveStage);
        scene.skip = std::move(skip);
        // A flattened subtree shows what it recorded: drawn live while checked,
        // so that hiding a text shows.
        std::vector<platform::display::Sprite*> flattened;
        collectFlattened(root, flattened);
        for (auto* sprite : flattened) sprite->unflatten();
        std::vector<LayoutFault> faults;
        for (auto& f : checkLayout(scene))
            if (!known(where, f)) faults.push_back(std::move(f));
        for (auto* sprite : flattened) sprite->flatten();
        for (const auto& line : newErrors())
            if (LayoutFault f{"log", "no error line", line}; !known(where, f)) faults.push_back(std::move(f));
        EXPECT_TRUE(faults.empty()) << describe(faults, where);
    }
    // Only the log, for what is drawn outside the display tree.
    void checkLog(const std::string& where) {
        std::vector<LayoutFault> faults;
        for (const auto& line : newErrors())
            if (LayoutFault f{"log", "no error line", line}; !known(where, f)) faults.push_back(std::move(f));
        EXPECT_TRUE(faults.empty()) << describe(faults, where);
    }

private:
    static void collectFlattened(platform::display::DisplayObject* o, std::vector<platform::display::Sprite*>& out) {
        if (auto* sprite = dynamic_cast<platform::display::Sprite*>(o); sprite && sprite->isFlattened())
            out.push_back(sprite);
        if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(o))
            for (int i = 0; i < c->numChildren(); ++i) collectFlattened(c->getChildAt(i).get(), out);
    }

    bool known(const std::string& where, const LayoutFault& f) {
        for (const auto& k : mKnown)
            if (f.element.find(k.element) != std::string::npos && f.rule == k.rule &&
                f.detail.find(k.detail) != std::string::npos) {
                mKnownFound.push_back(describe({f}, where));
                return true;
            }
        return false;
    }

    // Error and critical lines of the player's log not yet seen.
    std::vector<std::string> newErrors() {
        std::vector<std::string> out;
        const std::string folder = engine::core::OFileSystem::getDirectoryPath(engine::core::OFileSystem::DIR_STORAGE);
        std::ifstream in(std::filesystem::path(folder) / engine::utils::Log::PLAYER_LOG_FILE);
        std::string line;
        std::size_t n = 0;
        while (std::getline(in, line)) {
            if (n++ < mLinesSeen) continue;
            if (line.find("[Error]") != std::string::npos || line.find("[Critical]") != std::string::npos)
                out.push_back(line);
        }
        mLinesSeen = std::max(mLinesSeen, n);
        return out;
    }

    platform::display::Stage& mStage;
    std::vector<KnownLayoutFault> mKnown;
    std::vector<std::string> mKnownFound;
    std::size_t mLinesSeen = 0;
};

}  // namespace kestrune::test
