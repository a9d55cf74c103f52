#pragma once
#include <memory>

#include "engine/display/OBones.h"
#include "game/windows/OWResultsMatch3.h"

namespace game::windows {

// The lost bonus game: the loss animation and the Close and Replay buttons.
class OWResultsMatch3Fail : public OWResultsMatch3 {
    O_CLASS(game::windows, OWResultsMatch3Fail)
public:
    explicit OWResultsMatch3Fail(int diamondsLeftToPick = 0);
    // From the window manager's arguments: the diamonds still missing.
    static std::shared_ptr<OWResultsMatch3Fail> make(const Args& args);

    void init() override;
    void advanceTime(double time) override;
    void setActive(bool value) override;

    int diamondsLeftToPick() const { return DiamondsLeftToPick; }
    int statisticsId() const { return mStatId; }

    Res<engine::display::OBones> miss{this, "miss"};

protected:
    int missing() const override { return DiamondsLeftToPick; }

private:
    int DiamondsLeftToPick;
    int mStatId = 0;
};

}  // namespace game::windows
