#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/animation/IAnimatable.h"
#include "engine/gui/OWindow.h"
#include "engine/utils/Callback.h"
#include "platform/display/Rectangle.h"

namespace game::windows {

// The base of every pop-up: the shared dim blocker (or the cut-out blocker)
// and its own timeouts, which count down only while the pop-up is active, so
// a covered pop-up holds its pending actions.
class OWPopUp : public engine::gui::OWindow, public engine::animation::IAnimatable {
    O_CLASS(game::windows, OWPopUp)
public:
    using Callback = engine::utils::Callback;
    using Args = engine::utils::Args;

    explicit OWPopUp(std::string window = {});

    // Joins the main juggler.
    void init() override;
    void showBlocker(bool value = true);
    void showBlandedBlocker(bool value = true, std::optional<platform::display::Rectangle> rect = std::nullopt);
    void advanceTime(double time) override;
    // Leaves the juggler and takes the dim blocker away, asked for or not.
    void dispose() override;

    bool isBlocked = false;

protected:
    // A timeout of `delay` milliseconds; ids start at 1.
    std::uint32_t setTimeout(Callback closure, double delay, Args args = {});
    void clearTimeout(std::uint32_t id);
    std::size_t pendingTimeouts() const { return mTimeoutList.size(); }

private:
    struct Timeout {
        Callback closure;
        double delay;
        Args params;
    };
    std::uint32_t mTimeoutIndex = 0;
    std::map<std::uint32_t, Timeout> mTimeoutList;
};

}  // namespace game::windows
