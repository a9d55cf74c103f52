/*
 * Builds one map slot, a level marker or a bonus chest, and keeps its picture in step with the
 * saved results. The constructor fixes the hit circle and the first look; reInitStatus reads the
 * results again later and updates the look. Frame 0 is the closed look for both kinds, and
 * showsLock relies on that. The label is not made a child here, so its text is handled apart from
 * the marker's own visibility.
 */
#include "game/map/OLevel.h"

#include <cstdlib>

#include "engine/display/OFrameAnimation.h"
#include "engine/display/OTextField.h"
#include "game/data/LevelProgress.h"
#include "game/map/MapData.h"

namespace game::map {

OLevel::OLevel(int levelId, int packId, engine::utils::Circle circle,
               std::shared_ptr<engine::display::OFrameAnimation> resContainer,
               std::shared_ptr<engine::display::OTextField> levelLabel, bool bonusLevel)
    : levelId(levelId),
      packId(packId),
      circle(circle),
      isBonusLevel(bonusLevel),
      mArt(std::move(resContainer)),
      mLabel(std::move(levelLabel)) {
    if (isBonusLevel) {
        // The parameter has the same name as the member, so this-> is needed to change the stored
        // circle.
        this->circle.x += 80;
        this->circle.y += 130;
        this->circle.r += 20;
        if (mArt) {
            // The chest's picture stands on its hit circle.
            mArt->setPivotX(mArt->width() / 2 / mArt->scaleX());
            mArt->setPivotY(mArt->height() / 2 / mArt->scaleY());
            mArt->setPrX(80);
            mArt->setPrY(130);
        }
        if (mLabel) mLabel->setText("");
    } else if (mLabel) {
        mLabel->setPrX(mLabel->prX() + 2);
        mLabel->setPrY(mLabel->prY() - 27);
    }
    auto* levels = levelsResults();
    // The results may be absent; the slot then takes the closed look like one not yet done.
    if (levels && levels->isLevelDone(packId, levelId)) {
        mResult = levels->loadLevelResult(packId, levelId);
        if (isBonusLevel)
            setChestStatus(!levels->isFirstPlay(packId, levelId));
        else if (!data::LevelProgress::isPlayable(packId, levelId))
            setStatus(0);  // a level that failed to load looks closed and never opens
        else
            setStatus(stars() + 1);
    } else {
        setStatus(0);
        if (isBonusLevel) tint(LOCKED_TINT);
    }
    if (mArt) {
        addChild(mArt);
        // Holds the frame chosen above instead of letting the animation play.
        mArt->stop();
    }
    if (!isBonusLevel) {
        // Chests got their own offset at the start, so only level markers move here, from corner
        // to centre of the touch area.
        this->circle.x += 55;
        this->circle.y += 55;
    }
}

int OLevel::stars() const {
    // A done level without a stored result counts as 0 stars.
    if (mResult.isNullish()) return 0;
    return mResult["stars"].asInt();
}

void OLevel::tint(std::uint32_t color) {
    if (mArt) mArt->setColor(color);
}

void OLevel::setLevelNumTxt(const std::string& text) {
    // The text is kept apart from the label, since disable blanks the label and refreshLabelText
    // or disable(false) must bring it back.
    mLabelText = text;
    if (mLabel) mLabel->setText(text);
    // Text that does not start with a number gives 0.
    levelNumID = std::atoi(text.c_str());
}

void OLevel::refreshLabelText() {
    if (!isBonusLevel && mLabel) mLabel->setText(mLabelText);
}

void OLevel::disable(bool type) {
    setVisible(!type);
    if (!mLabel) return;
    mLabel->setText(type || isBonusLevel ? std::string() : mLabelText);
}

void OLevel::setStatus(int status) {
    if (mArt) mArt->stopAt(status);
}

bool OLevel::showsLock() const { return !isBonusLevel && mArt && mArt->currentFrame() == 0; }

void OLevel::setChestStatus(bool isLock) {
    isBonusLevelLock = isLock;
    if (mArt) mArt->stopAt(isLock ? 0 : 1);
}

void OLevel::reInitStatus() {
    auto* levels = levelsResults();
    reInitLevelStatus = levels && levels->isLevelDone(packId, levelId);
    // The flag stays true for a done but unplayable level, although the marker shows closed.
    if (reInitLevelStatus && !isBonusLevel && !data::LevelProgress::isPlayable(packId, levelId)) {
        setStatus(0);
    } else if (reInitLevelStatus) {
        mResult = levels->loadLevelResult(packId, levelId);
        setStatus(stars() + 1);
        // White cancels the LOCKED_TINT that a closed chest was given.
        if (isBonusLevel) tint(0xFFFFFF);
    } else {
        setStatus(0);
        if (isBonusLevel) tint(LOCKED_TINT);
    }
}

void OLevel::dispose() {
    mResult = platform::amf::Value();
    mArt.reset();
    mLabel.reset();
    objects::OSpriteSilent::dispose();
}

}  // namespace game::map
