#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/description/AssetsPack.h"
#include "engine/utils/ClassName.h"
#include "platform/amf/Value.h"

namespace engine::description {

// The index of every asset pack of the application folder, opened once at
// start-up: packs are read one after another, each on its own timer tick, and
// a later pack overrides an equal name of an earlier one.
class AssetsData {
    O_CLASS(engine::description, AssetsData)

public:
    AssetsData() = delete;

    static inline const std::string fileName = "assets[n].dat";
    // Progress ticks reported to the start-up progress.
    static constexpr int TICK_COUNT = 5;

    using Entry = AssetsPack::Entry;
    using Header = std::map<std::string, Entry>;

    // Empties the index and opens pack 0; `callback` runs once when the set is
    // open, always from a later timer tick.
    static void init(std::function<void()> callback);
    static bool isSupported();
    // Roots that packs serve: none, empty, or inside the application folder.
    static bool isValidRoot(std::string_view root);
    // Names are compared exactly as stored.
    static bool isAsset(const std::string& path, std::string_view root = {});
    // The data of the pack entered last for the path, as bytes or text; null
    // when not served.
    static platform::amf::Value getAsset(const std::string& path, std::string_view root, const std::string& dataType);
    static const Header& getHeader();
    // Forgets the packs (engine restart).
    static void dispose();

    // Developer switch: list the packed names once the set is open.
    static inline bool logAssets = false;

    // Where the start-up progress goes (a preload group of TICK_COUNT ticks):
    // the engine's start-up progress unless a hook is set; an empty function
    // falls back to it.
    struct ProgressHook {
        std::function<void(int length)> addPreload;
        std::function<void()> tickPreload;
    };
    static void setProgressHook(ProgressHook hook);

private:
    static void openPack(std::uint32_t number);
    static void finish();
    static void later(void (*step)());
    static void openNext();
    static void tick();
};

}  // namespace engine::description
