/*
 * Runs a match-three board in whole ticks, from touches to the final result. A grid cell holds the
 * pool id of its piece or -1, mCellList lists the ids in play, and mQueued counts the pieces
 * waiting to be removed; these must change together. A swap leads through motion callbacks to a
 * search for runs, a timed removal, a refill and another search, until no run is left. Clock,
 * bonuses, boosters and tutorials hook into that cycle, and outcomes leave through events and two
 * callbacks.
 */
#include "game/field/rules/match3/Board.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::field::rules::match3 {

namespace {
// Pieces are placed by their top left corner, so this is added wherever a centre is needed.
constexpr double HALF = Board::CELL / 2.0;
// Points that fill boosters 0, 1 and 2: the same removal charges the second half as fast as the
// first, and the third a quarter as fast.
constexpr double TOP_VALUES[3] = {5000, 10000, 20000};
constexpr int SLOT = 0;
// Stage position of the collected diamonds: the one in slot 3 flies to x = 34 + 24 x 3 = 106.
constexpr double GEMS_X = 34, GEMS_Y = 132, GEMS_STEP = 24;
constexpr double TIME_BAR_X = 50, TIME_BAR_W = 520, TIME_BAR_Y = 820;
constexpr int TIME_BONUS = 5;
constexpr int IDLE_SECONDS = 10;

const char* kindName(RemoveKind k) { return k == RemoveKind::Bomb ? "remove_type_bomb" : "remove_type_match3"; }

// The speed is given as units covered in 1.2 seconds. At 500, a path of 500 units takes 72 ticks
// and one of 250 takes 36. The minimum of 1 covers a flight that starts at its target.
int flightTicks(double dx, double dy, double unitsPer12s) {
    return std::max(1, ticksFor(1.2 * std::hypot(dx, dy) / unitsPer12s));
}
}  // namespace

Board::Board(BoardConfig config) : mConfig(std::move(config)) {
    // The goal is 10 diamonds in pack 1 and 20 in the others.
    mTotalDiamonds = mConfig.pack == 1 ? 10 : 20;
    // These two flags are read once and kept in members; the flag of the swap tutorial is read in
    // checkTutorial.
    if (mConfig.flags.get) {
        mSpecTutorial = mConfig.flags.get(TUTORIAL_DIAMOND);
        mBoostTutorial = mConfig.flags.get(TUTORIAL_BOOSTER);
    }
    for (auto& col : mGrid) col.fill(-1);
}

void Board::emit(Event e) const {
    if (mListener) mListener(e);
}

void Board::sound(const char* name, int slot) const {
    Event e{Event::Type::Sound};
    e.name = name;
    e.slot = slot;
    emit(std::move(e));
}

// Maps a random number from 0 up to 1 onto 0..n-1. The min keeps a source that returns exactly 1
// in range, and without a source each draw gives 0.
int Board::drawIndex(int n) {
    if (n <= 0) return 0;
    double r = mConfig.random ? mConfig.random() : 0.0;
    return std::min(n - 1, static_cast<int>(r * n));
}

int Board::drawCode() { return BLOCK_BLUE_TYPE + drawIndex(6); }

// Reports the full time at once, so the display is right before the first second has passed.
void Board::setTimeUpdate(std::function<void(int)> callback, int seconds) {
    mTimeCallback = std::move(callback);
    mLevelTime = seconds;
    mCountTime = seconds;
    if (mTimeCallback) mTimeCallback(seconds);
}

void Board::setGemsUpdate(std::function<void(int, int)> callback) {
    mGemsCallback = std::move(callback);
    if (mGemsCallback) mGemsCallback(0, mTotalDiamonds);
}

// ---- building ----

void Board::clearBoard() {
    // The ids go back to the pool while the list still names them. mQueued has to return to 0 with
    // them, or isIdle could not become true again.
    for (int id : mCellList) mPool.free(id);
    mCellList.clear();
    for (auto& col : mGrid) col.fill(-1);
    mQueued = 0;
    mActiveBlock = -1;
    mFrame = false;
}

void Board::start() {
    mPool.build();
    // The list is emptied by hand after the pool is built, so that clearBoard, called from
    // initField, does not free ids that belong to the pool's former state.
    mCellList.clear();
    for (auto& col : mGrid) col.fill(-1);
    mQueued = 0;
    mSwappingBlocks.clear();
    mBoosters = {0, 0, 0};
    initField();
}

// Enters the piece in the pool, the list and the grid together; freePiece undoes all three. The
// target cell must be empty, since its id is overwritten.
int Board::addBlock(int code, int col, int row) {
    int id = mPool.take(code);
    Piece& p = mPool.at(id);
    p.active = true;
    p.col = col;
    p.row = row;
    p.x = col * CELL;
    p.y = row * CELL;
    mCellList.push_back(id);
    mGrid[col][row] = id;
    return id;
}

void Board::freePiece(int id) {
    Piece& p = mPool.at(id);
    // A queued piece takes its share of mQueued with it, so removal needs no separate count.
    if (p.queued) --mQueued;
    // The cell is cleared only if it still names this piece; another one may have been entered
    // there.
    if (mGrid[p.col][p.row] == id) mGrid[p.col][p.row] = -1;
    if (mActiveBlock == id) {
        mActiveBlock = -1;
        mFrame = false;
    }
    auto it = std::find(mCellList.begin(), mCellList.end(), id);
    if (it != mCellList.end()) mCellList.erase(it);
    mPool.free(id);
}

void Board::initField() {
    for (;;) {
        clearBoard();
        for (int c = 0; c < COLS; ++c)
            for (int r = 0; r < ROWS; ++r) addBlock(drawCode(), c, r);
        // The whole board is drawn again until it holds no ready run and offers at least one move,
        // so play cannot open with a cascade or a dead end.
        if (lookForMatches().empty() && lookForPossibles()) break;
    }
}

// The input is indexed by row and then column, the grid by column and then row. Cells that are
// missing or hold no gem code stay empty, and the diamonds are counted afresh because the refill
// depends on that number.
void Board::setLayout(const std::vector<std::vector<CellSpec>>& rows) {
    if (mPool.size() == 0) mPool.build();
    clearBoard();
    mDimondsOnBoard = 0;
    for (int c = 0; c < COLS; ++c)
        for (int r = 0; r < ROWS; ++r) {
            if (r >= static_cast<int>(rows.size()) || c >= static_cast<int>(rows[r].size())) continue;
            const CellSpec& cell = rows[r][c];
            if (cell.code < BLOCK_BLUE_TYPE || cell.code > BLOCK_LIGHTBLUE_TYPE) continue;
            Piece& p = mPool.at(addBlock(cell.code, c, r));
            p.frozen = cell.frozen;
            p.diamond = cell.diamond;
            p.bonus = cell.bonus;
            if (p.diamond) ++mDimondsOnBoard;
        }
}

// ---- piece motion ----

void Board::cancelNudge(Piece& p) {
    // Puts a nudged piece back on its resting place at once and drops its callback, so neither the
    // way back nor the refill request at its end takes place. Motions that are no nudge are left
    // alone.
    if (p.motion.running && p.motion.reaction) {
        p.x = p.motion.originX;
        p.y = p.motion.originY;
        p.motion.running = false;
        p.motion.done = nullptr;
    }
}

// Starts a motion in place of any running one, whose callback is then never called. An ordinary
// move first takes a nudged piece back to its resting place, while any other replaced motion jumps
// to its end, so the new one starts from a defined point.
void Board::moveTo(Piece& p, double seconds, double x, double y, Ease e, std::function<void()> done, bool reaction) {
    Motion& m = p.motion;
    if (m.running && !reaction && m.reaction) {
        cancelNudge(p);
    } else if (m.running) {
        p.x = m.toX;
        p.y = m.toY;
    }
    // A nudge on top of a nudge keeps the first origin. Taking the current position instead would
    // make the displaced spot the place to which cancelNudge returns.
    double originX = reaction && m.running && m.reaction ? m.originX : p.x;
    double originY = reaction && m.running && m.reaction ? m.originY : p.y;
    m.running = true;
    m.reaction = reaction;
    m.fromX = p.x;
    m.fromY = p.y;
    m.toX = x;
    m.toY = y;
    m.originX = originX;
    m.originY = originY;
    m.ticks = ticksFor(seconds);
    m.elapsed = 0;
    // advancePiece skips a motion in the tick that started it, so its length does not depend on
    // where the piece stands in the update order.
    m.startTick = mTicks;
    m.easing = e;
    m.done = std::move(done);
    // With no duration the piece is moved at once, but the motion counts as running until the next
    // tick, which calls the callback.
    if (m.ticks == 0) {
        p.x = x;
        p.y = y;
    }
}

void Board::advancePiece(Piece& p) {
    // An inactive piece stands still: neither its motion nor its removal counts on until it is
    // activated again.
    if (!p.active) return;
    unsigned gen = p.generation;
    int id = p.id;
    if (p.motion.running && p.motion.startTick < mTicks) {
        Motion& m = p.motion;
        ++m.elapsed;
        if (m.elapsed >= m.ticks) {
            p.x = std::trunc(m.toX);
            p.y = std::trunc(m.toY);
            m.running = false;
            // The callback is moved out before the call because it may start a new motion on this
            // same piece and store a new callback there.
            auto done = std::move(m.done);
            m.done = nullptr;
            if (done) done();
        } else {
            double k = ease(m.easing, static_cast<double>(m.elapsed) / m.ticks);
            p.x = std::trunc(m.fromX + (m.toX - m.fromX) * k);
            p.y = std::trunc(m.fromY + (m.toY - m.fromY) * k);
        }
    }
    // The callback may have freed the piece, and its slot may already serve a new one. The
    // generation noted above tells the two apart before the removal is counted.
    Piece& q = mPool.at(id);
    if (!q.inUse || q.generation != gen || !q.active) return;
    // The count reaches 0 just once, so the callback cannot run twice. In a batch only one gem
    // carries a callback.
    if (q.removeTicksLeft > 0 && q.removeStartTick < mTicks && --q.removeTicksLeft == 0) {
        auto done = std::move(q.removeDone);
        q.removeDone = nullptr;
        if (done) done();
    }
}

// Each argument switches on one kind of movement to look for; true means at least one piece shows
// one of the chosen kinds.
bool Board::anyPiece(bool swapping, bool dropping, bool tweening, bool animating) const {
    for (int id : mCellList) {
        const Piece& p = mPool.at(id);
        if ((swapping && p.swapping) || (dropping && p.dropping) || (tweening && p.isTweening()) ||
            (animating && p.isAnimating()))
            return true;
    }
    return false;
}

// Plain tweening is left out on purpose of the test, so nudged gems and the swap shown as a hint
// do not make the board busy.
bool Board::isIdle() const { return mQueued == 0 && !anyPiece(true, true, false, true); }

// Stricter than isIdle: the board must also be full, without any motion, and with no flight under
// way.
bool Board::isSettled() const {
    return isIdle() && mCellList.size() == COLS * ROWS && !anyPiece(false, false, true, false) && mFlights.empty();
}

// ---- frame ----

void Board::advanceTime(double seconds) {
    if (mPaused || seconds <= 0) return;
    // The fraction of a tick is carried over: frames of 1/40 s are worth 1.5 ticks each and run 1,
    // 2, 1, 2 ticks.
    mAccumulated += seconds * TICKS_PER_SECOND;
    // The margin lets a sum such as 0.9999999 count as a full tick. The remainder can then fall
    // just below zero, which the max below evens out.
    int n = static_cast<int>(std::floor(mAccumulated + 1e-6));
    mAccumulated = std::max(0.0, mAccumulated - n);
    // A callback may pause the board, so the pause is tested before each tick.
    for (int i = 0; i < n && !mPaused; ++i) tick();
}

void Board::tick() {
    if (mPaused) return;
    ++mTicks;
    // Under a modal tutorial the tick number still rises, but delayed calls, flights, clock and
    // pieces all wait.
    if (isTutorialModal()) return;

    // delayed calls
    if (!mDelayed.empty()) {
        // Calls that are due leave the list before they run, because a call may add new ones and
        // so invalidate the iterator.
        std::vector<Delayed> due;
        for (auto it = mDelayed.begin(); it != mDelayed.end();) {
            if (--it->ticksLeft <= 0) {
                due.push_back(std::move(*it));
                it = mDelayed.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& d : due) d.call();
    }

    advanceFlights();

    // While any tutorial is open, the clock and the idle time stand still.
    if (!mShowTutorial) {
        countTime();
        if (mIsNoActive)
            ++mIdleTicks;
        else
            mIdleTicks = 0;
        idleHint();
    }

    // Advancing a piece can free others or add new ones, so the loop runs over a copy of the ids.
    // The generation skips a slot that was reused during the loop, and gems created in it start
    // moving in the next tick.
    std::vector<std::pair<int, unsigned>> snapshot;
    snapshot.reserve(mCellList.size());
    for (int id : mCellList) snapshot.emplace_back(id, mPool.at(id).generation);
    for (auto [id, gen] : snapshot) {
        Piece& p = mPool.at(id);
        if (p.inUse && p.generation == gen) advancePiece(p);
    }
    // A refill refused while something moved is made once nothing does, even
    // when the last move to end (a hint's swap, a cancelled nudge) asks for none.
    if (mRefillPending && !anyPiece(true, false, true, false)) moveDownAndCreateNew();

    checkBoostTutorial();
}

// ---- clock and result ----

void Board::countTime() {
    ++mClockTicks;
    int whole = static_cast<int>(mClockTicks / TICKS_PER_SECOND);
    // The rest runs once per elapsed second, not once per tick.
    if (whole == mLastTime) return;
    mLastTime = whole;
    // mLevelTime can grow through the time bonus, so what remains is computed anew and not counted
    // down.
    int remaining = mLevelTime - mLastTime;
    if (remaining >= 0) {
        mCountTime = remaining;
        if (mTimeCallback) mTimeCallback(remaining);
    }
    // Further calls in later seconds change nothing, since finish opens a result only while
    // mFinished is false.
    if (remaining <= 0) finish(true);
}

// On an idle board the result opens at once. Otherwise only mFinished is set, which blocks touches
// while the cascade runs out, and settle opens the result when the board comes to rest.
void Board::finish(bool immediate) {
    if (immediate && isIdle() && !mFinished) {
        deactivateAll();
        mFinished = true;
        openResult();
    }
    mFinished = true;
}

void Board::openResult() {
    // Time running out, the last diamond and a settling board can all lead here; the first one
    // wins.
    if (mResultOpened) return;
    mResultOpened = true;
    if (mTotalDiamondsPicked >= mTotalDiamonds) {
        emit(Event{Event::Type::OpenWin});
    } else {
        Event e{Event::Type::OpenFail};
        // A failure carries the number of diamonds still missing: 7 of 10 collected gives 3.
        e.value = mTotalDiamonds - mTotalDiamondsPicked;
        emit(std::move(e));
    }
}

void Board::deactivateAll() {
    for (int id : mCellList) mPool.at(id).active = false;
}

void Board::activateAll() {
    for (int id : mCellList) mPool.at(id).active = true;
}

// ---- touches ----

int Board::pick(double x, double y, bool anyActive) const {
    // The squares are enlarged by NUDGE on each side and overlap, so the nearest centre decides.
    // Distances are cut to whole units, and on a tie the piece earlier in mCellList stays.
    int best = -1;
    int bestDist = 0;
    for (int id : mCellList) {
        const Piece& p = mPool.at(id);
        Rect sq{p.x - NUDGE, p.y - NUDGE, CELL + 2.0 * NUDGE, CELL + 2.0 * NUDGE};
        if (!sq.contains(x, y)) continue;
        if (p.frozen || p.dropping || p.swapping || p.queued || (!p.active && !anyActive)) continue;
        int d = static_cast<int>(std::hypot(p.x + HALF - x, p.y + HALF - y));
        if (best < 0 || d < bestDist) {
            best = id;
            bestDist = d;
        }
    }
    return best;
}

void Board::touchBegin(double x, double y) {
    if (mPaused || mFinished || isTutorialModal()) return;
    mIsNoActive = false;
    mIdleTicks = 0;
    // The starting point is kept because touchMove derives the direction of a drag from it.
    mStartX = x;
    mStartY = y;
    // A touch on ice, on a moving gem or on no gem leaves the selection as it was.
    int id = pick(x, y, false);
    if (id >= 0) {
        mIsActiveTouch = true;
        clickPiece(id);
    }
}

void Board::touchMove(double x, double y) {
    if (mPaused || mFinished) return;
    if (!mIsActiveTouch || mActiveBlock < 0) return;
    const Piece& s = mPool.at(mActiveBlock);
    double d = std::hypot(s.x + HALF - x, s.y + HALF - y);
    // Up to half a cell from the centre the finger is still on the selected gem, and beyond one
    // and a half cells it has passed the neighbour.
    if (d <= HALF || d > CELL * 1.5) return;
    // The longer side of the path since the touch began decides between row and column, so a
    // slightly slanted drag still finds its neighbour.
    bool horizontal = std::abs(x - mStartX) > std::abs(y - mStartY);
    int best = -1;
    int bestDist = 0;
    for (int id : mCellList) {
        if (id == mActiveBlock) continue;
        const Piece& p = mPool.at(id);
        Rect sq{p.x - NUDGE, p.y - NUDGE, CELL + 2.0 * NUDGE, CELL + 2.0 * NUDGE};
        if (!sq.contains(x, y)) continue;
        if (p.frozen || p.dropping || p.swapping || p.isAnimating() || p.queued || !p.active) continue;
        bool sameRow = p.row == s.row, sameCol = p.col == s.col;
        if (!(sameRow && horizontal) && !(sameCol && !horizontal)) continue;
        int dd = static_cast<int>(std::hypot(p.x + HALF - x, p.y + HALF - y));
        if (best < 0 || dd < bestDist) {
            best = id;
            bestDist = dd;
        }
    }
    if (best < 0) return;
    // One drag makes at most one swap: further movement is ignored until the next touch. The
    // selected gem stays in mActiveBlock, so the click below acts as the second one of a pair.
    mIsActiveTouch = false;
    mFrame = false;
    clickPiece(best);
}

// The selection itself survives the end of the touch, which lets a swap be made with two separate
// taps; only its frame is hidden.
void Board::touchEnd() {
    if (mPaused || mFinished) return;
    mFrame = false;
    mIsActiveTouch = false;
    mIsNoActive = true;
}

void Board::apply(const Move& move) {
    if (move.kind == Move::Kind::Swap) {
        // The old selection is dropped first, or the first of the two taps would pair up with it.
        mActiveBlock = -1;
        mFrame = false;
        for (auto [c, r] : {std::pair{move.col, move.row}, std::pair{move.col2, move.row2}}) {
            touchBegin(c * CELL + HALF, r * CELL + HALF);
            touchEnd();
        }
    } else {
        boostTouchBegin(move.booster);
        // The cell's corner is passed, not its centre, because removeBlocksByBomb adds the half
        // cell itself.
        boostTouchEnd(move.booster, move.col * CELL, move.row * CELL);
    }
}

void Board::unselect(int id) {
    if (mActiveBlock == id) {
        mActiveBlock = -1;
        mFrame = false;
    }
}

// The first click selects, a second one on the same gem clears the selection, one on a direct
// neighbour swaps, and one further away moves the selection there.
void Board::clickPiece(int id) {
    mSwappingBlocks.clear();
    if (mActiveBlock < 0) {
        mActiveBlock = id;
        mFrame = true;
        return;
    }
    if (mActiveBlock == id) {
        mFrame = false;
        mActiveBlock = -1;
        return;
    }
    const Piece& s = mPool.at(mActiveBlock);
    const Piece& p = mPool.at(id);
    bool neighbour = (s.row == p.row && std::abs(s.col - p.col) == 1) || (s.col == p.col && std::abs(s.row - p.row) == 1);
    if (neighbour) {
        int a = mActiveBlock;
        // The pair is remembered for the bonus check once the runs are found. Any later click
        // clears it.
        mSwappingBlocks = {a, id};
        mFrame = false;
        mActiveBlock = -1;
        makeSwap(a, id, false);
    } else {
        mActiveBlock = id;
        mFrame = true;
    }
}

// ---- swap ----

void Board::makeSwap(int a, int b, bool back) {
    Piece& pa = mPool.at(a);
    Piece& pb = mPool.at(b);
    pa.swapping = pb.swapping = true;
    // Cells and grid change hands at the start; the tween only brings the picture after them. The
    // search for runs at the end therefore sees the new order.
    std::swap(pa.col, pb.col);
    std::swap(pa.row, pb.row);
    mGrid[pa.col][pa.row] = a;
    mGrid[pb.col][pb.row] = b;
    // Both pieces carry the same callback, and whichever arrives last does the work in swapEnded.
    auto done = [this, a, b, back] { swapEnded(a, b, back); };
    moveTo(pa, 0.3, pa.col * CELL, pa.row * CELL, Ease::EaseInOut, done);
    moveTo(pb, 0.3, pb.col * CELL, pb.row * CELL, Ease::EaseInOut, done);
}

void Board::swapEnded(int a, int b, bool back) {
    Piece& pa = mPool.at(a);
    Piece& pb = mPool.at(b);
    // The first of the two to arrive leaves here, because the other is still on its way.
    if (pa.isTweening() || pb.isTweening()) return;
    if (mActiveBlock == a) mFrame = false;
    pa.swapping = pb.swapping = false;
    if (!back) {
        // Without a run the pair goes back. The back flag stops a second test on the return, which
        // would swap the two forever.
        if (lookForMatches().empty()) {
            makeSwap(a, b, true);
            return;
        }
        if (mShowTutorial && mTutorialType == TUTORIAL_SWAP) endSwapTutorial();
    }
    // Also reached after a swap back, so a refill or a result that had to wait for the swap is
    // taken up now.
    findAndRemoveMatches();
}

// ---- runs and moves ----

Board::Runs Board::lookForMatches() const {
    // Rows are scanned first, then columns. A gem where two runs cross appears in both, and the
    // bonus check relies on that.
    Runs runs;
    auto busy = [this](int id) {
        const Piece& p = mPool.at(id);
        return p.isTweening() || p.swapping || p.isAnimating();
    };
    auto scan = [&](bool rows) {
        for (int line = 0; line < 8; ++line) {
            int i = 0;
            // A run of three can start no later than index 5, covering 5, 6 and 7.
            while (i <= 5) {
                auto at = [&](int k) { return rows ? mGrid[k][line] : mGrid[line][k]; };
                int first = at(i);
                if (first < 0) {
                    ++i;
                    continue;
                }
                int code = mPool.at(first).code;
                int end = i + 1;
                while (end < 8 && at(end) >= 0 && mPool.at(at(end)).code == code) ++end;
                // The stretch is taken in full, so four equal gems form one run of four and not
                // two overlapping runs of three.
                if (end - i >= 3) {
                    std::vector<int> run;
                    bool anyBusy = false;
                    for (int k = i; k < end; ++k) {
                        run.push_back(at(k));
                        anyBusy = anyBusy || busy(at(k));
                    }
                    // A single moving gem holds back the whole run; a later search finds it once
                    // the gem is at rest.
                    if (!anyBusy) runs.push_back(std::move(run));
                }
                i = end;
            }
        }
    };
    scan(true);
    scan(false);
    return runs;
}

bool Board::matchPattern(int c, int r, int pattern) {
    // Cells outside the board read as empty, so the offsets below need no range test of their own.
    auto at = [this](int cc, int rr) { return cc < 0 || cc >= COLS || rr < 0 || rr >= ROWS ? -1 : mGrid[cc][rr]; };
    int origin = at(c, r);
    if (origin < 0 || mPool.at(origin).frozen) return false;
    int code = mPool.at(origin).code;
    auto same = [&](int cc, int rr) {
        int id = at(cc, rr);
        return id >= 0 && mPool.at(id).code == code;
    };
    struct Off {
        int dc, dr;
    };
    // Patterns 0 and 1 look along a row, 2 and 3 along a column: either two equal gems side by
    // side or two with one cell between them. The movers are the cells from which a third gem can
    // complete the run with one swap.
    static const Off partners[4] = {{1, 0}, {2, 0}, {0, 1}, {0, 2}};
    static const std::vector<Off> movers[4] = {
        {{-2, 0}, {-1, -1}, {-1, 1}, {2, -1}, {2, 1}, {3, 0}},
        {{1, -1}, {1, 1}},
        {{0, -2}, {-1, -1}, {1, -1}, {-1, 2}, {1, 2}, {0, 3}},
        {{-1, 1}, {1, 1}},
    };
    if (!same(c + partners[pattern].dc, r + partners[pattern].dr)) return false;
    bool rowPattern = pattern < 2;
    for (const Off& m : movers[pattern]) {
        int mc = c + m.dc, mr = r + m.dr;
        if (!same(mc, mr)) continue;
        if (mc == 0 || mc == COLS - 1 || mr == 0 || mr == ROWS - 1) return false;
        // The target lies one step from the mover towards the run. With the pair at (2,3) and
        // (3,3), a mover at (4,2) steps down to (4,3).
        int tc = mc, tr = mr;
        if (rowPattern) {
            if (mr != r)
                tr += mr < r ? 1 : -1;
            else
                tc += mc < c ? 1 : -1;
        } else {
            if (mc != c)
                tc += mc < c ? 1 : -1;
            else
                tr += mr < r ? 1 : -1;
        }
        int mover = at(mc, mr), target = at(tc, tr);
        // No gem to swap with (a cell waiting for its refill) is no move either.
        if (target < 0 || mPool.at(mover).frozen || mPool.at(target).frozen) return false;
        // Moves are recorded only in collecting mode; otherwise the caller needs just the answer
        // whether there is one.
        if (mCollecting) mHintsArray.emplace_back(mover, target);
        return true;
    }
    return false;
}

bool Board::lookForPossibles() {
    for (int c = 0; c < COLS; ++c)
        for (int r = 0; r < ROWS; ++r)
            for (int p = 0; p < 4; ++p)
                if (matchPattern(c, r, p)) return true;
    return false;
}

std::vector<std::pair<int, int>> Board::lookForAllPossibles() {
    mHintsArray.clear();
    // The former mode is restored and not simply switched off, because idleHint keeps it on while
    // its hint plays.
    bool was = mCollecting;
    mCollecting = true;
    for (int c = 0; c < COLS; ++c)
        for (int r = 0; r < ROWS; ++r)
            for (int p = 0; p < 4; ++p) matchPattern(c, r, p);
    mCollecting = was;
    return mHintsArray;
}

// ---- batch, removal, refill ----

void Board::findAndRemoveMatches() {
    Runs runs = lookForMatches();
    std::vector<int> batch;
    for (const auto& run : runs)
        for (int id : run) {
            Piece& p = mPool.at(id);
            // A gem that belongs to two runs is queued and counted once, so mQueued stays a number
            // of gems.
            if (!p.queued) {
                p.queued = true;
                ++mQueued;
                batch.push_back(id);
            }
        }
    // The batch is queued before this call so that tryBonus passes over the gems that are about to
    // vanish.
    if (!runs.empty() && mSwappingBlocks.size() == 2) checkMatchesToCreateBonus(runs);
    bool full = mCellList.size() == COLS * ROWS;
    // A full board without a run is either stuck and gets mixed, or has come to rest once nothing
    // swaps or drops.
    if (runs.empty() && full) {
        if (!lookForPossibles())
            mixBoard(true);
        else if (!anyPiece(true, true, false, false))
            settle();
    }
    // There are gaps, and no removal is due that would fill them later, so the refill has to be
    // asked for here.
    if (runs.empty() && mQueued == 0 && !full) {
        moveDownAndCreateNew();
        return;
    }
    std::vector<int> remain;
    for (int id : batch) {
        Piece& p = mPool.at(id);
        unselect(id);
        // Ice takes the hit in place of the gem: the gem leaves the queue again, stays in its cell
        // and can be matched next time.
        if (p.frozen) {
            p.frozen = false;
            p.queued = false;
            --mQueued;
            sound("DestroyIceBlock");
            Event e{Event::Type::IceBreak};
            e.piece = id;
            emit(std::move(e));
        } else {
            remain.push_back(id);
        }
    }
    // Every gem of the batch only lost its ice: the board stays as it is, so
    // it has settled here and a finished game must still open its result.
    if (!batch.empty() && remain.empty() && full && !anyPiece(true, true, false, false)) settle();
    enableRemoveAnimation(RemoveKind::Match3, remain);
}

void Board::settle() {
    // The tutorial comes before the result, so a finished game opens its result after it.
    checkDimondTutorial();
    if (mFinished) openResult();
}

void Board::enableRemoveAnimation(RemoveKind kind, const std::vector<int>& list) {
    if (list.empty()) return;
    int ticks = ticksFor(kind == RemoveKind::Bomb ? mConfig.durations.removeBomb : mConfig.durations.removeMatch);
    // A count of 0 means that no removal is running, so without this minimum the callback would
    // never come and the gems would stay queued.
    ticks = std::max(ticks, 1);
    for (int id : list) {
        Piece& p = mPool.at(id);
        p.match3Removal = true;
        p.removeKind = kind;
        p.removeTicksLeft = ticks;
        p.removeStartTick = mTicks;
        p.removeDone = nullptr;
        Event e{Event::Type::RemoveStart};
        e.piece = id;
        e.name = kindName(kind);
        emit(std::move(e));
    }
    // Only the last gem carries the callback, which removes the entire list; the gems of a batch
    // therefore leave together.
    mPool.at(list.back()).removeDone = [this, list] { onRemoved(list); };
    if (kind != RemoveKind::Bomb) sound("matchColor", SLOT);
}

void Board::onRemoved(std::vector<int> list) {
    // The neighbours are nudged and the shards sent out while the gems still have their cells; the
    // call at the end frees them.
    lookForNeighbors(list);
    for (int id : list) {
        const Piece& p = mPool.at(id);
        Event e{Event::Type::ShardBurst};
        e.piece = id;
        e.value = p.code;
        e.x = p.col * CELL + HALF;
        e.y = p.row * CELL + HALF / 2;
        emit(std::move(e));
    }
    removeContactedBlocks(list);
}

void Board::lookForNeighbors(const std::vector<int>& list) {
    if (list.empty()) return;
    // The push points away from the first gem of the list, not from the nearest one.
    const Piece& first = mPool.at(list.front());
    int fc = first.col, fr = first.row;
    std::vector<int> nudged;
    for (int id : mCellList) {
        const Piece& p = mPool.at(id);
        if (std::find(list.begin(), list.end(), id) != list.end()) continue;
        if (p.swapping || p.dropping || p.isAnimating()) continue;
        bool near = false;
        for (int l : list) {
            const Piece& q = mPool.at(l);
            // Diagonal neighbours count too.
            if (std::abs(q.col - p.col) <= 1 && std::abs(q.row - p.row) <= 1) {
                near = true;
                break;
            }
        }
        if (near) nudged.push_back(id);
    }
    for (int id : nudged) {
        Piece& p = mPool.at(id);
        int dc = p.col - fc, dr = p.row - fr;
        // The push weakens with the distance from the first gem: one column away gives 0.7 x 9.5 =
        // 6.65 units, two columns 3.325.
        double fx = dc == 0 ? 0.0 : 0.7 / std::abs(dc) * (dc > 0 ? 1 : -1);
        double fy = dr == 0 ? 0.0 : 0.7 / std::abs(dr) * (dr > 0 ? 1 : -1);
        double cx = p.col * CELL, cy = p.row * CELL;
        moveTo(p, 0.1, cx + 9.5 * fx, cy + 9.5 * fy, Ease::EaseOut,
               [this, id, cx, cy] {
                   Piece& q = mPool.at(id);
                   // The way back ends with a request for a refill, because moveDownAndCreateNew
                   // refuses to work while these gems are still moving.
                   moveTo(q, 0.3, cx, cy, Ease::EaseOut, [this] { moveDownAndCreateNew(); }, true);
               },
               true);
    }
}

void Board::removeContactedBlocks(const std::vector<int>& list) {
    if (mLightning) {
        mLightning = false;
        emit(Event{Event::Type::LightningClear});
    }
    int n = 0;
    for (int id : list) {
        Piece& p = mPool.at(id);
        // Skips an entry that was freed or taken off the queue since the animation began, so a gem
        // is not removed twice.
        if (!p.inUse || !p.queued) continue;
        if (p.diamond) {
            // The slot is the count before this diamond: the first one takes slot 0. The count
            // rises now, while the display and the test for the win follow when the flight lands.
            int slot = mTotalDiamondsPicked;
            ++mTotalDiamondsPicked;
            --mDimondsOnBoard;
            Flight f;
            f.kind = Flight::Kind::Diamond;
            f.code = p.code;
            f.slot = slot;
            f.fromX = mConfig.originX + p.col * CELL;
            f.fromY = mConfig.originY + p.row * CELL;
            f.toX = GEMS_X + GEMS_STEP * slot;
            f.toY = GEMS_Y;
            f.ticks = flightTicks(f.toX - f.fromX, f.toY - f.fromY, 500);
            startFlight(f);
        }
        // The effect runs before the gem is freed, since it starts from the gem's cell and colour.
        if (p.bonus > 0) bonusEffect(id);
        Piece& q = mPool.at(id);
        // Gems struck by a booster do not charge the boosters again.
        if (!q.removedByBoost) ++n;
        freePiece(id);
    }
    // Gems queued by a bonus effect keep mQueued above 0, so the refill waits until they have gone
    // as well.
    if (mQueued == 0 && !anyPiece(true, true, true, false))
        moveDownAndCreateNew();
    else
        findAndRemoveMatches();
    if (!mFinished) chargeBoosters(n);
}

void Board::moveDownAndCreateNew() {
    // A refill now would overwrite motions still running, so the wish is noted and tick takes it
    // up as soon as nothing swaps or tweens.
    if (anyPiece(true, false, true, false)) {
        mRefillPending = true;
        return;
    }
    mRefillPending = false;
    for (int c = 0; c < COLS; ++c) {
        int empty = 0;
        // Going upwards from the bottom, each gem falls by the number of gaps met so far, into a
        // cell already vacated. With gaps in rows 7 and 5, the gem in row 6 goes to 7 and the one
        // in row 4 to 6.
        for (int r = ROWS - 1; r >= 0; --r) {
            int id = mGrid[c][r];
            if (id < 0) {
                ++empty;
                continue;
            }
            if (empty == 0) continue;
            Piece& p = mPool.at(id);
            mGrid[c][r] = -1;
            p.row = r + empty;
            mGrid[c][p.row] = id;
            p.dropping = true;
            // Lower rows land first: row 7 takes 0.05 s or 3 ticks, row 0 takes 0.4 s or 24 ticks.
            moveTo(p, 0.05 * (8 - p.row), p.x, p.row * CELL, Ease::EaseIn, [this, id] { setDropEnded(id); });
        }
    }
    int k = 0;
    std::vector<int> fresh;
    for (int c = 0; c < COLS; ++c)
        for (int r = ROWS - 1; r >= 0; --r) {
            if (mGrid[c][r] >= 0) continue;
            int id = addBlock(drawCode(), c, r);
            Piece& p = mPool.at(id);
            p.dropping = true;
            // New gems start above the board at different heights: the one for row 0 one cell
            // above it, the one for row 2 three cells above.
            p.y = -(r + 1) * CELL;
            // Draws 0 and 1 out of 100 count, so about two new gems in a hundred arrive frozen.
            if (drawIndex(100) <= 1) p.frozen = true;
            if (mTotalDiamondsPicked + mDimondsOnBoard + k <= mTotalDiamonds) {
                double roll = (mConfig.random ? mConfig.random() : 0.0) * 100;
                if (roll <= mDiamondsDropPercent) {
                    p.diamond = true;
                    ++k;
                    ++mDimondsOnBoard;
                }
            }
            fresh.push_back(id);
        }
    for (int id : fresh) {
        Piece& p = mPool.at(id);
        moveTo(p, 0.05 * (8 - p.row), p.x, p.row * CELL, Ease::EaseIn, [this, id] { setDropEnded(id); });
    }
}

void Board::setDropEnded(int id) {
    // The flag is cleared before the test, so the last gem to land finds no other one falling and
    // starts the next search.
    mPool.at(id).dropping = false;
    if (!anyPiece(true, true, false, false)) findAndRemoveMatches();
}

void Board::mixBoard(bool tween) {
    if (anyPiece(true, true, false, false)) return;
    // Mixes until no run is left. Whether a move exists is not tested here: the search after the
    // landing does that and mixes again if needed.
    do {
        for (int c = 0; c < COLS; ++c)
            for (int r = 0; r < ROWS; ++r) {
                int id = mGrid[c][r];
                if (id < 0) continue;
                Piece& p = mPool.at(id);
                p.dropping = true;
                // Each gem trades places with a randomly drawn cell. Drawing its own cell is
                // harmless, as it then swaps with itself.
                int c2 = drawIndex(8), r2 = drawIndex(8);
                int other = mGrid[c2][r2];
                if (other < 0) continue;
                Piece& q = mPool.at(other);
                q.dropping = true;
                std::swap(p.col, q.col);
                std::swap(p.row, q.row);
                mGrid[p.col][p.row] = id;
                mGrid[q.col][q.row] = other;
            }
    } while (!lookForMatches().empty());
    // A copy is used because setDropEnded can start the next search, which may change mCellList
    // during the loop.
    std::vector<int> all = mCellList;
    for (int id : all) {
        Piece& p = mPool.at(id);
        if (!p.dropping) continue;
        if (tween) {
            moveTo(p, 1.0, p.col * CELL, p.row * CELL, Ease::EaseInOut, [this, id] { setDropEnded(id); });
        } else {
            p.motion.running = false;
            p.x = p.col * CELL;
            p.y = p.row * CELL;
        }
    }
    // Without a tween the landing is reported right away, gem by gem, and the last report triggers
    // the search.
    if (!tween)
        for (int id : all)
            if (mPool.at(id).dropping) setDropEnded(id);
}

// ---- bonuses ----

void Board::checkMatchesToCreateBonus(const Runs& runs) {
    // Lengths are matched exactly: a run of four earns the time bonus and one of five the diagonal
    // bonus.
    for (const auto& run : runs) {
        if (run.size() == 4) tryBonus(BONUS_TIME);
        if (run.size() == 5) tryBonus(BONUS_DIAGONAL);
    }
    if (runs.size() < 2) return;
    auto count = [&](int id) {
        int n = 0;
        for (const auto& run : runs)
            if (std::find(run.begin(), run.end(), id) != run.end()) ++n;
        return n;
    };
    // Counts the runs through each swapped gem. Two means the gem sits where a row and a column
    // cross, which earns the colour bonus; one run each earns the square bonus.
    int first = count(mSwappingBlocks[0]);
    int second = count(mSwappingBlocks[1]);
    if (first >= 2)
        tryBonus(BONUS_COLOR);
    else if (first == 1)
        tryBonus(BONUS_SQUARE);
    if (second >= 2)
        tryBonus(BONUS_COLOR);
    else if (first >= 1 || second >= 1)
        tryBonus(BONUS_SQUARE);
    // The pair is spent, so the cascade that follows this swap is not rewarded for it again.
    mSwappingBlocks.clear();
}

void Board::tryBonus(int kind) {
    std::vector<int> eligible;
    for (int id : mCellList) {
        const Piece& p = mPool.at(id);
        // The board holds at most one gem of each bonus kind; a second award of that kind has no
        // effect.
        if (p.bonus == kind) return;
        // Only plain gems at rest qualify, so a bonus does not land on ice, on a diamond, on
        // another bonus or on a gem about to vanish.
        if (p.isTweening() || p.swapping || p.frozen || p.isAnimating() || p.diamond || p.queued || p.bonus > 0)
            continue;
        eligible.push_back(id);
    }
    if (eligible.empty()) return;
    int id = eligible[static_cast<std::size_t>(drawIndex(static_cast<int>(eligible.size())))];
    Piece& p = mPool.at(id);
    cancelNudge(p);
    p.bonus = kind;
    sound("InitBonusMatch3", SLOT);
    Event e{Event::Type::BonusPut};
    e.piece = id;
    e.value = kind;
    emit(std::move(e));
}

void Board::lightning(const char* name, int c0, int r0, int c1, int r1) {
    // Remembers that bolts are showing, so the next removal can send the event that clears them.
    mLightning = true;
    Event e{Event::Type::Lightning};
    e.name = name;
    e.x = c0 * CELL + HALF;
    e.y = r0 * CELL + HALF;
    e.x2 = c1 * CELL + HALF;
    e.y2 = r1 * CELL + HALF;
    emit(std::move(e));
}

void Board::bonusEffect(int id) {
    const Piece bomb = mPool.at(id);
    int c = bomb.col, r = bomb.row;
    switch (bomb.bonus) {
        case BONUS_TIME: {
            Flight f;
            f.kind = Flight::Kind::Time;
            f.fromX = mConfig.originX + (c + 1) * CELL;
            f.fromY = mConfig.originY + r * CELL;
            // Aims at the current end of the time bar: with 30 of 60 seconds left, x is 50 + 520 x
            // 0.5 = 310.
            f.toX = TIME_BAR_X + TIME_BAR_W * (mLevelTime > 0 ? static_cast<double>(mCountTime) / mLevelTime : 0.0);
            f.toY = TIME_BAR_Y;
            f.ticks = flightTicks(f.toX - f.fromX, f.toY - f.fromY, 500);
            startFlight(f);
            break;
        }
        case BONUS_DIAGONAL: {
            std::vector<int> area;
            static const int dirs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& d : dirs) {
                // lastC stays -1 when the very first step leaves the board, so a gem in a corner
                // sends no bolt that way.
                int cc = c + d[0], rr = r + d[1], lastC = -1, lastR = -1;
                for (; cc >= 0 && cc < COLS && rr >= 0 && rr < ROWS; cc += d[0], rr += d[1]) {
                    lastC = cc;
                    lastR = rr;
                    int other = mGrid[cc][rr];
                    if (other >= 0 && !mPool.at(other).queued && !mPool.at(other).isAnimating()) area.push_back(other);
                }
                if (lastC >= 0) lightning("lightStrikes", c, r, lastC, lastR);
            }
            commonRemove(area);
            break;
        }
        case BONUS_COLOR: {
            for (int other : mCellList) {
                const Piece& t = mPool.at(other);
                // The gem that carries the bonus is itself queued and so is not a target of its
                // own missiles.
                if (t.code != bomb.code || t.queued || t.dropping || t.swapping || t.isAnimating()) continue;
                Flight f;
                f.kind = Flight::Kind::Missile;
                f.code = bomb.code;
                f.target = other;
                // The target can be gone when the missile lands. Its generation tells arrive
                // whether the slot still holds the same gem.
                f.targetGeneration = t.generation;
                f.fromX = mConfig.originX + c * CELL;
                f.fromY = mConfig.originY + r * CELL;
                f.toX = mConfig.originX + t.col * CELL;
                f.toY = mConfig.originY + t.row * CELL;
                f.ticks = flightTicks(f.toX - f.fromX, f.toY - f.fromY, 750);
                startFlight(f);
            }
            break;
        }
        case BONUS_SQUARE: {
            std::vector<int> area;
            // Covers five by five cells, cut off at the edges: from the corner (0,0) it reaches 9
            // cells, itself included.
            for (int cc = c - 2; cc <= c + 2; ++cc)
                for (int rr = r - 2; rr <= r + 2; ++rr) {
                    if (cc < 0 || cc >= COLS || rr < 0 || rr >= ROWS) continue;
                    int other = mGrid[cc][rr];
                    if (other < 0) continue;
                    const Piece& t = mPool.at(other);
                    if (t.queued || t.swapping || t.dropping || t.isAnimating()) continue;
                    area.push_back(other);
                }
            commonRemove(area);
            break;
        }
        default: break;
    }
}

// Expects gems that are not queued yet, each listed once, because each one kept adds to mQueued
// without a test. The areas built in bonusEffect meet that.
void Board::commonRemove(const std::vector<int>& area) {
    std::vector<int> remain;
    for (int id : area) {
        Piece& p = mPool.at(id);
        if (p.swapping || p.isAnimating()) continue;
        if (p.frozen) {
            p.frozen = false;
            sound("DestroyIceBlock");
            Event e{Event::Type::IceBreak};
            e.piece = id;
            emit(std::move(e));
            continue;
        }
        p.queued = true;
        ++mQueued;
        unselect(id);
        remain.push_back(id);
    }
    enableRemoveAnimation(RemoveKind::Bomb, remain);
}

// ---- boosters ----

int Board::booster(int index) const {
    if (index < 0 || index > 2) return 0;
    // Cuts the charge to whole percent, so 99.9 reads as 99 and only a full booster reads as 100.
    return static_cast<int>(mBoosters[static_cast<std::size_t>(index)]);
}

void Board::chargeBoosters(int n) {
    for (int b = 0; b < 3; ++b) {
        double& charge = mBoosters[static_cast<std::size_t>(b)];
        // A full booster is passed over, so the sound plays once, in the step that fills it.
        if (charge >= 100) continue;
        // Removing n gems is worth n x (n-1) x 50 points. Three gems give 300, or 6, 3 and 1.5
        // percent for the three boosters; four give 600 and twice as much; a single gem gives
        // nothing.
        charge += n * (n - 1) * 50.0 / TOP_VALUES[b] * 100;
        if (charge >= 100) {
            charge = 100;
            sound("InitBonusMatch3", SLOT);
        }
    }
}

void Board::boostTouchBegin(int index) {
    // Keeps the booster tutorial from opening while a booster is being dragged.
    mBoostTouched = true;
    if (mShowTutorial && mTutorialType == TUTORIAL_BOOSTER && index == 0) {
        emit(Event{Event::Type::CloseTutorial});
        Event e{Event::Type::Blocker};
        e.value = 1;
        if (!mBoostRects.empty()) e.rects.push_back(mBoostRects[0]);
        // The board's rectangle is widened by 100 units on each side, scaled to the stage like the
        // rectangle itself.
        double grow = 100 * mConfig.scale;
        Rect board = toStage(0, 0, COLS * CELL, ROWS * CELL);
        e.rects.push_back({board.x - grow, board.y - grow, board.width + 2 * grow, board.height + 2 * grow});
        emit(std::move(e));
    }
}

bool Board::boostTouchEnd(int index, double x, double y) {
    mBoostTouched = false;
    // The strike comes first, since its outcome decides whether the tutorial ends or opens again
    // for another try.
    bool struck = removeBlocksByBomb(index, x, y);
    if (mShowTutorial && mTutorialType == TUTORIAL_BOOSTER) {
        Event hide{Event::Type::Blocker};
        hide.value = 0;
        emit(std::move(hide));
        if (struck) {
            removeBoostTutorial();
        } else {
            Event e{Event::Type::OpenTutorial};
            e.name = TUTORIAL_BOOSTER;
            if (!mBoostRects.empty()) e.rect = mBoostRects[0];
            e.y = e.rect.y;
            emit(std::move(e));
        }
    }
    return struck;
}

bool Board::removeBlocksByBomb(int index, double x, double y) {
    if (mFinished || index < 0 || index > 2) return false;
    sound("Bomb");
    // The position is the corner of the dragged booster; its centre is what hits.
    double px = x + HALF, py = y + HALF;
    // The booster tutorial makes the gems inactive, so they have to be accepted as targets here,
    // or the strike it asks for could not succeed.
    bool anyActive = mShowTutorial && mTutorialType == TUTORIAL_BOOSTER;
    int target = -1;
    int bestDist = 0;
    for (int id : mCellList) {
        const Piece& p = mPool.at(id);
        Rect sq{p.x - NUDGE, p.y - NUDGE, CELL + 2.0 * NUDGE, CELL + 2.0 * NUDGE};
        if (!sq.contains(px, py) || p.queued || (!p.active && !anyActive)) continue;
        int d = static_cast<int>(std::hypot(p.x + HALF - px, p.y + HALF - py));
        if (target < 0 || d < bestDist) {
            target = id;
            bestDist = d;
        }
    }
    // A miss ends before anything is changed, so the booster keeps its charge.
    if (target < 0) return false;
    int tc = mPool.at(target).col, tr = mPool.at(target).row;
    std::vector<int> shape;
    auto add = [&](int c, int r) {
        if (c < 0 || c >= COLS || r < 0 || r >= ROWS) return;
        int id = mGrid[c][r];
        // The search for duplicates matters for the cross, whose row and column share the target
        // cell.
        if (id >= 0 && std::find(shape.begin(), shape.end(), id) == shape.end()) shape.push_back(id);
    };
    // Booster 0 strikes three by three cells, 1 the whole column, and 2 the row and the column
    // together.
    if (index == 0) {
        for (int c = tc - 1; c <= tc + 1; ++c)
            for (int r = tr - 1; r <= tr + 1; ++r) add(c, r);
    } else if (index == 1) {
        for (int r = 0; r < ROWS; ++r) add(tc, r);
    } else {
        for (int c = 0; c < COLS; ++c) add(c, tr);
        for (int r = 0; r < ROWS; ++r) add(tc, r);
        lightning("lightBoost", tc, tr, tc, 0);
        lightning("lightBoost", tc, tr, COLS - 1, tr);
        lightning("lightBoost", tc, tr, tc, ROWS - 1);
        lightning("lightBoost", tc, tr, 0, tr);
    }
    std::vector<int> remain;
    for (int id : shape) {
        Piece& p = mPool.at(id);
        if (p.swapping || p.isAnimating()) continue;
        if (p.frozen) {
            p.frozen = false;
            sound("DestroyIceBlock");
            Event e{Event::Type::IceBreak};
            e.piece = id;
            emit(std::move(e));
            continue;
        }
        p.removedByBoost = true;
        // A gem may already wait for removal from a run; it is then marked but not counted again
        // in mQueued.
        if (!p.queued) {
            p.queued = true;
            ++mQueued;
        }
        unselect(id);
        remain.push_back(id);
    }
    // The charge is spent only if at least one gem goes. A strike that merely breaks ice leaves it
    // as it was.
    if (!remain.empty()) mBoosters[static_cast<std::size_t>(index)] = 0;
    enableRemoveAnimation(index == 2 ? RemoveKind::Match3 : RemoveKind::Bomb, remain);
    return true;
}

// ---- flights ----

void Board::startFlight(Flight f) {
    f.id = mNextFlight++;
    // The flight is in the list before its event goes out, so a listener can already look it up by
    // the id in the event.
    mFlights.push_back(f);
    Event e{Event::Type::FlightStart};
    e.value = f.id;
    emit(std::move(e));
}

void Board::advanceFlights() {
    // Flights that land leave the list first, since arrive calls out to the listener and the
    // callbacks, which should not meet a list in the middle of a walk.
    std::vector<Flight> arrived;
    for (auto it = mFlights.begin(); it != mFlights.end();) {
        if (++it->elapsed >= it->ticks) {
            arrived.push_back(*it);
            it = mFlights.erase(it);
        } else {
            ++it;
        }
    }
    for (const Flight& f : arrived) arrive(f);
}

void Board::arrive(const Flight& f) {
    Event end{Event::Type::FlightEnd};
    end.value = f.id;
    emit(std::move(end));
    switch (f.kind) {
        case Flight::Kind::Diamond:
            if (mGemsCallback) mGemsCallback(mTotalDiamondsPicked, mTotalDiamonds);
            if (mTotalDiamondsPicked >= mTotalDiamonds) {
                // On an idle board the win opens now. Otherwise mFinished alone is set, and settle
                // opens the result after the last gem has landed.
                if (isIdle() && !mFinished) {
                    sound("WinMatch3");
                    deactivateAll();
                    mFinished = true;
                    openResult();
                }
                mFinished = true;
            }
            break;
        // Extends the total time, so the remaining seconds show the gain at the next full second.
        case Flight::Kind::Time: mLevelTime += TIME_BONUS; break;
        case Flight::Kind::Missile: {
            Piece& t = mPool.at(f.target);
            // The missile is spent without effect if its target has left the board or the slot now
            // holds another gem; the same goes for one that moves or is already queued.
            if (!t.inUse || t.generation != f.targetGeneration) break;
            if (t.isTweening() || t.swapping || t.isAnimating() || t.queued) break;
            if (t.frozen) {
                t.frozen = false;
                sound("DestroyIceBlock");
                Event e{Event::Type::IceBreak};
                e.piece = f.target;
                emit(std::move(e));
                break;
            }
            t.queued = true;
            ++mQueued;
            unselect(f.target);
            // Each missile makes a batch of its own, so the gems struck vanish one after another
            // as their missiles land.
            enableRemoveAnimation(RemoveKind::Match3, {f.target});
            break;
        }
    }
}

// ---- tutorials and hint ----

bool Board::isTutorialModal() const {
    // The swap tutorial is not modal: it waits for a real swap, which needs touches and ticks to
    // go on.
    return mShowTutorial && (mTutorialType == TUTORIAL_DIAMOND || mTutorialType == TUTORIAL_BOOSTER);
}

Rect Board::toStage(double bx, double by, double w, double h) const {
    double s = mConfig.scale;
    // The origin is added before scaling, as it is given in the same units as the board. Results
    // are rounded to whole stage units.
    double x0 = std::round((bx + mConfig.originX) * s), y0 = std::round((by + mConfig.originY) * s);
    return {x0, y0, std::round(w * s), std::round(h * s)};
}

void Board::checkTutorial() {
    if (mShowTutorial) return;
    if (mConfig.flags.get && mConfig.flags.get(TUTORIAL_SWAP)) return;
    auto hints = lookForAllPossibles();
    if (hints.empty()) return;
    auto [mover, target] = hints[static_cast<std::size_t>(drawIndex(static_cast<int>(hints.size())))];
    const Piece& m = mPool.at(mover);
    const Piece& t = mPool.at(target);
    bool vertical = m.col == t.col;
    mArrow.visible = true;
    mArrow.rotation = vertical ? 90 : 0;
    // The arrow sits on the border between the two gems: for columns 3 and 4 its x is 4 x CELL.
    mArrow.x = vertical ? m.col * CELL + HALF : std::max(m.col, t.col) * CELL;
    mArrow.y = vertical ? std::max(m.row, t.row) * CELL : m.row * CELL + HALF;
    int lc = std::min(m.col, t.col), lr = std::min(m.row, t.row);
    // The frame starts 0.3 cells outside the pair and is 2.8 cells long and 1.4 wide, turned to
    // the direction of the swap.
    Rect rect = toStage((lc - 0.3) * CELL, (lr - 0.3) * CELL, (vertical ? 1.4 : 2.8) * CELL, (vertical ? 2.8 : 1.4) * CELL);
    // The whole board is switched off first, then the pair and the gems within one cell of it are
    // switched on again, so touches elsewhere have no effect.
    deactivateAll();
    for (int id : mCellList) {
        Piece& p = mPool.at(id);
        if (p.swapping || p.dropping || p.isAnimating()) continue;
        bool near = (std::abs(p.col - m.col) <= 1 && std::abs(p.row - m.row) <= 1) ||
                    (std::abs(p.col - t.col) <= 1 && std::abs(p.row - t.row) <= 1);
        if (near) p.active = true;
    }
    mShowTutorial = true;
    mTutorialType = TUTORIAL_SWAP;
    // Stored when the tutorial opens, not when it ends, so breaking off does not bring it back.
    if (mConfig.flags.set) mConfig.flags.set(TUTORIAL_SWAP);
    Event e{Event::Type::OpenTutorial};
    e.name = TUTORIAL_SWAP;
    e.rect = rect;
    e.y = std::round((m.row * CELL + CELL + mConfig.originY) * mConfig.scale);
    emit(std::move(e));
}

void Board::endSwapTutorial() {
    emit(Event{Event::Type::CloseTutorial});
    mShowTutorial = false;
    mArrow = HintArrow{};
    // The gems switched off by checkTutorial have to be freed again, or they would neither answer
    // touches nor move.
    activateAll();
}

void Board::checkDimondTutorial() {
    if (mSpecTutorial || mDimondsOnBoard < 1 || mShowTutorial) return;
    int found = -1;
    // Searches column by column from the left, and within a column from the top; the first diamond
    // found is shown.
    for (int c = 0; c < COLS && found < 0; ++c)
        for (int r = 0; r < ROWS && found < 0; ++r) {
            int id = mGrid[c][r];
            if (id >= 0 && mPool.at(id).diamond) found = id;
        }
    if (found < 0) return;
    const Piece& p = mPool.at(found);
    mTutorialType = TUTORIAL_DIAMOND;
    mShowTutorial = true;
    mSpecTutorial = true;
    if (mConfig.flags.set) mConfig.flags.set(TUTORIAL_DIAMOND);
    Event e{Event::Type::OpenTutorial};
    e.name = TUTORIAL_DIAMOND;
    e.rect = toStage((p.col - 0.2) * CELL, (p.row - 0.2) * CELL, 1.4 * CELL, 1.5 * CELL);
    e.y = e.rect.y;
    emit(std::move(e));
}

void Board::checkBoostTutorial() {
    if (mBoostTutorial || mBoosters[0] < 100) return;
    // Asked each tick, so the tutorial opens as soon as booster 0 is full and the board has come
    // to complete rest.
    if (mShowTutorial || mFinished || mBoostTouched || anyPiece(true, true, true, true)) return;
    mTutorialType = TUTORIAL_BOOSTER;
    mShowTutorial = true;
    mBoostTutorial = true;
    if (mConfig.flags.set) mConfig.flags.set(TUTORIAL_BOOSTER);
    // Gems stay off until removeBoostTutorial, which runs only after a strike has hit.
    deactivateAll();
    Event e{Event::Type::OpenTutorial};
    e.name = TUTORIAL_BOOSTER;
    if (!mBoostRects.empty()) e.rect = mBoostRects[0];
    e.y = e.rect.y;
    emit(std::move(e));
}

void Board::removeBoostTutorial() {
    mShowTutorial = false;
    activateAll();
}

void Board::idleHint() {
    // Idle ticks count up only after a touch has ended, and the hint comes after 10 x 60 = 600 of
    // them.
    if (mIdleTicks < IDLE_SECONDS * TICKS_PER_SECOND) return;
    if (mTotalDiamondsPicked >= mTotalDiamonds || anyPiece(false, false, true, false)) return;
    // Counting starts again from here, so the next hint is again a full wait away.
    mIdleTicks = 0;
    mCollecting = true;
    auto hints = lookForAllPossibles();
    if (hints.empty()) {
        mCollecting = false;
        return;
    }
    auto [mover, target] = hints[static_cast<std::size_t>(drawIndex(static_cast<int>(hints.size())))];
    const Piece& m = mPool.at(mover);
    const Piece& t = mPool.at(target);
    mArrow.visible = true;
    if (m.row == t.row) {
        mArrow.rotation = 0;
        // The mean of the two columns plus half a cell is their common border: columns 3 and 4
        // give 3.5 x CELL + HALF = 4 x CELL.
        mArrow.x = (m.col + t.col) / 2.0 * CELL + HALF;
        mArrow.y = m.row * CELL + HALF;
    } else {
        mArrow.rotation = 90;
        mArrow.x = (t.col + 1) * CELL;
        mArrow.y = (m.row + t.row) / 2.0 * CELL + HALF;
    }
    fakeSwap(mover, target);
}

// Only the pictures trade places: cells, grid and swapping flags stay untouched, so no run arises
// and the gems return to where they belong.
void Board::fakeSwap(int mover, int target) {
    Piece& m = mPool.at(mover);
    Piece& t = mPool.at(target);
    double mx = m.col * CELL, my = m.row * CELL, tx = t.col * CELL, ty = t.row * CELL;
    // The motion callbacks hold a copy of this lambda, since they run long after fakeSwap has
    // returned.
    auto back = [this, mover, target](int id, double x, double y) {
        moveTo(mPool.at(id), 0.6, x, y, Ease::EaseInOut, [this, mover, target] {
            // The first gem to return leaves here; the second ends the hint, and the arrow goes 12
            // ticks later.
            if (mPool.at(mover).isTweening() || mPool.at(target).isTweening()) return;
            mCollecting = false;
            mDelayed.push_back({ticksFor(0.2), [this] { mArrow.visible = false; }});
        });
    };
    moveTo(m, 0.6, tx, ty, Ease::EaseInOut, [back, mover, mx, my] { back(mover, mx, my); });
    moveTo(t, 0.6, mx, my, Ease::EaseInOut, [back, target, tx, ty] { back(target, tx, ty); });
}

}  // namespace game::field::rules::match3
