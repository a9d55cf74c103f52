/*
 * Ties a window to the main juggler and runs its timeouts from the juggler's ticks. init joins the
 * juggler, advanceTime counts the delays down and calls what is due, and dispose undoes both.
 * Blocker requests are noted in isBlocked and passed to the application if there is one.
 */
#include "game/windows/OWPopUp.h"

#include <vector>

#include "engine/animation/Juggler.h"
#include "game/Kestrune.h"

namespace game::windows {

OWPopUp::OWPopUp(std::string window) : OWindow(std::move(window)) {}

void OWPopUp::init() {
    OWindow::init();
    if (auto* juggler = engine::core::OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(shared_from_this())) juggler->add(self);
}

void OWPopUp::showBlocker(bool value) {
    isBlocked = value;
    if (auto* app = Kestrune::current()) app->showBlocker(value);
}

void OWPopUp::showBlandedBlocker(bool value, std::optional<platform::display::Rectangle> rect) {
    isBlocked = value;
    std::vector<platform::display::Rectangle> rects;
    if (rect) rects.push_back(*rect);
    if (auto* app = Kestrune::current()) app->showBlendedBlocker(value, rects, false);
}

std::uint32_t OWPopUp::setTimeout(Callback closure, double delay, Args args) {
    const std::uint32_t id = ++mTimeoutIndex;
    mTimeoutList[id] = {std::move(closure), delay, std::move(args)};
    return id;
}

void OWPopUp::clearTimeout(std::uint32_t id) { mTimeoutList.erase(id); }

void OWPopUp::advanceTime(double time) {
    if (!active() || isDisposed()) return;
    // Over a copy of the ids: a closure may set or clear timeouts.
    std::vector<std::uint32_t> ids;
    for (const auto& [id, t] : mTimeoutList) ids.push_back(id);
    for (std::uint32_t id : ids) {
        // An earlier closure in this pass may have cleared this timeout. One set during the pass
        // is not in ids and starts counting on the next tick.
        auto it = mTimeoutList.find(id);
        if (it == mTimeoutList.end()) continue;
        // Ticks come in seconds and delays are in milliseconds: a tick of 0.5 takes 500 off.
        it->second.delay -= time * 1000;
        if (it->second.delay > 0) continue;
        // The entry leaves the map before its closure runs, so the closure may change the map
        // freely and cannot fire twice.
        Timeout due = std::move(it->second);
        mTimeoutList.erase(it);
        if (due.closure) due.closure(due.params);
        if (isDisposed()) return;
    }
}

void OWPopUp::dispose() {
    if (isDisposed()) return;
    // Unlike shared_from_this, lock gives null instead of throwing when no owner is left.
    if (auto* juggler = engine::core::OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(weak_from_this().lock())) juggler->remove(self);
    mTimeoutList.clear();
    if (auto* app = Kestrune::current()) app->showBlocker(false);
    OWindow::dispose();
}

}  // namespace game::windows
