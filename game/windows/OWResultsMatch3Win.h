#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/display/OBones.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "game/data/ProgressService.h"
#include "game/windows/OWResultsMatch3.h"

namespace game::windows {

// The won bonus game: the chest opens and shows the prize that the win drew
// and credited, then the progress is written.
class OWResultsMatch3Win : public OWResultsMatch3 {
    O_CLASS(game::windows, OWResultsMatch3Win)
public:
    using Prize = data::ProgressService::Prize;
    using PrizePack = data::ProgressService::PrizePack;

    OWResultsMatch3Win();

    void init() override;
    void advanceTime(double time) override;
    void dispose() override;

    // The prize pack of a chest slot from the game configuration; id 0 when none.
    static PrizePack packOf(int chestSlot);
    // The drawn index for r in [0, sum of chances): the first prize at which r
    // falls below 0; the first prize when no chance is above 0.
    static int drawIndex(const std::vector<Prize>& prizes, int r);
    // Adds the prize to the player's balance of its name.
    static void credit(const Prize& prize);

    int state() const { return mState; }
    int drawnIndex() const { return mIndex; }
    int statisticsId() const { return mStatId; }
    const PrizePack& pack() const { return mPack; }
    engine::display::OSprite* prizeContainer() const { return mPrizeContainer.get(); }

    Res<engine::display::OBones> openChest{this, "openChest"};
    Res<engine::display::OImage> coins{this, "coins"};
    Res<engine::display::OImage> undoes{this, "undoes"};
    Res<engine::display::OImage> solution1{this, "solution1"};
    Res<engine::display::OImage> solution2{this, "solution2"};
    Res<engine::display::OImage> solution3{this, "solution3"};
    Res<engine::display::OImage> solution4{this, "solution4"};
    Res<engine::display::OImage> lives{this, "lives"};
    Res<engine::display::OImage> gems{this, "gems"};
    Res<engine::display::OTextField> numBonus{this, "numBonus"};

private:
    void getGameBonus();
    void onPrizeShown();
    void onPrizeSettled();
    engine::display::OImage* pictureOf(const std::string& name) const;

    int mState = 0;
    std::optional<data::ProgressService::ChestWin> mWin;
    PrizePack mPack;
    int mIndex = -1;
    int mStatId = 0;
    bool mOpenWaited = false;
    std::shared_ptr<engine::display::OSprite> mPrizeContainer;
    std::shared_ptr<engine::animation::Tween> mPrizeTween;
};

}  // namespace game::windows
