#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/OFrameAnimation.h"
#include "game/field/Block.h"
#include "game/field/FieldBase.h"
#include "game/field/Teleport.h"
#include "game/field/rules/Board.h"
#include "game/objects/OPooler.h"
#include "game/objects/OTutorial.h"

namespace game::field {

// The puzzle board on screen. It holds the rules core, turns touches into the
// core's drags, and each frame copies the pieces' state into their views and
// maps the core's events onto step effects, coin animations and sounds. What
// the level means outside the board (win, undo, solution end) goes to the
// screen through the callbacks below.
class FieldMain : public FieldBase, public rules::BoardEvents {
    O_CLASS(game::field, FieldMain)
public:
    static inline const std::string POOL_TRAIN = "movie_train";

    FieldMain(rules::Level level, rules::LevelContext context,
              const rules::Durations& durations = rules::Durations::standard());

    void init() override;
    void start() override;
    void advanceTime(double time) override;
    void touchBegin(engine::events::OTouchEvent& event) override;
    void touchMove(engine::events::OTouchEvent& event) override;
    void touchEnd(engine::events::OTouchEvent& event) override;
    // The same with the touch's stage position in design units.
    void touchBeginAt(double stageX, double stageY);
    void touchMoveAt(double stageX, double stageY);
    void touchEndAt();
    void pause() override;
    void resume() override;
    void dispose() override;

    bool undoTouched();
    bool skipSolutionByValue(int value);
    void restart(bool withResetAutoPlay = false);

    bool started() const { return mBoard != nullptr; }
    const rules::Board& board() const { return *mBoard; }
    bool isFinished() const { return mBoard && mBoard->isFinished(); }
    // The view of the core's piece of that index; null once the piece is gone.
    std::shared_ptr<Block> block(int piece) const;
    const std::shared_ptr<Teleport>& teleport() const { return mTeleport; }
    // Where the coins met, in device pixels relative to the board.
    struct DevicePoint {
        double x = 0, y = 0;
    };
    DevicePoint winPoint(const rules::WinResult& result) const;
    int activeSteps() const { return static_cast<int>(mSteps.size()); }
    // The teaching overlay of the first slots of pack 1, or null.
    objects::OTutorial* tutorial() const { return mTutorial.get(); }

    // The screen's hooks; each may be empty.
    std::function<void(const rules::WinResult&)> onWin;
    std::function<void(int levelSeconds)> onUndo;
    std::function<void()> onSolutionComplete;
    std::function<void(const std::string& id, bool newInstance)> onSound;
    std::function<void(bool idle)> onIdle;

    // Board events.
    void sound(const std::string& id, bool newInstance) override;
    void stepStarted(int piece, int fromCol, int fromRow) override;
    void undoStarted(int levelSeconds) override;
    void solutionComplete() override;
    void win(const rules::WinResult& result) override;
    void coinAlternation(bool coin1Plays) override;
    void idle() override;
    void active() override;
    void shine() override;

private:
    void buildViews();
    void dropViews();
    void sync();
    void finishSteps();
    void addTutorial();
    void dropTutorial();
    void recordResult(const rules::WinResult& result);
    int levelNumber() const;

    rules::Level mLevel;
    rules::LevelContext mContext;
    rules::Durations mDurations;
    std::unique_ptr<rules::Board> mBoard;
    std::vector<std::shared_ptr<Block>> mBlocks;  // by the core's piece index
    std::shared_ptr<Teleport> mTeleport;
    std::unique_ptr<objects::OPooler> mPool;
    std::vector<std::shared_ptr<engine::display::OFrameAnimation>> mSteps;
    std::map<std::string, int> mSoundInstances;
    std::shared_ptr<objects::OTutorial> mTutorial;
};

}  // namespace game::field
