/*
 * Plays boards through the view code the way a finger would and checks that cell views, clips and
 * callbacks follow the rules core. Most tests build a BoardOnScreen, which boots the game and
 * loads the board art, then open a level, touch it and step frames until the board rests. They
 * compare two sides of the same piece: its state in the board and the view found through its piece
 * id. The two FieldBase tests run without the booted game, and the parameterised tests take their
 * levels from the shipped set. Art must be loaded before a board opens, and the board must go
 * before the art does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/field/Block.h"
#include "game/field/CellBase.h"
#include "game/field/FieldMain.h"
#include "game/field/rules/LevelFormat.h"
#include "game/libraries/OLField.h"
#include "game/shell/GameFixture.h"
#include "platform/display/Quad.h"

using game::field::Block;
using game::field::CellBase;
using game::field::FieldBase;
using game::field::FieldMain;
using game::libraries::OLField;
using namespace game::field::rules;

namespace {

// The set is read from disk on the first call and shared by the later ones, so references into it
// stay valid until the process ends. The environment variable must be set before that first call,
// because its value goes straight into a std::string.
const LevelSet& shipped() {
    static const LevelSet set = LevelSet::load(std::string(std::getenv("KESTRUNE_APP_DIR")) + "/global/data");
    return set;
}

Level levelFrom(const std::string& picture) {
    Level l;
    l.id = "t";
    auto layout = Layout::fromText(picture);
    EXPECT_TRUE(layout.has_value());
    if (layout) l.layout = *layout;
    return l;
}

// A board on the booted game's root, with the board art loaded, stepped by
// the test as the level screen steps it: one board step per frame.
struct BoardOnScreen {
    explicit BoardOnScreen(int width = 640, int height = 960) : game(width, height) {
        EXPECT_TRUE(game.booted);
        bool ready = false;
        shell_test::Kestrune::createLib<OLField>([&] { ready = true; });
        // Loading finishes through a callback while frames run, so the constructor pumps the game
        // until the flag is set. A board opened earlier would have no art to build its views from.
        EXPECT_TRUE(game.until([&] { return ready; }));
    }
    // Teardown runs from the user to the used: the board leaves its parent, is disposed and
    // released, then the art library goes, and the game member is destroyed after this body. The
    // null check covers tests that never call open().
    ~BoardOnScreen() {
        if (field) {
            if (auto* p = field->parent()) p->removeChild(field.get());
            field->dispose();
        }
        field.reset();
        shell_test::Kestrune::disposeLib<OLField>();
    }

    // The board joins the stage before start(). Call this once per fixture, since the destructor
    // takes down just the board that field holds at the end.
    void open(const Level& level, const LevelContext& context = {}) {
        field = FieldBase::create<FieldMain>(level, context);
        game.app()->addChild(field);
        field->start();
    }
    // The cell layer's origin on the stage, in design units.
    double originX() const { return field->prX() + field->cellLayer()->prX(); }
    double originY() const { return field->prY() + field->cellLayer()->prY(); }
    void frame() {
        // The board steps before the game frame, so that frame already sees the positions this
        // step produced.
        field->advanceTime(1.0 / 60);
        game.frames(1, 17);
    }
    // Steps until two frames in a row are calm, as one calm frame may merely fall between two
    // movements. A finished board also counts as success, which lets a winning last move pass. The
    // result is false when maxFrames runs out first; 2000 steps of 1/60 are about 33 seconds of
    // board time.
    bool rest(int maxFrames = 2000) {
        int calm = 0;
        for (int i = 0; i < maxFrames && !field->isFinished(); ++i) {
            frame();
            const Board& b = field->board();
            // Three signs must agree: the rules at rest, no cell busy and no undo under way. Any
            // busy frame sets the count back to zero.
            calm = (b.isAtRest() && !b.anyCellBusy() && !b.checkUndo()) ? calm + 1 : 0;
            if (calm >= 2) return true;
        }
        return field->isFinished();
    }
    // A finger drag of the piece in (column, row) by count cells, in stage design units.
    void drag(const Move& m, int framesPerStep = 1) {
        // Aims at the middle of the cell. With cells of 76 and an origin of -76, column 3 gives 3
        // * 76 + 38 - 76 = 190.
        const double cx = m.column * BLOCK_SIZE + BLOCK_SIZE / 2.0 + originX();
        const double cy = m.row * BLOCK_SIZE + BLOCK_SIZE / 2.0 + originY();
        // The axis comes from the piece itself: a LIFT_V is dragged along its column, whatever
        // else lies there along its row. It is read before the touch, while the piece is still in
        // its starting cell.
        const bool vertical = field->board().codeAt(m.column, m.row) == code::LIFT_V;
        field->touchBeginAt(cx, cy);
        frame();
        const int n = std::abs(m.count), dir = m.count < 0 ? -1 : 1;
        // The finger advances one cell per step, measured from the starting point and not from the
        // last step. A move of {4, 9, -1} gives n = 1 and dir = -1, so one touch at cx - 76; a
        // count of 0 is a plain touch and release.
        for (int i = 1; i <= n; ++i) {
            double d = dir * i * BLOCK_SIZE;
            field->touchMoveAt(vertical ? cx : cx + d, vertical ? cy + d : cy);
            for (int f = 0; f < framesPerStep; ++f) frame();
        }
        // The release does not wait for the pieces to stop. Callers that need a settled board call
        // rest() afterwards.
        field->touchEndAt();
    }

    // Declared before field, so it is destroyed after it.
    shell_test::Game game;
    std::shared_ptr<FieldMain> field;
};

}  // namespace

// Delays are in milliseconds while advanceTime() takes seconds, so two steps of 0.01 make the
// timeouts of 20 due. The board is never started, which shows that counting does not depend on
// start().
TEST(FieldBase, TimeoutsCountTheBoardsOwnStepsInOrderAndCancelExactly) {
    auto field = FieldBase::create<FieldMain>(Level{}, LevelContext{});
    std::vector<std::string> fired;
    // The inner lambda copies name, because note's parameter is gone by the time a timeout fires;
    // fired outlives the callbacks and is held by reference.
    auto note = [&](const char* name) { return [&fired, name](const std::vector<std::any>&) { fired.push_back(name); }; };
    field->setTimeout(note("zero"), 0);
    int a = field->setTimeout(note("a"), 20);
    field->setTimeout(note("b"), 20);
    int c = field->setTimeout(note("c"), 20);
    // The argument is wrapped as a std::string on purpose: a bare literal would be stored as const
    // char* and the any_cast would throw.
    field->setTimeout([&](const std::vector<std::any>& args) { fired.push_back(std::any_cast<std::string>(args.at(0))); },
                      50, {std::string("arg")});
    field->clearTimeout(c);
    // A board not yet started still counts its timeouts.
    field->advanceTime(0.01);
    EXPECT_TRUE(fired.empty());
    field->advanceTime(0.01);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"})) << "due together: in the order set; the cleared one never";
    field->clearTimeout(a);  // already fired: nothing
    // One large step passes the mark of 50 as well, so "arg" fires now, and the zero delay has had
    // every chance to fire and has not.
    field->advanceTime(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "arg"})) << "a zero delay never fires";
    // Set from a callback: counted from the next step.
    field->setTimeout([&](const std::vector<std::any>&) { field->setTimeout(note("inner"), 10); }, 10);
    field->advanceTime(0.01);
    // The outer timeout fires in this step but records nothing, so the size stays 3. Its inner
    // timeout of 10 gets no share of the step that created it and comes due in the next one.
    EXPECT_EQ(fired.size(), 3u);
    field->advanceTime(0.01);
    EXPECT_EQ(fired.back(), "inner");
    field->dispose();
}

TEST(FieldBase, ACellWritesItsViewOnlyWhenItsPositionChanged) {
    CellBase cell(2, 76);
    cell.setX(10);
    cell.setX(30);
    cell.setY(40);
    cell.render();
    EXPECT_EQ(cell.getView()->prX(), 30) << "the last value of the frame";
    EXPECT_EQ(cell.getView()->prY(), 40);
    // The view is moved behind the cell's back. A render that wrote its position again would bring
    // back 30, so a surviving 5 proves that nothing was written.
    cell.getView()->setPrX(5);
    cell.render();
    EXPECT_EQ(cell.getView()->prX(), 5) << "no change since the last render: the view is left alone";
    cell.dispose();
}

TEST(FieldMain, AFingerDragMovesThePieceViewsAndTheySettleWhereTheRulesPutThem) {
    BoardOnScreen s;
    // The literal coordinates below hold at scale 1, so any other scale ends the test here.
    ASSERT_EQ(engine::core::OApplication::scale(), 1);
    s.open(levelFrom("........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "..b.....\n"
                     "C.o.#..C\n"
                     "########\n"));
    const Board& b = s.field->board();
    // Ids are taken while the layout is untouched. A piece keeps its id as it moves, so the same
    // numbers are compared with other cells later on.
    const int stone = b.cell(3, 9), gem = b.cell(3, 8);
    ASSERT_GE(stone, 0);
    auto stoneView = s.field->block(stone)->getView();
    auto gemView = s.field->block(gem)->getView();
    EXPECT_EQ(stoneView->prX(), 3 * 76);
    EXPECT_EQ(stoneView->prY(), 9 * 76);
    ASSERT_TRUE(s.field->block(stone)->picture()) << "the stone has its art";
    ASSERT_TRUE(s.field->block(b.coin1())->animation()) << "the coin is an animation";

    std::vector<std::string> sounds;
    s.field->onSound = [&](const std::string& id, bool) { sounds.push_back(id); };

    // The finger asks three cells to the right; the wall at column 5 leaves one.
    EXPECT_EQ(s.originX(), -76) << "playing cell (1, 1) at the board's origin";
    const double cx = 3 * 76 + 38 + s.originX(), cy = 9 * 76 + 38 + s.originY();
    s.field->touchBeginAt(cx, cy);
    EXPECT_TRUE(s.field->block(stone)->selected()) << "the piece under the finger shows its frame";
    s.frame();
    // A touch 19 units outside the piece's cell still picks it.
    s.field->touchEndAt();
    s.frame();
    // 38 units reach the cell's left edge from its middle and 19 more lie beyond it.
    s.field->touchBeginAt(cx - 38 - 19, cy);
    ASSERT_TRUE(s.field->block(stone)->selected());
    // The finger jumps the whole way in one event, unlike drag(), so the rules have to cut the
    // request short at the wall.
    s.field->touchMoveAt(cx + 3 * 76, cy);
    std::vector<double> xs;
    bool stepEffect = false;
    // Four frames are sampled while the stone travels from 228 to 304. The first sample must lie
    // strictly between them, which a view that jumped to its target would fail. The effect flag is
    // latched, as one frame with a trail is enough.
    for (int i = 0; i < 4; ++i) {
        s.frame();
        xs.push_back(stoneView->prX());
        stepEffect = stepEffect || s.field->activeSteps() > 0;
    }
    EXPECT_GT(xs.front(), 3 * 76) << "the view follows the tween";
    EXPECT_LT(xs.front(), 4 * 76);
    EXPECT_TRUE(stepEffect) << "a step leaves its trail effect";
    // Letting go clears the selection at once, with no frame in between, even though the stone may
    // still be travelling.
    s.field->touchEndAt();
    EXPECT_FALSE(s.field->block(stone)->selected());
    ASSERT_TRUE(s.rest());
    EXPECT_EQ(b.cell(4, 9), stone);
    EXPECT_EQ(stoneView->prX(), 4 * 76);
    EXPECT_EQ(stoneView->prY(), 9 * 76);
    // The gem on top fell to the floor beside the wall's row and its view went with it.
    EXPECT_EQ(b.cell(3, 9), gem);
    EXPECT_EQ(gemView->prX(), 3 * 76);
    EXPECT_EQ(gemView->prY(), 9 * 76);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "move"), sounds.end());
    // rest() does not look at effects, so they get up to 120 frames of their own to run out.
    for (int i = 0; i < 120 && s.field->activeSteps() > 0; ++i) s.frame();
    EXPECT_EQ(s.field->activeSteps(), 0) << "finished effects go back to their pool";
}

// Per frame of one tick, which clip a removed piece shows.
struct ClipLog {
    // Counters hold the number of frames in which a clip existed; -1 marks a value that was never
    // recorded. pictureHiddenInBlast would stay true if no blast were seen at all, so it means
    // something only together with the explosion count.
    int strike = 0, removal = 0, explosion = 0;
    int strikeLastFrame = -1, removalLastFrame = -1, firstRemovalElapsed = -1;
    double smallestShrink = 1;
    bool pictureHiddenInBlast = true;
};

TEST(FieldMain, RemovalClipsLastExactlyThePhasesTheRulesCount) {
    BoardOnScreen s;
    s.open(levelFrom("........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "...B....\n"
                     "Cr.r...C\n"
                     "########\n"));
    const Board& b = s.field->board();
    const Durations& d = Durations::standard();
    // The ids are read before the drag, since these cells change hands as soon as pieces move: the
    // gem goes to column 3 and the bomb drops into the cell it left.
    const int g1 = b.cell(2, 9), g2 = b.cell(4, 9), bomb = b.cell(4, 8);
    // The red gem leaves from under the bomb and closes the pair; the bomb falls and goes off.
    s.drag({4, 9, -1});
    // drag() has already run two frames, one after the touch and one after its single step.
    // Logging starts here, so a clip shown in those two would be missing from the counts.
    ClipLog pair, blast;
    for (int i = 0; i < 400 && (b.pieces()[g1].onBoard || b.pieces()[bomb].onBoard); ++i) {
        s.frame();
        const auto& gem = *s.field->block(g1);
        // Checked in every frame of the loop, so a view that lagged one tick behind the rules
        // would fail.
        ASSERT_EQ(gem.getView()->visible(), b.pieces()[g1].onBoard) << "the view leaves on the tick the core removes it";
        if (gem.strikeClip()) {
            ++pair.strike;
            pair.strikeLastFrame = gem.strikeClip()->currentFrame();
            EXPECT_TRUE(gem.strikeClip()->visible());
        }
        if (gem.removeClip()) {
            // The post-increment counts each frame, while the condition holds in the first one
            // alone. Ticks elapsed are the full length of the pair removal less what is left of
            // it.
            if (!pair.removal++) pair.firstRemovalElapsed = d.pairRemovalTicks() - b.pieces()[g1].animLeft;
            pair.removalLastFrame = gem.removeClip()->currentFrame();
            EXPECT_EQ(gem.getView()->getChildIndex(gem.removeClip().get()), 0) << "the removal lies under the piece";
        }
        EXPECT_FALSE(gem.strikeClip() && gem.removeClip());
        pair.smallestShrink = std::min(pair.smallestShrink, gem.shrink());
        const auto& bombView = *s.field->block(bomb);
        if (bombView.explosionClip()) {
            ++blast.explosion;
            // One frame with the picture visible turns the flag false for good.
            blast.pictureHiddenInBlast = blast.pictureHiddenInBlast && !bombView.picture()->visible();
        }
    }
    EXPECT_FALSE(b.pieces()[g2].onBoard);
    // The tick a removal starts on is already counted when it is first drawn.
    EXPECT_EQ(pair.strike, ticksFor(d.removeBlockBlick) - 1);
    EXPECT_EQ(pair.removal, ticksFor(d.removeBlockMain));
    EXPECT_EQ(pair.firstRemovalElapsed, ticksFor(d.removeBlockBlick)) << "the removal follows the strike's last tick";
    // Frames are numbered from zero, so the last one is totalFrames() - 1.
    EXPECT_EQ(pair.strikeLastFrame, OLField::getExplosionStrike()->totalFrames() - 1) << "the strike plays to its end";
    EXPECT_EQ(pair.removalLastFrame, OLField::getRemoveMain()->totalFrames() - 1);
    EXPECT_LT(pair.smallestShrink, 0.1) << "the piece shrinks away under the removal";
    EXPECT_FALSE(b.pieces()[bomb].onBoard);
    EXPECT_EQ(blast.explosion, d.blastTicks() - 1);
    EXPECT_TRUE(blast.pictureHiddenInBlast);
    // Once the piece is off the board its view is put back to its normal look: no explosion clip,
    // picture on, shrink 1. An undo can then bring the piece back without rebuilding it.
    EXPECT_FALSE(s.field->block(bomb)->explosionClip());
    EXPECT_TRUE(s.field->block(bomb)->picture()->visible()) << "shown again for an undo";
    EXPECT_EQ(s.field->block(g1)->shrink(), 1);
}

TEST(FieldMain, TheClipsAreDrawnToTheLengthsTheRulesCount) {
    // No board is opened; the fixture is here to load the art library.
    BoardOnScreen s;
    // Ties three things together: the length of the drawn clip, the constant in the rules and the
    // standard durations. If art is redrawn to another length, the loop fails; if the durations
    // change alone, the last three checks do.
    const struct {
        std::shared_ptr<engine::display::OFrameAnimation> clip;
        double length;
    } clips[] = {{OLField::getExplosionStrike(), clip::removeBlockBlick},
                 {OLField::getRemoveMain(), clip::removeBlockMain},
                 {OLField::getExplosionDinamite(), clip::explosionDinamite}};
    for (const auto& c : clips) {
        ASSERT_TRUE(c.clip);
        EXPECT_GT(c.clip->totalFrames(), 2);
        EXPECT_NEAR(c.clip->totalTime(), c.length, 1e-9);
    }
    EXPECT_EQ(Durations::standard().removeBlockBlick, clip::removeBlockBlick);
    EXPECT_EQ(Durations::standard().removeBlockMain, clip::removeBlockMain);
    EXPECT_EQ(Durations::standard().explosionDinamite, clip::explosionDinamite);
}

TEST(FieldMain, EverySevenSecondsTheGemsAtRestShineOnce) {
    BoardOnScreen s;
    s.open(levelFrom("........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "Cr.g...C\n"
                     "########\n"));
    const Board& b = s.field->board();
    auto red = s.field->block(b.cell(2, 9)), green = s.field->block(b.cell(4, 9));
    auto coin = s.field->block(b.cell(1, 9));
    ASSERT_TRUE(red->shine());
    EXPECT_FALSE(coin->shine()) << "only gems shine";
    // 390 steps of 1/60 are 6.5 seconds, just short of the shine. The game's own frames are
    // skipped, as the board's clock is all that matters here.
    for (int i = 0; i < 60 * 7 - 30; ++i) s.field->advanceTime(1.0 / 60);
    EXPECT_FALSE(red->shine()->visible());
    // The green gem is moving when the shine comes.
    s.field->touchBeginAt(4 * BLOCK_SIZE + 38 + s.originX(), 9 * BLOCK_SIZE + 38 + s.originY());
    bool moving = false;
    // Up to one more second is stepped, from 6.5 to 7.5, and the loop stops on the step in which
    // the shine appears.
    for (int i = 0; i < 60 && !red->shine()->visible(); ++i) {
        // The target alternates between the gem's own cell and the next one to the right, to keep
        // the gem on the move.
        s.field->touchMoveAt(4 * BLOCK_SIZE + 38 + s.originX() + (i % 2 ? 76 : 0), 9 * BLOCK_SIZE + 38 + s.originY());
        s.field->advanceTime(1.0 / 60);
        const auto tweening = [&](int column) {
            const int id = b.cell(column, 9);
            // A cell's value is not necessarily a piece index, so both bounds are checked before
            // it is used as one.
            return id >= 0 && static_cast<std::size_t>(id) < b.pieces().size() && b.pieces()[id].tweening;
        };
        // Overwritten on every step, so after the loop it describes the step on which the shine
        // came. Both columns are asked because the gem may be registered in either. If it happened
        // to stand still then, the check on the green gem is skipped.
        moving = tweening(4) || tweening(5);
    }
    s.field->touchEndAt();
    ASSERT_TRUE(red->shine()->visible()) << "the board's shine reaches the gem views";
    EXPECT_TRUE(red->shine()->isPlaying());
    if (moving) EXPECT_FALSE(green->shine()->visible()) << "a moving gem does not shine";
    for (int i = 0; i < 60; ++i) s.frame();
    EXPECT_FALSE(red->shine()->visible()) << "it plays once";
    EXPECT_EQ(red->shine()->currentFrame(), 0);
}

TEST(FieldMain, UndoAndRestartBringTheViewsBackToTheStartLayout) {
    BoardOnScreen s;
    s.open(levelFrom("........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "........\n"
                     "..b.....\n"
                     "C.o.#..C\n"
                     "########\n"));
    const int stone = s.field->board().cell(3, 9);
    // Starts below any valid value, so a result of 0 or more proves that the callback ran.
    int undoSeconds = -1;
    s.field->onUndo = [&](int seconds) { undoSeconds = seconds; };
    s.drag({3, 9, 1});
    ASSERT_TRUE(s.rest());
    ASSERT_EQ(s.field->block(stone)->getView()->prX(), 4 * 76);
    ASSERT_TRUE(s.field->undoTouched());
    // An undo plays out over frames; rest() treats it as busy, so the positions below are final.
    ASSERT_TRUE(s.rest());
    EXPECT_GE(undoSeconds, 0) << "the screen hears of the undo";
    EXPECT_EQ(s.field->block(stone)->getView()->prX(), 3 * 76);
    EXPECT_EQ(s.field->block(s.field->board().cell(3, 8))->getView()->prY(), 8 * 76) << "the gem is back on the stone";

    // The same move is made again so that restart() has a changed board to reset.
    s.drag({3, 9, 1});
    ASSERT_TRUE(s.rest());
    // The cell list and the layer's children must both match this count afterwards; leftover views
    // from before the restart would make the layer larger.
    const auto before = s.field->cells().size();
    s.field->restart(true);
    s.frame();
    EXPECT_EQ(s.field->cells().size(), before) << "one view per piece, the old ones gone";
    EXPECT_EQ(s.field->cellLayer()->numChildren(), static_cast<int>(before));
    // Looked up by cell again, as the id from before the restart need not apply to the rebuilt
    // board.
    const int fresh = s.field->board().cell(3, 9);
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(s.field->block(fresh)->getView()->prX(), 3 * 76);
}

class StoredSolution : public ::testing::TestWithParam<const char*> {};

TEST_P(StoredSolution, PlayedByFingerThroughTheViewWinsTheLevel) {
    auto it = shipped().levels.find(GetParam());
    ASSERT_NE(it, shipped().levels.end());
    const Level& level = it->second;
    ASSERT_FALSE(level.solution.empty());
    BoardOnScreen s;
    s.open(level, {1, 1, level.id, 1, 100});
    std::optional<WinResult> won;
    s.field->onWin = [&](const WinResult& r) { won = r; };
    // The starting layout may have to settle first; a drag aimed at a falling piece could miss it.
    ASSERT_TRUE(s.rest());
    for (const Move& m : level.solution) {
        // A solution with superfluous moves fails here, since the win must not come before the
        // last one.
        ASSERT_FALSE(won) << "won before the last step";
        ASSERT_GE(s.field->board().cell(m.column, m.row), 0) << m.column << "," << m.row << "\n" << s.field->board().dump();
        s.drag(m);
        ASSERT_TRUE(s.rest()) << s.field->board().dump();
    }
    // rest() may return before the win is reported, so the callback gets up to 120 further frames.
    for (int i = 0; i < 120 && !won; ++i) s.frame();
    ASSERT_TRUE(won) << s.field->board().dump();
    EXPECT_GE(won->stars, 1);
    EXPECT_TRUE(s.field->isFinished());
    const auto point = s.field->winPoint(*won);
    EXPECT_EQ(point.x, won->meetX) << "at scale 1, coin 1's cell-layer x less the layer's offset plus a cell";
    EXPECT_EQ(point.y, won->meetY);
    // Every piece view stands where the rules left its piece.
    for (std::size_t i = 0; i < s.field->board().pieces().size(); ++i) {
        const Piece& p = s.field->board().pieces()[i];
        auto view = s.field->block(static_cast<int>(i));
        // Pieces without a view, or already removed from the board, have no position to compare.
        if (!view || !p.onBoard) continue;
        EXPECT_EQ(view->getView()->prX(), p.x) << i;
        EXPECT_EQ(view->getView()->prY(), p.y) << i;
    }
}

// An id listed here must exist in the shipped set and carry a solution, since the test asserts
// both.
INSTANTIATE_TEST_SUITE_P(Shipped, StoredSolution, ::testing::Values("1", "45", "64", "75"));

class BoardRender : public ::testing::TestWithParam<int> {};

// The parameter multiplies the stage size. Backdrop sizes and positions are multiplied by it by
// hand, while setPrX() and setPrY() take design units and stay the same.
TEST_P(BoardRender, AMidLevelBoardRendersToPng) {
    const int k = GetParam();
    auto it = shipped().levels.find("75");
    ASSERT_NE(it, shipped().levels.end());
    BoardOnScreen s(640 * k, 960 * k);
    // A sea backdrop and a sand panel stand in for the level screen's frame.
    auto sea = std::make_shared<platform::display::Quad>(640 * k, 960 * k, 0x1B6FA8);
    // The panel is 8 units larger than the 8 x 10 cells. It starts at (15, 125) and the board at
    // (19, 129), which leaves a rim of 4 on every side. Both quads are added before the board, so
    // it is drawn over them.
    auto sand = std::make_shared<platform::display::Quad>(8 * 76 * k + 8 * k, 10 * 76 * k + 8 * k, 0xF2D49B);
    sand->setX(15 * k);
    sand->setY(125 * k);
    s.game.app()->addChild(sea);
    s.game.app()->addChild(sand);
    s.open(it->second, {8, 5, "75", 1, 100});
    s.field->setPrX(19);
    s.field->setPrY(129);
    ASSERT_TRUE(s.rest());
    const auto& solution = it->second.solution;
    // With 7 moves, 7 / 2 = 3 are played to rest and the move at index 3 is the one caught in
    // motion.
    for (std::size_t i = 0; i < solution.size() / 2; ++i) {
        s.drag(solution[i]);
        ASSERT_TRUE(s.rest());
    }
    // One more drag, caught while its pieces move.
    s.drag(solution[solution.size() / 2]);
    s.frame();
    // Every piece shown, moving ones included, lies on the board's 8 x 10 cells
    // (columns and rows count from 1 in the cell layer, whose units are pixels).
    auto* cells = s.field->cellLayer().get();
    int shown = 0;
    for (int i = 0; i < cells->numChildren(); ++i) {
        auto* piece = cells->getChildAt(i).get();
        if (!piece->visible()) continue;
        const auto b = piece->getBounds(cells);
        // Pieces with nothing to draw have empty bounds and would not tell anything about the
        // edges.
        if (b.width <= 0 || b.height <= 0) continue;
        ++shown;
        // Cells start at 76 and end at 9 * 76 across and 11 * 76 down, with 2 units of tolerance.
        // At k = 2 that allows x from 148 to 1372 and y from 148 to 1676.
        EXPECT_GE(b.x, (76 - 2) * k) << i;
        EXPECT_GE(b.y, (76 - 2) * k) << i;
        EXPECT_LE(b.x + b.width, (9 * 76 + 2) * k) << i;
        EXPECT_LE(b.y + b.height, (11 * 76 + 2) * k) << i;
    }
    // Keeps the loop above from passing merely because nothing was visible.
    EXPECT_GT(shown, 10);
    ASSERT_TRUE(s.game.savePng("board_mid_level_" + std::to_string(k) + "x.png"));
}

INSTANTIATE_TEST_SUITE_P(Scales, BoardRender, ::testing::Values(1, 2));
