/*
 * Checks two art libraries: OLCommon, which is there once the game has booted, and OLField, which
 * has to be created and disposed through the registry on Kestrune. Lookups by id or cell code hand
 * out objects of the caller's own, or null for a key they do not know. OLField finishes building
 * in later frames and reports it by a callback; disposing it clears its static fields, and its
 * block lookup then gives null.
 */
#include "GameFixture.h"

#include "engine/display/OButton.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLField.h"

using namespace shell_test;
using game::libraries::OLCommon;
using game::libraries::OLField;

TEST(Libraries, EveryCommonElementBuildsAsANewObjectEachTime) {
    Game game;
    ASSERT_TRUE(game.booted);
    for (const std::string& id : OLCommon::ids()) {
        auto a = OLCommon::getElementByID(id);
        auto b = OLCommon::getElementByID(id);
        ASSERT_TRUE(a && b) << id;
        // This compares pointers. A shared object could sit under one parent only, and disposing
        // it would spoil it for its other holders.
        EXPECT_NE(a, b) << id;
        EXPECT_EQ(a->parent(), nullptr) << id;
    }
    // Pins the size of the library, so adding or removing an element means changing this number
    // too.
    EXPECT_EQ(OLCommon::ids().size(), 75u);
    EXPECT_EQ(OLCommon::btnPauseMain, "backMain");
    EXPECT_EQ(OLCommon::btnMix, "mix");
    // Kinds the callers take them as.
    for (const char* id : {"btnClose", "btnAcceptAllert", "backMain", "undo", "mix", "btnShare", "sendLives"})
        EXPECT_TRUE(OLCommon::getElement<engine::display::OButton>(id)) << id;
    for (const char* id : {"LevelIco", "chest"}) EXPECT_TRUE(OLCommon::getElement<engine::display::OFrameAnimation>(id)) << id;
    EXPECT_TRUE(OLCommon::getElement<engine::display::OTextField>("messageNum"));
    // Disposing one copy leaves the others and the library.
    auto one = OLCommon::getElement<engine::display::OButton>("btnClose");
    auto two = OLCommon::getElement<engine::display::OButton>("btnClose");
    one->dispose();
    // A width above 0 shows that the second button kept its content when the first was disposed.
    EXPECT_GT(two->width(), 0);
    EXPECT_TRUE(OLCommon::getElement<engine::display::OButton>("btnClose"));
    EXPECT_EQ(OLCommon::getElementByID("noSuchElement"), nullptr);
}

TEST(Libraries, TheRegistryMakesOneOfEachClassAndCallsBackOnceBuilt) {
    Game game;
    ASSERT_TRUE(game.booted);
    EXPECT_NE(Kestrune::getLib<OLCommon>(), nullptr);
    EXPECT_EQ(Kestrune::getLib<OLField>(), nullptr);
    int ready = 0;
    Kestrune::createLib<OLField>([&] { ++ready; });
    // Asked again while building: called back at once, nothing new made.
    int again = 0;
    Kestrune::createLib<OLField>([&] { ++again; });
    // Checked before any frame has run, so this callback does not mean that the library is built.
    // Only the first caller's callback tells that.
    EXPECT_EQ(again, 1);
    ASSERT_TRUE(game.until([&] { return ready > 0; }));
    EXPECT_EQ(ready, 1);
    game.frames(3);
    EXPECT_EQ(ready, 1) << "the pending callback is cleared once called";
    EXPECT_EQ(game.layer(), std::vector<std::string>{"game::windows::OWLogin"}) << "libraries never enter the layer";

    // The board art by cell code.
    for (int code : {0, 5, 6, 17, -1}) EXPECT_EQ(OLField::getBlock(code), nullptr) << code;
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::display::OImage>(OLField::getBlock(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::display::OFrameAnimation>(OLField::getBlock(3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::display::OImage>(OLField::getBlock(7))) << "the common bomb";
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::display::OFrameAnimation>(OLField::getBlock(10)));
    // Codes 11 to 16 have both a block and a mega bomb; 17 is the first past them and gives null
    // from both lookups.
    for (int code = 11; code <= 16; ++code) {
        EXPECT_TRUE(OLField::getBlock(code)) << code;
        EXPECT_TRUE(OLField::getMegaBomb(code)) << code;
    }
    auto bar = OLField::getDiamond(12, true);
    ASSERT_TRUE(bar && OLField::greenDBar);
    // The bar shares the texture of the static greenDBar but is an object of its own, so a caller
    // can place or dispose it without touching the static one.
    EXPECT_EQ(bar->texture(), OLField::greenDBar->texture());
    EXPECT_NE(bar, OLField::greenDBar.get());
    // Code 10 has a block, as checked above, but no diamond, so a code that one lookup knows may
    // be null in another.
    EXPECT_EQ(OLField::getDiamond(10), nullptr);
    EXPECT_EQ(OLField::getMegaBomb(17), nullptr);
    EXPECT_TRUE(OLField::getTrain() && OLField::getHelpText() && OLField::getTimeLight());

    Kestrune::disposeLib<OLField>();
    EXPECT_EQ(Kestrune::getLib<OLField>(), nullptr);
    EXPECT_FALSE(OLField::greenDBar) << "disposal clears the static fields";
    // Code 1 gave an image while the library stood. After disposal callers must be ready for null
    // from the same code.
    EXPECT_EQ(OLField::getBlock(1), nullptr);
}
