/*
 * Puts a teleport's entrance and exit clips into one cell view and starts them, leaving out a clip
 * the library does not supply.
 */
#include "game/field/Teleport.h"

#include "game/libraries/OLField.h"

namespace game::field {

Teleport::Teleport(const rules::TeleportPair& pair, int size) : CellBase(0, size) {
    mInput = libraries::OLField::getTeleportInput();
    mOutput = libraries::OLField::getTeleportOutput();
    if (mInput) {
        // Positions count from the layer's corner: column 3 at size 50 gives x 150.
        mInput->setPrX(pair.inCol * size);
        mInput->setPrY(pair.inRow * size);
        mView->addChild(mInput);
        mInput->play();
    }
    if (mOutput) {
        mOutput->setPrX(pair.outCol * size);
        mOutput->setPrY(pair.outRow * size);
        mView->addChild(mOutput);
        mOutput->play();
    }
}

void Teleport::advanceTime(double time) { (void)time; }

void Teleport::dispose() {
    mInput.reset();
    mOutput.reset();
    CellBase::dispose();
}

}  // namespace game::field
