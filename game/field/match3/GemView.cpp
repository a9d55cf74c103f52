/*
 * Draws one piece of the board from the state it is handed. An outer sprite stands at the piece's
 * position and carries the ice, the selection frame and the removal clip, while an inner body
 * carries the picture, the diamond and the bonus, so fading and scaling the body leaves the outer
 * parts alone. show() copies the piece's state and picks the removal frame; advance() then moves
 * the ice, the bonus and the pop. advance() relies on the activity flag that show() stored last,
 * so a view that was not yet shown stands still.
 */
#include "game/field/match3/GemView.h"

#include <algorithm>

#include "game/field/rules/match3/Board.h"
#include "game/libraries/OLField.h"

namespace game::field::match3 {

using libraries::OLField;
using rules::match3::Board;

namespace {
constexpr double HALF = Board::CELL / 2.0;

template <class T>
void addHidden(objects::OSpriteSilent& parent, const std::shared_ptr<T>& child) {
    // A null child is skipped, which is why later uses of mIce and mRamka test for null as well.
    if (!child) return;
    child->setVisible(false);
    child->setTouchable(false);
    parent.addChild(child);
}

// Clips passed here are moved by hand: the ice and bonus clips through advance(), the removal clip
// by frame number in show().
void selfAdvanceOff(const std::shared_ptr<engine::display::OFrameAnimation>& clip) {
    if (clip) clip->setEnabled(false);
}
}  // namespace

GemView::GemView(int code) : mCode(code) {
    mView = std::make_shared<objects::OSpriteSilent>();
    mView->setTouchable(false);
    mBody = std::make_shared<objects::OSpriteSilent>();
    // The body turns and scales about the cell's centre.
    mBody->setPrX(HALF);
    mBody->setPrY(HALF);
    mView->addChild(mBody);
    // Children are shifted back by half a cell to cancel the body's own offset, so the picture
    // keeps its place in the cell while the body's origin lies at the centre.
    auto inBody = [&](const std::shared_ptr<platform::display::DisplayObject>& d) {
        if (!d) return;
        if (auto* o = dynamic_cast<engine::display::IDisplayObject*>(d.get())) {
            o->setPrX(-HALF);
            o->setPrY(-HALF);
        }
        d->setTouchable(false);
        mBody->addChild(d);
    };
    mPicture = OLField::getBlock(code);
    inBody(mPicture);
    mDiamond = OLField::getDiamond(code);
    if (mDiamond) {
        inBody(mDiamond);
        // Replaces the offset set by inBody. The sum comes to minus half the diamond's width, so
        // one 40 wide spans -20 to 20 around the centre.
        mDiamond->setPrX(-HALF + (Board::CELL - mDiamond->prWidth()) / 2);
        mDiamond->setPrY(-HALF + (Board::CELL - mDiamond->prHeight()) / 2);
        mDiamond->setVisible(false);
    }
    mIce = OLField::getFreeze();
    if (mIce) {
        selfAdvanceOff(mIce);
        // A clip that does not loop comes to a stop, and advance() waits for that stop to end the
        // breaking.
        mIce->setLoop(false);
        mIce->stopAt(0);
        // Centred on the cell: the breaking frames reach beyond it.
        mIce->setPivotX(mIce->width() / 2 / std::max(1e-9, mIce->scaleX()));
        mIce->setPivotY(mIce->height() / 2 / std::max(1e-9, mIce->scaleY()));
        mIce->setPrX(HALF);
        mIce->setPrY(HALF);
        addHidden(*mView, mIce);
    }
    mRamka = OLField::getSelectRamka();
    addHidden(*mView, mRamka);
}

GemView::~GemView() = default;

void GemView::show(const rules::match3::Piece& piece, bool selected, int removalTicks) {
    mActive = piece.active;
    mView->setPrX(piece.x);
    mView->setPrY(piece.y);
    if (mDiamond) mDiamond->setVisible(piece.diamond);
    // Frozen again during a break, or frozen while hidden, the ice starts from the whole block. A
    // piece that is no longer frozen keeps its ice visible as long as the break still plays.
    if (mIce && piece.frozen) {
        if (mIceBreaking || !mIce->visible()) mIce->stopAt(0);
        mIceBreaking = false;
        mIce->setVisible(true);
    } else if (mIce && !mIceBreaking) {
        mIce->setVisible(false);
    }
    if (mRamka) mRamka->setVisible(selected);
    // Rebuilt on a change alone; otherwise the clip and the pulse would start over at every call.
    if (piece.bonus != mBonus) setBonus(piece.bonus);
    if (piece.isAnimating()) {
        // The share of the removal still to come. With 30 of 40 ticks left it is 0.75, so a
        // 10-frame clip shows frame 2; at 0 the product would be 10, and the clamp holds it at the
        // last frame, 9.
        const double left = removalTicks > 0 ? static_cast<double>(piece.removeTicksLeft) / removalTicks : 0;
        if (!mRemoveClip) startRemoval(piece.removeKind == rules::match3::RemoveKind::Bomb);
        // A bombed gem vanishes at once behind the explosion, the other kind fades out with the
        // ticks left.
        mBody->setAlpha(mRemoveBomb ? 0 : std::clamp(left, 0.0, 1.0));
        if (mRemoveClip && removalTicks > 0) {
            const int frames = mRemoveClip->totalFrames();
            const int frame = std::min(frames - 1, static_cast<int>((1 - left) * frames));
            mRemoveClip->setCurrentFrame(std::max(0, frame));
        }
    } else if (mRemoveClip || mBody->alpha() < 1) {
        // The piece is no longer being removed, so the traces of the removal go, and a later one
        // starts with a fresh clip.
        if (mRemoveClip) {
            mRemoveClip->removeFromParent(true);
            mRemoveClip.reset();
        }
        mBody->setAlpha(1);
    }
}

void GemView::startRemoval(bool bomb) {
    if (mRemoveClip) return;
    mRemoveBomb = bomb;
    mRemoveClip = bomb ? OLField::getExplosionDinamite() : OLField::getExplosionStrike();
    if (!mRemoveClip) return;
    selfAdvanceOff(mRemoveClip);
    mRemoveClip->stop();
    mRemoveClip->setTouchable(false);
    // Centred on the cell, whatever the size of its frames.
    mRemoveClip->setPivotX(mRemoveClip->width() / 2 / std::max(1e-9, mRemoveClip->scaleX()));
    mRemoveClip->setPivotY(mRemoveClip->height() / 2 / std::max(1e-9, mRemoveClip->scaleY()));
    mRemoveClip->setPrX(HALF);
    mRemoveClip->setPrY(HALF);
    mView->addChild(mRemoveClip);
}

void GemView::breakIce() {
    // A call during the break is ignored, so the clip is not thrown back to its start.
    if (!mIce || mIceBreaking) return;
    mIceBreaking = true;
    mIce->setVisible(true);
    // Frame 0 is the whole block; the break is the frames after it.
    mIce->playFrom(std::min(1, mIce->totalFrames() - 1));
    mView->addChild(mIce);
}

void GemView::clearBonus() {
    if (mTime) {
        mTime->removeFromParent();
        mTime->dispose();
        mTime.reset();
    }
    if (mBonusClip) {
        mBonusClip->removeFromParent(true);
        mBonusClip.reset();
    }
    if (mBonusBack) {
        mBonusBack->removeFromParent(true);
        mBonusBack.reset();
    }
    if (mMegaBomb) {
        mMegaBomb->removeFromParent(true);
        mMegaBomb.reset();
    }
}

void GemView::setBonus(int kind) {
    clearBonus();
    mBonus = kind;
    // Width includes the scale, and dividing it out gives the pivot in the picture's own units:
    // 120 wide at scale 2 gives 30. The tiny lower bound keeps a zero scale from dividing by zero.
    auto centred = [&](const std::shared_ptr<platform::display::DisplayObject>& d) {
        auto* o = dynamic_cast<engine::display::IDisplayObject*>(d.get());
        if (!o) return;
        d->setPivotX(d->width() / 2 / std::max(1e-9, d->scaleX()));
        d->setPivotY(d->height() / 2 / std::max(1e-9, d->scaleY()));
        o->setPrX(0);
        o->setPrY(0);
        d->setTouchable(false);
        mBody->addChild(d);
    };
    switch (kind) {
        case rules::match3::BONUS_TIME:
            mTime = std::make_shared<objects::OTimeBonusView>();
            mTime->setTouchable(false);
            // The clock's pictures sit at (35, 33) of its own space: put that on the gem's centre.
            mTime->setPrX(-35);
            mTime->setPrY(-33);
            mBody->addChild(mTime);
            break;
        case rules::match3::BONUS_DIAGONAL:
            mBonusClip = OLField::getXBomb();
            if (mBonusClip) selfAdvanceOff(mBonusClip), centred(mBonusClip);
            break;
        case rules::match3::BONUS_COLOR:
            mBonusBack = OLField::getColorBombBG();
            if (mBonusBack) centred(mBonusBack);
            mBonusClip = OLField::getColorBomb();
            if (mBonusClip) selfAdvanceOff(mBonusClip), centred(mBonusClip);
            break;
        case rules::match3::BONUS_SQUARE:
            mMegaBomb = OLField::getMegaBomb(mCode);
            mMegaScale = 1;
            mMegaStep = 0.03;
            if (mMegaBomb) centred(mMegaBomb);
            break;
        default: break;
    }
}

void GemView::advance(double time) {
    // Runs before the activity test, so ice that has begun to break finishes even when its piece
    // has gone inactive.
    if (mIceBreaking) {
        mIce->advanceTime(time);
        if (!mIce->isPlaying()) {
            mIceBreaking = false;
            mIce->setVisible(false);
            mIce->stopAt(0);
        }
    }
    if (!mActive) return;
    if (mTime) mTime->advanceTime(time);
    if (mBonusClip) mBonusClip->advanceTime(time);
    if (mBonusBack) mBonusBack->setPrRotation(mBonusBack->prRotation() + 2);
    if (mMegaBomb) {
        // The step is per call and does not depend on time. From 1 the scale reaches 1.51 after 17
        // calls, turns, and falls to 0.88 before it turns again.
        mMegaScale += mMegaStep;
        if (mMegaScale >= 1.5 || mMegaScale <= 0.9) mMegaStep = -mMegaStep;
        mMegaBomb->setScaleX(mMegaScale);
        mMegaBomb->setScaleY(mMegaScale);
    }
    // From 1.5 the pop is back at 1 after 17 calls; the lower bound stops the last step from going
    // under 1.
    if (mPop > 1) mPop = std::max(1.0, mPop - 0.03);
    applyScale();
}

void GemView::applyScale() {
    mBody->setScaleX(mPop);
    mBody->setScaleY(mPop);
}

void GemView::dispose() {
    clearBonus();
    if (mRemoveClip) mRemoveClip->removeFromParent(true), mRemoveClip.reset();
    if (mView) {
        mView->removeFromParent();
        mView->dispose();
    }
}

}  // namespace game::field::match3
