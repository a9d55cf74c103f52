/*
 * Simulates a block puzzle on a bordered grid in fixed ticks. Touches, the drag helper and the
 * stored solution merely set how far a piece wants to go; the phases of a tick then move it one
 * cell at a time, match neighbours, set off explosives and start tweens and removals, whose
 * completions take pieces off the board. Each phase that moves or removes something writes one
 * layer of history across the movable pieces, and undo peels these layers back to the last
 * boundary. The change counter lets settleFast() skip ticks in which nothing can happen.
 */
#include "game/field/rules/Board.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace game::field::rules {

namespace {
int sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
// The playable cells count from 1; rows and columns 0 and one past the end belong to the border.
bool inField(int col, int row) { return col >= 1 && col <= FIELD_COLS && row >= 1 && row <= FIELD_ROWS; }
}  // namespace

const char* historyKindName(HistoryEntry::Kind kind) {
    switch (kind) {
        case HistoryEntry::Kind::Start: return "start";
        case HistoryEntry::Kind::Save: return "save";
        case HistoryEntry::Kind::MX: return "mX";
        case HistoryEntry::Kind::MY: return "mY";
        case HistoryEntry::Kind::Stand: return "stand";
        case HistoryEntry::Kind::Contacted: return "contacted";
        case HistoryEntry::Kind::Blowed: return "blowed";
        case HistoryEntry::Kind::Teleport: return "teleport";
    }
    return "";
}

// A teleport with an end outside the field is dropped, so later code can index the grid with both
// ends unchecked. start() already reports to the events object from here, so that object has to be
// ready before the board is built.
Board::Board(Level level, LevelContext context, const Durations& durations, BoardEvents* events)
    : mLevel(std::make_shared<const Level>(std::move(level))),
      mContext(std::move(context)),
      mDurations(durations),
      mEvents(events) {
    if (mContext.levelId.empty()) mContext.levelId = mLevel->id;
    if (mLevel->teleport) {
        const auto& t = *mLevel->teleport;
        if (inField(t.inCol, t.inRow) && inField(t.outCol, t.outRow)) mTeleport = t;
    }
    start();
}

// Entries are matched by list length against mHistLen, and buildGrid() alone writes the Start
// entry. A list cleared here therefore does not fall into step again until start() runs.
void Board::setRecordHistory(bool on) {
    mRecordHistory = on;
    if (!on)
        for (auto& p : mPieces) p.movesList.clear();
}

// ---- set-up ---------------------------------------------------------------

void Board::start() {
    mPieces.clear();
    mMovable.clear();
    mBlocksToRemove.clear();
    mBlocksToBlow.clear();
    mGroups.clear();
    mCoin1 = mCoin2 = -1;
    buildGrid();
    mHistLen = 1;
    mSkipStep = 0;
    mCoin1Plays = true;
    mCoinTimeout = ticksFor(mDurations.coinAlternation);
    if (mEvents) mEvents->coinAlternation(true);
}

// Lays a ring of BORDER around the field so that looking at a neighbour of a playable cell needs
// no range check. A piece is known by its index in mPieces, and removal leaves the entry there, so
// the indices in the grid, the groups and the coin fields stay valid until the next start(). Empty
// and unknown codes make no piece.
void Board::buildGrid() {
    for (int c = 0; c < FIELD_COLS + 2; ++c)
        for (int r = 0; r < FIELD_ROWS + 2; ++r)
            mGrid[c][r] = (c == 0 || r == 0 || c == FIELD_COLS + 1 || r == FIELD_ROWS + 1) ? BORDER : NONE;
    for (int r = 1; r <= FIELD_ROWS; ++r) {
        for (int c = 1; c <= FIELD_COLS; ++c) {
            int code = mLevel->layout.at(c, r);
            if (code == code::EMPTY || !isKnownCode(code)) continue;
            Piece p;
            p.code = code;
            p.col = c;
            p.row = r;
            p.x = c * BLOCK_SIZE;
            p.y = r * BLOCK_SIZE;
            int index = static_cast<int>(mPieces.size());
            if (isMovable(code)) {
                if (mRecordHistory) p.movesList.push_back({Kind::Start, 0});
                mMovable.push_back(index);
            }
            if (code == code::BLOCK_COIN) {
                if (mCoin1 < 0) mCoin1 = index;
                else if (mCoin2 < 0) mCoin2 = index;
            }
            mPieces.push_back(std::move(p));
            mGrid[c][r] = index;
        }
    }
}

// ---- frame step -----------------------------------------------------------

void Board::advanceTime(double seconds) {
    // Written as a negation so that a NaN time is refused along with zero and negative ones.
    if (mPaused || mFinished || !(seconds > 0)) return;
    constexpr double tickLen = 1.0 / TICKS_PER_SECOND;
    mAccumulated += seconds;
    // The small tolerance keeps rounding from delaying a tick: at 60 ticks a second, 0.05 seconds
    // should run three, though the rest may come out a hair short of the third. That can leave a
    // tiny negative remainder, which is cleared at the end.
    while (mAccumulated >= tickLen - 1e-9) {
        mAccumulated -= tickLen;
        tick();
        if (mPaused || mFinished) {
            // Time left over when the board stops is thrown away, so it does not burst out as
            // extra ticks later.
            mAccumulated = 0;
            break;
        }
    }
    if (mAccumulated < 0) mAccumulated = 0;
}

void Board::tick() {
    if (mPaused || mFinished) return;
    // While an undo runs the tick ends here, so the level, idle and shine counters stand still.
    if (!runPhases()) return;
    if (mIsAutoPlay && isAtRest()) playbackStep();
    afterPhases();
}

// The order matters. Falling comes before matching and blasting, so a piece that can still drop is
// set moving and left out of both. The second fall lets pieces above a cell that was just left
// sideways drop in the same tick; the piece that stepped is tweening and is passed over.
bool Board::runPhases() {
    if (!runTimeouts()) return false;
    teleportPhase();
    fallPhase();
    pairPhase();
    blastPhase();
    horizontalPhase();
    fallPhase();
    verticalLiftPhase();
    return true;
}

// Returns false when the phases must not run. A timer fires on reaching zero and is then set to
// -1, so it stays quiet until it is armed again.
bool Board::runTimeouts() {
    if (mCoinTimeout > 0 && --mCoinTimeout == 0) {
        mCoinTimeout = -1;
        if (!mCoinsResultAnim) {
            mCoin1Plays = !mCoin1Plays;
            if (mEvents) mEvents->coinAlternation(mCoin1Plays);
            mCoinTimeout = ticksFor(mDurations.coinAlternation);
        }
    }
    if (mUndoTimeout > 0 && --mUndoTimeout == 0) {
        mUndoTimeout = -1;
        if (mIsUndo) undoCycle();
    }
    // During an undo the tweens still have to run, but falling and matching would work against the
    // steps being taken back.
    if (mIsUndo) {
        advanceCells();
        return false;
    }
    // The boundary goes in before the phases, so the first step of the new drag lands behind it
    // and one undo takes back the whole drag with what followed from it. Pieces off the board get
    // the entry too, which keeps the lists equally long.
    if (mNeedToSaveCurrentPosition && mNewBlockAdded) {
        mNeedToSaveCurrentPosition = false;
        mNewBlockAdded = false;
        if (mRecordHistory) {
            for (int i : mMovable) mPieces[i].movesList.push_back({Kind::Save, 0});
            ++mHistLen;
        }
        ++mChanges;
    }
    return true;
}

void Board::afterPhases() {
    ++mLevelTicks;
    ++mIdleTicks;
    ++mShineTicks;
    // The idle count is not reset here, so idle() is sent on each further tick until an accepted
    // touch sets the count to zero.
    if (mIdleTicks >= ticksFor(mDurations.idleTime)) {
        mIsIdle = true;
        if (mEvents) mEvents->idle();
    }
    if (mShineTicks >= ticksFor(mDurations.shineInterval)) {
        mShineTicks = 0;
        if (mEvents) mEvents->shine();
    }
    advanceCells();
}

void Board::advanceCells() {
    for (int i = 0; i < static_cast<int>(mPieces.size()); ++i) advancePiece(i);
}

// Ends the removal animation before it looks at the tween, since a completion can take this very
// piece off the board; hence the second onBoard test. A completion is cleared before it runs, so
// it cannot fire twice.
void Board::advancePiece(int i) {
    if (!mPieces[i].onBoard) return;
    {
        Piece& p = mPieces[i];
        if (p.animating && p.animLeft > 0 && --p.animLeft == 0) {
            p.animating = false;
            auto c = p.completion;
            p.completion = Piece::Completion::None;
            ++mCompletions;
            runCompletion(i, c);
        }
    }
    Piece& p = mPieces[i];
    if (!p.onBoard || !p.tweening) return;
    ++p.tweenElapsed;
    if (p.tweenElapsed >= p.tweenTicks) {
        p.tweening = false;
        p.x = p.tweenToX;
        p.y = p.tweenToY;
        ++mCompletions;
        auto c = p.tweenCompletion;
        p.tweenCompletion = Piece::Completion::None;
        runCompletion(i, c);
    } else {
        // The position between the ends is cut to whole units: 3 ticks into an 8-tick step of 60
        // gives 22. The last tick sets the exact target instead, so no rounding is carried into
        // the next step.
        double f = double(p.tweenElapsed) / p.tweenTicks;
        p.x = static_cast<int>(p.tweenFromX + (p.tweenToX - p.tweenFromX) * f);
        p.y = static_cast<int>(p.tweenFromY + (p.tweenToY - p.tweenFromY) * f);
    }
}

void Board::runCompletion(int i, Piece::Completion c) {
    if (c == Piece::Completion::Group) groupCompletion(mPieces[i].group);
    else if (c == Piece::Completion::Blast) blastCompletion();
}

// ---- helpers --------------------------------------------------------------

int Board::codeAt(int column, int row) const {
    if (column < 0 || column > FIELD_COLS + 1 || row < 0 || row > FIELD_ROWS + 1) return code::EMPTY;
    int i = mGrid[column][row];
    return i >= 0 ? mPieces[i].code : code::EMPTY;
}

int Board::historyLength() const { return mHistLen; }

bool Board::inRemoval(int index) const {
    return std::find(mBlocksToRemove.begin(), mBlocksToRemove.end(), index) != mBlocksToRemove.end();
}

bool Board::inBlast(int index) const {
    return std::find(mBlocksToBlow.begin(), mBlocksToBlow.end(), index) != mBlocksToBlow.end();
}

bool Board::anyMovableTweening() const {
    for (int i : mMovable)
        if (mPieces[i].onBoard && mPieces[i].tweening) return true;
    return false;
}

bool Board::anyCellBusy() const {
    for (const auto& p : mPieces)
        if (p.onBoard && (p.tweening || p.animating)) return true;
    return false;
}

// Three conditions are needed, since a piece waiting in a removal or blast list may stand still
// and yet be about to free its cell.
bool Board::isAtRest() const {
    return !anyMovableTweening() && mBlocksToRemove.empty() && mBlocksToBlow.empty();
}

int Board::stepTicks() const {
    return ticksFor((mIsAutoPlay || mPlaybackTiming) ? mDurations.playbackStep : mDurations.step);
}

// Empties the old cell only if it still holds this piece, so another piece that has been put there
// is not wiped. Drawing is left alone: the caller follows up with stepTween() or sets x and y
// itself.
void Board::moveInGrid(int index, int col, int row) {
    Piece& p = mPieces[index];
    if (mGrid[p.col][p.row] == index) mGrid[p.col][p.row] = NONE;
    mGrid[col][row] = index;
    p.col = col;
    p.row = row;
    ++mChanges;
}

// Expects moveInGrid() to have set the new cell, which becomes the target. A tween still running
// is first finished at its end, so the new one starts from a whole cell.
void Board::stepTween(int index) {
    Piece& p = mPieces[index];
    if (p.tweening) {
        p.x = p.tweenToX;
        p.y = p.tweenToY;
    }
    int fromCol = p.x / BLOCK_SIZE, fromRow = p.y / BLOCK_SIZE;
    p.tweening = true;
    p.tweenFromX = p.x;
    p.tweenFromY = p.y;
    p.tweenToX = p.col * BLOCK_SIZE;
    p.tweenToY = p.row * BLOCK_SIZE;
    p.tweenTicks = std::max(1, stepTicks());
    p.tweenElapsed = 0;
    p.tweenCompletion = Piece::Completion::None;
    if (mEvents) {
        mEvents->stepStarted(index, fromCol, fromRow);
        mEvents->sound("move", false);
    }
}

// Counts the change even with history off, because settleFast() depends on the counter. The length
// test allows one entry per piece in a layer: with mHistLen at 5, a list of 5 takes the entry, and
// a list already at 6 keeps what it has.
void Board::record(int index, Kind kind, int value) {
    ++mChanges;
    if (!mRecordHistory) return;
    auto& list = mPieces[index].movesList;
    if (static_cast<int>(list.size()) == mHistLen) list.push_back({kind, value});
}

// Closes the layer. Movable pieces that did nothing get a Stand entry, so the last entries of the
// lists belong to the same moment. undoCycle() treats Stand as a filler and does not read its
// value.
void Board::standOthers(int value) {
    if (!mRecordHistory) return;
    for (int i : mMovable) {
        auto& list = mPieces[i].movesList;
        if (static_cast<int>(list.size()) == mHistLen) list.push_back({Kind::Stand, value});
    }
    ++mHistLen;
}

// The piece keeps its column and row, which is how undo knows where to put it back. Clearing the
// grid cell is the caller's part.
void Board::removePiece(int index) {
    Piece& p = mPieces[index];
    p.onBoard = false;
    p.completion = Piece::Completion::None;
    p.tweenCompletion = Piece::Completion::None;
    p.animating = false;
    p.removing = false;
    p.removal = Piece::Removal::None;
    p.animLeft = 0;
    // A piece taken off while it steps no longer counts as moving.
    p.tweening = false;
    p.selected = false;
    ++mChanges;
}

void Board::addPiece(int index) {
    Piece& p = mPieces[index];
    p.onBoard = true;
    p.x = p.col * BLOCK_SIZE;
    p.y = p.row * BLOCK_SIZE;
    mGrid[p.col][p.row] = index;
    ++mChanges;
}

// Leaves a piece alone that already has a completion pending, since replacing it would lose the
// call that ends its group or blast. Pair and blast removals count down animLeft, whereas a coin
// travels to the meeting point by a tween and ends through the tween's completion.
void Board::animRemove(int index, Piece::Removal kind, Piece::Completion completion, int group, int tx, int ty) {
    Piece& p = mPieces[index];
    if (p.completion != Piece::Completion::None || p.tweenCompletion != Piece::Completion::None) return;
    ++mChanges;
    p.removal = kind;
    p.animating = true;
    p.removing = true;
    p.group = group;
    switch (kind) {
        case Piece::Removal::Pair:
            p.animLeft = std::max(1, mDurations.pairRemovalTicks());
            p.completion = completion;
            break;
        case Piece::Removal::Blast:
            p.animLeft = std::max(1, mDurations.blastTicks());
            p.completion = completion;
            break;
        case Piece::Removal::Coin:
            p.animLeft = 0;
            if (p.tweening) {
                p.x = p.tweenToX;
                p.y = p.tweenToY;
            }
            p.tweening = true;
            p.tweenFromX = p.x;
            p.tweenFromY = p.y;
            p.tweenToX = tx;
            p.tweenToY = ty;
            p.tweenTicks = std::max(1, mDurations.coinRemovalTicks());
            p.tweenElapsed = 0;
            p.tweenCompletion = completion;
            break;
        case Piece::Removal::None:
            break;
    }
}

// ---- phases ---------------------------------------------------------------

void Board::teleportPhase() {
    if (!mTeleport || mIsTeleporting) return;
    const auto& t = *mTeleport;
    int i = mGrid[t.inCol][t.inRow];
    if (i < 0) return;
    Piece& p = mPieces[i];
    if (p.tweening || inBlast(i)) return;
    if (!(p.code == code::STONE || p.code >= code::BOMB)) return;
    // A piece that dropped into the entrance loses its readiness to blow even when the exit is
    // blocked, so the landing itself does not set it off there. One marked mustBlow can still go.
    if (p.canBlow) {
        p.canBlow = false;
        ++mChanges;
    }
    if (mGrid[t.outCol][t.outRow] != NONE) return;
    moveInGrid(i, t.outCol, t.outRow);
    // The jump is not tweened, so x and y have to be set here by hand.
    p.x = t.outCol * BLOCK_SIZE;
    p.y = t.outRow * BLOCK_SIZE;
    record(i, Kind::Teleport, 1);
    standOthers(6);
}

// Goes up from the bottom row, so a lower piece has left its cell before the one above is tested
// and a whole stack drops in one tick. A moved piece lands in a row already passed and is not
// moved twice. Falling cancels the rest of a sideways move, and it arms explosives for the
// landing.
void Board::fallPhase() {
    bool any = false;
    for (int c = 1; c <= FIELD_COLS; ++c) {
        for (int r = FIELD_ROWS; r >= 1; --r) {
            int i = mGrid[c][r];
            if (i < 0) continue;
            Piece& p = mPieces[i];
            if (!isLoose(p.code) || occupied(c, r + 1)) continue;
            if (p.tweening || p.animating || inRemoval(i) || inBlast(i)) continue;
            p.moveX = 0;
            if (isExplosive(p.code)) p.canBlow = true;
            p.prevMoveY = 1;
            moveInGrid(i, c, r + 1);
            stepTween(i);
            record(i, Kind::MY, 1);
            any = true;
        }
    }
    if (any) standOthers(1);
}

// Gathers the resting pieces that touch an equal one into a single group, whatever their colours,
// so two separate pairs found in one tick leave together. Three equal pieces in a row go as one
// match, since add() drops duplicates.
void Board::pairPhase() {
    std::vector<int> group;
    auto add = [&](int i) {
        if (std::find(group.begin(), group.end(), i) == group.end()) group.push_back(i);
    };
    for (int c = 1; c <= FIELD_COLS; ++c) {
        for (int r = FIELD_ROWS; r >= 1; --r) {
            int i = mGrid[c][r];
            if (i < 0) continue;
            const Piece& p = mPieces[i];
            if (p.code < code::BLOCK_COIN || p.tweening || p.animating) continue;
            const int around[4][2] = {{c, r - 1}, {c, r + 1}, {c - 1, r}, {c + 1, r}};
            for (const auto& n : around) {
                int j = mGrid[n[0]][n[1]];
                if (j < 0) continue;
                const Piece& q = mPieces[j];
                if (q.code != p.code || q.tweening || q.animating) continue;
                if (inRemoval(i) || inRemoval(j)) continue;
                add(i);
                add(j);
            }
        }
    }
    if (group.empty()) return;
    if (mEvents) mEvents->sound("matchColor", false);
    int gid = static_cast<int>(mGroups.size());
    mGroups.push_back(group);
    bool coins = false;
    // The last member alone carries the group's completion; with one per member the group would be
    // paid and removed again and again. Coins are held back for their own animation below.
    for (size_t k = 0; k < group.size(); ++k) {
        int m = group[k];
        if (inRemoval(m) || mPieces[m].removing) continue;
        mBlocksToRemove.push_back(m);
        ++mChanges;
        if (mPieces[m].code == code::BLOCK_COIN) {
            coins = true;
            continue;
        }
        animRemove(m, Piece::Removal::Pair,
                   k + 1 == group.size() ? Piece::Completion::Group : Piece::Completion::None, gid);
    }
    if (coins && mCoin1 >= 0 && mCoin2 >= 0) {
        mCoinsResultAnim = true;
        mCoinTimeout = -1;
        if (mEvents) mEvents->coinsMet();
        const Piece& a = mPieces[mCoin1];
        const Piece& b = mPieces[mCoin2];
        // Both coins head for the point halfway between them: at x 100 and 160 they meet at 130.
        // The group's completion is tied to the second coin.
        int mx = static_cast<int>(a.x + (b.x - a.x) / 2.0);
        int my = static_cast<int>(a.y + (b.y - a.y) / 2.0);
        animRemove(mCoin1, Piece::Removal::Coin, Piece::Completion::None, gid, mx, my);
        animRemove(mCoin2, Piece::Removal::Coin, Piece::Completion::Group, gid, mx, my);
    }
}

// Pays for and removes the members, then closes one history layer for the lot. The members stay in
// mBlocksToRemove until that is done, so the board does not count as resting too early. Meeting a
// coin ends the level at once and leaves the rest of the list untouched.
void Board::groupCompletion(int gid) {
    if (gid < 0 || gid >= static_cast<int>(mGroups.size())) return;
    const std::vector<int> members = mGroups[gid];
    for (int m : members) {
        Piece& p = mPieces[m];
        p.moveX = 0;
        p.moveY = 0;
        record(m, Kind::Contacted, 0);
        if (mGrid[p.col][p.row] == m) mGrid[p.col][p.row] = NONE;
        removePiece(m);
        mTotalScore += 100;
        mCoinsCollected += 2 * mContext.coinMultiplier;
        ++mNumCrusedBlocks;
        if (isGem(p.code)) ++mTotalBlocksCrushed;
        if (p.code == code::BLOCK_COIN && !mFinished) {
            mFinished = true;
            computeWin();
            if (mEvents) {
                mEvents->sound("connectCoin", true);
                mEvents->win(*mWin);
            }
            return;
        }
    }
    standOthers(3);
    for (int m : members) {
        auto it = std::find(mBlocksToRemove.begin(), mBlocksToRemove.end(), m);
        if (it != mBlocksToRemove.end()) mBlocksToRemove.erase(it);
    }
}

// Waits until the running blast is over. Explosives are gathered first, then those that landed
// from a fall or were set off are worked out. One set off by another goes in this same pass if it
// comes later in the list, because mustBlow is read when its turn comes; an earlier one waits for
// the next blast.
void Board::blastPhase() {
    if (!mBlocksToBlow.empty()) return;
    std::vector<int> collected;
    for (int c = 1; c <= FIELD_COLS; ++c)
        for (int r = FIELD_ROWS; r >= 1; --r) {
            int i = mGrid[c][r];
            if (i >= 0 && isExplosive(mPieces[i].code) && !mPieces[i].tweening && !mPieces[i].animating)
                collected.push_back(i);
        }
    std::vector<int> group;
    auto add = [&](int i) {
        if (std::find(group.begin(), group.end(), i) == group.end()) group.push_back(i);
    };
    auto setOff = [&](int i) {
        if (!mPieces[i].mustBlow) {
            mPieces[i].mustBlow = true;
            ++mChanges;
        }
    };
    // One cell of a dynamite's walk; false ends the walk.
    auto walkCell = [&](int col, int row) {
        int j = mGrid[col][row];
        if (j == NONE) return true;
        if (j < 0) return false;
        int code = mPieces[j].code;
        if (code == code::STONE || isGem(code)) {
            add(j);
            return true;
        }
        if (isExplosive(code)) {
            setOff(j);
            return false;
        }
        if (code == code::LIFT_V || code == code::BLOCK_COIN) return false;
        return true;  // walls and horizontal lifts let the blast pass
    };
    for (int e : collected) {
        Piece& p = mPieces[e];
        // Without something beneath it the explosive is still going to fall, so it has to wait for
        // its landing.
        if (!p.onBoard || p.tweening || !occupied(p.col, p.row + 1)) continue;
        if (!(p.mustBlow || (p.canBlow && p.prevMoveY == 1))) continue;
        add(e);
        const int c = p.col, r = p.row;
        if (p.code == code::BOMB) {
            // The ring of border cells keeps this 3 by 3 square inside the grid even for a bomb in
            // a corner.
            for (int cc = c - 1; cc <= c + 1; ++cc)
                for (int rr = r - 1; rr <= r + 1; ++rr) {
                    int j = mGrid[cc][rr];
                    if (j < 0 || j == e) continue;
                    int code = mPieces[j].code;
                    if (isExplosive(code)) setOff(j);
                    else if (code == code::STONE || isGem(code)) add(j);
                }
        } else if (p.code == code::DYNAMITE_H) {
            for (int cc = c - 1; cc >= 1 && walkCell(cc, r); --cc) {}
            for (int cc = c + 1; cc <= FIELD_COLS && walkCell(cc, r); ++cc) {}
        } else {
            for (int rr = r - 1; rr >= 1 && walkCell(c, rr); --rr) {}
            for (int rr = r + 1; rr <= FIELD_ROWS && walkCell(c, rr); ++rr) {}
        }
    }
    // New members all carry the Blast completion. The first to finish handles the whole list, and
    // removing a piece clears its completion, so the others do not fire after it.
    for (int m : group) {
        if (!inBlast(m) && !mPieces[m].removing) {
            mBlocksToBlow.push_back(m);
            animRemove(m, Piece::Removal::Blast, Piece::Completion::Blast);
        } else {
            animRemove(m, Piece::Removal::Blast, Piece::Completion::None);
        }
    }
}

// Works on a copy of the list and empties the real one at the end, which lets blastPhase() start
// again. Stones and explosives pay the same 50 points as gems, but gems alone raise the crushed
// count.
void Board::blastCompletion() {
    if (mBlocksToBlow.empty()) return;
    if (mEvents) mEvents->sound("Bomb", true);
    const std::vector<int> list = mBlocksToBlow;
    for (int m : list) {
        Piece& p = mPieces[m];
        p.moveX = 0;
        p.moveY = 0;
        record(m, Kind::Blowed, 1);
        if (mGrid[p.col][p.row] == m) mGrid[p.col][p.row] = NONE;
        mTotalScore += 50;
        mCoinsCollected += 4 * mContext.coinMultiplier;
        if (isGem(p.code)) ++mTotalBlocksCrushed;
        removePiece(m);
    }
    standOthers(3);
    mBlocksToBlow.clear();
}

// Passes a horizontal lift's direction on to the loose pieces stacked on it, from the bottom up.
// The stack is cut at the first gap, fixed piece, blocked neighbour or the piece under the
// player's finger; what lies above the cut stays. The border in row 0 ends the loop at the latest.
void Board::carryRule() {
    for (int li : mMovable) {
        Piece& lift = mPieces[li];
        if (!lift.onBoard || lift.code != code::LIFT_H || lift.moveX == 0) continue;
        int dir = sign(lift.moveX);
        if (occupied(lift.col + dir, lift.row)) {
            lift.moveX = 0;
            ++mChanges;
            continue;
        }
        for (int r = lift.row - 1;; --r) {
            int j = mGrid[lift.col][r];
            if (j < 0) break;
            Piece& q = mPieces[j];
            if (!isLoose(q.code)) break;
            if (occupied(q.col + dir, q.row) || j == mActiveBlock) break;
            q.moveX += dir;
            ++mChanges;
        }
    }
}

// moveX holds the signed number of cells still to go, and a step uses up one: -2 becomes -1. The
// scan runs upwards within a column, so pieces loaded by carryRule() come after their lift and
// step in the same tick. A piece that moved right turns up again in the next column, where its
// tween keeps it from moving twice.
void Board::horizontalPhase() {
    bool any = false;
    for (int c = 1; c <= FIELD_COLS; ++c) {
        for (int r = FIELD_ROWS; r >= 1; --r) {
            int i = mGrid[c][r];
            if (i < 0) continue;
            if (mPieces[i].moveX == 0 || mPieces[i].tweening || mPieces[i].animating) continue;
            int dir = sign(mPieces[i].moveX);
            if (occupied(c + dir, r)) {
                mPieces[i].moveX = 0;
                ++mChanges;
                continue;
            }
            if (mPieces[i].code == code::LIFT_H) carryRule();
            // carryRule() may have stopped this lift, so its count is read again before the step.
            Piece& p = mPieces[i];
            if (p.moveX == 0) continue;
            dir = sign(p.moveX);
            p.prevMoveX = dir;
            p.moveX -= dir;
            record(i, Kind::MX, dir);
            moveInGrid(i, c + dir, r);
            stepTween(i);
            any = true;
        }
    }
    if (any) standOthers(1);
}

void Board::verticalLiftPhase() {
    bool any = false;
    for (int li : mMovable) {
        Piece& lift = mPieces[li];
        if (!lift.onBoard || lift.code != code::LIFT_V || lift.moveY == 0 || lift.tweening) continue;
        const int c = lift.col;
        // Going up, the lift pushes the pieces above it into the nearest gap in its column. Codes
        // up to LIFT_V other than stone block the way, and so does a piece due for removal.
        // Without a gap the rest of the move is dropped.
        if (lift.moveY < 0) {
            int emptyRow = -1;
            for (int r = lift.row - 1; r >= 0; --r) {
                int j = mGrid[c][r];
                if (j == NONE) {
                    emptyRow = r;
                    break;
                }
                if (j == BORDER) break;
                const Piece& q = mPieces[j];
                if ((q.code <= code::LIFT_V && q.code != code::STONE) || inRemoval(j) ||
                    (q.tweening && q.animating))
                    break;
            }
            if (emptyRow < 0) {
                lift.moveY = 0;
                ++mChanges;
                continue;
            }
            const int liftRow = lift.row;
            // Starts just under the gap and works down to the lift, so the cell above a piece is
            // free when its turn comes. The lift's own count rises towards zero, from -2 to -1.
            for (int r = emptyRow + 1; r <= liftRow; ++r) {
                int j = mGrid[c][r];
                Piece& q = mPieces[j];
                q.prevMoveY = -1;
                // Carried pieces keep the count too; it asks for a move boundary.
                q.moveY += 1;
                record(j, Kind::MY, -1);
                moveInGrid(j, c, r - 1);
                stepTween(j);
            }
            any = true;
        } else {
            if (occupied(c, lift.row + 1)) {
                lift.moveY = 0;
                ++mChanges;
                continue;
            }
            // Going down, the lift moves first and its load follows from the bottom up, each into
            // the cell just left. The load ends at the first gap, wall, other lift or busy piece.
            for (int r = lift.row; r >= 1; --r) {
                int j = mGrid[c][r];
                if (j < 0) break;
                Piece& q = mPieces[j];
                if (j != li) {
                    if (q.code <= code::WALL || q.code == code::LIFT_H || q.code == code::LIFT_V) break;
                    if (inRemoval(j) || q.tweening || q.animating) break;
                }
                q.prevMoveY = 1;
                q.moveY -= 1;
                record(j, Kind::MY, 1);
                moveInGrid(j, c, r + 1);
                stepTween(j);
            }
            any = true;
        }
    }
    if (any) standOthers(5);
}

// Called at rest, it gives out one stored move and lets the board settle before the next. A move
// that cannot be given ends the playback by setting the step to the count, so the following call
// reports completion; two levels skip such a move instead.
void Board::playbackStep() {
    const int count = std::min<int>(mSkipsCount, static_cast<int>(mLevel->solution.size()));
    if (mSkipStep >= count) {
        mSkipStep = 0;
        mIsAutoPlay = false;
        if (mEvents) mEvents->solutionComplete();
        return;
    }
    while (mSkipStep < count) {
        const Move& s = mLevel->solution[mSkipStep];
        if (giveStep(s)) {
            ++mSkipStep;
            return;
        }
        if (mContext.levelId == "60" || mContext.levelId == "70") {
            ++mSkipStep;
            continue;
        }
        mSkipStep = count;
        return;
    }
}

// Sets the count directly on the piece without a touch, so the playback asks for no boundary in
// the history.
bool Board::giveStep(const Move& s) {
    if (!inField(s.column, s.row)) return false;
    int i = mGrid[s.column][s.row];
    if (i < 0 || !isMovable(mPieces[i].code)) return false;
    Piece& p = mPieces[i];
    if (p.code == code::LIFT_V) p.moveY = s.count;
    else p.moveX = s.count;
    ++mChanges;
    return true;
}

// ---- win ------------------------------------------------------------------

void Board::computeWin() {
    WinResult w;
    mTotalScore += 1000;
    int stars = 1;
    mTotalScore += 1000;
    bool all = true;
    for (int i : mMovable)
        if (mPieces[i].onBoard && mPieces[i].code > code::BLOCK_COIN) all = false;
    mIsAllBlocksCrushed = all;
    const bool firstLevel = mContext.pack == 1 && mContext.slot == 1;
    if (all || firstLevel || mCompleteSolutionUsed) {
        stars = 2;
        mTotalScore += 2000;
    }
    const long remaining = long(mContext.timeLimit) * TICKS_PER_SECOND - mLevelTicks;
    if (remaining >= 0) {
        mTotalScore += 500 + static_cast<int>(remaining * 50 / TICKS_PER_SECOND);
        if (all || mCompleteSolutionUsed) {
            stars = 3;
            mTotalScore += 3000;
        }
    }
    mCoinsCollected += 10 * stars * mContext.coinMultiplier;
    w.score = mTotalScore;
    w.stars = stars;
    w.coins = mCoinsCollected;
    w.allGemsCrushed = all;
    w.levelTicks = mLevelTicks;
    w.levelSeconds = mLevelTicks / TICKS_PER_SECOND;
    w.skipped = mIsAutoPlay;
    w.removedByPairs = mNumCrusedBlocks;
    w.hintsCount = mHintsCount;
    // Coin 1 has the lower index, so its tween reaches the meeting point before coin 2 completes
    // the group and the win is worked out; its position is the meeting point by then.
    if (mCoin1 >= 0) {
        w.meetX = mPieces[mCoin1].x;
        w.meetY = mPieces[mCoin1].y;
    }
    mWin = w;
}

// ---- touches --------------------------------------------------------------

int Board::pick(double x, double y) const {
    int best = -1, bestDist = INT_MAX;
    const double side = BLOCK_SIZE * 1.5, reach = (side - BLOCK_SIZE) / 2;
    for (int i : mMovable) {
        const Piece& p = mPieces[i];
        if (!p.onBoard || p.tweening || p.animating) continue;
        double left = p.x - reach, top = p.y - reach;
        if (x < left || x >= left + side || y < top || y >= top + side) continue;
        double dx = x - (p.x + BLOCK_SIZE / 2.0), dy = y - (p.y + BLOCK_SIZE / 2.0);
        int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

// Refuses a touch while something moves, since a drag begun in the middle of a settling board
// would mix its steps with those of the last one. A boundary is merely prepared here and written
// once the drag really moves something.
void Board::touchBegin(double x, double y) {
    if (mPaused || mFinished || mIsAutoPlay || anyCellBusy()) return;
    mIdleTicks = 0;
    if (mIsIdle && mEvents) mEvents->active();
    int i = pick(x, y);
    if (i < 0) return;
    mIsActiveTouch = true;
    mActiveBlock = i;
    mPieces[i].selected = true;
    if (!anyMovableTweening() && mBlocksToBlow.empty() && mBlocksToRemove.empty()) mNewBlockAdded = true;
}

void Board::touchMove(double x, double y) {
    if (mPaused || !mIsActiveTouch || mActiveBlock < 0) return;
    Piece& p = mPieces[mActiveBlock];
    const double half = BLOCK_SIZE / 2.0;
    // Measured from the piece's grid cell and not from where it is drawn, so the count is the
    // distance still to go even if the piece has stepped since the last touch event.
    double d = p.code == code::LIFT_V ? y - (p.row * BLOCK_SIZE + half) : x - (p.col * BLOCK_SIZE + half);
    if (std::abs(d) > half) {
        // Counts how many cells away the finger is. With a cell of 60, a distance of 100 gives
        // (100 - 30) / 60, rounded up to 2, and 40 gives 1. Within half a cell the earlier count
        // stays as it is.
        int n = static_cast<int>(std::ceil((std::abs(d) - half) / BLOCK_SIZE));
        int v = d > 0 ? n : -n;
        if (p.code == code::LIFT_V) p.moveY = v;
        else p.moveX = v;
        mStepMoving = true;
        ++mChanges;
    }
    if (mNewBlockAdded) requestBoundaryIfMoving();
}

// Asks for a boundary if a piece can really take a sideways step or has a vertical count. A drag
// straight into a blocked neighbour thus leaves no empty undo step.
void Board::requestBoundaryIfMoving() {
    for (int i : mMovable) {
        const Piece& p = mPieces[i];
        if ((p.moveX != 0 && !occupied(p.col + sign(p.moveX), p.row)) || p.moveY != 0) {
            mNeedToSaveCurrentPosition = true;
            return;
        }
    }
}

// The remaining count is left on the piece, so it goes on to its target after the finger lifts. A
// touch counts as one step however many moves it sent.
void Board::touchEnd() {
    if (mPaused) return;
    mIsActiveTouch = false;
    if (mActiveBlock >= 0) mPieces[mActiveBlock].selected = false;
    mActiveBlock = -1;
    if (mStepMoving) {
        mStepMoving = false;
        ++mStepCounter;
    }
}

// Plays a whole touch through the normal handlers, so it obeys the same refusals. A shift of 3
// cells gives ceil(2.5), again 3. If the touch picked a different piece or none, it is ended and
// false comes back.
bool Board::drag(const Move& move) {
    if (!inField(move.column, move.row)) return false;
    int i = mGrid[move.column][move.row];
    if (i < 0 || !isMovable(mPieces[i].code)) return false;
    const double cx = move.column * BLOCK_SIZE + BLOCK_SIZE / 2.0;
    const double cy = move.row * BLOCK_SIZE + BLOCK_SIZE / 2.0;
    touchBegin(cx, cy);
    if (mActiveBlock != i) {
        if (mIsActiveTouch) touchEnd();
        return false;
    }
    if (mPieces[i].code == code::LIFT_V) touchMove(cx, cy + move.count * BLOCK_SIZE);
    else touchMove(cx + move.count * BLOCK_SIZE, cy);
    touchEnd();
    return true;
}

// ---- undo -----------------------------------------------------------------

bool Board::checkAvaliableUndo() const {
    if (mMovable.empty() || mIsUndo || !mRecordHistory) return false;
    for (int i : mMovable)
        if (mPieces[i].movesList.size() <= 1) return false;
    return !anyCellBusy();
}

bool Board::undoTouched() {
    if (mFinished || mIsAutoPlay || !mBlocksToRemove.empty() || !mBlocksToBlow.empty()) return false;
    if (mActiveBlock >= 0 || mIsActiveTouch || anyMovableTweening()) return false;
    if (!checkAvaliableUndo()) return false;
    if (mEvents) mEvents->undoStarted(mLevelTicks / TICKS_PER_SECOND);
    mIsUndo = true;
    undoCycle();
    return true;
}

// Takes back one history layer per pass. Layers without a tween, such as removals, teleports and
// plain Stand entries, are undone straight on in the loop; after a layer with tweens it returns
// and the timer calls it again. For Save, a sideways step and a fall, it lifts the piece, waits,
// moves it back, waits, then meets Save and stops.
void Board::undoCycle() {
    auto last = [&](int i) -> const HistoryEntry* {
        const auto& l = mPieces[i].movesList;
        return l.empty() ? nullptr : &l.back();
    };
    auto is = [&](int i, Kind k, int v) {
        const HistoryEntry* e = last(i);
        return e && e->kind == k && e->value == v;
    };
    for (;;) {
        bool tweens = false, boundary = false;
        // Pieces that went down go back up, the top ones first.
        for (int r = 1; r <= FIELD_ROWS; ++r)
            for (int c = FIELD_COLS; c >= 1; --c) {
                int i = mGrid[c][r];
                if (i < 0 || !isMovable(mPieces[i].code) || !is(i, Kind::MY, 1)) continue;
                if (mGrid[c][r - 1] != NONE) continue;
                moveInGrid(i, c, r - 1);
                // The fall had armed the explosive, so taking the fall back disarms it.
                if (isExplosive(mPieces[i].code)) mPieces[i].canBlow = false;
                stepTween(i);
                tweens = true;
            }
        // Pieces that went up go back down, the bottom ones first.
        for (int r = FIELD_ROWS; r >= 1; --r)
            for (int c = FIELD_COLS; c >= 1; --c) {
                int i = mGrid[c][r];
                if (i < 0 || !isMovable(mPieces[i].code) || !is(i, Kind::MY, -1)) continue;
                if (mGrid[c][r + 1] != NONE) continue;
                moveInGrid(i, c, r + 1);
                stepTween(i);
                tweens = true;
            }
        // Sideways steps, in the order that frees each target cell first.
        std::vector<int> left, right;
        for (int i : mMovable) {
            if (!mPieces[i].onBoard) continue;
            if (is(i, Kind::MX, 1)) left.push_back(i);
            else if (is(i, Kind::MX, -1)) right.push_back(i);
        }
        std::stable_sort(left.begin(), left.end(), [&](int a, int b) { return mPieces[a].col < mPieces[b].col; });
        std::stable_sort(right.begin(), right.end(), [&](int a, int b) { return mPieces[a].col > mPieces[b].col; });
        for (int i : left) {
            const Piece& p = mPieces[i];
            if (mGrid[p.col - 1][p.row] != NONE) continue;
            moveInGrid(i, p.col - 1, p.row);
            stepTween(i);
            tweens = true;
        }
        for (int i : right) {
            const Piece& p = mPieces[i];
            if (mGrid[p.col + 1][p.row] != NONE) continue;
            moveInGrid(i, p.col + 1, p.row);
            stepTween(i);
            tweens = true;
        }
        for (int i : mMovable) {
            Piece& p = mPieces[i];
            const HistoryEntry* e = last(i);
            if (!e) continue;
            switch (e->kind) {
                case Kind::Contacted:
                case Kind::Blowed:
                    // The piece comes back into the cell it was removed from, and its payment is
                    // taken back at that moment, so it cannot be deducted for a piece that did not
                    // return.
                    if (!p.onBoard && mGrid[p.col][p.row] == NONE) {
                        addPiece(i);
                        // What the removal paid goes back with it.
                        if (e->kind == Kind::Blowed) {
                            p.canBlow = false;
                            p.mustBlow = false;
                            mTotalScore -= 50;
                            mCoinsCollected -= 4 * mContext.coinMultiplier;
                        } else {
                            mTotalScore -= 100;
                            mCoinsCollected -= 2 * mContext.coinMultiplier;
                            --mNumCrusedBlocks;
                        }
                        if (isGem(p.code)) --mTotalBlocksCrushed;
                    }
                    break;
                case Kind::Teleport:
                    if (mTeleport && mGrid[mTeleport->inCol][mTeleport->inRow] == NONE) {
                        moveInGrid(i, mTeleport->inCol, mTeleport->inRow);
                        p.tweening = false;
                        p.x = p.col * BLOCK_SIZE;
                        p.y = p.row * BLOCK_SIZE;
                    }
                    break;
                case Kind::Save:
                case Kind::Start:
                    boundary = true;
                    break;
                default:
                    break;
            }
        }
        // The creation entries always stay.
        bool popped = false;
        for (int i : mMovable) {
            auto& l = mPieces[i].movesList;
            if (!l.empty() && l.back().kind != Kind::Start) {
                l.pop_back();
                popped = true;
            }
        }
        // One layer is gone from the lists, so the common length drops by one, however many pieces
        // were popped.
        if (popped) --mHistLen;
        if (boundary || !popped) {
            mIsUndo = false;
            return;
        }
        if (tweens) {
            // At least 1, because runTimeouts() counts down from positive values alone and a zero
            // would leave the undo hanging.
            mUndoTimeout = std::max(1, ticksFor(mDurations.undoPause));
            return;
        }
    }
}

// ---- playback and restart -------------------------------------------------

int Board::solutionSteps(int value, int stored) {
    switch (value) {
        case 10:
        case 25:
        case 50: return (stored * value + 99) / 100;
        case 100: return stored;
        default: return -1;
    }
}

// The share and the playback flag are set before restart(false), which keeps them and clears the
// rest of the run. An empty solution starts nothing and is reported complete at once.
bool Board::skipSolutionByValue(int value) {
    int n = solutionSteps(value, static_cast<int>(mLevel->solution.size()));
    if (n < 0) return false;
    mSkipsCount = n;
    if (value == 100) mCompleteSolutionUsed = true;
    if (n > 0) {
        mIsAutoPlay = true;
        ++mHintsCount;
        restart(false);
        return true;
    }
    if (mEvents) mEvents->solutionComplete();
    return false;
}

// The hint count and the mark of a fully used solution are left alone, since computeWin() still
// reads them after the replay. start() comes last and rebuilds the pieces and the history.
void Board::restart(bool withResetAutoPlay) {
    mIsUndo = false;
    mUndoTimeout = -1;
    if (withResetAutoPlay) {
        mSkipsCount = 0;
        mIsAutoPlay = false;
    }
    mIsTeleporting = false;
    mNeedToSaveCurrentPosition = false;
    mNewBlockAdded = false;
    mTotalScore = 0;
    mCoinsCollected = 0;
    mLevelTicks = 0;
    mTotalBlocksCrushed = 0;
    mActiveBlock = -1;
    mIsActiveTouch = false;
    mStepMoving = false;
    mFinished = false;
    mAccumulated = 0;
    mCoinsResultAnim = false;
    mIsAllBlocksCrushed = true;
    mWin.reset();
    start();
}

// ---- search support -------------------------------------------------------

bool Board::settleFast(int maxTicks) {
    for (int n = 0; n < maxTicks;) {
        if (mPaused || mFinished) return false;
        const long changes = mChanges, completions = mCompletions;
        if (!runPhases()) return false;
        if (isAtRest()) return true;
        afterPhases();
        ++n;
        if (mFinished) return false;
        // Relies on the code above raising mChanges whenever it alters something a phase reads. A
        // new phase that forgets this could have its effects skipped.
        if (changes != mChanges || completions != mCompletions) continue;
        // Nothing happened: nothing will until the next tween or animation ends.
        int next = INT_MAX;
        for (const auto& p : mPieces) {
            if (!p.onBoard) continue;
            if (p.tweening) next = std::min(next, p.tweenTicks - p.tweenElapsed);
            if (p.animating && p.animLeft > 0) next = std::min(next, p.animLeft);
        }
        if (next == INT_MAX) return false;  // would never come to rest
        // Jumps to one tick before the earliest end and lets the normal tick code finish it: with
        // 5 ticks to go, 4 are added here. The level clock takes the skipped ticks, while the
        // coin, idle and shine counters do not.
        const int skip = next - 1;
        if (skip > 0) {
            for (auto& p : mPieces) {
                if (!p.onBoard) continue;
                if (p.tweening) p.tweenElapsed += skip;
                if (p.animating && p.animLeft > 0) p.animLeft -= skip;
            }
            mLevelTicks += skip;
            n += skip;
        }
        // The phases of the tick that ends it find the board as these did.
        if (!runTimeouts()) return false;
        afterPhases();
        ++n;
        if (mFinished) return false;
    }
    return false;
}

void Board::finishTick() { afterPhases(); }

// Packs a resting board into one byte per cell, column by column, with 0 for an empty cell.
// Explosives add 32, 64 and 128 for their three flags, so their codes must stay below 32. Pending
// moves and tweens are not part of the key, so two boards compare properly only at rest.
Board::RestKey Board::restKey() const {
    RestKey key{};
    std::size_t k = 0;
    for (int c = 1; c <= FIELD_COLS; ++c)
        for (int r = 1; r <= FIELD_ROWS; ++r, ++k) {
            int i = mGrid[c][r];
            if (i < 0) continue;
            const Piece& p = mPieces[i];
            unsigned char v = static_cast<unsigned char>(p.code);
            if (isExplosive(p.code)) v |= (p.canBlow ? 32 : 0) | (p.mustBlow ? 64 : 0) | (p.prevMoveY == 1 ? 128 : 0);
            key[k] = v;
        }
    return key;
}

// Gives one line of text per row, the top row first, without the border.
std::string Board::dump() const {
    std::string out;
    for (int r = 1; r <= FIELD_ROWS; ++r) {
        for (int c = 1; c <= FIELD_COLS; ++c) out += cellChar(codeAt(c, r));
        out += '\n';
    }
    return out;
}

}  // namespace game::field::rules
