#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/field/rules/BoardEvents.h"
#include "game/field/rules/Durations.h"
#include "game/field/rules/Layout.h"
#include "game/field/rules/Piece.h"

namespace game::field::rules {

// The rules of the sliding-coin puzzle, apart from any drawing. The board runs
// in fixed ticks of 1/60 s accumulated from the frame step; all its clocks
// count ticks. The view copies the pieces' state into display objects.
class Board {
public:
    static constexpr int NONE = -1;     // empty grid cell
    static constexpr int BORDER = -2;   // the ring around the playing cells

    Board(Level level, LevelContext context, const Durations& durations = Durations::standard(),
          BoardEvents* events = nullptr);

    void setEvents(BoardEvents* events) { mEvents = events; }
    // Off for search: histories are then not kept and undo is unavailable.
    void setRecordHistory(bool on);
    // Steps take the playback's time even without a playback (search).
    void setPlaybackTiming(bool on) { mPlaybackTiming = on; }

    // Frame step: runs as many whole ticks as the accumulated time holds.
    void advanceTime(double seconds);
    void tick();

    // Touches in cell-layer design units.
    void touchBegin(double x, double y);
    void touchMove(double x, double y);
    void touchEnd();
    // A whole drag of the piece in (column, row) by count cells, as a finger
    // would make it. False when the board did not take the touch.
    bool drag(const Move& move);

    // Undo.
    bool checkAvaliableUndo() const;
    bool checkUndo() const { return mIsUndo; }
    bool undoTouched();

    // Solution playback of value % (10, 25, 50, 100) of the stored steps.
    // True when a playback started.
    bool skipSolutionByValue(int value);
    static int solutionSteps(int value, int stored);  // -1 for an unknown value

    void restart(bool withResetAutoPlay = false);
    void pause() { mPaused = true; }
    void resume() { mPaused = false; }
    bool isPaused() const { return mPaused; }

    // State.
    bool isFinished() const { return mFinished; }
    bool isAutoPlay() const { return mIsAutoPlay; }
    bool isAtRest() const;
    bool anyCellBusy() const;
    int levelTicks() const { return mLevelTicks; }
    double levelTime() const { return mLevelTicks / double(TICKS_PER_SECOND); }
    int totalScore() const { return mTotalScore; }
    int coinsCollected() const { return mCoinsCollected; }
    int totalBlocksCrushed() const { return mTotalBlocksCrushed; }
    int numCrushedBlocks() const { return mNumCrusedBlocks; }
    bool allBlocksCrushed() const { return mIsAllBlocksCrushed; }
    int hintsCount() const { return mHintsCount; }
    int stepCounter() const { return mStepCounter; }
    int maxSkipStep() const { return static_cast<int>(mLevel->solution.size()); }
    int skipsCount() const { return mSkipsCount; }
    bool completeSolutionUsed() const { return mCompleteSolutionUsed; }
    const std::optional<WinResult>& winResult() const { return mWin; }
    const Level& level() const { return *mLevel; }
    const LevelContext& context() const { return mContext; }
    const Durations& durations() const { return mDurations; }

    const std::vector<Piece>& pieces() const { return mPieces; }
    const std::vector<int>& movableBlocks() const { return mMovable; }
    const std::vector<int>& blocksToRemove() const { return mBlocksToRemove; }
    const std::vector<int>& blocksToBlow() const { return mBlocksToBlow; }
    int activeBlock() const { return mActiveBlock; }
    int coin1() const { return mCoin1; }
    int coin2() const { return mCoin2; }
    // Grid cell (0..9, 0..11): a piece index, NONE or BORDER.
    int cell(int column, int row) const { return mGrid[column][row]; }
    int codeAt(int column, int row) const;
    int historyLength() const;

    // The playing cells in the text form of Layout.
    std::string dump() const;

    // Search support: run until the board rests at the point where a playback
    // would take its next step (true), or is finished (false). Idle ticks are
    // skipped at once; the result is the one of plain ticks.
    bool settleFast(int maxTicks = 100000);
    // Hands a step to a piece as playback does. False when the cell holds no movable piece.
    bool giveStep(const Move& move);
    // Completes the tick interrupted by settleFast.
    void finishTick();
    // The rest state as bytes: codes and explosive flags of the playing cells.
    using RestKey = std::array<unsigned char, FIELD_COLS * FIELD_ROWS>;
    RestKey restKey() const;

private:
    using Kind = HistoryEntry::Kind;

    void start();
    void buildGrid();
    // Timeouts and phases of one tick; false when an undo took the tick.
    bool runPhases();
    // The board timeouts that open a tick; false when an undo took the tick.
    bool runTimeouts();
    void afterPhases();
    void advanceCells();
    void advancePiece(int index);
    void runCompletion(int index, Piece::Completion c);

    void teleportPhase();
    void fallPhase();
    void pairPhase();
    void blastPhase();
    void horizontalPhase();
    void carryRule();
    void verticalLiftPhase();
    void playbackStep();

    void groupCompletion(int group);
    void blastCompletion();
    void computeWin();

    void undoCycle();
    void moveInGrid(int index, int col, int row);
    void stepTween(int index);
    void record(int index, Kind kind, int value);
    // Fills "stand" for every movable piece without an entry of this event.
    void standOthers(int value);
    void removePiece(int index);
    void addPiece(int index);
    void animRemove(int index, Piece::Removal kind, Piece::Completion completion, int group = -1, int tx = 0,
                    int ty = 0);
    bool occupied(int col, int row) const { return mGrid[col][row] != NONE; }
    bool inRemoval(int index) const;
    bool inBlast(int index) const;
    bool anyMovableTweening() const;
    int pick(double x, double y) const;
    void requestBoundaryIfMoving();
    int stepTicks() const;

    std::shared_ptr<const Level> mLevel;  // shared by copies of the board
    std::optional<TeleportPair> mTeleport;
    LevelContext mContext;
    Durations mDurations;
    BoardEvents* mEvents = nullptr;
    bool mRecordHistory = true;
    bool mPlaybackTiming = false;
    bool mIsTeleporting = false;

    std::vector<Piece> mPieces;   // every piece in creation order (the cell list)
    std::vector<int> mMovable;
    std::vector<int> mBlocksToRemove;
    std::vector<int> mBlocksToBlow;
    std::vector<std::vector<int>> mGroups;
    std::array<std::array<int, FIELD_ROWS + 2>, FIELD_COLS + 2> mGrid{};
    int mCoin1 = -1, mCoin2 = -1;

    bool mPaused = false;
    bool mFinished = false;
    double mAccumulated = 0;
    int mLevelTicks = 0;
    int mIdleTicks = 0;
    int mShineTicks = 0;
    bool mIsIdle = false;
    int mCoinTimeout = -1;
    bool mCoin1Plays = true;
    bool mCoinsResultAnim = false;

    int mActiveBlock = -1;
    bool mIsActiveTouch = false;
    bool mNewBlockAdded = false;
    bool mNeedToSaveCurrentPosition = false;
    bool mStepMoving = false;
    int mStepCounter = 0;

    bool mIsUndo = false;
    int mUndoTimeout = -1;

    int mSkipStep = 0;
    int mSkipsCount = 100;
    bool mIsAutoPlay = false;
    bool mCompleteSolutionUsed = false;
    int mHintsCount = 0;

    int mTotalScore = 0;
    int mCoinsCollected = 0;
    int mTotalBlocksCrushed = 0;
    int mNumCrusedBlocks = 0;
    bool mIsAllBlocksCrushed = true;
    std::optional<WinResult> mWin;

    int mHistLen = 0;       // entries every movable history holds
    int mEventChanged = 0;  // pieces that got an entry of the running event
    long mChanges = 0;      // bumped by every change the phases make
    long mCompletions = 0;  // bumped by every tween end and completion
};

}  // namespace game::field::rules
