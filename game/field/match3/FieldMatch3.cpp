/*
 * Shows a match-three board and feeds it touches and time. init creates the board and must run
 * first, as the other methods use it directly. The board's events are only queued in mPending;
 * after each touch, boost or running frame, sync handles the queue and then matches gems, the hint
 * arrow and flights to the board's state. Gem views are kept by piece id in mGems and stay there
 * while off the layer. Flights, bolts and shards are drawn on mEffects, when there is one, and not
 * among the cells.
 */
#include "game/field/match3/FieldMatch3.h"

#include <algorithm>
#include <cmath>

#include "engine/core/OApplication.h"
#include "engine/media/OSoundManager.h"
#include "game/Kestrune.h"
#include "game/libraries/OLField.h"
#include "game/data/OGameInfo.h"
#include "game/data/ProgressService.h"
#include "game/windows/OWResultsMatch3Fail.h"
#include "game/windows/OWResultsMatch3Win.h"
#include "game/windows/OWTutorialMatch3.h"
#include "game/windows/WindowText.h"
#include "platform/display/Rectangle.h"

namespace game::field::match3 {

using libraries::OLField;
using rules::match3::Event;
using rules::match3::Flight;

namespace {

using game::windows::setPr;
using game::windows::text;
constexpr double HALF = rules::match3::Board::CELL / 2.0;

platform::display::Rectangle toRect(const rules::match3::Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

FieldMatch3::FieldMatch3(rules::match3::BoardConfig config) : mConfig(std::move(config)) {}

void FieldMatch3::init() {
    mFieldCol = Board::COLS;
    mFieldRow = Board::ROWS;
    mBlockSize = Board::CELL;
    FieldBase::init();
    mBoard = std::make_unique<Board>(mConfig);
    // Queuing keeps handlers from running in the middle of a board step, when its pieces may be
    // half changed.
    mBoard->setListener([this](const Event& e) { mPending.push_back(e); });
}

void FieldMatch3::start() {
    if (mStarted) return;
    mStarted = true;
    // Shards exist only if mEffects is set by this time; otherwise later ShardBurst events are
    // ignored.
    if (mEffects) {
        mShards = std::make_shared<particles::GameParticleSystem>(particles::GameParticleSystem::match3ParticleType);
        mShards->setTouchable(false);
        const double s = engine::core::OApplication::scale();
        // These are device pixels, hence the scale: an origin of 100 at scale 2 gives 200.
        mShards->setX(mConfig.originX * s);
        mShards->setY(mConfig.originY * s);
        mEffects->addChild(mShards);
    }
    mBoard->start();
    sync();
    // One frame is played at once, 1/60 of a second at 60 frames per second. The lower bound
    // prevents a division by zero and limits the step to one second.
    mBoard->advanceTime(1.0 / std::max(1.0, engine::core::OApplication::frameRate()));
    sync();
}

// Takes off the positions of the board and the layer and the viewport offset, which is in device
// pixels and so is divided by the scale. Stage x 300 with the board at 100, the layer at 0 and an
// offset of 40 at scale 2 gives 300 - 100 - 20 = 180.
FieldBase::Point FieldMatch3::toBoard(double stageX, double stageY) const {
    const double s = engine::core::OApplication::scale();
    const auto& vp = engine::core::OApplication::viewPort();
    return {stageX - prX() - mLayerCells->prX() - vp.globalX() / s, stageY - prY() - mLayerCells->prY() - vp.globalY() / s};
}

// The reverse of toBoard: passing this point to it gives col * CELL + HALF and row * CELL + HALF.
FieldBase::Point FieldMatch3::cellCentre(int col, int row) const {
    const double s = engine::core::OApplication::scale();
    const auto& vp = engine::core::OApplication::viewPort();
    return {prX() + mLayerCells->prX() + col * Board::CELL + HALF + vp.globalX() / s,
            prY() + mLayerCells->prY() + row * Board::CELL + HALF + vp.globalY() / s};
}

void FieldMatch3::touchBegin(engine::events::OTouchEvent& event) { touchBeginAt(event.stageX(), event.stageY()); }
void FieldMatch3::touchMove(engine::events::OTouchEvent& event) { touchMoveAt(event.stageX(), event.stageY()); }
void FieldMatch3::touchEnd(engine::events::OTouchEvent&) { touchEndAt(); }

void FieldMatch3::touchBeginAt(double stageX, double stageY) {
    if (mPaused) return;
    setHelpStartTouchPoint(stageX, stageY);
    const auto p = toBoard(stageX, stageY);
    mBoard->touchBegin(p.x, p.y);
    sync();
}

void FieldMatch3::touchMoveAt(double stageX, double stageY) {
    if (mPaused) return;
    setHelpTouchPoint(stageX, stageY);
    const auto p = toBoard(stageX, stageY);
    mBoard->touchMove(p.x, p.y);
    sync();
}

void FieldMatch3::touchEndAt() {
    if (mPaused) return;
    mBoard->touchEnd();
    sync();
}

bool FieldMatch3::boostTouchEnd(int index, double stageX, double stageY) {
    const auto p = toBoard(stageX, stageY);
    const bool struck = mBoard->boostTouchEnd(index, p.x, p.y);
    // Runs for a miss as well, so that events the board raised on the way are not left waiting.
    sync();
    return struck;
}

void FieldMatch3::pause() {
    FieldBase::pause();
    mBoard->pause();
}

void FieldMatch3::resume() {
    FieldBase::resume();
    mBoard->resume();
}

void FieldMatch3::advanceTime(double time) {
    FieldBase::advanceTime(time);
    if (mPaused || !mStarted) return;
    mBoard->advanceTime(time);
    sync();
    if (mShards) {
        mShards->advanceTime(time);
        for (auto it = mBursts.begin(); it != mBursts.end();) {
            if (it->effect) it->effect->advanceTime(time);
            // A burst lives for its own count of seconds. With 2 seconds and steps of 0.5 it is
            // returned in the fourth step, when the rest reaches zero. One added by the sync above
            // already loses this frame's time.
            it->left -= time;
            if (it->left > 0) {
                ++it;
                continue;
            }
            mShards->freeParticle(it->id, it->effect);
            it = mBursts.erase(it);
        }
    }
    // Pieces of the board advance only while the board does.
    if (!mBoard->isTutorialModal())
        for (const auto& [id, gem] : mGems)
            if (gem->view()->parent()) gem->advance(time);
}

// A view is built for one piece code, so a piece that changes its code gets a new view under the
// same id. The new one has no parent until sync adds it. Do not keep the reference, as a later
// call may replace the view.
GemView& FieldMatch3::viewOf(const rules::match3::Piece& piece) {
    auto& slot = mGems[piece.id];
    if (!slot || slot->code() != piece.code) {
        if (slot) slot->dispose();
        slot = std::make_unique<GemView>(piece.code);
    }
    return *slot;
}

// A view that is kept but off the layer counts as absent, so callers get null for a removed piece.
const GemView* FieldMatch3::gem(int piece) const {
    auto it = mGems.find(piece);
    return it == mGems.end() || !it->second->view()->parent() ? nullptr : it->second.get();
}

void FieldMatch3::sync() {
    // Events first: a removal clip or a bonus pop needs its view.
    std::vector<Event> events;
    // The swap leaves mPending free for events that arrive while these are handled. They wait for
    // the next sync and cannot upset this loop.
    events.swap(mPending);
    for (const Event& e : events) onEvent(e);

    const auto& list = mBoard->pieces();
    std::vector<bool> seen;
    for (int id : list) {
        const auto& piece = mBoard->piece(id);
        GemView& gem = viewOf(piece);
        const int ticks = rules::match3::ticksFor(piece.removeKind == rules::match3::RemoveKind::Bomb
                                                      ? mConfig.durations.removeBomb
                                                      : mConfig.durations.removeMatch);
        gem.show(piece, mBoard->selected() == id && mBoard->selectionFrame(), ticks);
        if (!gem.view()->parent()) mLayerCells->addChild(gem.view());
    }
    // Views of pieces no longer on the board leave the layer but stay in the map, ready if the id
    // comes back.
    for (auto& [id, gem] : mGems) {
        if (!gem->view()->parent()) continue;
        if (std::find(list.begin(), list.end(), id) == list.end()) gem->view()->removeFromParent();
    }

    const auto& hint = mBoard->hintArrow();
    if (hint.visible && !mArrow) {
        mArrow = OLField::getArrowHint();
        if (mArrow) {
            mArrow->setTouchable(false);
            // The pivot is in unscaled units while width includes the scale: a width of 80 at
            // scale 2 gives a pivot of 20. The small lower bound avoids dividing by zero.
            mArrow->setPivotX(mArrow->width() / 2 / std::max(1e-9, mArrow->scaleX()));
            mArrow->setPivotY(mArrow->height() / 2 / std::max(1e-9, mArrow->scaleY()));
            mLayerCells->addChild(mArrow);
        }
    }
    if (mArrow) {
        mArrow->setVisible(hint.visible);
        mArrow->setPrX(hint.x);
        mArrow->setPrY(hint.y);
        mArrow->setPrRotation(hint.rotation);
        // Always on top of the gems.
        mLayerCells->addChild(mArrow);
    }
    syncFlights();
}

// The first pass creates and moves views for the flights the board lists; the second retires views
// whose flight has left that list.
void FieldMatch3::syncFlights() {
    for (const Flight& f : mBoard->flights()) {
        auto& entry = mFlights[f.id];
        if (!entry.view) {
            std::shared_ptr<platform::display::DisplayObject> d;
            switch (f.kind) {
                case Flight::Kind::Diamond: d = OLField::getDiamond(f.code, true); break;
                case Flight::Kind::Time: d = OLField::getTimeLight(); break;
                case Flight::Kind::Missile: {
                    auto clip = OLField::getColorBomb();
                    if (clip) {
                        clip->setEnabled(false);
                        clip->stop();
                        clip->setScaleX(0.6);
                        clip->setScaleY(0.6);
                    }
                    d = clip;
                    break;
                }
            }
            // An empty sprite stands in for missing art, so the entry always has a view and the
            // library is not asked again each frame.
            if (!d) d = std::make_shared<engine::display::OSprite>();
            d->setTouchable(false);
            // The target is stored because the Flight itself is gone from the board's list when
            // the view has to be set down on it.
            entry = {f.kind, d, f.toX, f.toY};
            if (mEffects) mEffects->addChild(d);
        }
        const double t = f.progress();
        // A straight line at even progress: from 100 to 300 at 0.25 is 150.
        setPr(*entry.view, f.fromX + (f.toX - f.fromX) * t, f.fromY + (f.toY - f.fromY) * t);
    }
    for (auto it = mFlights.begin(); it != mFlights.end();) {
        const bool live = std::any_of(mBoard->flights().begin(), mBoard->flights().end(),
                                      [&](const Flight& f) { return f.id == it->first; });
        if (live) {
            ++it;
            continue;
        }
        // Diamonds remain visible where they landed, held in mCollected until dispose. The other
        // kinds disappear with their flight. The exact target is set because the last drawn
        // position may fall short of it.
        if (it->second.kind == Flight::Kind::Diamond) {
            setPr(*it->second.view, it->second.toX, it->second.toY);
            mCollected.push_back(it->second.view);
        } else {
            it->second.view->removeFromParent(true);
        }
        it = mFlights.erase(it);
    }
}

void FieldMatch3::clearLightning() {
    for (auto& clip : mLightning) clip->removeFromParent(true);
    mLightning.clear();
}

void FieldMatch3::onEvent(const Event& e) {
    auto* app = Kestrune::current();
    switch (e.type) {
        case Event::Type::Sound: engine::media::OSoundManager::play(e.name, e.slot); break;
        case Event::Type::RemoveStart: {
            auto it = mGems.find(e.piece);
            // Only a view that already exists is used here; a piece never shown has nothing to
            // remove.
            if (it != mGems.end()) it->second->startRemoval(e.name == "remove_type_bomb");
            break;
        }
        case Event::Type::IceBreak: {
            auto it = mGems.find(e.piece);
            if (it != mGems.end()) it->second->breakIce();
            break;
        }
        case Event::Type::BonusPut: {
            // Events are handled before the pieces are walked, so a new bonus may have no view
            // yet. viewOf creates it, and show gives it the piece's state before the pop begins.
            auto& gem = viewOf(mBoard->piece(e.piece));
            gem.show(mBoard->piece(e.piece), false, 0);
            gem.pop();
            break;
        }
        case Event::Type::Lightning: {
            auto clip = e.name == "lightBoost" ? OLField::getLightBoost() : OLField::getLightStricks();
            if (!clip || !mEffects) break;
            // A stretched bolt between the two cell centres the board gives, in screen design units.
            const double x0 = mConfig.originX + e.x, y0 = mConfig.originY + e.y;
            const double x1 = mConfig.originX + e.x2, y1 = mConfig.originY + e.y2;
            const double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
            clip->setTouchable(false);
            // With the pivot halfway down its left edge, the bolt starts at the first centre and
            // turns about it. From (0, 0) to (300, 400) the length is 500, so a clip 250 wide is
            // stretched by 2 and turned by about 53 degrees.
            clip->setPivotY(clip->height() / 2 / std::max(1e-9, clip->scaleY()));
            clip->setScaleX(len / std::max(1.0, clip->prWidth()));
            clip->setPrX(x0);
            clip->setPrY(y0);
            clip->setPrRotation(std::atan2(y1 - y0, x1 - x0) * 180 / 3.141592653589793);
            mEffects->addChild(clip);
            mLightning.push_back(clip);
            break;
        }
        // Bolts have no timer of their own and stay until this event or dispose.
        case Event::Type::LightningClear: clearLightning(); break;
        case Event::Type::ShardBurst: {
            if (!mShards) break;
            const std::string id = "particlePart_" + std::to_string(e.value);
            auto effect = mShards->playParticle(id, static_cast<int>(e.x), static_cast<int>(e.y), 2);
            if (effect) mBursts.push_back({id, effect, 2});
            break;
        }
        case Event::Type::OpenTutorial: {
            if (!app) break;
            platform::display::Rectangle rect = toRect(e.rect);
            // The window may hold the callback longer than the field lives, so it gets a weak
            // pointer and does nothing once the field is gone. shared_from_this requires a field
            // owned by a shared_ptr, as create provides.
            std::weak_ptr<FieldMatch3> weak = std::static_pointer_cast<FieldMatch3>(shared_from_this());
            engine::utils::Callback done;
            if (e.name == Board::TUTORIAL_DIAMOND)
                done = [weak] {
                    if (auto self = weak.lock()) self->mBoard->tutorialSpecComplete();
                };
            app->openWindow<windows::OWTutorialMatch3>(e.name, rect, e.y, done);
            break;
        }
        case Event::Type::CloseTutorial:
            if (app) app->closeWindow<windows::OWTutorialMatch3>();
            break;
        case Event::Type::Blocker: {
            if (!app) break;
            std::vector<platform::display::Rectangle> rects;
            for (const auto& r : e.rects) rects.push_back(toRect(r));
            app->showBlendedBlocker(e.value != 0, rects);
            break;
        }
        case Event::Type::OpenWin:
            // The chest is recorded even when there is no application to open the window.
            if (auto* info = data::OGameInfo::current())
                data::ProgressService::chestWon(info->currentPack(), info->currentLevel(), info->currentBonusLevel());
            if (app) app->openWindow<windows::OWResultsMatch3Win>();
            break;
        case Event::Type::OpenFail:
            if (app) app->openWindow<windows::OWResultsMatch3Fail>(e.value);
            break;
        default: break;
    }
}

// mEffects is only released here, not disposed, so everything placed on it has to be taken off
// piece by piece first.
void FieldMatch3::dispose() {
    clearLightning();
    for (auto& [id, entry] : mFlights) entry.view->removeFromParent(true);
    mFlights.clear();
    for (auto& view : mCollected) view->removeFromParent(true);
    mCollected.clear();
    if (mShards) {
        // Bursts go back while the particle system still exists; after its dispose there would be
        // nothing to return them to.
        for (auto& b : mBursts) mShards->freeParticle(b.id, b.effect);
        mBursts.clear();
        mShards->removeFromParent();
        mShards->dispose();
        mShards.reset();
    }
    for (auto& [id, gem] : mGems) gem->dispose();
    mGems.clear();
    if (mArrow) mArrow->removeFromParent(true), mArrow.reset();
    mEffects.reset();
    FieldBase::dispose();
}

}  // namespace game::field::match3
