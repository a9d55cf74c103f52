/*
 * Drives a rules::Board and keeps its picture in step with it. start builds the board, the effect
 * pool and one view for each non-empty piece; until then touches and frame steps pass the rules
 * by. Input and elapsed time go into the board first, and sync then copies its pieces and totals
 * back into the views and the base class fields. The board answers through the event methods,
 * which play sounds, launch step effects or call the screen's callbacks. Views are found by piece
 * index, so mBlocks has to be rebuilt together with the board's pieces, as restart does.
 */
#include "game/field/FieldMain.h"

#include <cmath>

#include "engine/core/OApplication.h"
#include "engine/media/OSoundManager.h"
#include "game/Kestrune.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/data/ProgressService.h"
#include "game/libraries/OLField.h"
#include "engine/game/SaveServices.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game::field {

using rules::BLOCK_SIZE;

FieldMain::FieldMain(rules::Level level, rules::LevelContext context, const rules::Durations& durations)
    : mLevel(std::move(level)), mContext(std::move(context)), mDurations(durations) {}

void FieldMain::init() {
    mFieldCol = rules::FIELD_COLS;
    mFieldRow = rules::FIELD_ROWS;
    mBlockSize = BLOCK_SIZE;
    // The base call has to come before the offsets below, since nothing in this class creates
    // mLayerCells.
    FieldBase::init();
    // Playing cell (1, 1) shows at the board's origin; the border ring lies outside.
    mLayerCells->setPrX(-BLOCK_SIZE);
    mLayerCells->setPrY(-BLOCK_SIZE);
}

// The added block and the layer's own offset of minus one block cancel out after init, so only the
// scale remains: meetX 100 at scale 2 gives 200. The sum still holds if the layer is moved.
FieldMain::DevicePoint FieldMain::winPoint(const rules::WinResult& result) const {
    const double s = engine::core::OApplication::scale();
    return {(result.meetX + BLOCK_SIZE) * s + mLayerCells->prX() * s,
            (result.meetY + BLOCK_SIZE) * s + mLayerCells->prY() * s};
}

void FieldMain::start() {
    // A second start keeps the running board; restart is the way to begin the level again.
    if (mBoard) return;
    mBoard = std::make_unique<rules::Board>(mLevel, mContext, mDurations, this);
    if (!mPool) {
        std::vector<objects::ObjectPool> pools;
        if (auto train = libraries::OLField::getTrain()) pools.emplace_back(POOL_TRAIN, train, 40);
        mPool = std::make_unique<objects::OPooler>(std::move(pools));
    }
    buildViews();
    addTutorial();
    // A pause that came before start only set the flag, as there was no board to tell, so it is
    // passed on here.
    if (mPaused) mBoard->pause();
}

void FieldMain::addTutorial() {
    // An overlay appears only in pack 1, when the saved progress equals this slot and is below 4.
    // With progress 2, slot 2 gets one and slots 1 and 3 do not.
    if (mTutorial || mContext.pack != 1 || !Kestrune::info) return;
    const int progress = Kestrune::info->getLastTutorialID();
    if (progress >= 4 || progress != mContext.slot) return;
    const std::string type = objects::OTutorial::typeOfSlot(mContext.slot);
    if (type.empty()) return;
    mTutorial = std::make_shared<objects::OTutorial>(type, libraries::OLField::getHelpText(),
                                                     libraries::OLField::getHelpStrelka(),
                                                     libraries::OLField::getHelpWrong());
    mTutorial->setTouchable(false);
    addChild(mTutorial);
}

void FieldMain::dropTutorial() {
    if (!mTutorial) return;
    mTutorial->dispose();
    mTutorial.reset();
}

void FieldMain::buildViews() {
    if (mLevel.teleport) {
        mTeleport = std::make_shared<Teleport>(*mLevel.teleport, BLOCK_SIZE);
        addCell(mTeleport);
    }
    const auto& pieces = mBoard->pieces();
    // Every piece gets an entry, and empty ones stay null, so that an index in mBlocks is the same
    // index in the board's list. Code that walks mBlocks must allow for the nulls.
    mBlocks.assign(pieces.size(), nullptr);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].code == rules::code::EMPTY) continue;
        auto block = std::make_shared<Block>(pieces[i].code, BLOCK_SIZE);
        mBlocks[i] = block;
        addCell(block);
    }
    coinAlternation(true);
    sync();
    // A step of zero puts the new views in place at once without moving their clips on.
    applyDisplayParams(0);
}

// Walks mCellList, not mBlocks, so that the teleport goes too. Each view leaves the layer before
// its cell is disposed, and the other references are dropped so that nobody keeps a discarded
// cell.
void FieldMain::dropViews() {
    for (const auto& cell : mCellList) {
        mLayerCells->removeChild(cell->getView().get());
        cell->dispose();
    }
    mCellList.clear();
    mBlocks.clear();
    mTeleport.reset();
    mActiveBlock.reset();
}

// Any index is accepted: the board's -1 for no piece, one past the end and an empty piece all give
// null.
std::shared_ptr<Block> FieldMain::block(int piece) const {
    if (piece < 0 || piece >= static_cast<int>(mBlocks.size())) return nullptr;
    return mBlocks[piece];
}

// The board is the only source of these values; whatever is written to the base fields elsewhere
// lasts until the next call. Requires mBoard.
void FieldMain::sync() {
    const auto& pieces = mBoard->pieces();
    for (std::size_t i = 0; i < pieces.size() && i < mBlocks.size(); ++i) {
        if (mBlocks[i]) mBlocks[i]->show(pieces[i], mDurations);
    }
    int active = mBoard->activeBlock();
    mActiveBlock = active >= 0 ? block(active) : nullptr;
    mIsActiveTouch = mActiveBlock != nullptr;
    mLevelTime = mBoard->levelTime();
    mTotalScore = mBoard->totalScore();
    mTotalBlocksCrushed = mBoard->totalBlocksCrushed();
    mFinished = mBoard->isFinished();
}

// The board moves before sync so that the frame shows its new state. During a pause the board
// stands still, but the tutorial goes on and finished step effects are still collected.
void FieldMain::advanceTime(double time) {
    FieldBase::advanceTime(time);
    if (!mBoard) return;
    if (!mPaused) mBoard->advanceTime(time);
    if (mTutorial) mTutorial->advanceTime(time);
    sync();
    finishSteps();
    // A paused board holds its pieces' own clips too.
    applyDisplayParams(mPaused ? 0 : time);
}

void FieldMain::finishSteps() {
    for (auto it = mSteps.begin(); it != mSteps.end();) {
        if ((*it)->isPlaying()) {
            ++it;
            continue;
        }
        // The clip leaves the display list before it returns to the pool, because the pool may
        // hand the same object out for the next step.
        removeChild(it->get());
        if (mPool) mPool->freeObject(POOL_TRAIN, *it);
        it = mSteps.erase(it);
    }
}

void FieldMain::touchBegin(engine::events::OTouchEvent& event) { touchBeginAt(event.stageX(), event.stageY()); }
void FieldMain::touchMove(engine::events::OTouchEvent& event) { touchMoveAt(event.stageX(), event.stageY()); }
void FieldMain::touchEnd(engine::events::OTouchEvent& event) {
    (void)event;
    touchEndAt();
}

void FieldMain::touchBeginAt(double stageX, double stageY) {
    if (!mBoard || mPaused) return;
    setHelpStartTouchPoint(stageX, stageY);
    mBoard->touchBegin(mHelpTouchPoint.x, mHelpTouchPoint.y);
    sync();
    // The arrow goes only when the touch has really taken hold of a block; a touch on an empty
    // place leaves it.
    if (mTutorial && !mTutorial->isArrowHide && mBoard->activeBlock() >= 0) mTutorial->hideArrow();
}

// Does not sync: the dragged block's view follows at the next advanceTime, however many moves
// arrive within one frame.
void FieldMain::touchMoveAt(double stageX, double stageY) {
    if (!mBoard || mPaused) return;
    setHelpTouchPoint(stageX, stageY);
    mBoard->touchMove(mHelpTouchPoint.x, mHelpTouchPoint.y);
}

void FieldMain::touchEndAt() {
    if (!mBoard || mPaused) return;
    mBoard->touchEnd();
    sync();
}

void FieldMain::pause() {
    FieldBase::pause();
    if (mBoard) mBoard->pause();
}

void FieldMain::resume() {
    FieldBase::resume();
    if (mBoard) mBoard->resume();
}

bool FieldMain::undoTouched() { return mBoard && mBoard->undoTouched(); }

bool FieldMain::skipSolutionByValue(int value) { return mBoard && mBoard->skipSolutionByValue(value); }

// The same board object is reset first, since buildViews reads its pieces. Step effects already
// running are left to finish by themselves.
void FieldMain::restart(bool withResetAutoPlay) {
    if (!mBoard) return;
    mBoard->restart(withResetAutoPlay);
    dropViews();
    buildViews();
    dropTutorial();
    addTutorial();
}

void FieldMain::sound(const std::string& id, bool newInstance) {
    if (onSound) onSound(id, newInstance);
    if (newInstance) {
        engine::media::OSoundManager::play(id);
        return;
    }
    // Instance 0 of an id: a new play cuts the previous one.
    auto it = mSoundInstances.find(id);
    // The first play of an id passes -1, and later ones pass the instance kept from before. A
    // negative result is not stored, so the last good instance stays in the map.
    int instance = engine::media::OSoundManager::play(id, it == mSoundInstances.end() ? -1 : it->second);
    if (instance >= 0) mSoundInstances[id] = instance;
}

void FieldMain::stepStarted(int piece, int fromCol, int fromRow) {
    (void)piece;
    if (!mPool) return;
    auto effect = mPool->getObject<engine::display::OFrameAnimation>(POOL_TRAIN);
    if (!effect) return;
    // Effects are children of the board, not of the cell layer, so the border ring is taken off:
    // column 1 gives x 10, and column 3 gives two blocks plus 10.
    effect->setPrX((fromCol - 1) * BLOCK_SIZE + 10);
    effect->setPrY((fromRow - 1) * BLOCK_SIZE + 10);
    effect->setLoop(false);
    effect->playFrom(0);
    addChild(effect);
    mSteps.push_back(effect);
}

// Statistics and the spent count need the game info, but the screen is told of the undo either
// way.
void FieldMain::undoStarted(int levelSeconds) {
    if (auto& gi = Kestrune::info) {
        service::statistics::StatisticHelper::undoUsed(levelNumber(), gi->getLevelReplayCount(levelNumber()),
                                                      levelSeconds);
        gi->setItemSpend("undo", gi->getItemSpend("undo") + 1);
    }
    if (onUndo) onUndo(levelSeconds);
}

void FieldMain::solutionComplete() {
    if (onSolutionComplete) onSolutionComplete();
}

// Slots above 6 count one less. Pack 2, slot 3 gives 10 + 3 = 13, and pack 2, slot 8 gives 10 + 8
// - 1 = 17.
int FieldMain::levelNumber() const { return (mContext.pack - 1) * 10 + mContext.slot - (mContext.slot > 6 ? 1 : 0); }

void FieldMain::recordResult(const rules::WinResult& result) {
    // Moves progress to the next slot, so that addTutorial no longer matches this one.
    if (mTutorial && Kestrune::info) Kestrune::info->setLastTutorialID(mContext.slot + 1);
    using service::statistics::OAchivmentSystem;
    if (auto& achievements = Kestrune::achivmentsSystem)
        achievements->checkAchivments(OAchivmentSystem::removeGemsAchivmentType,
                                      {static_cast<double>(result.removedByPairs)});
    auto* results = data::LevelsResults::instance();
    if (results && Kestrune::info && result.stars == 3) {
        // The stored record is read before levelWon receives the new result. The statistic is sent
        // only when three stars replace a stored lower number; a level with no record sends
        // nothing.
        const auto record = results->loadLevelResult(mContext.pack, mContext.slot);
        if (!record.isNullish() && record["stars"].isNumber() && record["stars"].asNumber() < 3) {
            const int level = levelNumber();
            const double seconds =
                std::floor((engine::game::SaveServices::nowMs() - Kestrune::info->getFirstStartLevelTime(level)) / 1000);
            service::statistics::StatisticHelper::firstLevelComplete(level, seconds, result.hintsCount,
                                                                     Kestrune::info->getLevelReplayCount(level));
        }
    }
    data::ProgressService::levelWon(mContext.pack, mContext.slot, result.score, result.allGemsCrushed, result.levelSeconds,
                                result.skipped, result.stars, result.coins);
}

void FieldMain::win(const rules::WinResult& result) {
    mFinished = true;
    recordResult(result);
    // The coin that met the other keeps the picture; the other hides its animation.
    if (auto other = block(mBoard ? mBoard->coin2() : -1); other && other->animation())
        other->animation()->setVisible(false);
    if (onWin) onWin(result);
}

void FieldMain::coinAlternation(bool coin1Plays) {
    // An event raised inside the Board constructor would find mBoard still null and be ignored.
    // buildViews sets the opening state itself once both coins have views.
    if (!mBoard) return;
    auto c1 = block(mBoard->coin1());
    auto c2 = block(mBoard->coin2());
    if (!c1 || !c2) return;
    if (coin1Plays) {
        c1->playAnimation();
        c2->stopAnimation(0);
    } else {
        c1->stopAnimation(14);
        c2->playAnimation();
    }
}

void FieldMain::shine() {
    if (!mBoard) return;
    const auto& pieces = mBoard->pieces();
    for (std::size_t i = 0; i < pieces.size() && i < mBlocks.size(); ++i)
        if (mBlocks[i] && pieces[i].onBoard) mBlocks[i]->setBlick(true, pieces[i].tweening || pieces[i].animating);
}

void FieldMain::idle() {
    if (onIdle) onIdle(true);
}

void FieldMain::active() {
    if (onIdle) onIdle(false);
}

// Effects leave the display list before their pool is disposed. Emptying the callbacks releases
// whatever their closures captured, and the base goes last because the steps above still use the
// display object.
void FieldMain::dispose() {
    dropTutorial();
    for (const auto& step : mSteps) removeChild(step.get());
    mSteps.clear();
    if (mPool) mPool->dispose();
    mPool.reset();
    mBlocks.clear();
    mTeleport.reset();
    mBoard.reset();
    onWin = nullptr;
    onUndo = nullptr;
    onSolutionComplete = nullptr;
    onSound = nullptr;
    onIdle = nullptr;
    FieldBase::dispose();
}

}  // namespace game::field
