/*
 * Plays a looping demonstration of one kind of board piece in a popup, or shows the stars
 * explanation. init turns the tutorial type into a list of steps, setUpBoard builds the pieces
 * from the current level's tutorial board, and runStep carries out one step at a time. Steps hand
 * over through tween completions, a timeout, a short teleport pause or the end of a blast, and
 * reset then puts the pieces back and starts again. advanceTime drives the tweens, blasts and
 * teleport pause. Callbacks hold the window weakly, and dispose records the tutorial as seen.
 */
#include "game/windows/OWTutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/data/TutorialData.h"
#include "game/field/Block.h"
#include "game/field/Teleport.h"
#include "game/field/rules/Codes.h"
#include "game/field/rules/Durations.h"
#include "gui/GuiMaker.h"
#include "platform/display/IPropertyTarget.h"

namespace game::windows {

namespace code = field::rules::code;
using engine::animation::Tween;

// Lets a tween move a piece's board position (design units).
class PieceTarget : public platform::display::IPropertyTarget {
public:
    // Keeps a bare pointer, so the block must outlive any tween that still advances this target;
    // clearPieces drops both together.
    explicit PieceTarget(field::Block& block) : mBlock(&block) {}
    bool hasProperty(std::string_view name) const override { return name == "x" || name == "y"; }
    double getProperty(std::string_view name) const override {
        if (name == "x") return mBlock->x();
        if (name == "y") return mBlock->y();
        return std::nan("");
    }
    bool setProperty(std::string_view name, double value) override {
        if (name == "x") mBlock->setX(value);
        else if (name == "y") mBlock->setY(value);
        else return false;
        return true;
    }

private:
    field::Block* mBlock;
};

namespace {

// The stars type is absent because it has its own setup; a type found in neither place gets no
// board and no text. Building the map on first call also means the type strings it copies are
// ready by then, provided the call comes after static initialisation.
const std::map<std::string, std::string>& textIds() {
    static const std::map<std::string, std::string> ids = {
        {OWTutorial::TYPE_STONES, "strMovebleStones"},       {OWTutorial::TYPE_LIFT_H, "strHorizontalLift"},
        {OWTutorial::TYPE_LIFT_V, "strVerticalLift"},        {OWTutorial::TYPE_DYNAMITE_V, "strVerticalDynamite"},
        {OWTutorial::TYPE_DYNAMITE_H, "strHorizontalDynamite"}, {OWTutorial::TYPE_BOMB, "strBomb"},
        {OWTutorial::TYPE_TELEPORT, "strTeleport"},
    };
    return ids;
}

double cellX(int col) { return OWTutorial::ORIGIN_X + OWTutorial::BLOCK_SIZE * col; }
double cellY(int row) { return OWTutorial::ORIGIN_Y + OWTutorial::BLOCK_SIZE * row; }

// Accepts null, so elements that were not found can be passed without a check.
void setShown(platform::display::DisplayObject* d, bool on) {
    if (d) d->setVisible(on);
}

}  // namespace

OWTutorial::OWTutorial(std::string type) : mType(std::move(type)) {}

std::shared_ptr<engine::gui::OWindow> OWTutorial::make(const engine::utils::Args& args) {
    std::string type;
    if (!args.empty()) {
        // A caller may pass a std::string or a string literal, which std::any stores as const
        // char*. Anything else leaves the type empty.
        if (auto* s = std::any_cast<std::string>(&args[0])) type = *s;
        if (auto* c = std::any_cast<const char*>(&args[0])) type = *c;
    }
    return engine::gui::OWindow::create<OWTutorial>(std::move(type));
}

void OWTutorial::init() {
    OWPopUp::init();
    mCloseBtn = gui::GuiMaker::getPopupClose(564, 1);
    if (Kestrune::gameFieldTutorial) {
        mGameField = gui::GuiMaker::getQuartet(*Kestrune::gameFieldTutorial.get(), ORIGIN_X, ORIGIN_Y, -1, -1);
        addChildAt(mGameField, 0);
    }
    // Inserted at index 0 after the field was, which pushes the field up to 1 and leaves the
    // background beneath it.
    if (Kestrune::bgTutorial) {
        mBackground = gui::GuiMaker::getQuartet(*Kestrune::bgTutorial.get(), 0, 0, -1, -1);
        addChildAt(mBackground, 0);
    }
    if (mCloseBtn) addChild(mCloseBtn);
    showBlocker();

    using S = ScriptStep;
    // A step names its kind, the piece code and the shift in columns and rows, then optionally a
    // duration and the code of a piece that rides along. In the stones script the stone goes one
    // column on, then three rows, and the coin follows with 2 columns, 2 rows and 2 columns. Each
    // script ends in Wait or Blast, because those lead to reset and so keep the loop going.
    if (mType == TYPE_STONES)
        mScript = {{S::Move, code::STONE, 1, 0}, {S::Move, code::STONE, 0, 3}, {S::Move, code::BLOCK_COIN, 2, 0},
                   {S::Move, code::BLOCK_COIN, 0, 2}, {S::Move, code::BLOCK_COIN, 2, 0}, {S::Wait}};
    else if (mType == TYPE_LIFT_H)
        mScript = {{S::Move, code::BLOCK_COIN, 1, 0}, {S::Ride, code::BLOCK_COIN, 4, 0, 1.8, code::LIFT_H}, {S::Wait}};
    else if (mType == TYPE_LIFT_V)
        mScript = {{S::Move, code::BLOCK_COIN, 1, 0}, {S::Ride, code::BLOCK_COIN, 0, -4, 1.8, code::LIFT_V},
                   {S::Move, code::BLOCK_COIN, 2, 0}, {S::Move, code::BLOCK_COIN, 0, 4, 1.8}, {S::Wait}};
    else if (mType == TYPE_DYNAMITE_V)
        mScript = {{S::Move, code::DYNAMITE_V, 1, 0}, {S::Move, code::DYNAMITE_V, 0, 1}, {S::Blast}};
    else if (mType == TYPE_DYNAMITE_H)
        mScript = {{S::Move, code::DYNAMITE_H, 1, 0}, {S::Move, code::DYNAMITE_H, 0, 3}, {S::Blast}};
    else if (mType == TYPE_BOMB)
        mScript = {{S::Move, code::BOMB, 1, 0}, {S::Move, code::BOMB, 0, 2}, {S::Blast}};
    else if (mType == TYPE_TELEPORT)
        mScript = {{S::Move, code::BLOCK_COIN, 1, 0}, {S::Teleport}, {S::Move, code::BLOCK_COIN, -1, 0}, {S::Wait}};

    // Runs after the script is chosen, since setUpBoard checks the script against the pieces and
    // starts it.
    if (mType == TYPE_STARS) setUpStars();
    else if (auto it = textIds().find(mType); it != textIds().end()) setUpBoard(it->second);
}

// The stars page needs neither board nor piece text, so both are hidden and the star elements are
// left as they are.
void OWTutorial::setUpStars() {
    setShown(mGameField.get(), false);
    setShown(tutorialGame.get().get(), false);
}

void OWTutorial::setUpBoard(const std::string& textId) {
    using D = platform::display::DisplayObject*;
    for (D d : {D(star1.get().get()), D(star2.get().get()), D(star3.get().get()), D(tutorialStar1.get().get()),
                D(tutorialStar2.get().get()), D(tutorialStar3.get().get())})
        setShown(d, false);
    if (tutorialGame) tutorialGame->setText(engine::localize::OLocalizer::getString(textId)->str());

    // The board is looked up from the level being played: current pack and level give an id, and
    // the id gives the grid. If any link is missing the grid stays empty, no piece is made, and
    // the check further down clears the script.
    std::vector<std::vector<int>> grid;
    auto* info = data::OGameInfo::current();
    auto packs = Kestrune::dataProvider ? Kestrune::dataProvider->get<data::PacksData>() : nullptr;
    auto boards = Kestrune::dataProvider ? Kestrune::dataProvider->get<data::TutorialData>() : nullptr;
    if (info && packs && boards)
        if (auto id = packs->getLevelID(info->currentPack(), info->currentLevel())) grid = boards->getLevel(*id);

    // The grid is indexed column first, then row. The double limits allow a grid that is shorter
    // than the board, and code 0 marks an empty cell.
    for (int c = 0; c < COLUMNS && c < static_cast<int>(grid.size()); ++c)
        for (int r = 0; r < ROWS && r < static_cast<int>(grid[c].size()); ++r) {
            const int cellCode = grid[c][r];
            if (cellCode == 0) continue;
            Piece piece;
            piece.block = std::make_shared<field::Block>(cellCode, BLOCK_SIZE);
            // The target refers to the block on the heap, so moving the Piece into the vector
            // below does not invalidate it.
            piece.target = std::make_shared<PieceTarget>(*piece.block);
            piece.col = c;
            piece.row = r;
            piece.block->setX(cellX(c));
            piece.block->setY(cellY(r));
            piece.block->render();
            addChild(piece.block->getView());
            mPieces.push_back(std::move(piece));
        }

    if (mType == TYPE_TELEPORT) {
        // The second pair, column 6 and row 5, is also the cell where advanceTime puts the coin
        // after the pause; change both together.
        mTeleport = std::make_shared<field::Teleport>(field::rules::TeleportPair{1, 1, 6, 5}, TELEPORT_SIZE);
        mTeleport->setX(ORIGIN_X);
        mTeleport->setY(ORIGIN_Y);
        mTeleport->render();
        // Places the teleport directly above the game field and under the pieces: with the field
        // at index 1 it goes in at 2.
        const int at = mGameField && mGameField->parent() == this ? getChildIndex(mGameField.get()) + 1 : 0;
        addChildAt(mTeleport->getView(), at);
    }
    // A board without the pieces its script moves shows only its text.
    for (const ScriptStep& s : mScript)
        if ((s.kind == ScriptStep::Move || s.kind == ScriptStep::Ride) && (!first(s.code) || (s.rideCode && !first(s.rideCode)))) {
            mScript.clear();
            break;
        }
    if (!mScript.empty()) {
        // Counts rounds started, so it is 1 for the first and reset adds one for each further
        // round.
        mCycles = 1;
        runStep(0);
    }
}

// Pieces were stored column by column, so among several with the same code this finds the one with
// the lowest home column, then the lowest home row. The pointer goes stale once mPieces changes.
OWTutorial::Piece* OWTutorial::first(int pieceCode) {
    for (Piece& p : mPieces)
        if (p.block->getType() == pieceCode) return &p;
    return nullptr;
}

// Slot 0 carries the moving piece and slot 1 the one riding along; a slot's tween is reused from
// step to step. The goal is counted from the block's present position, not its home cell, so
// successive steps add up: shifts of 1 and then 2 columns end 3 columns from the start.
std::shared_ptr<Tween> OWTutorial::moveTween(std::size_t slot, Piece& piece, int dx, int dy, double time) {
    if (mTweens.size() <= slot) mTweens.resize(slot + 1);
    auto& tween = mTweens[slot];
    if (tween) tween->reset(piece.target, time, "linear");
    else tween = std::make_shared<Tween>(piece.target, time, "linear");
    tween->moveTo(piece.block->x() + dx * BLOCK_SIZE, piece.block->y() + dy * BLOCK_SIZE);
    return tween;
}

void OWTutorial::runStep(int index) {
    if (isDisposed() || index >= static_cast<int>(mScript.size())) return;
    // Stored for the teleport pause, which continues from mStep + 1 in advanceTime rather than
    // through the next callback.
    mStep = index;
    const ScriptStep s = mScript[index];
    // Weak, so a waiting tween or timeout does not keep a closed window alive; each callback locks
    // it and also checks for disposal.
    std::weak_ptr<OWTutorial> self = std::dynamic_pointer_cast<OWTutorial>(weak_from_this().lock());
    auto next = [self, index] {
        if (auto w = self.lock(); w && !w->isDisposed()) w->runStep(index + 1);
    };
    switch (s.kind) {
        case ScriptStep::Move:
        case ScriptStep::Ride: {
            Piece* piece = first(s.code);
            if (!piece) return;
            auto tween = moveTween(0, *piece, s.dx, s.dy, s.time);
            tween->setOnComplete(next);
            // The rider gets the same shift and time but no completion callback, otherwise the
            // script would advance twice.
            if (s.kind == ScriptStep::Ride)
                if (Piece* lift = first(s.rideCode)) moveTween(1, *lift, s.dx, s.dy, s.time);
            break;
        }
        // Just starts the clock; advanceTime moves the coin and goes on to the next step.
        case ScriptStep::Teleport:
            mTeleportPause = 0;
            mTeleportPauseOn = true;
            break;
        case ScriptStep::Blast: blast(); break;
        case ScriptStep::Wait:
            setTimeout([self] {
                if (auto w = self.lock(); w && !w->isDisposed()) w->reset();
            }, 300);
            break;
    }
}

// Blows up everything except coins and walls, narrowed to home columns 1 to 3 for the bomb. Rows
// and columns are those of the home cell, not where the script has moved the piece. The round
// restarts through pieces at fixed cells, such as column 3, row 5 for the bomb, so the tutorial
// board must have a piece there. If several carry the callback, the first to finish restarts the
// round and reset clears the others.
void OWTutorial::blast() {
    std::weak_ptr<OWTutorial> self = std::dynamic_pointer_cast<OWTutorial>(weak_from_this().lock());
    auto again = [self] {
        if (auto w = self.lock(); w && !w->isDisposed()) w->reset();
    };
    for (Piece& p : mPieces) {
        const int t = p.block->getType();
        if (t == code::BLOCK_COIN || t == code::WALL) continue;
        bool chosen = true, callback = false;
        if (mType == TYPE_DYNAMITE_V) callback = p.row == 4;
        else if (mType == TYPE_DYNAMITE_H) callback = p.col == 6;
        else if (mType == TYPE_BOMB) {
            chosen = p.col >= 1 && p.col <= 3;
            callback = p.col == 3 && p.row == 5;
        }
        if (!chosen) continue;
        startBlast(p);
        if (callback) p.onBlastEnd = again;
    }
}

// The end of a blast is timed by blastLeft, not by the animation. If the "blast" resource cannot
// be made, the picture is still hidden and comes back when the time is up. A piece already
// blasting is left alone, so its clock is not restarted.
void OWTutorial::startBlast(Piece& piece) {
    if (piece.blasting()) return;
    piece.blastLeft = field::rules::Durations::standard().explosionDinamite;
    if (auto& picture = piece.block->picture()) picture->setVisible(false);
    std::any made = createRes("blast");
    if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made))
        piece.blast = std::dynamic_pointer_cast<engine::display::OFrameAnimation>(*d);
    if (piece.blast) {
        piece.blast->setVisible(true);
        piece.blast->setLoop(false);
        piece.block->getView()->addChild(piece.blast);
        piece.blast->playFrom(0);
    }
}

// Taken off its parent before being disposed, so the block's view does not keep a dead child.
void OWTutorial::dropBlast(Piece& piece) {
    if (!piece.blast) return;
    if (auto* parent = piece.blast->parent()) parent->removeChild(piece.blast.get());
    piece.blast->dispose();
    piece.blast.reset();
}

// Returns the pieces to their home cells, which matters because moves are relative to the present
// position. Old blast callbacks are dropped so that they cannot restart the new round.
void OWTutorial::reset() {
    for (Piece& p : mPieces) {
        p.block->setX(cellX(p.col));
        p.block->setY(cellY(p.row));
        p.onBlastEnd = nullptr;
    }
    ++mCycles;
    runStep(0);
}

void OWTutorial::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    if (isDisposed()) return;
    for (std::size_t i = 0; i < mPieces.size(); ++i) {
        Piece& p = mPieces[i];
        p.block->advanceTime(time);
        if (p.blasting()) {
            p.blastLeft -= time;
            if (p.blastLeft <= 0) {
                p.blastLeft = 0;
                dropBlast(p);
                if (auto& picture = p.block->picture()) picture->setVisible(true);
                // Moved out before the call because reset, which it leads to, writes to the same
                // field. A moved-from function has no guaranteed state, hence the explicit null
                // that follows.
                if (auto end = std::move(p.onBlastEnd)) {
                    p.onBlastEnd = nullptr;
                    end();
                }
            }
        }
    }
    // Drawn before the tweens advance, so a position set by a tween in this tick is rendered in
    // the next one.
    for (Piece& p : mPieces) p.block->render();
    // Goes by index and holds its own copy of the pointer, because a completion callback may run
    // the next step and resize mTweens in the middle of this loop.
    for (std::size_t i = 0; i < mTweens.size(); ++i)
        if (auto tween = mTweens[i]; tween && !tween->isComplete()) tween->advanceTime(time);
    if (mTeleport) mTeleport->advanceTime(time);
    if (mTeleportPauseOn) {
        mTeleportPause += time;
        // With ticks of 0.15 the first leaves the pause running and the second, at 0.3, ends it.
        // The flag is cleared before runStep so that a following step could start a new pause.
        if (mTeleportPause >= 0.2) {
            mTeleportPauseOn = false;
            if (Piece* coin = first(code::BLOCK_COIN)) {
                coin->block->setX(cellX(6));
                coin->block->setY(cellY(5));
            }
            runStep(mStep + 1);
        }
    }
}

void OWTutorial::onTap(engine::events::OTouchEvent& event) {
    if (mCloseBtn && event.target() == mCloseBtn.get()) dispose();
}

// Each blast animation is taken down before the block whose view holds it. The tweens go as well,
// since their targets point at the blocks just released.
void OWTutorial::clearPieces() {
    for (Piece& p : mPieces) {
        p.onBlastEnd = nullptr;
        dropBlast(p);
        p.block->dispose();
    }
    mPieces.clear();
    mTweens.clear();
    if (mTeleport) {
        mTeleport->dispose();
        mTeleport.reset();
    }
}

// Gives 0 for the stars and for unknown types, which leaves the maximum taken in dispose
// unaffected.
int OWTutorial::seenProgress(const std::string& type) {
    // The first level of each piece, as the progress counts it: slot 11 of
    // pack 1 gives 12, like the pack-1 tutorials; later levels by number.
    static const std::pair<const std::string*, int> gates[] = {
        {&TYPE_STONES, 12}, {&TYPE_LIFT_H, 18}, {&TYPE_LIFT_V, 19}, {&TYPE_DYNAMITE_V, 28},
        {&TYPE_DYNAMITE_H, 29}, {&TYPE_BOMB, 42}, {&TYPE_TELEPORT, 55}};
    for (const auto& [name, gate] : gates)
        if (*name == type) return gate;
    return 0;
}

// The recorded number is the largest of three: with 12 stored, current level 10 and the bomb
// tutorial it is the largest of 12, 11 and 42, so 42. The guard at the top keeps a second call
// from recording or tearing down again.
void OWTutorial::dispose() {
    if (isDisposed()) return;
    // The progress only grows, so a demonstration closed once stays seen and
    // the pack-1 tutorials behind it stay done.
    if (auto* info = data::OGameInfo::current())
        info->setLastTutorialID(
            std::max({info->getLastTutorialID(), info->currentLevel() + 1, seenProgress(mType)}));
    clearPieces();
    OWPopUp::dispose();
}

}  // namespace game::windows
