#include "game/field/Block.h"

#include <algorithm>

#include "game/field/rules/Codes.h"
#include "game/libraries/OLField.h"

namespace game::field {

namespace {
using libraries::OLField;
namespace code = rules::code;

void place(platform::display::DisplayObject& object, double x, double y) {
    if (auto* unit = dynamic_cast<engine::display::OFrameAnimation*>(&object)) {
        unit->setPrX(x);
        unit->setPrY(y);
    } else if (auto* image = dynamic_cast<engine::display::OImage*>(&object)) {
        image->setPrX(x);
        image->setPrY(y);
    }
}
}  // namespace

Block::Block(int type, int size) : CellBase(type, size) {
    mPicture = OLField::getBlock(type);
    if (mPicture) {
        mView->addChild(mPicture);
        mAnimation = std::dynamic_pointer_cast<engine::display::OFrameAnimation>(mPicture);
        if (type == code::DYNAMITE_H) place(*mPicture, -10, -12);
        if (type == code::DYNAMITE_V) place(*mPicture, 1, -7);
        // Images drawn smaller than the cell sit in its middle.
        if (auto* image = dynamic_cast<engine::display::OImage*>(mPicture.get()))
            place(*image, std::max(0.0, (size - image->prWidth()) / 2), std::max(0.0, (size - image->prHeight()) / 2));
        if (type == code::BLOCK_COIN) {
            place(*mPicture, 4, 3);
            if (mAnimation) mAnimation->stop();
        }
    }
    if (rules::isMovable(type)) {
        mRamka = OLField::getSelectRamka();
        if (mRamka) {
            mRamka->setVisible(false);
            mView->addChild(mRamka);
        }
    }
}

void Block::show(const rules::Piece& piece, int removalTicks) {
    if (piece.x != mX) setX(piece.x);
    if (piece.y != mY) setY(piece.y);
    if (piece.onBoard != mAdded) piece.onBoard ? added() : removed();
    setSelected(piece.selected && piece.onBoard);
    double alpha = 1;
    if (piece.animating && removalTicks > 0 && piece.removal != rules::Piece::Removal::Coin)
        alpha = std::clamp(piece.animLeft / double(removalTicks), 0.0, 1.0);
    if (alpha != mAlpha) {
        mAlpha = alpha;
        mView->setAlpha(alpha);
    }
}

void Block::added() {
    CellBase::added();
    if (mView) mView->setVisible(true);
}

void Block::removed() {
    CellBase::removed();
    if (mView) mView->setVisible(false);
}

void Block::advanceTime(double time) { (void)time; }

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

void Block::dispose() {
    mPicture.reset();
    mAnimation.reset();
    mRamka.reset();
    CellBase::dispose();
}

}  // namespace game::field
