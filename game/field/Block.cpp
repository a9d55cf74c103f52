/*
 * Draws one piece and follows the state that show is given. The constructor stacks picture, shine
 * and selection frame in the cell's view; show then picks one of three looks: at rest, blasted, or
 * removed as a pair. Removal clips are taken when their phase begins, moved to a frame worked out
 * from the remaining ticks, and dropped once the piece is at rest again. The shine is the
 * exception: it runs on real time through advanceTime, and a removal that starts its clip cuts it
 * off.
 */
#include "game/field/Block.h"

#include <algorithm>

#include "game/field/rules/Codes.h"
#include "game/libraries/OLField.h"

namespace game::field {

namespace {
using libraries::OLField;
namespace code = rules::code;

// Objects without the IDisplayObject interface are left where they are.
void place(platform::display::DisplayObject& object, double x, double y) {
    if (auto* o = dynamic_cast<engine::display::IDisplayObject*>(&object)) {
        o->setPrX(x);
        o->setPrY(y);
    }
}

// The pivot at the middle of the object's own frame, whatever its scale.
void pivotAtCentre(platform::display::DisplayObject& object) {
    // The pivot is in unscaled units while width includes the scale: a width of 50 at scale 0.5
    // gives 50 / 2 / 0.5 = 50. The lower bound avoids division by zero.
    object.setPivotX(object.width() / 2 / std::max(1e-9, object.scaleX()));
    object.setPivotY(object.height() / 2 / std::max(1e-9, object.scaleY()));
}
}  // namespace

Block::Block(int type, int size) : CellBase(type, size) {
    mPicture = OLField::getBlock(type);
    if (mPicture) {
        mView->addChild(mPicture);
        // Stays null for a still picture, which is why the animation methods test it.
        mAnimation = std::dynamic_pointer_cast<engine::display::OFrameAnimation>(mPicture);
        if (type == code::DYNAMITE_H) place(*mPicture, -10, -12);
        if (type == code::DYNAMITE_V) place(*mPicture, 1, -7);
        // An item image scales about its centre; one smaller than the cell sits in its middle.
        if (auto* image = dynamic_cast<engine::display::OImage*>(mPicture.get())) {
            const double w = image->prWidth(), h = image->prHeight();
            // The scale the art came with is kept, because setShrink multiplies it and must be
            // able to restore it exactly.
            mBaseScaleX = image->scaleX();
            mBaseScaleY = image->scaleY();
            pivotAtCentre(*image);
            // The pivot is at the centre, so half the width is added back. In a cell of 60, a
            // width of 40 lands at 10 + 20 = 30; a width of 80 lands at 0 + 40, its left edge on
            // the cell's.
            place(*image, std::max(0.0, (size - w) / 2) + w / 2, std::max(0.0, (size - h) / 2) + h / 2);
        }
        if (type == code::BLOCK_COIN) {
            place(*mPicture, 4, 3);
            if (mAnimation) mAnimation->stop();
        }
    }
    // Depends on the numeric order of the type codes: only those above BLOCK_COIN get a shine.
    if (type > code::BLOCK_COIN) {
        mShine = OLField::getBlick();
        if (mShine) {
            mShine->setEnabled(false);
            mShine->setLoop(false);
            mShine->stopAt(0);
            mShine->setVisible(false);
            mShine->setTouchable(false);
            pivotAtCentre(*mShine);
            place(*mShine, size / 2.0, size / 2.0);
            mView->addChild(mShine);
        }
    }
    // Added last, so the frame lies over the picture and the shine.
    if (rules::isMovable(type)) {
        mRamka = OLField::getSelectRamka();
        if (mRamka) {
            mRamka->setVisible(false);
            mView->addChild(mRamka);
        }
    }
}

// Prepares a clip and hands it back for the caller to keep; null passes through. With bottom set
// it goes under the picture, otherwise on top of everything.
Block::Clip Block::takeClip(Clip clip, bool bottom) {
    if (!clip) return nullptr;
    // The piece steps the clip from the core's ticks, never the juggler.
    clip->setEnabled(false);
    clip->setLoop(false);
    clip->stopAt(0);
    clip->setTouchable(false);
    pivotAtCentre(*clip);
    place(*clip, mSize / 2.0, mSize / 2.0);
    if (bottom)
        mView->addChildAt(clip, 0);
    else
        mView->addChild(clip);
    return clip;
}

// Takes the member by reference and empties it, since show reads a null member as a phase not yet
// begun.
void Block::dropClip(Clip& clip) {
    if (!clip) return;
    clip->removeFromParent(true);
    clip.reset();
}

void Block::showProgress(engine::display::OFrameAnimation& clip, int elapsed, int ticks) {
    const int frames = clip.totalFrames();
    if (frames <= 0) return;
    // Integer division picks the frame: 8 frames over 20 ticks show frame 2 at tick 5. At tick 20
    // the result 8 is clamped to the last frame, 7. A phase without length shows its last frame at
    // once.
    const int frame = ticks > 0 ? std::clamp(elapsed * frames / ticks, 0, frames - 1) : frames - 1;
    if (clip.currentFrame() != frame) clip.setCurrentFrame(frame);
}

void Block::setShrink(double value) {
    if (value == mShrink) return;
    mShrink = value;
    if (auto* image = dynamic_cast<engine::display::OImage*>(mPicture.get())) {
        image->setScaleX(mBaseScaleX * value);
        image->setScaleY(mBaseScaleY * value);
    }
}

void Block::endRemoval() {
    dropClip(mStrike);
    dropClip(mRemove);
    if (mExplosion) {
        // The blast had hidden the picture, so it comes back together with the clip's removal.
        dropClip(mExplosion);
        if (mPicture) mPicture->setVisible(true);
    }
    setShrink(1);
}

// Can be called repeatedly with the same state: each step compares before it acts. A changed
// position only marks the cell, and reaches the view at the next render.
void Block::show(const rules::Piece& piece, const rules::Durations& durations) {
    if (piece.x != mX) setX(piece.x);
    if (piece.y != mY) setY(piece.y);
    if (piece.onBoard != mAdded) piece.onBoard ? added() : removed();
    setSelected(piece.selected && piece.onBoard);
    if (!piece.animating || piece.removal == rules::Piece::Removal::Coin) {
        // A coin slides to the other one still, at its first frame.
        if (piece.animating && mAnimation && mAnimation->isPlaying()) mAnimation->stopAt(0);
        endRemoval();
        return;
    }
    if (piece.removal == rules::Piece::Removal::Blast) {
        const int ticks = std::max(1, durations.blastTicks());
        if (!mExplosion) {
            mExplosion = takeClip(OLField::getExplosionDinamite(), false);
            if (mPicture) mPicture->setVisible(false);
            setBlick(false);
        }
        // animLeft counts down, so of 12 ticks with 3 left, 9 have elapsed.
        if (mExplosion) showProgress(*mExplosion, ticks - piece.animLeft, ticks);
        return;
    }
    // A pair member: the strike, then the removal clip under the shrinking picture.
    const int strike = rules::ticksFor(durations.removeBlockBlick);
    // At least one tick is left for the second phase, as it is a divisor below.
    const int main = std::max(1, durations.pairRemovalTicks() - strike);
    // With 20 ticks in all and 5 for the strike, 18 left means elapsed 2, still the strike. With
    // 11 left, elapsed is 9: the removal clip is at 4 of 15 and the picture at 1 - 4/15, about
    // 0.73 of its size.
    const int elapsed = std::max(1, durations.pairRemovalTicks()) - piece.animLeft;
    if (elapsed < strike) {
        if (!mStrike) {
            mStrike = takeClip(OLField::getExplosionStrike(), false);
            setBlick(false);
        }
        if (mStrike) showProgress(*mStrike, elapsed, strike);
        return;
    }
    dropClip(mStrike);
    if (!mRemove) mRemove = takeClip(OLField::getRemoveMain(), true);
    if (mRemove) showProgress(*mRemove, elapsed - strike, main);
    setShrink(std::clamp(1 - double(elapsed - strike) / main, 0.0, 1.0));
}

void Block::setBlick(bool value, bool busy) {
    if (!mShine) return;
    // Asking again during a running shine restarts it from the first frame.
    if (value && !busy) {
        mShine->setVisible(true);
        mShine->playFrom(0);
        return;
    }
    if (mShine->visible() || mShine->currentFrame() != 0) {
        mShine->setVisible(false);
        mShine->stopAt(0);
    }
}

void Block::added() {
    CellBase::added();
    if (mView) mView->setVisible(true);
}

void Block::removed() {
    CellBase::removed();
    // The view is hidden but stays in its parent, so added can bring it back just by showing it.
    if (mView) mView->setVisible(false);
}

void Block::advanceTime(double time) {
    if (!mShine || !mShine->visible()) return;
    mShine->advanceTime(time);
    // The shine does not loop, so a stopped clip has played through and is hidden and rewound.
    if (!mShine->isPlaying()) setBlick(false);
}

void Block::setSelected(bool value) {
    if (mRamka && mRamka->visible() != value) mRamka->setVisible(value);
}

void Block::playAnimation() {
    if (mAnimation && !mAnimation->isPlaying()) mAnimation->play();
}

void Block::stopAnimation(int frame) {
    if (mAnimation) mAnimation->stopAt(frame);
}

void Block::applyDisplayParam() {
    CellBase::applyDisplayParam();
}

// The clips leave the view before the base class disposes it.
void Block::dispose() {
    dropClip(mStrike);
    dropClip(mRemove);
    dropClip(mExplosion);
    dropClip(mShine);
    mPicture.reset();
    mAnimation.reset();
    mRamka.reset();
    CellBase::dispose();
}

}  // namespace game::field
