/*
 * Runs the developer-mode services: the error box and on-screen log, and the snapshot runs that
 * write the resource tree and window textures to the cache directory. Snapshots are requested
 * before the engine exists and begin in checkSnapshots(); after that doSnapshot() moves on one
 * screen per call. The run and the error subscription live in function-local statics shared by the
 * static methods. Uncaught errors arrive through a listener on the runtime, are logged and then
 * shown in the box.
 */
#include "engine/develop/Developer.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <typeinfo>
#include <system_error>
#include <utility>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OTimer.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/TreeCache.h"
#include "engine/develop/EmptyWindow.h"
#if KESTRUNE_DEVELOPER
#include "engine/develop/tools/DeveloperGUI.h"
#include "engine/develop/tools/DeveloperLayer.h"
#include "engine/develop/tools/DeveloperTools.h"
#endif
#include "engine/utils/Log.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/NativeSprite.h"
#include "platform/display/NativeTextField.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"

#include "engine/OEngine.h"
#include "engine/errors/OError.h"

namespace engine::develop {

namespace {

// State of one windows snapshot. Each step appends one window, so windows[i] belongs to
// screens[i]; the slot of a finished window stays in place but holds null.
struct SnapshotRun {
    std::vector<std::string> screens;
    std::vector<std::shared_ptr<gui::OWindow>> windows;
    // The screen in hand; -1 until the first step raises it to 0.
    int index = -1;
    std::string folder;
    bool done = false;
    // Set by stopSnapshot() and acted on by the next step, which then sets done.
    std::string error;
};

SnapshotRun& run() {
    static SnapshotRun r;
    return r;
}

struct ErrorState {
    // The runtime that holds the listener. It is compared with the current runtime before use, so
    // a pointer to one that is no longer current is not followed.
    platform::runtime::Runtime* stage = nullptr;
    platform::runtime::Runtime::ListenerId listener = 0;
    // Weak, so this record does not keep a removed box alive.
    std::weak_ptr<platform::display::NativeSprite> box;
};

ErrorState& errors() {
    static ErrorState e;
    return e;
}

std::string demangled(const char* name) {
    if (!name) return {};
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && out ? out : name;
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // text. On failure the raw name is used.
    std::free(out);
    return text;
}

// Handled unless developer mode is off or the error leaves nothing safe to go on with.
bool onUncaughtError(std::exception_ptr error) {
    if (!Developer::enabled) return false;
    std::string message;
    // Gives a type only while an exception is being handled; otherwise the form reads "[unknown]".
    // The form is shown when there is no message: a thrown int gives "[int]".
    const std::type_info* type = abi::__cxa_current_exception_type();
    const std::string textForm = "[" + (type ? demangled(type->name()) : std::string("unknown")) + "]";
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // Must be caught before std::exception, its base. Logging and building a box would need
        // memory too, so the error goes back to the runtime as not handled.
        return false;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    const std::string text = Developer::errorText("", message, "", textForm);
    utils::Log::c(text);
    Developer::showError(text);
    return true;
}

}  // namespace

Developer::ScreenLog& Developer::screenLog() {
    static ScreenLog hook;
    return hook;
}

void Developer::setScreenLog(ScreenLog hook) { screenLog() = std::move(hook); }

void Developer::log2Screen(const std::string& msg, const std::optional<std::string>& title) {
#if KESTRUNE_DEVELOPER
    if (toolsEnabled)
        if (DeveloperGUI* gui = DeveloperLayer::gui())
            gui->appendText(DeveloperTools::consoleLine(msg, title, OEngine::appTimeString()));
#endif
    // Copied: the hook may replace itself while it runs.
    if (ScreenLog hook = screenLog()) hook(msg, title);
}

void Developer::subscribeToUnhandledErrors(platform::runtime::Runtime* stage) {
    ErrorState& e = errors();
    if (e.stage && e.stage == platform::runtime::Runtime::current()) e.stage->removeListener(e.listener);
    e.stage = stage;
    // A null stage just ends the old subscription.
    e.listener = stage ? stage->addUncaughtErrorListener(onUncaughtError) : 0;
}

std::string Developer::errorText(const std::string& stackTrace, const std::string& message, const std::string& text,
                                 const std::string& textForm) {
    if (!stackTrace.empty()) return stackTrace;
    if (!message.empty()) return message;
    if (!text.empty()) return text;
    return textForm;
}

void Developer::showError(const std::string& text) {
    auto* framework = platform::display::Framework::current();
    // Without a display framework no box appears, though an uncaught error has been logged by
    // then.
    if (!framework) return;
    const double w = framework->stage().stageWidth(), h = framework->stage().stageHeight();
    auto field = std::make_shared<platform::display::NativeTextField>();
    platform::display::NativeTextFormat format;
    format.font = "Verdana";
    format.size = 12;
    format.color = 0xFFFFFF;
    format.align = "left";
    field->setFormat(format);
    field->setWordWrap(true);
    field->setMouseEnabled(false);
    field->setWidth(w);
    field->setText(text);
    // Measured after the format, wrapping, width and text are set, because they decide the number
    // of lines. A text height of 30.2 gives a field of 35.
    field->setHeight(std::ceil(field->textHeight()) + 4);
    auto box = std::make_shared<platform::display::NativeSprite>();
    box->setName("errorBox");
    box->setMouseEnabled(false);
    box->fillRect({0, 0, w, field->height()}, 0x440000);
    box->addChild(field);
    box->setY(std::floor((h - field->height()) / 2));
    auto& overlay = framework->nativeOverlay();
    overlay.addChild(box);
    overlay.setTopmost(box, 1000);
    errors().box = box;
    // The timer holds a weak pointer to its own box, so a second error within the 7 seconds does
    // not make the first timer remove the newer box.
    std::weak_ptr<platform::display::NativeSprite> weak = box;
    auto remove = [weak] {
        if (auto b = weak.lock())
            if (auto* parent = b->parent()) parent->removeChild(b.get());
    };
    // The engine's timer queue may not exist yet or any more, in which case the runtime's timers
    // serve. With neither, the box stays up.
    if (core::OTimer::queue())
        core::OTimer::setTimeout(7000, remove);
    else if (auto* stage = platform::runtime::Runtime::current())
        stage->timers().setTimeout(7000, remove);
}

platform::display::NativeSprite* Developer::errorBox() {
    auto box = errors().box.lock();
    // A box already taken off its parent counts as gone even if something still holds it.
    return box && box->parent() ? box.get() : nullptr;
}

void Developer::init(platform::runtime::Runtime* stage) {
#if KESTRUNE_DEVELOPER
    DeveloperLayer::init(stage);
#else
    (void)stage;
#endif
}

void Developer::onRootCreated(platform::display::Framework& framework) {
#if KESTRUNE_DEVELOPER
    DeveloperLayer::attach(framework);
#else
    (void)framework;
#endif
}

void Developer::dispose() {
#if KESTRUNE_DEVELOPER
    DeveloperLayer::shutdown();
#endif
    sToolsActive = false;
    ErrorState& e = errors();
    if (e.stage && e.stage == platform::runtime::Runtime::current()) e.stage->removeListener(e.listener);
    // Also forgets the box; one still on screen is left to its timer.
    e = ErrorState{};
}

std::pair<double, double> Developer::statsPosition(double stageWidth, double stageHeight, double overlayWidth,
                                                   double overlayHeight) {
    // Left, top and any unknown word leave 0. On an 800 by 600 stage, a 100 by 50 overlay set to
    // right and center stands at 700, 275.
    double x = 0, y = 0;
    if (statsHAlign == "right") x = stageWidth - overlayWidth;
    else if (statsHAlign == "center") x = (stageWidth - overlayWidth) / 2;
    if (statsVAlign == "bottom") y = stageHeight - overlayHeight;
    else if (statsVAlign == "center") y = (stageHeight - overlayHeight) / 2;
    return {x, y};
}

void Developer::windowsSnapshot(std::optional<SnapshotSettings> settings) {
    // Both conditions are checked before anything changes, so a refused request leaves the
    // settings and the switch as they were.
    if (OEngine::instanse()) throw OError("Используйте функцию windowsSnapshot перед: new OEngine;");
    if (!enabled)
        throw OError("Для запуска windowsSnapshot включите режим разработчика: ODeveloper.enabled = true;");
    // Without an argument the settings already in force are kept.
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
    // The tree is written first and at once; the texture run continues through later steps.
    if (saveTreeToDisc) writeTree();
    if (!saveTexturesToDisc) return;
    core::OConfiguration::setMaxTextureSize(snapshotSettings.hd ? 4096 : 2048);
    SnapshotRun& r = run();
    // Clears the windows, index and error of an earlier run.
    r = SnapshotRun{};
    if (!snapshotSettings.screenList.empty()) {
        // An explicit list is taken as it is, without checking the tree. The default list below
        // leaves out screens that the tree does not have.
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
        // Tried after a successful removal, so ec still holds the first failure for the log. A
        // failure is logged and the run goes on.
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
    // A copy, so that setting describeType does not change the manager's own tree.
    description::ResourseTree tree = manager.getTree();
    tree.describeType = manager.getDescribeTypeHelper();
    const auto bytes = description::TreeCache::write(tree, description::TreeCache::sourceOf(*xml));
    std::string path = node->url;
    // Replaces the last "xml" in the path, so "xml/tree.xml" becomes "xml/tree.dat" and the folder
    // keeps its name. A path without it is unchanged.
    if (const auto dot = path.rfind("xml"); dot != std::string::npos) path.replace(dot, 3, "dat");
    core::OFileSystem::saveFile(path, core::OFileSystem::DATATYPE_BYTEARRAY, platform::amf::Value::byteArray(bytes),
                                core::OFileSystem::DIR_CACHE);
    const core::OFile file = core::OFileSystem::resolvePath(path, core::OFileSystem::DIR_CACHE);
    utils::Log::s("Tree Snapshots Ready: " + (file ? file->string() : path));
}

void Developer::doSnapshot() {
    SnapshotRun& r = run();
    if (r.done) return;
    // Finishes the previous screen first. The index has not moved yet, so it still names the
    // screen of the last window; on the first step there is no window and this is passed over.
    if (!r.windows.empty() && r.windows.back()) {
        auto last = r.windows.back();
        const std::string id = r.screens[static_cast<std::size_t>(r.index)];
        if (!last->isDisposed()) last->dispose();
        description::OResourseManager::instance().disposeWindow(id, true);
        // Clears the slot without removing it, which keeps windows and screens aligned.
        r.windows.back().reset();
    }
    // Tested after the cleanup above, so a stopped run still disposes its last window.
    if (!r.error.empty()) {
        r.done = true;
        return;
    }
    ++r.index;
    // With two screens the index goes 0, 1, 2 and the third step ends the run. An empty list ends
    // on the first step.
    if (r.index >= static_cast<int>(r.screens.size())) {
        r.done = true;
        utils::Log::s("Texture Snapshots Ready: " + r.folder);
        return;
    }
    auto window = std::make_shared<EmptyWindow>(r.screens[static_cast<std::size_t>(r.index)]);
    // Stored before construct(), so the run already knows the window if building it leads straight
    // to the next step.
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

void Developer::stopSnapshot(const std::string& message) {
    SnapshotRun& r = run();
    // Ignored once the run is done or has an error. The message is just recorded here: a further
    // doSnapshot() call is needed to dispose the window and mark the run done.
    if (r.done || !r.error.empty()) return;
    r.error = message;
    utils::Log::e(message);
}

const std::string& Developer::snapshotError() { return run().error; }

}  // namespace engine::develop
