/*
 * Drives the match-three screen with mouse events and stepped frames, then compares the board's
 * state with what the views show. Each test builds its own Match3, and those about boosters set a
 * layout and charges directly on the board before dragging. Frames must run after an input or a
 * charge change before the views are read. The tutorial tests follow a hint from opening to
 * closing along with the blocker and the counted events, and the last test steps a time bonus view
 * by hand.
 */
#include "Match3Fixture.h"

#include "game/objects/OTimeBonusView.h"

using namespace m3screen_test;

namespace {

// Drags booster k from its icon so that it lands on cell (c, r).
void dragBooster(Match3& m, int k, int c, int r) {
    auto* s = m.screen();
    auto* icon = s->boostIcon(k);
    const double sc = engine::core::OApplication::scale();
    // Measured before the press, because the icon hides once the drag starts. Bounds include the
    // display scale while the mouse and cell centres do not, hence the divisions by sc.
    const auto b = icon->getBounds(nullptr);
    const double x0 = (b.x + b.width / 2) / sc, y0 = (b.y + b.height / 2) / sc;
    const auto centre = s->field()->cellCentre(c, r);
    // The copy hangs above the finger, its top-left corner handed to the board.
    const double w = b.width / sc, h = b.height / sc;
    // Works back from where the copy's corner must land, 38 left of and above the cell centre. For
    // a copy 80 by 90 and a centre of (300, 400), the finger ends at x = 300 - 38 + 40 = 302, or
    // 292 for booster 0, and at y = 400 - 38 + 90 = 452.
    const double x1 = centre.x - 38 + w / 2 - (k == 0 ? 10 : 0), y1 = centre.y - 38 + h;
    m.mouse(SDL_MOUSEBUTTONDOWN, x0, y0);
    m.game.frames(1);
    // Moves a fifth of the way per frame, so the screen sees a drag under way instead of one jump.
    // The fifth step lands exactly on the target.
    for (int i = 1; i <= 5; ++i) {
        m.mouse(SDL_MOUSEMOTION, x0 + (x1 - x0) * i / 5, y0 + (y1 - y0) * i / 5);
        m.game.frames(1);
    }
    m.mouse(SDL_MOUSEBUTTONUP, x1, y1);
    // Gives the drop time to strike before the caller looks at the board.
    m.game.frames(2);
}

}  // namespace

TEST(Match3Boosters, AChargedBoosterDraggedOntoTheBoardStrikesAndShowsAsUsed) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    auto& board = s->field()->board();
    board.setLayout(gridWith({}));
    // Below 100 no drag starts.
    board.setBoosterCharge(0, 99);
    // Cover and glow are read only after frames have run, since the charge was set on the board
    // and not through the screen.
    m.game.frames(2);
    EXPECT_TRUE(s->boostCover(0)->visible());
    EXPECT_FALSE(s->boostGlow(0)->visible());
    m.mouse(SDL_MOUSEBUTTONDOWN, s->boostIcon(0)->x() / engine::core::OApplication::scale() + 50,
            s->boostIcon(0)->getBounds(nullptr).y / engine::core::OApplication::scale() + 50);
    m.game.frames(1);
    EXPECT_FALSE(s->draggedBoost());
    // Ends the refused press, so the next one starts from a released button.
    m.mouse(SDL_MOUSEBUTTONUP, 0, 0);
    m.game.frames(1);

    board.setBoosterCharge(0, 100);
    m.game.frames(2);
    EXPECT_FALSE(s->boostCover(0)->visible());
    EXPECT_TRUE(s->boostGlow(0)->visible());
    // A drop off the board misses: still charged, glow back.
    auto* icon = s->boostIcon(0);
    const auto b = icon->getBounds(nullptr);
    const double sc = engine::core::OApplication::scale();
    m.mouse(SDL_MOUSEBUTTONDOWN, (b.x + b.width / 2) / sc, (b.y + b.height / 2) / sc);
    m.game.frames(1);
    EXPECT_TRUE(s->draggedBoost());
    EXPECT_FALSE(icon->visible());
    // Released where it was pressed, over the icon and so off the board.
    m.mouse(SDL_MOUSEBUTTONUP, (b.x + b.width / 2) / sc, (b.y + b.height / 2) / sc);
    m.game.frames(2);
    EXPECT_FALSE(s->draggedBoost());
    EXPECT_TRUE(icon->visible());
    EXPECT_TRUE(s->boostGlow(0)->visible());
    EXPECT_EQ(board.booster(0), 100);

    // The piece is noted before the strike, because the cell may hold another one, or none,
    // afterwards.
    const int hit = board.pieceAt(4, 4);
    dragBooster(m, 0, 4, 4);
    EXPECT_EQ(board.booster(0), 0) << "the strike took the charge";
    // By now the struck piece may still be playing its animation or already be out of use; either
    // proves the hit.
    EXPECT_TRUE(board.piece(hit).isAnimating() || !board.piece(hit).inUse);
    m.game.frames(2);
    EXPECT_TRUE(icon->visible());
    EXPECT_TRUE(s->boostCover(0)->visible());
    // With the charge back at 0 the cover returns to its first frame.
    EXPECT_EQ(s->boostCover(0)->currentFrame(), 0);
    EXPECT_FALSE(s->boostGlow(0)->visible());
}

TEST(Match3Boosters, TheSuperBoostersBoltsStartAtTheStruckCellsCentre) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    auto& board = s->field()->board();
    board.setLayout(gridWith({}));
    board.setBoosterCharge(2, 100);
    m.game.frames(2);
    auto* layer = s->effectLayer();
    ASSERT_TRUE(layer);
    // New bolts are added after the existing children. If the layer held 6, the bolts are children
    // 6 to 9, which is the range the loop walks.
    const int before = layer->numChildren();
    dragBooster(m, 2, 3, 5);
    ASSERT_EQ(board.booster(2), 0) << "the booster struck";
    // Must hold before the loop, which treats every child past the old count as a bolt.
    ASSERT_EQ(layer->numChildren(), before + 4) << "a bolt up, right, down and left";
    const double sc = engine::core::OApplication::scale();
    const auto centre = s->field()->cellCentre(3, 5);
    for (int i = before; i < layer->numChildren(); ++i) {
        auto bolt = layer->getChildAt(i);
        // Bolt positions are local to the layer. They are taken to global coordinates and divided
        // by the scale to match cellCentre(), with one unit of tolerance.
        const auto start = layer->localToGlobal({bolt->x(), bolt->y()});
        EXPECT_NEAR(start.x / sc, centre.x, 1) << i;
        EXPECT_NEAR(start.y / sc, centre.y, 1) << i;
    }
}

TEST(Match3Boosters, OnlyTheBombCanBeDraggedWhileItsTutorialShows) {
    // Both tests that wait for a hint to open by itself pass false as the third argument.
    Match3 m(640, 960, false);
    ASSERT_TRUE(m.game.booted);
    // With the swap and diamond tutorials marked as done, the bomb's is the one left to show.
    m.info().setLastMatch3TutorialStatus(Board::TUTORIAL_SWAP, true);
    m.info().setLastMatch3TutorialStatus(Board::TUTORIAL_DIAMOND, true);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    auto& board = s->field()->board();
    board.setLayout(gridWith({}));
    board.setBoosterCharge(1, 100);
    // Both boosters are fully charged, so the refusal of booster 1 below can only come from the
    // tutorial.
    board.setBoosterCharge(0, 100);
    m.game.until([&] { return m.top<OWTutorialMatch3>() != nullptr; }, 60);
    auto* hint = m.top<OWTutorialMatch3>();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->type(), OWTutorialMatch3::TYPE_TUTORIAL_MATCH3_BOMBBOOST);
    // There is no button to dismiss this hint: dragging the bomb is what closes it.
    EXPECT_FALSE(hint->acceptButton()->visible());
    EXPECT_TRUE(m.game.app()->IsBlendedBlockerShowed);
    EXPECT_TRUE(s->active()) << "the hint leaves the game active";
    // The dynamite is refused.
    const auto b = s->boostIcon(1)->getBounds(nullptr);
    const double sc = engine::core::OApplication::scale();
    m.mouse(SDL_MOUSEBUTTONDOWN, (b.x + b.width / 2) / sc, (b.y + b.height / 2) / sc);
    m.game.frames(1);
    EXPECT_FALSE(s->draggedBoost());
    m.mouse(SDL_MOUSEBUTTONUP, (b.x + b.width / 2) / sc, (b.y + b.height / 2) / sc);
    m.game.frames(1);
    // The back key leaves the hint alone.
    m.game.app()->onKeyDown(game::Kestrune::KEY_BACK);
    m.game.frames(2);
    EXPECT_TRUE(m.top<OWTutorialMatch3>());
    dragBooster(m, 0, 3, 3);
    EXPECT_FALSE(m.top<OWTutorialMatch3>()) << "the hint closed when the drag began";
    EXPECT_EQ(m.count("1st_run_bomb_use"), 1);
    EXPECT_EQ(board.booster(0), 0);
    // Closing the hint must also clear the board's tutorial flag and the blocker.
    EXPECT_FALSE(board.isShowTutorial());
    EXPECT_FALSE(m.game.app()->IsBlendedBlockerShowed);
}

TEST(Match3Tutorial, TheFirstSwapHintSitsAwayFromThePairAndClosesWhenTheSwapIsMade) {
    Match3 m(640, 960, false);
    ASSERT_TRUE(m.game.booted);
    auto* s = m.openAndPlay();
    ASSERT_TRUE(s);
    m.game.until([&] { return m.top<OWTutorialMatch3>() != nullptr; }, 30);
    auto* hint = m.top<OWTutorialMatch3>();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->type(), OWTutorialMatch3::TYPE_TUTORIAL_MATCH3);
    EXPECT_FALSE(hint->acceptButton()->visible());
    EXPECT_FALSE(hint->acceptButton()->touchable());
    // The hinted swap closes it.
    auto& board = m.screen()->field()->board();
    // The hinted pair is the one the arrow stands between.
    const auto arrow = board.hintArrow();
    const game::field::rules::match3::Piece* a = nullptr;
    const game::field::rules::match3::Piece* b = nullptr;
    for (auto [mover, target] : board.lookForAllPossibles()) {
        const auto& pm = board.piece(mover);
        const auto& pt = board.piece(target);
        const bool vertical = pm.col == pt.col;
        // Along the direction of the swap the point is the edge shared by the cells; across it,
        // the middle of the cell. Columns 2 and 3 in row 4 give (3 * CELL, 4.5 * CELL); rows 4 and
        // 5 in column 2 give (2.5 * CELL, 5 * CELL).
        const double x = vertical ? pm.col * Board::CELL + Board::CELL / 2.0 : std::max(pm.col, pt.col) * Board::CELL;
        const double y = vertical ? std::max(pm.row, pt.row) * Board::CELL : pm.row * Board::CELL + Board::CELL / 2.0;
        // The same pair listed the other way round gives the same point, so it does not matter
        // which of the two is kept.
        if (x == arrow.x && y == arrow.y) a = &pm, b = &pt;
    }
    // Both pointers are read by the swipe, so a missing match has to stop the test.
    ASSERT_TRUE(a && b);
    m.swipe(a->col, a->row, b->col, b->row);
    m.game.until([&] { return !m.top<OWTutorialMatch3>(); }, 60);
    EXPECT_FALSE(m.top<OWTutorialMatch3>());
    EXPECT_EQ(m.count("1st_run_stone_swipe"), 1);
    // Pop-ups opened with the same placement rule, in both halves.
    for (double posY : {700.0, 200.0}) {
        m.game.app()->openWindow<OWTutorialMatch3>(OWTutorialMatch3::TYPE_TUTORIAL_MATCH3,
                                                   platform::display::Rectangle{100, posY - 80, 200, 100}, posY,
                                                   engine::utils::Callback{});
        auto* p = m.top<OWTutorialMatch3>();
        ASSERT_TRUE(p);
        const double h = p->height();
        // 480 is half the screen height of 960. With a height of 200, posY 700 puts the hint at
        // 700 - 280 = 420, above the spot, and posY 200 puts it at 200 + 40 = 240, below it.
        EXPECT_NEAR(p->y(), posY > 480 ? posY - 1.4 * h : posY + 0.2 * h, 1e-6) << posY;
        // Closed before the next round, so that top() finds the new pop-up and not this one.
        m.game.app()->closeWindow<OWTutorialMatch3>();
        m.game.frames(1);
    }
    EXPECT_FALSE(m.game.app()->IsBlendedBlockerShowed);
}

TEST(Match3Tutorial, TheDiamondHintsOkCallsBackBeforeItCloses) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    m.openAndPlay();
    bool called = false;
    bool openWhenCalled = false;
    // The hinted rectangle spans x 300 to 400 and y 600 to 710, the limits the arrow is checked
    // against below.
    m.game.app()->openWindow<OWTutorialMatch3>(OWTutorialMatch3::TYPE_TUTORIAL_MATCH3_SPECSTONE,
                                               platform::display::Rectangle{300, 600, 100, 110}, 600.0,
                                               engine::utils::Callback([&] {
                                                   called = true;
                                                   // Whether the hint is open has to be noted inside
                                                   // the callback; after the tap it is closed in either
                                                   // case.
                                                   openWhenCalled = m.top<OWTutorialMatch3>() != nullptr;
                                               }));
    auto* hint = m.top<OWTutorialMatch3>();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->acceptButton()->visible());
    ASSERT_TRUE(hint->arrow());
    // Below the middle: the panel sits above the gem and the arrow hangs from
    // below the panel with its tip in the hinted rectangle.
    const auto panel = hint->background()->getBounds(nullptr);
    const auto arrow = hint->arrow()->getBounds(nullptr);
    EXPECT_LT(panel.y + panel.height, 600);
    // Allows the arrow to overlap the panel's lower edge by one unit.
    EXPECT_GE(arrow.y, panel.y + panel.height - 1);
    EXPECT_GT(arrow.y + arrow.height, 600);
    EXPECT_LT(arrow.y + arrow.height, 710);
    EXPECT_GT(arrow.x + arrow.width / 2, 300);
    EXPECT_LT(arrow.x + arrow.width / 2, 400);
    m.game.frames(2);
    m.tap(hint->acceptButton());
    EXPECT_TRUE(called);
    EXPECT_TRUE(openWhenCalled);
    EXPECT_FALSE(m.top<OWTutorialMatch3>());
    EXPECT_EQ(m.count("1st_run_stone_swipe") + m.count("1st_run_bomb_use"), 0) << "the diamond hint sends nothing";
}

TEST(Match3TimeBonus, HandsBackingAndGlowStepPerCall) {
    Match3 m;
    ASSERT_TRUE(m.game.booted);
    m.openAndPlay();
    game::objects::OTimeBonusView view;
    ASSERT_TRUE(view.hour() && view.minutes() && view.backing() && view.light());
    auto& bg = *view.backing();
    // Entry 0 is the state before the first call, so entry i is the state after i calls.
    std::vector<double> alpha{bg.alpha()}, scale{bg.scaleX()};
    for (int i = 1; i <= 160; ++i) {
        // The steps go by calls, not by the time passed in. After 100 calls the hour hand stands
        // at 300, or 3 per call, and the minute hand at 700, or 7 per call; the angles are not
        // wrapped at 360.
        view.advanceTime(0.5);
        alpha.push_back(bg.alpha());
        scale.push_back(bg.scaleX());
        if (i == 100) {
            EXPECT_NEAR(view.hour()->prRotation(), 300, 1e-6);
            EXPECT_NEAR(view.minutes()->prRotation(), 700, 1e-6);
            EXPECT_NEAR(bg.prRotation(), 400, 1e-6);
            EXPECT_NEAR(view.light()->prRotation(), 200, 1e-6);
        }
    }
    // The first call leaves alpha at 1. It then falls to 0.3 over 70 calls and climbs back over
    // the next 70, averaging 0.01 per call.
    EXPECT_DOUBLE_EQ(alpha[1], 1);
    EXPECT_NEAR(alpha[71], 0.3, 1e-6);
    EXPECT_NEAR(alpha[141], 1, 1e-6);
    // Scale peaks at 1.4 after 40 calls and shrinks to 0.3 by call 150, 1.1 over 110 calls. Call
    // 151 must already grow again, which fixes the turning point.
    EXPECT_NEAR(scale[40], 1.4, 1e-6);
    EXPECT_NEAR(scale[150], 0.3, 1e-6);
    EXPECT_GT(scale[151], scale[150]);
    view.dispose();
}
