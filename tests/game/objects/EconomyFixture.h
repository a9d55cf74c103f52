#pragma once
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "engine/core/OTimer.h"
#include "engine/description/format/XmlLoader.h"
#include "game/data/GameInfoFixture.h"
#include "game/objects/OInternalShop.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

// The player data with the shipped configuration, the engine's timers on a
// virtual frame clock that moves with the wall clock, and an empty catalogue.
class EconomyFixture : public GameInfoFixture {
protected:
    void SetUp() override {
        GameInfoFixture::SetUp();
        game::objects::OInternalShop::reset();
        engine::core::OTimer::install(&timers);
    }
    void TearDown() override {
        engine::core::OTimer::install(nullptr);
        game::objects::OInternalShop::reset();
        GameInfoFixture::TearDown();
    }

    // Both clocks move on by whole seconds, running due timers after each.
    void pass(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds); ++i) {
            clock->advance(1000);
            frameClock->advance(1000);
            timers.runDue();
        }
    }
    // Only the calendar moves: the game was closed or in the background.
    void away(double seconds) { clock->advance(static_cast<std::int64_t>(seconds * 1000)); }
    // A value of the player as the save file holds it once written.
    platform::amf::Value savedNow(const std::string& key) {
        info->flush();
        return saved(key);
    }
    double now() const { return static_cast<double>(clock->utcMs()); }

    static std::string shippedShopText() { return TestHome::read(std::string(std::getenv("KESTRUNE_APP_DIR")) + "/global/shop.xml"); }
    static std::shared_ptr<pugi::xml_document> parseLenient(const std::string& text) {
        auto doc = std::make_shared<pugi::xml_document>();
        EXPECT_TRUE(engine::description::format::XmlLoader::load(*doc, text));
        return doc;
    }
    static void loadShippedShop() { game::objects::OInternalShop::init(*parseLenient(shippedShopText())); }

    std::shared_ptr<platform::runtime::VirtualClock> frameClock = std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::TimerQueue timers{frameClock};
};
