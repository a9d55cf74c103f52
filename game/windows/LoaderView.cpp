/*
 * Spins the loading icon about its own centre by a fixed angle per call, whatever time has passed;
 * without an icon nothing turns.
 */
#include "game/windows/LoaderView.h"

#include <numbers>

#include "gui/GuiMaker.h"

namespace game::windows {

LoaderView::LoaderView() {
    mIcon = gui::GuiMaker::getLoadingIcon();
    if (!mIcon) return;
    mIcon->setPivotX(mIcon->width() / 2);
    mIcon->setPivotY(mIcon->height() / 2);
    addChild(mIcon);
}

void LoaderView::advanceTime(double) {
    if (mIcon) mIcon->setRotation(mIcon->rotation() + 5 * std::numbers::pi / 180);
}

}  // namespace game::windows
