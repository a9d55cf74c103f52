#pragma once
#include <memory>
#include <string>

#include "engine/display/OButton.h"
#include "engine/gui/Resourse.h"
#include "game/windows/OWPopUp.h"

namespace game::windows {

// What the won and lost pop-ups of the bonus game share: their frame, the
// Close and Replay buttons and the one-frame hand-off of the tapped action.
class OWResultsMatch3 : public OWPopUp {
    O_CLASS(game::windows, OWResultsMatch3)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";

    explicit OWResultsMatch3(std::string window = {});

    void onTap(engine::events::OTouchEvent& event) override;
    void advanceTime(double time) override;

    engine::display::OButton* closeButton() const { return btnClose.get().get(); }
    engine::display::OButton* replayButton() const { return btnReplay.get().get(); }
    bool actionPending() const { return mActionPending; }

    template <class T>
    using Res = engine::gui::Resourse<T>;
    Res<engine::display::OButton> btnClose{this, "btnClose"};
    Res<engine::display::OButton> btnReplay{this, "btnReplay"};

protected:
    // Background, the two panels and the dim blocker.
    void buildFrame();
    void setButtonsTouchable(bool value);
    // Diamonds still missing, for the statistics: 0 in the won pop-up.
    virtual int missing() const { return 0; }

private:
    void carryOut();
    void close();
    void replay();

    bool mActionPending = false;
    engine::display::OButton* mTapped = nullptr;
};

}  // namespace game::windows
