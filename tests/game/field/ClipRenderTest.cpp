// The board clips on the real game screens, caught mid-clip and written as
// PNG at the design size and at 2x.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../level/LevelFixture.h"
#include "../m3screen/Match3Fixture.h"
#include "game/field/Block.h"

namespace {

using game::field::Block;
using platform::display::DisplayObject;
using platform::display::Rectangle;

// Gives "640x960" for the file names, so the pictures of the two sizes do not overwrite each
// other.
std::string tag(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// On stage, and neither it nor an ancestor hidden or clear.
bool shown(const DisplayObject* o) {
    // A null or detached object counts as not shown. The walk upwards is needed because a hidden
    // parent hides its children without changing their own flags.
    if (!o || !o->stage()) return false;
    for (; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

// The clip lies over the cell: it holds the cell's centre and is centred on it
// within a quarter cell. Both in stage pixels.
void expectOverCell(const DisplayObject& clip, double cx, double cy, const char* what) {
    // A cell is 76 design units wide, so a quarter of it is 19 units: 19 pixels at scale 1 and 38
    // at scale 2. Holding the centre is not enough by itself, as a large clip could do that while
    // lying well to one side.
    const double s = engine::core::OApplication::scale();
    const Rectangle b = clip.getBounds(nullptr);
    EXPECT_TRUE(b.contains(cx, cy)) << what << ": bounds " << b.x << "," << b.y << " " << b.width << "x" << b.height
                                    << " miss the cell centre " << cx << "," << cy;
    EXPECT_NEAR(b.x + b.width / 2, cx, 19 * s) << what;
    EXPECT_NEAR(b.y + b.height / 2, cy, 19 * s) << what;
}

// ---- the puzzle level screen ----

struct Puzzle : level_test::Level {
    using level_test::Level::Level;

    // Stage pixels of the centre of the piece's cell.
    double stageX(int piece) const {
        // The piece's position is its cell's corner within the cell layer, so the offsets of the
        // field and the layer are added first. Then 38, half of the 76-unit cell, leads to the
        // centre, and devX turns the sum into stage pixels.
        const auto& p = field().board().pieces()[piece];
        return devX(field().prX() + field().cellLayer()->prX() + p.x + 38);
    }
    double stageY(int piece) const {
        const auto& p = field().board().pieces()[piece];
        return devY(field().prY() + field().cellLayer()->prY() + p.y + 38);
    }
    // Plays the stored solution by touches until found(piece) holds for a
    // piece; its index, or -1 when the level ends first.
    int playUntil(const std::function<bool(const Block&)>& found) {
        // Gives the first piece in board order that matches. Pieces without a block are passed
        // over.
        auto check = [&] {
            const auto& pieces = field().board().pieces();
            for (std::size_t i = 0; i < pieces.size(); ++i)
                if (auto b = field().block(static_cast<int>(i)); b && found(*b)) return static_cast<int>(i);
            return -1;
        };
        for (const auto& m : solution()) {
            drag(m);
            // Waits for the board to settle before the next touch, for at most 600 frames a move.
            // Three calm frames in a row are required, so one quiet frame between two animations
            // does not let the next drag in too early.
            for (int i = 0, calm = 0; i < 600 && calm < 3; ++i) {
                // Checked before each frame is advanced, so a clip can be caught on one exact
                // frame. It also comes before the finish check, so a match made by the last move
                // still counts.
                if (int p = check(); p >= 0) return p;
                if (field().isFinished()) return -1;
                game.frames(1);
                const auto& b = field().board();
                calm = (b.isAtRest() && !b.anyCellBusy() && !b.checkUndo()) ? calm + 1 : 0;
            }
        }
        // Also reached when the solution runs out of moves with the level still open.
        return -1;
    }
};

// The ASSERT macros leave only the function they stand in, and they need it to return void, which
// is why this and the other render helpers return nothing.
void renderPairRemoval(int w, int h) {
    Puzzle l(w, h);
    ASSERT_TRUE(l.game.booted);
    // Pack 1 slot 2: the first level whose solution removes a gem pair.
    ASSERT_TRUE(l.open(1, 2));
    // Stopping on an exact frame, not merely on a playing clip, catches the same moment at both
    // sizes.
    const int struck = l.playUntil([](const Block& b) { return b.strikeClip() && b.strikeClip()->currentFrame() == 1; });
    ASSERT_GE(struck, 0) << "the stored solution removes a pair";
    auto block = l.field().block(struck);
    EXPECT_TRUE(shown(block->strikeClip().get()));
    EXPECT_TRUE(shown(block->picture().get())) << "the piece shows under its strike";
    expectOverCell(*block->strikeClip(), l.stageX(struck), l.stageY(struck), "strike");
    ASSERT_TRUE(l.savePng("clip_strike_" + tag(w, h) + ".png"));

    // Runs on until the piece has shrunk below 0.6, well into the removal. The loop may also end
    // after its 60 frames, so the clip is asserted again below, and shrink above 0.1 shows that
    // the piece has not vanished yet.
    for (int i = 0; i < 60 && !(block->removeClip() && block->shrink() < 0.6); ++i) l.game.frames(1);
    ASSERT_TRUE(block->removeClip()) << "the removal follows the strike";
    EXPECT_FALSE(block->strikeClip());
    EXPECT_TRUE(shown(block->removeClip().get()));
    EXPECT_GT(block->removeClip()->currentFrame(), 0);
    EXPECT_GT(block->shrink(), 0.1);
    expectOverCell(*block->removeClip(), l.stageX(struck), l.stageY(struck), "removal");
    ASSERT_TRUE(l.savePng("clip_removal_" + tag(w, h) + ".png"));
}

void renderExplosion(int w, int h) {
    Puzzle l(w, h);
    ASSERT_TRUE(l.game.booted);
    // Pack 5 slot 2 holds the first bomb.
    ASSERT_TRUE(l.open(5, 2));
    const int blown =
        l.playUntil([](const Block& b) { return b.explosionClip() && b.explosionClip()->currentFrame() == 2; });
    ASSERT_GE(blown, 0) << "the stored solution sets the bomb off";
    auto block = l.field().block(blown);
    EXPECT_TRUE(shown(block->explosionClip().get()));
    EXPECT_FALSE(block->picture()->visible()) << "the blast hides the piece";
    expectOverCell(*block->explosionClip(), l.stageX(blown), l.stageY(blown), "explosion");
    ASSERT_TRUE(l.savePng("clip_explosion_" + tag(w, h) + ".png"));
}

void renderShine(int w, int h) {
    Puzzle l(w, h);
    ASSERT_TRUE(l.game.booted);
    ASSERT_TRUE(l.open(1, 5));
    // Board time without a touch, drawn only once the shine has come.
    auto shining = [&] {
        // The clip may exist while hidden, so being visible is what counts as shining.
        const auto& pieces = l.field().board().pieces();
        for (std::size_t p = 0; p < pieces.size(); ++p)
            if (auto b = l.field().block(static_cast<int>(p)); b && b->shine() && b->shine()->visible())
                return static_cast<int>(p);
        return -1;
    };
    int gem = -1;
    // Up to 480 steps of a sixtieth make eight seconds of board time, one more than the seven the
    // shine has to wait.
    for (int i = 0; i < 8 * 60 && gem < 0; ++i) {
        l.field().advanceTime(1.0 / 60);
        gem = shining();
    }
    // The loop stops at the first visible shine, so the level time here is the moment it came.
    EXPECT_GE(l.field().board().levelTime(), 7.0) << "not before seven seconds";
    ASSERT_GE(gem, 0) << "the board's shine reaches the gems";
    // Into the middle of the clip.
    l.game.frames(12);
    auto block = l.field().block(gem);
    EXPECT_TRUE(shown(block->shine().get()));
    EXPECT_TRUE(block->shine()->isPlaying());
    EXPECT_GT(block->shine()->currentFrame(), 0);
    expectOverCell(*block->shine(), l.stageX(gem), l.stageY(gem), "shine");
    ASSERT_TRUE(l.savePng("clip_shine_" + tag(w, h) + ".png"));
}

// ---- the bonus board ----

using m3screen_test::gridWith;
using m3screen_test::Match3;

struct Bonus : Match3 {
    using Match3::Match3;
    // Needs the bonus screen to be open, so openAndPlay comes before any use of it.
    game::field::match3::FieldMatch3& field() { return *screen()->field(); }
    // Stage pixels of the centre of a cell.
    std::pair<double, double> centre(int c, int r) {
        const double s = engine::core::OApplication::scale();
        // Unlike the puzzle's piece positions, cellCentre already covers the offsets and the half
        // cell, so only the scale is applied.
        const auto p = field().cellCentre(c, r);
        return {p.x * s, p.y * s};
    }
};

void renderIceBreak(int w, int h) {
    Bonus m(w, h);
    ASSERT_TRUE(m.game.booted);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    auto& board = m.field().board();
    // The swap closes a run of three red gems whose middle one is frozen.
    board.setLayout(gridWith({{1, 7, "R*"}, {2, 6, "R"}}));
    m.game.frames(2);
    // The index names the piece and not the cell, so the same gem can be followed through the swap
    // and compared with the cell's content at the end.
    const int iced = board.pieceAt(1, 7);
    ASSERT_TRUE(m.field().gem(iced)->iced());
    m.swipe(2, 6, 2, 7);
    const auto* gem = m.field().gem(iced);
    // The wait gives up after 120 frames without failing, so the state is asserted afterwards.
    m.game.until([&] { return gem->iceBreaking() && gem->ice()->currentFrame() >= 3; }, 120);
    ASSERT_TRUE(gem->iceBreaking()) << "the ice plays its break";
    EXPECT_TRUE(shown(gem->ice().get()));
    // The board drops the frozen state while the clip is still playing; the picture lags behind
    // the rules.
    EXPECT_FALSE(board.piece(iced).frozen);
    const auto [cx, cy] = m.centre(1, 7);
    expectOverCell(*gem->ice(), cx, cy, "ice");
    ASSERT_TRUE(m.save("clip_ice_break_" + tag(w, h)));
    m.game.until([&] { return !gem->iceBreaking(); }, 120);
    EXPECT_FALSE(gem->ice()->visible()) << "the broken ice goes";
    EXPECT_EQ(board.pieceAt(1, 7), iced) << "the gem stays";
}

void renderLightning(int w, int h) {
    Bonus m(w, h);
    ASSERT_TRUE(m.game.booted);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    auto& board = m.field().board();
    // A run through a diagonal bomb in the middle of the board.
    board.setLayout(gridWith({{3, 4, "R"}, {4, 4, "R2"}, {5, 3, "R"}}));
    m.game.frames(2);
    m.swipe(5, 3, 5, 4);
    m.game.until([&] { return !m.field().lightning().empty(); }, 120);
    ASSERT_EQ(m.field().lightning().size(), 4u) << "one bolt along each diagonal direction";
    // Lets the bolts get under way before the picture. The list is checked again because an empty
    // one would make the loop below pass without testing anything.
    m.game.frames(2);
    ASSERT_FALSE(m.field().lightning().empty());
    const double sc = engine::core::OApplication::scale();
    const auto [cx, cy] = m.centre(4, 4);
    // The bomb's cell in stage pixels: 38 units to each side of the centre, 76 across.
    const Rectangle cell{cx - 38 * sc, cy - 38 * sc, 76 * sc, 76 * sc};
    for (const auto& bolt : m.field().lightning()) {
        EXPECT_TRUE(shown(bolt.get()));
        const Rectangle b = bolt->getBounds(nullptr);
        // Two rectangles overlap when their spans overlap on both axes. The bolt need not lie
        // inside the cell, only reach into it.
        EXPECT_TRUE(b.x < cell.x + cell.width && cell.x < b.x + b.width && b.y < cell.y + cell.height &&
                    cell.y < b.y + b.height)
            << "a bolt starts at the bomb";
        // Bounds are upright boxes, so a slanting bolt shows its length in width and height; more
        // than 76 units on either means that it leaves the cell.
        EXPECT_GT(std::max(b.width, b.height), 76 * sc) << "and runs on along its diagonal";
    }
    ASSERT_TRUE(m.save("clip_lightning_" + tag(w, h)));
}

}  // namespace

// Each case builds its own game at the given size. The same helper holds at both only if the clips
// and the computed cell centres scale together.
TEST(ClipRender, PairRemovalAtTheDesignSize) { renderPairRemoval(640, 960); }
TEST(ClipRender, PairRemovalAtTwice) { renderPairRemoval(1280, 1920); }
TEST(ClipRender, ExplosionAtTheDesignSize) { renderExplosion(640, 960); }
TEST(ClipRender, ExplosionAtTwice) { renderExplosion(1280, 1920); }
TEST(ClipRender, ShineAtTheDesignSize) { renderShine(640, 960); }
TEST(ClipRender, ShineAtTwice) { renderShine(1280, 1920); }
TEST(ClipRender, IceBreakAtTheDesignSize) { renderIceBreak(640, 960); }
TEST(ClipRender, IceBreakAtTwice) { renderIceBreak(1280, 1920); }
TEST(ClipRender, LightningAtTheDesignSize) { renderLightning(640, 960); }
TEST(ClipRender, LightningAtTwice) { renderLightning(1280, 1920); }
