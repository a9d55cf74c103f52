/*
 * Gives each save test a fresh home folder and resets the engine's static services around it, so
 * that nothing carries over between tests. start() builds a store and then loads the
 * configuration, which makes that store read saveFile(); calling it again acts as a restart of the
 * game over the same files.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "engine/core/TestHome.h"
#include "engine/game/OGame.h"
#include "engine/game/SaveServices.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "platform/runtime/VirtualWallClock.h"

// A save store over a fresh home folder, with the Android file mapping and a
// configuration naming the game "Brisvane".
class SaveStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::core::OFileSystem::reset();
        engine::core::OFileSystem::init<engine::core::OFileSystemANDROID>();
        engine::core::OConfiguration::reset();
        engine::media::OSoundManager::reset();
        engine::localize::OLocalizer::dispose();
        // A fixed time and a constant random value make results repeatable.
        clock = std::make_shared<platform::runtime::VirtualWallClock>(1700000000000);
        engine::game::SaveServices::setWallClock(clock);
        engine::game::SaveServices::setRandom([] { return 0.5; });
    }
    void TearDown() override {
        // Pending writes finish first, while the store, the file system and the replace hook they
        // may use still exist.
        engine::core::OFileSystem::waitForWrites();
        game.reset();
        engine::core::OConfiguration::reset();
        engine::core::OFileSystem::reset();
        engine::core::OFileSystem::setBeforeReplaceHook({});
        engine::game::SaveServices::setWallClock(nullptr);
        engine::game::SaveServices::setRandom({});
        engine::localize::OLocalizer::dispose();
        engine::media::OSoundManager::reset();
    }

    // The game's order: the store first, then the configuration, which loads it.
    template <class Store = engine::game::OGame>
    Store& start(const char* gameName = "Brisvane") {
        game.reset();
        engine::core::OConfiguration::reset();
        auto store = std::make_unique<Store>();
        // Moving the unique_ptr does not move the store, so this reference stays valid until the
        // next start() or reset.
        Store& ref = *store;
        game = std::move(store);
        config.load_string((std::string("<application><prop name=\"game-name\">") + gameName +
                            "</prop></application>")
                               .c_str());
        engine::core::OConfiguration::init(config);
        return ref;
    }

    // Matches the default game name; a store started under another name is not covered by this
    // path.
    std::filesystem::path saveFile() const { return home.path() / "storage" / "Brisvane_save.dat"; }

    // Declared first and so destroyed last, after the store.
    TestHome home;
    LogCapture log;
    pugi::xml_document config;
    std::unique_ptr<engine::game::OGame> game;
    std::shared_ptr<platform::runtime::VirtualWallClock> clock;
};
