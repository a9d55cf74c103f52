#pragma once
#include <memory>

#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "game/field/CellBase.h"
#include "game/field/rules/Durations.h"
#include "game/field/rules/Piece.h"

namespace game::field {

// The view of one piece: its picture from the board art by type code, the
// selection frame, the removal clips and the gem shine. It shows what the
// rules core holds for the piece; it decides nothing itself.
class Block : public CellBase {
public:
    static inline const std::string REMOVE_TYPE_MAIN = "remove_type_main";
    static inline const std::string REMOVE_TYPE_MATCH3 = "remove_type_match3";
    static inline const std::string REMOVE_TYPE_BOMB = "remove_type_bomb";

    Block(int type, int size);

    // Copies the core's state of the piece. A removal shows the clip of the
    // phase the core is in, at the frame its elapsed ticks reach, so the clip
    // ends on the tick the core completes the removal.
    void show(const rules::Piece& piece, const rules::Durations& durations = rules::Durations::standard());

    void added() override;
    void removed() override;
    void advanceTime(double time) override;
    void dispose() override;

    void setSelected(bool value);
    bool selected() const { return mRamka && mRamka->visible(); }
    // Coins: play their animation or hold it at a frame.
    void playAnimation();
    void stopAnimation(int frame);
    // The gem shine plays once; a busy piece (moving or being removed) hides it instead.
    void setBlick(bool value, bool busy = false);

    const std::shared_ptr<platform::display::DisplayObject>& picture() const { return mPicture; }
    const std::shared_ptr<engine::display::OFrameAnimation>& animation() const { return mAnimation; }
    // The clip now shown for a removal, or null.
    const std::shared_ptr<engine::display::OFrameAnimation>& strikeClip() const { return mStrike; }
    const std::shared_ptr<engine::display::OFrameAnimation>& removeClip() const { return mRemove; }
    const std::shared_ptr<engine::display::OFrameAnimation>& explosionClip() const { return mExplosion; }
    const std::shared_ptr<engine::display::OFrameAnimation>& shine() const { return mShine; }
    // The item picture's scale while a pair member shrinks (1 otherwise).
    double shrink() const { return mShrink; }

protected:
    void applyDisplayParam() override;

private:
    using Clip = std::shared_ptr<engine::display::OFrameAnimation>;
    Clip takeClip(Clip clip, bool bottom);
    void dropClip(Clip& clip);
    static void showProgress(engine::display::OFrameAnimation& clip, int elapsed, int ticks);
    void setShrink(double value);
    void endRemoval();

    std::shared_ptr<platform::display::DisplayObject> mPicture;
    std::shared_ptr<engine::display::OFrameAnimation> mAnimation;
    std::shared_ptr<engine::display::OImage> mRamka;
    Clip mStrike, mRemove, mExplosion, mShine;
    double mBaseScaleX = 1, mBaseScaleY = 1;
    double mShrink = 1;
};

}  // namespace game::field
