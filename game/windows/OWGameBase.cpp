/*
 * Holds what a game screen needs around its board: music, the field library, touch listeners,
 * timeouts and the frame step. Control starts in init, which asks for the library; when that is
 * ready, createField makes the board and startGame puts the window on the juggler and starts it.
 * From then on advanceTime drives the timeouts and the board, while the three touch handlers pass
 * events on. A subclass is expected to set mField in createField, and each use of it here
 * tolerates null.
 */
#include "game/windows/OWGameBase.h"

#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/media/OSoundManager.h"
#include "game/Kestrune.h"
#include "game/libraries/OLField.h"

namespace game::windows {

using engine::events::Listener;
using engine::events::OTouchEvent;

OWGameBase::OWGameBase(std::string window) : OWindow(std::move(window)) {}

void OWGameBase::init() {
    engine::media::OSoundManager::musicPlay({"musicGame"});
    // The library can become ready after the window has closed, so the callback holds a weak
    // pointer and also checks for disposal.
    std::weak_ptr<OWGameBase> weak = std::static_pointer_cast<OWGameBase>(shared_from_this());
    Kestrune::createLib<libraries::OLField>([weak] {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->onFieldLibraryReady();
    });
}

void OWGameBase::onFieldLibraryReady() {
    createField();
    startGame();
}

void OWGameBase::advanceTime(double time) {
    if (!active()) return;
    // Visit in id order; a call may add or clear others.
    const double ms = time * 1000;
    std::vector<int> ids;
    ids.reserve(mTimeouts.size());
    for (const auto& [id, t] : mTimeouts) ids.push_back(id);
    for (int id : ids) {
        auto it = mTimeouts.find(id);
        if (it == mTimeouts.end()) continue;
        // Time comes in seconds and delays are in milliseconds. With frames of 0.016 s a delay of
        // 100 has 4 left after six frames and fires on the seventh.
        it->second.delay -= ms;
        if (it->second.delay > 0) continue;
        // The entry leaves the map before its function runs, so the function may clear its own id
        // or set new timeouts. Those new ones are not in ids and wait for the next frame.
        Timeout t = std::move(it->second);
        mTimeouts.erase(it);
        if (t.fn) t.fn(t.args);
    }
    if (mField) mField->advanceTime(time);
}

void OWGameBase::startGame() {
    if (auto* j = engine::core::OApplication::juggler(); j && !mInJuggler) {
        j->add(std::dynamic_pointer_cast<engine::animation::IAnimatable>(shared_from_this()));
        mInJuggler = true;
    }
    listenTouches(true, true, true);
    if (mField) mField->start();
}

void OWGameBase::listenTouches(bool begin, bool move, bool end) {
    auto set = [this](bool on, bool& flag, const std::string& type, void (OWGameBase::*handler)(OTouchEvent&)) {
        // The flag keeps a repeated call from registering the same handler twice.
        if (on == flag) return;
        flag = on;
        if (on)
            addEventListener(type, Listener(this, handler));
        else
            removeEventListener(type, Listener(this, handler));
    };
    set(begin, mListenBegin, OTouchEvent::TOUCH_BEGIN, &OWGameBase::mouseDownHandler);
    set(move, mListenMove, OTouchEvent::TOUCH_MOVE, &OWGameBase::mouseMoveHandler);
    set(end, mListenEnd, OTouchEvent::TOUCH_END, &OWGameBase::mouseUpHandler);
}

void OWGameBase::mouseMoveHandler(OTouchEvent& event) {
    if (mField) mField->touchMove(event);
}

void OWGameBase::mouseUpHandler(OTouchEvent& event) {
    mIsNoTouch = true;
    if (mField) mField->touchEnd(event);
}

void OWGameBase::mouseDownHandler(OTouchEvent& event) {
    mIsNoTouch = false;
    if (mField) mField->touchBegin(event);
}

void OWGameBase::disableTouches(bool value, bool all) {
    if (value)
        listenTouches(false, false, all ? false : mListenEnd);
    else
        listenTouches(true, true, true);
}

int OWGameBase::setTimeout(TimeoutFn fn, double delay, std::vector<std::any> args) {
    const int id = ++mTimeoutIndex;
    mTimeouts[id] = Timeout{std::move(fn), delay, std::move(args)};
    return id;
}

void OWGameBase::clearTimeout(int id) { mTimeouts.erase(id); }

void OWGameBase::dispose() {
    Kestrune::disposeLib<libraries::OLField>();
    if (auto* j = engine::core::OApplication::juggler(); j && mInJuggler)
        j->remove(std::dynamic_pointer_cast<engine::animation::IAnimatable>(shared_from_this()));
    mInJuggler = false;
    if (mField) {
        mField->dispose();
        mField.reset();
    }
    listenTouches(false, false, false);
    mTimeouts.clear();
    OWindow::dispose();
}

}  // namespace game::windows
