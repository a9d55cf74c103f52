#include "engine/develop/Developer.h"

#include <utility>

#include "engine/OEngine.h"
#include "engine/errors/OError.h"

namespace engine::develop {

Developer::ScreenLog& Developer::screenLog() {
    static ScreenLog hook;
    return hook;
}

void Developer::setScreenLog(ScreenLog hook) { screenLog() = std::move(hook); }

void Developer::log2Screen(const std::string& msg, const std::optional<std::string>& title) {
    // Copied: the hook may replace itself while it runs.
    if (ScreenLog hook = screenLog()) hook(msg, title);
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

}  // namespace engine::develop
