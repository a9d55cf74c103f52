/*
 * Plays the small looping scenes of the help rows; each scene holds its pictures and moves on only
 * through advanceTime(). The constructors hand the pictures to the base class, place them and add
 * arrows. After that Help1 and Help3 to Help5 shift pictures by a fixed step per call, while Help6
 * and HelpBlast run a tween whose completion callback starts the next phase. Positions are written
 * in design units and turned into pixels by scale(). dispose() empties the picture list that the
 * stepping scenes index directly, so no advanceTime() may follow it.
 */
#include "game/windows/help/HelpAnimations.h"

#include "engine/animation/Tween.h"
#include "engine/display/DisplayHost.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "game/objects/OStrelka.h"

namespace game::windows::help {

using engine::animation::Tween;
using engine::display::OFrameAnimation;

namespace {
// Distance per advanceTime() call, not per second, so the speed follows the frame rate. Help3
// takes it as design units; Help1, Help4 and Help5 divide it by scale(), which makes it half a
// pixel at every scale.
constexpr double kStep = 0.5;
}

HelpAnimation::HelpAnimation(std::vector<Picture> pictures) : mPictures(std::move(pictures)) {}

double HelpAnimation::scale() { return engine::display::DisplayHost::scale(); }
// A null picture reads as 0 and the setters ignore it, so a scene can be built with a picture
// lacking.
double HelpAnimation::prX(const Picture& p) { return p ? p->x() / scale() : 0; }
double HelpAnimation::prY(const Picture& p) { return p ? p->y() / scale() : 0; }
void HelpAnimation::setPrX(const Picture& p, double x) {
    if (p) p->setX(x * scale());
}
void HelpAnimation::setPrY(const Picture& p, double y) {
    if (p) p->setY(y * scale());
}

// Children are drawn in the order they are added, so a picture put later lies over the earlier
// ones.
void HelpAnimation::put(const Picture& p, double x, double y) {
    if (!p) return;
    setPrX(p, x);
    setPrY(p, y);
    p->setVisible(true);
    addChild(p);
    if (auto* movie = dynamic_cast<OFrameAnimation*>(p.get())) movie->play();
}

// Works on clones, because one arrow picture serves several arrows of a scene. Without an image to
// clone it adds nothing and returns null; a missing cross only leaves the arrow unmarked.
std::shared_ptr<objects::OStrelka> HelpAnimation::addArrow(const Picture& arrow, double x, double y, double dx,
                                                             double dy, bool flip, bool up, const Picture& cross) {
    auto* source = dynamic_cast<engine::display::OImage*>(arrow.get());
    if (!source) return nullptr;
    auto picture = source->clone();
    picture->setVisible(true);
    picture->setScaleX(0.55);
    picture->setScaleY(0.55);
    std::shared_ptr<engine::display::OImage> mark;
    if (auto* c = dynamic_cast<engine::display::OImage*>(cross.get())) {
        mark = c->clone();
        mark->setVisible(true);
        mark->setScaleX(0.55);
        mark->setScaleY(0.55);
    }
    // The arrow takes its swing and place in pixels: at scale 2 a dx of 50 becomes 100.
    const double s = scale();
    auto strelka = std::make_shared<objects::OStrelka>(picture, 0, 0, dx * s, dy * s, mark);
    if (flip) strelka->setFlip();
    if (up) strelka->setUpMode();
    strelka->setX(x * s);
    strelka->setY(y * s);
    addChild(strelka);
    mArrows.push_back(strelka);
    return strelka;
}

void HelpAnimation::advanceArrows(double seconds) {
    for (auto& a : mArrows)
        if (a) a->advanceTime(seconds);
}

// Disposing through mPictures also reaches pictures that were never added as children, such as an
// arrow source that was only cloned.
void HelpAnimation::dispose() {
    for (auto& a : mArrows)
        if (a) a->dispose();
    mArrows.clear();
    for (auto& p : mPictures)
        if (p) p->dispose();
    mPictures.clear();
    objects::OSpriteSilent::dispose();
}

// Two coins.

Help1::Help1(Picture coinLeft, Picture coinRight, Picture arrow) : HelpAnimation({coinLeft, coinRight, arrow}) {
    put(coinLeft, 5, 30);
    put(coinRight, 100, 30);
    addArrow(arrow, 0, 10, 50, 0, false, false);
    addArrow(arrow, 160, 10, -50, 0, true, false);
}

// The left coin has 45 units to go and the right one 50, so the left one's arrival restarts both.
// At scale 1 it reaches 50 after 90 calls, with the right coin at 55; the next call puts them back
// to 5 and 100 and takes the first step at once.
void Help1::advanceTime(double seconds) {
    advanceArrows(seconds);
    const Picture& left = mPictures[0];
    const Picture& right = mPictures[1];
    if (!left || !right) return;
    const double step = kStep / scale();
    auto restart = [&] {
        setPrX(left, 5);
        setPrX(right, 100);
    };
    if (prX(left) >= 50) restart();
    setPrX(left, prX(left) + step);
    if (prX(right) <= 50) restart();
    setPrX(right, prX(right) - step);
}

// Two gems that do not match.

Help2::Help2(Picture red, Picture blue, Picture arrow, Picture cross) : HelpAnimation({red, blue, arrow, cross}) {
    put(red, 5, 60);
    put(blue, 130, 60);
    addArrow(arrow, 30, 70, 0, -50, false, true, cross);
    addArrow(arrow, 150, 70, 0, -50, false, true, cross);
    addArrow(arrow, 70, 75, 40, 0, false, false);
    addArrow(arrow, 140, 90, -40, 0, true, false);
    // Put last so that it covers the gems and arrows. The arrows' marks are clones with their own
    // scale of 0.55, so 0.9 applies to this cross alone.
    if (cross) {
        cross->setScaleX(0.9);
        cross->setScaleY(0.9);
        put(cross, 80, 65);
    }
}

// Two stones.

Help3::Help3(Picture stoneLeft, Picture stoneRight) : HelpAnimation({stoneLeft, stoneRight}) {
    put(stoneLeft, -5, 20);
    put(stoneRight, 135, 20);
}

void Help3::advanceTime(double) {
    const Picture& left = mPictures[0];
    const Picture& right = mPictures[1];
    if (!left || !right) return;
    double lx = prX(left), rx = prX(right);
    // Each turn also tests the direction, so a stone just past its limit turns once and is not
    // flipped again on the next call. At scale 1 the left stone turns at 35.5 and the right one at
    // 94.5, both after 81 steps, which keeps them in time.
    if (mDirLeft < 0 && lx <= -5) mDirLeft = 1;
    else if (mDirLeft > 0 && lx > 35) mDirLeft = -1;
    if (mDirRight < 0 && rx < 95) mDirRight = 1;
    else if (mDirRight > 0 && rx >= 135) mDirRight = -1;
    setPrX(left, lx + mDirLeft * kStep);
    setPrX(right, rx + mDirRight * kStep);
}

// Horizontal lift.

Help4::Help4(Picture gem, Picture lift) : HelpAnimation({gem, lift}) {
    put(lift, -5, 65);
    put(gem, -5, 0);
}

void Help4::advanceTime(double) {
    const Picture& gem = mPictures[0];
    const Picture& lift = mPictures[1];
    if (!gem || !lift) return;
    // Only the gem's position decides the turn. The lift takes the same step, so the two cannot
    // drift apart.
    const double x = prX(gem);
    if (mDir < 0 && x <= -5) mDir = 1;
    else if (mDir > 0 && x > 110) mDir = -1;
    const double step = mDir * kStep / scale();
    setPrX(gem, x + step);
    setPrX(lift, prX(lift) + step);
}

// Vertical lift.

Help5::Help5(Picture gem, Picture lift) : HelpAnimation({gem, lift}) {
    put(lift, 50, 65);
    put(gem, 50, 0);
}

void Help5::advanceTime(double) {
    const Picture& gem = mPictures[0];
    const Picture& lift = mPictures[1];
    if (!gem || !lift) return;
    // As in Help4, the gem alone is tested; the lift stays 65 units below it.
    const double y = prY(gem);
    if (mDir < 0 && y <= 0) mDir = 1;
    else if (mDir > 0 && y > 65) mDir = -1;
    const double step = mDir * kStep / scale();
    setPrY(gem, y + step);
    setPrY(lift, prY(lift) + step);
}

// Teleport.

Help6::Help6(Picture gem, Picture entrance, Picture exit) : HelpAnimation({gem, entrance, exit}) {
    put(entrance, 55, 45);
    put(exit, 130, 45);
    put(gem, -10, 50);
    slide(-10);
}

// Starts the walk to the entrance, 60 units in one second: from -10 to 50 the first time, from 0
// to 60 on later rounds. Alpha is set back to 1 because the fade before it ended at 0.
void Help6::slide(double fromX) {
    const Picture& gem = mPictures[0];
    if (!gem) return;
    gem->setAlpha(1);
    setPrX(gem, fromX);
    setPrY(gem, 50);
    mFading = false;
    auto target = std::dynamic_pointer_cast<platform::display::IPropertyTarget>(gem);
    if (!target) return;
    if (mTween) mTween->reset(target, 1, "linear");
    else mTween = std::make_shared<Tween>(target, 1, "linear");
    // The tween works in pixels, hence the scaling here.
    mTween->moveTo((fromX + 60) * scale(), 50 * scale());
    mTween->setOnComplete([this] { onSlideEnd(); });
}

// Ends both phases, and mFading tells which one: after the walk the gem jumps to the exit and
// fades, after the fade the walk begins again.
void Help6::onSlideEnd() {
    const Picture& gem = mPictures[0];
    if (!gem || !mTween) return;
    if (mFading) {
        slide(0);
        return;
    }
    // Out of the exit at once; a while later it fades.
    setPrX(gem, 130);
    setPrY(gem, 50);
    mFading = true;
    // Not null here: mTween exists only once slide() has made the same cast on this gem succeed.
    auto target = std::dynamic_pointer_cast<platform::display::IPropertyTarget>(gem);
    mTween->reset(target, 0.5, "linear");
    mTween->setDelay(0.5);
    mTween->fadeTo(0);
    mTween->setOnComplete([this] { onSlideEnd(); });
}

void Help6::advanceTime(double seconds) {
    if (mTween) mTween->advanceTime(seconds);
}

void Help6::dispose() {
    // With the tween gone, advanceTime() does nothing and cannot move a disposed gem.
    mTween.reset();
    HelpAnimation::dispose();
}

// Blasts.

HelpBlast::HelpBlast(std::vector<Picture> pictures, std::vector<std::pair<double, double>> gemPositions,
                     double pieceX, double explosionX, double explosionY, double fall, bool absoluteFall,
                     double pause)
    : HelpAnimation(std::move(pictures)), mPieceX(pieceX), mFall(fall), mPause(pause), mAbsolute(absoluteFall) {
    // The argument has been moved into the base class, so everything here reads mPictures.
    mPiece = mPictures.size() > 0 ? mPictures[0] : nullptr;
    mExplosion = mPictures.size() > 1 ? std::dynamic_pointer_cast<OFrameAnimation>(mPictures[1]) : nullptr;
    // Position i belongs to picture i + 2; whichever list is longer, its surplus is ignored.
    for (std::size_t i = 0; i < gemPositions.size() && i + 2 < mPictures.size(); ++i) {
        const Picture& gem = mPictures[i + 2];
        put(gem, gemPositions[i].first, gemPositions[i].second);
        mGems.push_back(gem);
        std::shared_ptr<OFrameAnimation> copy = mExplosion ? mExplosion->clone() : nullptr;
        if (copy) {
            copy->setLoop(false);
            copy->stop();
            copy->setVisible(false);
            setPrX(copy, gemPositions[i].first);
            setPrY(copy, gemPositions[i].second);
            addChild(copy);
        }
        // Pushed even when null, so every loop over this list tests its entries.
        mGemExplosions.push_back(copy);
    }
    put(mPiece, mPieceX, 10);
    if (mExplosion) {
        setPrX(mExplosion, explosionX);
        setPrY(mExplosion, explosionY);
        addChild(mExplosion);
        mExplosion->setLoop(false);
        mExplosion->stop();
        mExplosion->setVisible(false);
    }
    startFall(10);
}

// The fall ends at mFall when absolute, otherwise mFall below the start. Help7 falls from 10 to
// 110 the first time and from 0 to 100 afterwards; Help9 ends at 50 each time.
void HelpBlast::startFall(double fromY) {
    if (!mPiece) return;
    setPrX(mPiece, mPieceX);
    setPrY(mPiece, fromY);
    mPiece->setVisible(true);
    auto target = std::dynamic_pointer_cast<platform::display::IPropertyTarget>(mPiece);
    if (!target) return;
    if (mTween) mTween->reset(target, 1.2, "linear");
    else mTween = std::make_shared<Tween>(target, 1.2, "linear");
    mTween->moveTo(mPieceX * scale(), (mAbsolute ? mFall : fromY + mFall) * scale());
    mTween->setOnComplete([this] { onFallEnd(); });
    ++mFalls;
}

void HelpBlast::onFallEnd() {
    for (auto& gem : mGems)
        if (gem) gem->setVisible(false);
    for (auto& e : mGemExplosions)
        if (e) {
            e->setVisible(true);
            e->playFrom(0);
        }
    if (mPiece) mPiece->setVisible(false);
    if (mExplosion) {
        mExplosion->setVisible(true);
        mExplosion->playFrom(0);
    }
    mBlasting = true;
}

// Goes round through fall, blast and pause. The explosions are not advanced here, only asked
// whether they still play.
void HelpBlast::advanceTime(double seconds) {
    if (mTween && !mTween->isComplete()) mTween->advanceTime(seconds);
    if (mBlasting) {
        // The first gem's explosion stands for all, since the others are clones started together
        // with it. With no explosion the blast ends at once and the pause begins.
        const auto& first = mGemExplosions.empty() ? mExplosion : mGemExplosions.front();
        if (!first || !first->isPlaying()) {
            mBlasting = false;
            for (auto& e : mGemExplosions)
                if (e) {
                    e->setVisible(false);
                    e->stopAt(0);
                }
            if (mExplosion) {
                mExplosion->setVisible(false);
                mExplosion->stopAt(0);
            }
            mCounting = true;
            mCounted = 0;
        }
    } else if (mCounting) {
        mCounted += seconds;
        // The pause must be exceeded, not just reached: for 0.5 and calls of 0.25 s the third call
        // starts the next fall.
        if (mCounted > mPause) {
            mCounting = false;
            startFall(0);
            for (auto& gem : mGems)
                if (gem) gem->setVisible(true);
        }
    }
}

void HelpBlast::dispose() {
    mTween.reset();
    // These clones are not in mPictures, so the base class would not dispose them. The piece, the
    // explosion and the gems are, so here their references are only dropped.
    for (auto& e : mGemExplosions)
        if (e) e->dispose();
    mGemExplosions.clear();
    mGems.clear();
    mPiece.reset();
    mExplosion.reset();
    HelpAnimation::dispose();
}

Help7::Help7(Picture bomb, Picture explosion, Picture red, Picture blue, Picture green, Picture yellow,
             Picture purple)
    : HelpBlast({bomb, explosion, red, blue, green, yellow, purple},
                {{0, 75}, {0, 140}, {65, 140}, {130, 140}, {130, 75}}, 70, 67, 100, 100, false, 0.5) {}

Help8::Help8(Picture dynamite, Picture explosion, Picture blue, Picture yellow)
    : HelpBlast({dynamite, explosion, blue, yellow}, {{-5, 75}, {140, 75}}, 55, 60, 70, 70, false, 0.7) {}

Help9::Help9(Picture dynamite, Picture explosion, Picture red, Picture green)
    : HelpBlast({dynamite, explosion, red, green}, {{60, 120}, {60, 190}}, 63, 60, 70, 50, true, 0.6) {}

}  // namespace game::windows::help
