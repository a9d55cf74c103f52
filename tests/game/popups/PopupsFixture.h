/*
 * Boots a game for a pop-up test and drives it with injected touches and counted frames. A test
 * asserts that the game booted, opens a window, acts on it, and reads the outcome from the window,
 * the live game info or the save file. Opening, tapping and dragging run the frames they need
 * themselves.
 */
#pragma once
#include "../shell/GameFixture.h"

#include "engine/events/Touch.h"
#include "engine/localize/OText.h"
#include "game/data/OGameInfo.h"
#include "platform/display/TouchProcessor.h"
#include "engine/core/OCache.h"
#include "engine/core/OFileSystem.h"
#include "engine/game/OPlayer.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Zlib.h"
#include "platform/amf/ZlibError.h"

namespace popups_test {

using namespace shell_test;

// Looks the string up in the language set at the moment of the call, so expectations follow a
// language change.
inline std::string text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

struct Popups {
    explicit Popups(int w = 640, int h = 960, std::string language = "en") : game(w, h, std::move(language)) {}

    // Waits until the window exists, is inited and has ended its animation, so that later taps
    // find it at rest. The result is null if it did not appear, so callers assert on it.
    template <class T, class... A>
    T* open(A&&... args) {
        game.app()->openWindow<T>(std::forward<A>(args)...);
        game.until([&] { return window<T>() && window<T>()->inited() && !game.app()->isAnimateWindow<T>(); });
        game.frames(2);
        return window<T>();
    }
    template <class T>
    T* window() const {
        return game.find<T>();
    }

    // A finger down and up on the middle of the object.
    void tap(platform::display::DisplayObject* target) {
        ASSERT_TRUE(target);
        const auto b = target->getBounds(target);
        const auto p = target->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        auto& touch = game.entry->engine()->framework()->touchProcessor();
        // Press and release fall in different frames, as with a real finger.
        touch.injectTouch(1, engine::events::TouchPhase::Began, p.x, p.y);
        game.frames(1);
        touch.injectTouch(1, engine::events::TouchPhase::Ended, p.x, p.y);
        game.frames(2);
    }
    // A finger dragged by dy device pixels in a few moves.
    void drag(double x, double y, double dy) {
        auto& touch = game.entry->engine()->framework()->touchProcessor();
        touch.injectTouch(1, engine::events::TouchPhase::Began, x, y);
        game.frames(1);
        // Six equal parts, one per frame: dy = 600 moves 100 pixels a frame, and a negative dy
        // goes up.
        for (int i = 1; i <= 6; ++i) {
            touch.injectTouch(1, engine::events::TouchPhase::Moved, x, y + dy * i / 6);
            game.frames(1);
        }
        touch.injectTouch(1, engine::events::TouchPhase::Ended, x, y + dy);
        game.frames(1);
    }
    // Seconds of frames.
    void seconds(double s) { game.frames(static_cast<int>(s * 1000 / 17 + 0.5)); }

    bool savePng(const std::string& name) {
        std::filesystem::create_directories(Game::outputDir() + "/../popups");
        return game.savePng("../popups/" + name + ".png");
    }
    // The save file as written: a global entry, or a key of the player.
    std::optional<engine::core::OCache> savedTree() const {
        const auto file = game.home->path() / "documents" / "Brisvane_save.dat";
        // Writes may still be under way, so they are finished before the file is looked for.
        engine::core::OFileSystem::waitForWrites();
        if (!std::filesystem::exists(file)) return std::nullopt;
        const std::string bytes = TestHome::read(file);
        platform::amf::ByteArray raw(bytes.begin(), bytes.end());
        // Uncompressed data makes uncompress throw; raw then still holds the bytes as read and is
        // decoded directly.
        try {
            raw = platform::amf::uncompress(raw);
        } catch (const platform::amf::ZlibError&) {
        }
        return engine::core::OCache::from(platform::amf::decode(raw));
    }
    platform::amf::Value savedGlobal(const std::string& key) const {
        auto tree = savedTree();
        return tree ? tree->GetCategoryItem("Global", key) : platform::amf::Value{};
    }
    platform::amf::Value savedKey(const std::string& key) const {
        auto tree = savedTree();
        if (!tree) return {};
        // Player keys sit in the record's extras under a custom_ prefix; without a file or record
        // the value is empty.
        auto rec = engine::game::OPlayer::from(tree->GetCategoryItem("Players", "DefaultPlayer"));
        return rec ? rec->getExtra("custom_" + key) : platform::amf::Value{};
    }
    static game::data::OGameInfo& info() { return *game::data::OGameInfo::current(); }

    Game game;
};

}  // namespace popups_test
