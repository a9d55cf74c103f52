/*
 * Keeps a cell's position apart from its view, so that several moves between two renders cost one
 * update.
 */
#include "game/field/CellBase.h"

namespace game::field {

CellBase::CellBase(int type, int size) : mView(std::make_shared<objects::OSpriteSilent>()), mType(type), mSize(size) {
    // Named with its class because overrides are not reached during construction.
    CellBase::added();
}

void CellBase::render() {
    if (!mViewChanged) return;
    applyDisplayParam();
    mViewChanged = false;
}

void CellBase::dispose() {
    if (mView) mView->dispose();
}

void CellBase::applyDisplayParam() {
    if (!mView) return;
    mView->setPrX(mX);
    mView->setPrY(mY);
}

}  // namespace game::field
