#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/events/OTouchEvent.h"
#include "engine/gui/OWindow.h"
#include "game/field/FieldBase.h"

namespace game::windows {

// The base of the two game screens: it owns the board, passes the screen's
// touches to it, runs its own timeouts in active screen time and steps the
// board once per frame.
class OWGameBase : public engine::gui::OWindow, public engine::animation::IAnimatable {
    O_CLASS(game::windows, OWGameBase)
public:
    explicit OWGameBase(std::string window = {});

    void init() override;
    void advanceTime(double time) override;
    virtual void createField() {}
    virtual void startGame();
    virtual void mouseMoveHandler(engine::events::OTouchEvent& event);
    virtual void mouseUpHandler(engine::events::OTouchEvent& event);
    virtual void mouseDownHandler(engine::events::OTouchEvent& event);
    void disableTouches(bool value, bool all = false);
    void dispose() override;

    using TimeoutFn = std::function<void(const std::vector<std::any>&)>;
    // Delay in milliseconds of active screen time; the id of the call.
    int setTimeout(TimeoutFn fn, double delay, std::vector<std::any> args = {});
    void clearTimeout(int id);

    bool mIsNoTouch = true;
    std::shared_ptr<field::FieldBase> mField;

protected:
    // The library became ready: the board is made and started.
    virtual void onFieldLibraryReady();
    void listenTouches(bool begin, bool move, bool end);

private:
    struct Timeout {
        TimeoutFn fn;
        double delay = 0;
        std::vector<std::any> args;
    };
    int mTimeoutIndex = 0;
    std::map<int, Timeout> mTimeouts;
    bool mListenBegin = false, mListenMove = false, mListenEnd = false;
    bool mInJuggler = false;
};

}  // namespace game::windows
