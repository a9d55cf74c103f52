#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/field/rules/match3/Durations.h"
#include "game/field/rules/match3/Event.h"
#include "game/field/rules/match3/GemPool.h"
#include "game/field/rules/match3/Move.h"
#include "game/field/rules/match3/Piece.h"

namespace game::field::rules::match3 {

// One cell of a laid-out board: a gem code (0 for none) and what it carries.
struct CellSpec {
    int code = 0;
    bool frozen = false;
    bool diamond = false;
    int bonus = BONUS_NONE;
};

// A number in [0, 1) from the game's seeded random source.
using RandomSource = std::function<double()>;

// The saved once-per-player tutorial flags, by tutorial type.
struct TutorialFlags {
    std::function<bool(const std::string&)> get;
    std::function<void(const std::string&)> set;
};

struct BoardConfig {
    int pack = 0;                      // the current pack; pack 1 has a smaller goal
    double originX = 0, originY = 0;   // board's cell layer on the screen, design units
    double scale = 1;                  // device pixels per design unit
    RandomSource random;
    TutorialFlags flags;
    Durations durations = Durations::standard();
};

// Something flying over the board: a collected diamond, a time token, a
// colour-bomb missile. Screen design units.
struct Flight {
    enum class Kind { Diamond, Time, Missile };
    int id = 0;
    Kind kind = Kind::Diamond;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    int ticks = 0, elapsed = 0;
    int code = 0;
    int target = -1;  // missile: its target piece and that piece's generation
    unsigned targetGeneration = 0;
    int slot = 0;     // diamond: its slot in the counter row
    double progress() const { return ticks > 0 ? static_cast<double>(elapsed) / ticks : 1.0; }
};

struct HintArrow {
    bool visible = false;
    double x = 0, y = 0;  // board units
    double rotation = 0;  // degrees
};

// The timed match-3 board: grid, pieces, touches, runs, cascades, bonuses,
// boosters, clock, goal and tutorials, advanced in ticks of 1/60 s.
class Board {
public:
    static constexpr int COLS = 8;
    static constexpr int ROWS = 8;
    static constexpr int CELL = 76;
    static constexpr int NUDGE = 19;

    inline static const std::string TUTORIAL_SWAP = "tutorial_match3";
    inline static const std::string TUTORIAL_DIAMOND = "tutorial_match3_specstone";
    inline static const std::string TUTORIAL_BOOSTER = "tutorial_match3_bombboost";

    explicit Board(BoardConfig config);

    void setListener(std::function<void(const Event&)> listener) { mListener = std::move(listener); }
    void setTimeUpdate(std::function<void(int)> callback, int seconds);
    void setGemsUpdate(std::function<void(int, int)> callback);
    void setBoostRect(Rect stagePixels) { mBoostRects.push_back(stagePixels); }

    void start();
    // Lays out the board from rows of codes (tests and tools); replaces start's layout.
    void setLayout(const std::vector<std::vector<CellSpec>>& rows);

    // Frame step: whole ticks accumulated from the frame's seconds.
    void advanceTime(double seconds);
    void tick();

    // Touches in board units.
    void touchBegin(double x, double y);
    void touchMove(double x, double y);
    void touchEnd();
    void apply(const Move& move);

    void pause() { mPaused = true; }
    void resume() { mPaused = false; }
    bool isPaused() const { return mPaused; }
    void mixBoard(bool tween);

    // Boosters: charge as a whole number; a drop at the icon's top-left, board units.
    int booster(int index) const;
    double boosterCharge(int index) const { return mBoosters[static_cast<std::size_t>(index)]; }
    void boostTouchBegin(int index);
    bool boostTouchEnd(int index, double x, double y);

    // Tutorials.
    void checkTutorial();
    bool isShowTutorial() const { return mShowTutorial; }
    const std::string& tutorialType() const { return mTutorialType; }
    bool isTutorialModal() const;
    void tutorialSpecComplete() { mShowTutorial = false; }
    void removeBoostTutorial();

    // State for the view and tests.
    int pieceAt(int col, int row) const { return mGrid[col][row]; }
    const Piece& piece(int id) const { return mPool.at(id); }
    Piece& piece(int id) { return mPool.at(id); }
    const std::vector<int>& pieces() const { return mCellList; }
    int selected() const { return mActiveBlock; }
    bool selectionFrame() const { return mFrame; }
    const std::vector<Flight>& flights() const { return mFlights; }
    const HintArrow& hintArrow() const { return mArrow; }
    int goal() const { return mTotalDiamonds; }
    int diamondsCollected() const { return mTotalDiamondsPicked; }
    int diamondsOnBoard() const { return mDimondsOnBoard; }
    int levelTime() const { return mLevelTime; }
    int remaining() const { return mCountTime; }
    long long ticks() const { return mTicks; }
    bool isFinished() const { return mFinished; }
    bool resultOpened() const { return mResultOpened; }
    bool isIdle() const;
    bool isSettled() const;  // idle, full, nothing moving, no flight
    const GemPool& pool() const { return mPool; }
    // Tests and tools: a game already under way.
    void setDiamondsCollected(int n) { mTotalDiamondsPicked = n; }
    void setBoosterCharge(int index, double value) { mBoosters[static_cast<std::size_t>(index)] = value; }

    // Runs on the board (piece ids), horizontal ones first.
    std::vector<std::vector<int>> lookForMatches() const;
    bool lookForPossibles();
    std::vector<std::pair<int, int>> lookForAllPossibles();

private:
    using Runs = std::vector<std::vector<int>>;

    void emit(Event e) const;
    void sound(const char* name, int slot = -1) const;
    int drawCode();
    int drawIndex(int n);

    void clearBoard();
    int addBlock(int code, int col, int row);
    void freePiece(int id);
    void initField();

    void moveTo(Piece& p, double seconds, double x, double y, Ease e, std::function<void()> done,
                bool reaction = false);
    void cancelNudge(Piece& p);
    void advancePiece(Piece& p);

    int pick(double x, double y, bool anyActive) const;
    void clickPiece(int id);
    void unselect(int id);
    void makeSwap(int a, int b, bool back);
    void swapEnded(int a, int b, bool back);

    void findAndRemoveMatches();
    void settle();
    void enableRemoveAnimation(RemoveKind kind, const std::vector<int>& list);
    void onRemoved(std::vector<int> list);
    void lookForNeighbors(const std::vector<int>& list);
    void removeContactedBlocks(const std::vector<int>& list);
    void moveDownAndCreateNew();
    void setDropEnded(int id);
    bool anyPiece(bool swapping, bool dropping, bool tweening, bool animating) const;
    bool matchPattern(int c, int r, int pattern);

    void checkMatchesToCreateBonus(const Runs& runs);
    void tryBonus(int kind);
    void bonusEffect(int id);
    void commonRemove(const std::vector<int>& area);
    void lightning(const char* name, int c0, int r0, int c1, int r1);
    void chargeBoosters(int n);
    bool removeBlocksByBomb(int index, double x, double y);

    void countTime();
    void finish(bool immediate);
    void openResult();
    void deactivateAll();
    void activateAll();

    void startFlight(Flight f);
    void advanceFlights();
    void arrive(const Flight& f);

    void idleHint();
    void fakeSwap(int mover, int target);
    void endSwapTutorial();
    void checkDimondTutorial();
    void checkBoostTutorial();
    Rect toStage(double bx, double by, double w, double h) const;

    BoardConfig mConfig;
    std::function<void(const Event&)> mListener;
    std::function<void(int)> mTimeCallback;
    std::function<void(int, int)> mGemsCallback;

    GemPool mPool;
    std::array<std::array<int, ROWS>, COLS> mGrid{};
    std::vector<int> mCellList;
    int mQueued = 0;
    int mActiveBlock = -1;
    bool mFrame = false;
    bool mIsActiveTouch = false;
    double mStartX = 0, mStartY = 0;
    std::vector<int> mSwappingBlocks;

    int mTotalDiamonds = 20;
    int mTotalDiamondsPicked = 0;
    int mDimondsOnBoard = 0;
    double mDiamondsDropPercent = 20;

    int mLevelTime = 0;
    long long mClockTicks = 0;
    int mLastTime = 0;
    int mCountTime = 0;
    long long mTicks = 0;
    double mAccumulated = 0;

    bool mPaused = false;
    bool mFinished = false;
    bool mResultOpened = false;

    long long mIdleTicks = 0;
    bool mIsNoActive = true;

    bool mShowTutorial = false;
    std::string mTutorialType;
    bool mSpecTutorial = false;
    bool mBoostTutorial = false;
    bool mBoostTouched = false;
    std::array<double, 3> mBoosters{};
    std::vector<Rect> mBoostRects;

    std::vector<std::pair<int, int>> mHintsArray;
    bool mCollecting = false;
    HintArrow mArrow;

    std::vector<Flight> mFlights;
    int mNextFlight = 1;
    bool mLightning = false;
    bool mRefillPending = false;

    struct Delayed {
        int ticksLeft;
        std::function<void()> call;
    };
    std::vector<Delayed> mDelayed;
};

}  // namespace game::field::rules::match3
