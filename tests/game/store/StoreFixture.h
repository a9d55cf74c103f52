/*
 * Opens the store in a booted game and drives it by handing tap events straight to the window's
 * handler. Calls that wait run frames until a window has settled, and the window is looked up
 * afresh afterwards, so callers must check for null.
 */
#pragma once
#include "../shell/GameFixture.h"

#include <string>

#include "engine/events/OTouchEvent.h"
#include "engine/localize/OText.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWShop.h"

namespace store_test {

using namespace shell_test;
using game::data::OGameInfo;
using game::windows::OWAlerts;
using game::windows::OWShop;

inline std::string text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

struct Store {
    explicit Store(int w = 640, int h = 960) : game(w, h) {}

    OWShop* open(const std::string& type) {
        game.app()->openWindow<OWShop>(type);
        // An inited window may still be animating in, so both conditions have to hold before a row
        // is tapped.
        game.until([&] { return shop() && shop()->inited() && !game.app()->isAnimateWindow<OWShop>(); });
        game.frames(4);
        return shop();
    }
    OWShop* shop() const { return game.find<OWShop>(); }
    OWAlerts* alert() const {
        auto* l = game.app()->layerWindow();
        // Children are scanned from the top down, and a topmost alert whose content is not built
        // yet gives null instead of an older alert below it.
        for (int i = l->numChildren() - 1; i >= 0; --i)
            if (auto* a = dynamic_cast<OWAlerts*>(l->getChildAt(i).get())) return a->contentBuilt() ? a : nullptr;
        return nullptr;
    }
    // Waits for an alert and returns it.
    OWAlerts* waitAlert() {
        game.until([&] { return alert() && !game.app()->isAnimateWindow<OWAlerts>(); });
        return alert();
    }
    void tap(engine::events::OEventDispatcher* target) {
        ASSERT_TRUE(target);
        engine::events::OTouchEvent e(engine::events::OTouchEvent::TOUCH_TAP, {});
        e.setTarget(target);
        // Needs an open shop, and skips hit testing, so a disabled target still reaches onTap.
        shop()->onTap(e);
        game.frames(2);
    }
    void tapRow(const std::string& id) { tap(shop()->rowButton(id)); }
    void accept() {
        auto* a = waitAlert();
        ASSERT_TRUE(a);
        a->btnAcceptHandler();
        game.frames(4);
    }
    static OGameInfo& info() { return *OGameInfo::current(); }
    Game game;
};


}  // namespace store_test
