/*
 * Builds a tutorial overlay from a type string: the constructor picks a localized text and a set
 * of swinging arrows, and a type it doesn't know leaves the overlay empty. The arrow and cross
 * passed in are only templates, cloned for the arrows that are made and not added as children
 * themselves. The arrows live in mArrows, which advanceTime steps and hideArrow empties. Disposing
 * also goes through hideArrow, so it works whether or not the arrows were hidden before.
 */
#include "game/objects/OTutorial.h"

#include "engine/core/OApplication.h"
#include "engine/localize/OLocalizer.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"

namespace game::objects {

// Slots without a constant, such as 4, give an empty string.
std::string OTutorial::typeOfSlot(int slot) {
    switch (slot) {
        case 1: return TUTORIAL1;
        case 2: return TUTORIAL2;
        case 3: return TUTORIAL3;
        case 5: return TUTORIAL5;
        case 9: return TUTORIAL9;
        default: return {};
    }
}

OTutorial::OTutorial(std::string type, std::shared_ptr<engine::display::OTextField> text,
                     std::shared_ptr<engine::display::OImage> arrow, std::shared_ptr<engine::display::OImage> cross)
    : mType(std::move(type)), mText(std::move(text)), mArrow(std::move(arrow)), mCross(std::move(cross)) {
    if (mType == TUTORIAL1) {
        setText("strTutorial1", 40);
        addArrow(60, 320, Swing::Right, Turn::None);
        addArrow(540, 320, Swing::Left, Turn::Flip);
    } else if (mType == TUTORIAL2) {
        setText("strTutorial2", 40);
        addArrow(200, 470, Swing::Left, Turn::Flip);
        addArrow(400, 470, Swing::Right, Turn::None);
    } else if (mType == TUTORIAL3) {
        setText("strTutorial3", 40);
        for (double x : {16.0, 547.0, 87.0, 475.0}) addArrow(x, 330, Swing::Up, Turn::Up, true);
    } else if (mType == TUTORIAL9) {
        setText("strTutorial4_Part1", 40);
        // addArrow returns null when there is no arrow picture, hence the check. PlatformSpecific
        // gets the arrow after addArrow has placed it, so whatever it sets there wins over these
        // coordinates.
        auto arrow = addArrow(380, 570, Swing::Down, Turn::Down);
        if (arrow) edition::PlatformSpecific::setTransformForTutorialArrow(*arrow, "solutions");
    } else if (mType == TUTORIAL5) {
        setText("strTutorial5", -10);
        auto arrow = addArrow(0, 0, Swing::Up, Turn::None);
        if (arrow) edition::PlatformSpecific::setTransformForTutorialArrow(*arrow, "undoes");
    } else if (mType == NO_SOLUTIONS) {
        setText("strNoMovesMess", 90);
        addArrow(40, 100, Swing::Up, Turn::Up);
        addArrow(510, 100, Swing::Up, Turn::Up);
        addArrow(320, 430, Swing::Down, Turn::Down);
    }
}

void OTutorial::setText(const std::string& id, double y) {
    if (!mText) return;
    mText->setText(engine::localize::OLocalizer::getString(id)->str());
    // Centred over the board's eight columns, clear of its frame.
    mText->setPrX((BOARD_WIDTH - mText->prWidth()) / 2);
    mText->setPrY(y);
    addChild(mText);
}

std::shared_ptr<OStrelka> OTutorial::addArrow(double x, double y, Swing swing, Turn turn, bool withCross) {
    if (!mArrow) return nullptr;
    // OStrelka takes its ends in device pixels, so the 50 design units are scaled here: at scale 2
    // the picture swings 100 pixels. The ends are relative to the arrow's own origin, which setPrX
    // and setPrY then place on the board in design units.
    const double d = 50 * engine::core::OApplication::scale();
    double ex = 0, ey = 0;
    switch (swing) {
        case Swing::Left: ex = -d; break;
        case Swing::Right: ex = d; break;
        case Swing::Up: ey = -d; break;
        case Swing::Down: ey = d; break;
    }
    auto arrow = std::make_shared<OStrelka>(mArrow->clone(), 0, 0, ex, ey,
                                            withCross && mCross ? mCross->clone() : nullptr);
    switch (turn) {
        case Turn::Flip: arrow->setFlip(); break;
        case Turn::Up: arrow->setUpMode(); break;
        case Turn::Down: arrow->setDownMode(); break;
        case Turn::None: break;
    }
    arrow->setPrX(x);
    arrow->setPrY(y);
    addChild(arrow);
    mArrows.push_back(arrow);
    return arrow;
}

void OTutorial::advanceTime(double time) {
    // Works on a copy, so a call to hideArrow during a step neither breaks the loop nor destroys
    // the arrow being stepped.
    auto arrows = mArrows;
    for (const auto& arrow : arrows) arrow->advanceTime(time);
}

void OTutorial::hideArrow() {
    isArrowHide = true;
    // The list is emptied before the arrows are disposed, so a repeated call finds nothing left to
    // dispose.
    auto arrows = std::move(mArrows);
    mArrows.clear();
    for (const auto& arrow : arrows) arrow->dispose();
}

void OTutorial::callSecondPart(bool clearOnly) {
    if (mText) mText->setText(clearOnly ? std::string() : engine::localize::OLocalizer::getString("strTutorial4_Part2")->str());
    // Progress moves on in both modes, even when the text is only cleared: at level 9 it becomes
    // 10.
    if (Kestrune::info) Kestrune::info->setLastTutorialID(Kestrune::info->currentLevel() + 1);
}

void OTutorial::dispose() {
    if (mText) mText->dispose();
    if (mArrow) mArrow->dispose();
    if (mCross) mCross->dispose();
    hideArrow();
    OSpriteSilent::dispose();
}

}  // namespace game::objects
