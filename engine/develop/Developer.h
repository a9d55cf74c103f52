#pragma once
#include <functional>
#include <memory>
#include <vector>
#include <optional>
#include <string>
#include <utility>

#include "engine/develop/SnapshotSettings.h"

namespace engine::gui {
class OWindow;
}
namespace platform::runtime {
class Runtime;
}
namespace platform::display {
class Framework;
class NativeSprite;
}

namespace engine::develop {

// Developer mode and the switches of the engine log.
class Developer {
public:
    Developer() = delete;

    static inline bool enabled = false;
    static inline bool logEnabled = true;
    static inline bool logInfoEnabled = true;
    static inline bool logDeveloperEnabled = true;
    static inline bool logAdEnabled = false;
    static inline bool logStatisticEnabled = false;

    static inline const SnapshotSettings SS_DEFAULT{1, false, false, true, SnapshotSettings::TYPE_PNG};
    static inline const SnapshotSettings SS_DEFAULT_HD{2, true, false, true, SnapshotSettings::TYPE_PNG};
    static inline const SnapshotSettings SS_SQUARE{1, false, true, true, SnapshotSettings::TYPE_PNG};
    static inline const SnapshotSettings SS_SQUARE_HD{2, true, true, true, SnapshotSettings::TYPE_PNG};

    // Asks for the windows snapshot: every window is built once from its
    // sources and its atlases are written as atlas-cache folders into the
    // cache directory. Before the engine exists, in developer mode; throws
    // OError otherwise.
    static void windowsSnapshot(std::optional<SnapshotSettings> settings = std::nullopt);
    // Asks for the tree snapshot; same conditions, checked the other way round.
    static void treeSnapshot();

    // Engine-internal: the snapshot requests and their settings.
    static inline bool saveTreeToDisc = false;
    static inline bool saveTexturesToDisc = false;
    static inline SnapshotSettings snapshotSettings = SS_DEFAULT;
    // The windows snapshot runs: developer mode with the snapshot asked for.
    static bool snapshotMode() { return enabled && saveTexturesToDisc; }
    // At the end of the application root's construction: empties the cache
    // directory's "textures/" and starts building the screens one by one.
    static void checkSnapshots();
    // Disposes the window made last and makes the next, or ends the run.
    static void doSnapshot();
    // A snapshot window has finished building: the next one follows.
    static void onSnapshotWindowBuilt();
    // The screens of the run, the windows made so far and the index in hand.
    static const std::vector<std::string>& snapshotScreens();
    static const std::vector<std::shared_ptr<gui::OWindow>>& snapshotWindows();
    static bool isSnapshotDone();
    // Ends the run with an error: the message is logged, the window in hand
    // is the last one made, and nothing more is written. The first message stays.
    static void stopSnapshot(const std::string& message);
    // The message that stopped the run; empty while it goes on or when it ended well.
    static const std::string& snapshotError();

    // The on-screen tools of a developer build: before the engine is made.
    // A release build has none, and these only set their switches.
    static void showTools() { toolsEnabled = true; }
    static void showStats(std::string hAlign = "left", std::string vAlign = "top") {
        statsEnabled = true;
        statsHAlign = std::move(hAlign);
        statsVAlign = std::move(vAlign);
    }
    static inline bool toolsEnabled = false;
    static inline bool statsEnabled = false;
    static inline std::string statsHAlign = "left";
    static inline std::string statsVAlign = "top";
    // Engine-internal: the tools are open.
    static bool toolsActive() { return sToolsActive; }
    static void setToolsActive(bool active) { sToolsActive = active; }
    // Where the statistics overlay of a stage of this size stands for the alignments.
    static std::pair<double, double> statsPosition(double stageWidth, double stageHeight, double overlayWidth,
                                                   double overlayHeight);

    // Receiver of the log lines shown on screen: the line and its header
    // (none for info lines).
    using ScreenLog = std::function<void(const std::string& msg, const std::optional<std::string>& title)>;
    static void setScreenLog(ScreenLog hook);

    // Errors that escape the stage's loop are shown in a box and logged in
    // developer mode; otherwise they keep the runtime's own handling.
    static void subscribeToUnhandledErrors(platform::runtime::Runtime* stage);
    // The error box's text: the stack trace, else the message, else the text, else the text form.
    static std::string errorText(const std::string& stackTrace, const std::string& message, const std::string& text,
                                 const std::string& textForm);
    // Engine-internal: shows a text in the error box for 7000 ms.
    static void showError(const std::string& text);
    // The error box shown last while it is up; null otherwise.
    static platform::display::NativeSprite* errorBox();

    // Engine-internal: at the boot (developer mode) with the native stage,
    // once the display framework has made its root, and when the engine goes.
    static void init(platform::runtime::Runtime* stage);
    static void onRootCreated(platform::display::Framework& framework);
    static void dispose();

    // Engine-internal: the log hands every printed line to the screen.
    static void log2Screen(const std::string& msg, const std::optional<std::string>& title = std::nullopt);

private:
    static ScreenLog& screenLog();
    static void writeTree();
    static inline bool sToolsActive = false;
};

}  // namespace engine::develop
