#include "engine/develop/Developer.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OTimer.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/TreeCache.h"
#include "engine/develop/EmptyWindow.h"
#if KESTRUNE_DEVELOPER
#include "engine/develop/tools/DeveloperTools.h"
#endif
#include "engine/utils/Log.h"

#include "engine/OEngine.h"
#include "engine/errors/OError.h"

namespace engine::develop {

namespace {

struct SnapshotRun {
    std::vector<std::string> screens;
    std::vector<std::shared_ptr<gui::OWindow>> windows;
    int index = -1;
    std::string folder;
    bool done = false;
};

SnapshotRun& run() {
    static SnapshotRun r;
    return r;
}

}  // namespace

Developer::ScreenLog& Developer::screenLog() {
    static ScreenLog hook;
    return hook;
}

void Developer::setScreenLog(ScreenLog hook) { screenLog() = std::move(hook); }

void Developer::log2Screen(const std::string& msg, const std::optional<std::string>& title) {
#if KESTRUNE_DEVELOPER
    if (enabled && toolsEnabled)
        DeveloperTools::appendConsole(DeveloperTools::consoleLine(msg, title, OEngine::appTimeString()));
#endif
    // Copied: the hook may replace itself while it runs.
    if (ScreenLog hook = screenLog()) hook(msg, title);
}

std::pair<double, double> Developer::statsPosition(double stageWidth, double stageHeight, double overlayWidth,
                                                   double overlayHeight) {
    double x = 0, y = 0;
    if (statsHAlign == "right") x = stageWidth - overlayWidth;
    else if (statsHAlign == "center") x = (stageWidth - overlayWidth) / 2;
    if (statsVAlign == "bottom") y = stageHeight - overlayHeight;
    else if (statsVAlign == "center") y = (stageHeight - overlayHeight) / 2;
    return {x, y};
}

void Developer::windowsSnapshot(std::optional<SnapshotSettings> settings) {
    if (OEngine::instanse()) throw OError("Используйте функцию windowsSnapshot перед: new OEngine;");
    if (!enabled)
        throw OError("Для запуска windowsSnapshot включите режим разработчика: ODeveloper.enabled = true;");
    if (settings) snapshotSettings = std::move(*settings);
    saveTexturesToDisc = true;
}

void Developer::treeSnapshot() {
    if (!enabled) throw OError("Для запуска treeSnapshot включите режим разработчика: ODeveloper.enabled = true;");
    if (OEngine::instanse()) throw OError("Используйте функцию treeSnapshot перед new OEngine");
    saveTreeToDisc = true;
}

void Developer::checkSnapshots() {
    if (!enabled) return;
    if (saveTreeToDisc) writeTree();
    if (!saveTexturesToDisc) return;
    core::OConfiguration::setMaxTextureSize(snapshotSettings.hd ? 4096 : 2048);
    SnapshotRun& r = run();
    r = SnapshotRun{};
    if (!snapshotSettings.screenList.empty()) {
        r.screens = snapshotSettings.screenList;
    } else {
        auto& tree = description::OResourseManager::instance().getTree();
        for (const std::string& name : description::OResourseManager::getScreensId())
            if (tree.get(name)) r.screens.push_back(name);
    }
    const core::OFile dir = core::OFileSystem::resolvePath("textures", core::OFileSystem::DIR_CACHE);
    if (dir) r.folder = dir->string();
    std::error_code ec;
    if (dir) {
        std::filesystem::remove_all(*dir, ec);
        if (!ec) std::filesystem::create_directories(*dir, ec);
    }
    if (r.folder.empty() || ec) utils::Log::e("[Developer] Не удалось очистить папку текстур: " + std::to_string(ec.value()));
    doSnapshot();
}

void Developer::writeTree() {
    auto& manager = description::OResourseManager::instance();
    const auto& node = manager.getTreeNode();
    const auto xml = node ? manager.descriptionBytes() : std::nullopt;
    if (!node || !xml) {
        utils::Log::e("[Developer] Не удалось записать дерево ресурсов: описание не найдено.");
        return;
    }
    description::ResourseTree tree = manager.getTree();
    tree.describeType = manager.getDescribeTypeHelper();
    const auto bytes = description::TreeCache::write(tree, description::TreeCache::sourceOf(*xml));
    std::string path = node->url;
    if (const auto dot = path.rfind("xml"); dot != std::string::npos) path.replace(dot, 3, "dat");
    core::OFileSystem::saveFile(path, core::OFileSystem::DATATYPE_BYTEARRAY, platform::amf::Value::byteArray(bytes),
                                core::OFileSystem::DIR_CACHE);
    const core::OFile file = core::OFileSystem::resolvePath(path, core::OFileSystem::DIR_CACHE);
    utils::Log::s("Tree Snapshots Ready: " + (file ? file->string() : path));
}

void Developer::doSnapshot() {
    SnapshotRun& r = run();
    if (r.done) return;
    if (!r.windows.empty() && r.windows.back()) {
        auto last = r.windows.back();
        const std::string id = r.screens[static_cast<std::size_t>(r.index)];
        if (!last->isDisposed()) last->dispose();
        description::OResourseManager::instance().disposeWindow(id, true);
        r.windows.back().reset();
    }
    ++r.index;
    if (r.index >= static_cast<int>(r.screens.size())) {
        r.done = true;
        utils::Log::s("Texture Snapshots Ready: " + r.folder);
        return;
    }
    auto window = std::make_shared<EmptyWindow>(r.screens[static_cast<std::size_t>(r.index)]);
    r.windows.push_back(window);
    window->construct();
}

void Developer::onSnapshotWindowBuilt() {
    // Not from inside the window's own build: the next step disposes it.
    if (core::OTimer::queue())
        core::OTimer::setTimeout(1, [] { doSnapshot(); });
    else
        doSnapshot();
}

const std::vector<std::string>& Developer::snapshotScreens() { return run().screens; }
const std::vector<std::shared_ptr<gui::OWindow>>& Developer::snapshotWindows() { return run().windows; }
bool Developer::isSnapshotDone() { return run().done; }

}  // namespace engine::develop
