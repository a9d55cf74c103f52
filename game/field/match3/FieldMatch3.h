#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "game/field/FieldBase.h"
#include "game/field/match3/GemView.h"
#include "game/field/rules/match3/Board.h"
#include "game/particles/GameParticleSystem.h"

namespace game::field::match3 {

// The timed match-3 board on screen. It holds the rules core, turns the
// screen's touches into board units, and each frame copies the pieces into
// their views, draws the flights, the hint arrow and the lightning into the
// effects layer, and turns the core's events into sounds, tutorials, the
// cut-out blocker and the result pop-ups.
class FieldMatch3 : public FieldBase {
    O_CLASS(game::field::match3, FieldMatch3)
public:
    using Board = rules::match3::Board;

    explicit FieldMatch3(rules::match3::BoardConfig config);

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

    void setEffectContainer(std::shared_ptr<engine::display::OSprite> layer) { mEffects = std::move(layer); }
    // Stage pixels of the screen.
    void setBoostRect(const rules::match3::Rect& rect) { mBoard->setBoostRect(rect); }
    void setGemsUpdate(std::function<void(int, int)> callback) { mBoard->setGemsUpdate(std::move(callback)); }
    void setTimeUpdate(std::function<void(int)> callback, int seconds) {
        mBoard->setTimeUpdate(std::move(callback), seconds);
    }
    void checkTutorial() { mBoard->checkTutorial(); }
    int booster(int index) const { return mBoard->booster(index); }
    bool isShowTutorial() const { return mBoard->isShowTutorial(); }
    const std::string& tutorialType() const { return mBoard->tutorialType(); }
    void mixBoard(bool tween) { mBoard->mixBoard(tween); }
    void boostTouchBegin(int index) { mBoard->boostTouchBegin(index); }
    // The dragged icon's top-left corner in stage design units.
    bool boostTouchEnd(int index, double stageX, double stageY);

    Board& board() { return *mBoard; }
    const Board& board() const { return *mBoard; }
    // The view of a piece id, or null while it has none.
    const GemView* gem(int piece) const;
    // Board units of a stage point in design units.
    FieldBase::Point toBoard(double stageX, double stageY) const;
    // Stage design units of the centre of a cell.
    FieldBase::Point cellCentre(int col, int row) const;
    int flightViews() const { return static_cast<int>(mFlights.size()); }
    // Collected diamonds stay in their slots of the counter row.
    int collectedViews() const { return static_cast<int>(mCollected.size()); }
    int runningShards() const { return static_cast<int>(mBursts.size()); }
    // The bolts in the effects layer, until the next removal accounting.
    const std::vector<std::shared_ptr<engine::display::OFrameAnimation>>& lightning() const { return mLightning; }

private:
    void onEvent(const rules::match3::Event& e);
    void sync();
    void syncFlights();
    GemView& viewOf(const rules::match3::Piece& piece);
    void clearLightning();

    rules::match3::BoardConfig mConfig;
    std::unique_ptr<Board> mBoard;
    std::shared_ptr<engine::display::OSprite> mEffects;
    std::map<int, std::unique_ptr<GemView>> mGems;  // by piece id
    struct FlightView {
        rules::match3::Flight::Kind kind;
        std::shared_ptr<platform::display::DisplayObject> view;
        double toX = 0, toY = 0;
    };
    std::map<int, FlightView> mFlights;  // by flight id
    std::vector<std::shared_ptr<platform::display::DisplayObject>> mCollected;
    struct Burst {
        std::string id;
        particles::GameParticleSystem::Effect effect;
        double left;
    };
    std::shared_ptr<particles::GameParticleSystem> mShards;
    std::vector<Burst> mBursts;
    std::vector<std::shared_ptr<engine::display::OFrameAnimation>> mLightning;
    std::shared_ptr<engine::display::OImage> mArrow;
    std::vector<rules::match3::Event> mPending;
    bool mStarted = false;
};

}  // namespace game::field::match3
