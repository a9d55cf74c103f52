/*
 * Boots the game, swaps in a fake audio backend and calls the application's tap handler directly
 * with hand-made tap events. The channels that the backend collects show which taps made a sound.
 * The registered sounds and the backend are process-wide, so the test resets both at its end.
 */
#include "GameFixture.h"

#include "engine/display/OButton.h"
#include "engine/events/OTouchEvent.h"
#include "engine/media/OSoundManager.h"
#include "engine/media/FakeAudio.h"
#include "game/libraries/OLCommon.h"
#include "platform/audio/Audio.h"

using namespace shell_test;
using engine::media::OSoundManager;

TEST(ButtonSound, EveryButtonTapPlaysOneOfTheTwoSoundsOnceTheSplashHasGone) {
    Game game;
    ASSERT_TRUE(game.booted);
    auto audio = std::make_shared<fake::Audio>();
    platform::audio::Audio::setBackend(audio);
    auto btn1 = std::make_shared<fake::Sound>(200);
    auto btn2 = std::make_shared<fake::Sound>(200);
    OSoundManager::addSound("btn1", btn1);
    OSoundManager::addSound("btn2", btn2);
    OSoundManager::setSoundVolume(1);
    auto button = game::libraries::OLCommon::getElement<engine::display::OButton>("btnClose");
    auto picture = game::libraries::OLCommon::getElementByID("star");
    ASSERT_TRUE(button && picture);
    auto tap = [&](platform::display::DisplayObject* target) {
        engine::events::OTouchEvent event(engine::events::OTouchEvent::TOUCH_TAP, {});
        event.setTarget(target);
        game.app()->onTap(event);
    };

    // Booting has already raised this flag, because Game waits for it, so the test lowers it by
    // hand to get the silent state back.
    game::SConfig::isCompletePreloader = false;
    tap(button.get());
    EXPECT_TRUE(audio->channels.empty()) << "no sound before the splash has gone";

    game::SConfig::isCompletePreloader = true;
    tap(picture.get());
    EXPECT_TRUE(audio->channels.empty()) << "only buttons sound";
    // A fixed seed makes the picks repeatable. Each of the 20 taps must open exactly one channel,
    // and both sounds must turn up among them.
    Kestrune::random().seed(7);
    for (int i = 0; i < 20; ++i) tap(button.get());
    EXPECT_EQ(audio->channels.size(), 20u);
    EXPECT_FALSE(audio->of(btn1).empty());
    EXPECT_FALSE(audio->of(btn2).empty());
    OSoundManager::reset();
    platform::audio::Audio::setBackend(nullptr);
}
