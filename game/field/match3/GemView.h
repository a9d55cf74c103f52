#pragma once
#include <memory>

#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "game/field/rules/match3/Piece.h"
#include "game/objects/OSpriteSilent.h"
#include "game/objects/OTimeBonusView.h"

namespace game::field::match3 {

// The view of one gem of the bonus board: its picture by colour, the ice,
// the diamond, the bonus decoration, the selection frame and the removal
// clip. It copies what the rules core holds for the piece; it decides nothing.
class GemView {
public:
    explicit GemView(int code);
    ~GemView();
    GemView(const GemView&) = delete;
    GemView& operator=(const GemView&) = delete;

    // Copies the piece's state; removalTicks is the whole length of its removal.
    void show(const rules::match3::Piece& piece, bool selected, int removalTicks);
    // One frame of the decorations' own motion (clock, bonus pulse, pop).
    void advance(double time);
    void startRemoval(bool bomb);
    // The ice breaks: its clip plays on from the whole block and then goes.
    void breakIce();
    // The bonus was just put: the gem pops to 1.5 and shrinks back.
    void pop() { mPop = 1.5; }

    int code() const { return mCode; }
    const std::shared_ptr<objects::OSpriteSilent>& view() const { return mView; }
    const std::shared_ptr<objects::OTimeBonusView>& timeBonus() const { return mTime; }
    bool iced() const { return mIce && mIce->visible() && !mIceBreaking; }
    bool iceBreaking() const { return mIceBreaking; }
    const std::shared_ptr<engine::display::OFrameAnimation>& ice() const { return mIce; }
    const std::shared_ptr<engine::display::OFrameAnimation>& removeClip() const { return mRemoveClip; }
    bool hasDiamond() const { return mDiamond && mDiamond->visible(); }
    int bonus() const { return mBonus; }
    void dispose();

private:
    void setBonus(int kind);
    void clearBonus();
    void applyScale();

    int mCode;
    std::shared_ptr<objects::OSpriteSilent> mView;
    std::shared_ptr<objects::OSpriteSilent> mBody;  // scaled about the cell's centre
    std::shared_ptr<platform::display::DisplayObject> mPicture;
    std::shared_ptr<engine::display::OImage> mDiamond;
    std::shared_ptr<engine::display::OFrameAnimation> mIce;
    bool mIceBreaking = false;
    std::shared_ptr<engine::display::OImage> mRamka;
    std::shared_ptr<engine::display::OFrameAnimation> mRemoveClip;
    bool mRemoveBomb = false;
    int mBonus = rules::match3::BONUS_NONE;
    std::shared_ptr<objects::OTimeBonusView> mTime;
    std::shared_ptr<engine::display::OFrameAnimation> mBonusClip;
    std::shared_ptr<engine::display::OImage> mBonusBack;
    std::shared_ptr<engine::display::OImage> mMegaBomb;
    double mMegaScale = 1, mMegaStep = 0.03;
    double mPop = 1;
    bool mActive = false;
};

}  // namespace game::field::match3
