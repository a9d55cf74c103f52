#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/OCache.h"
#include "engine/game/SaveStoreFixture.h"
#include "game/data/OGameInfo.h"
#include "platform/amf/Reader.h"
#include "service/splits/OSplitSystem.h"

// The player data over a fresh home folder, started in the game's order (the
// store, then the configuration), with "DefaultPlayer" current, the shipped
// game configuration and saving unlocked.
class GameInfoFixture : public SaveStoreFixture {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        service::splits::OSplitSystem::reset();
        config = loadContent("global/gameConfig.xml");
        info = &startInfo();
    }
    void TearDown() override {
        service::splits::OSplitSystem::reset();
        SaveStoreFixture::TearDown();
    }

    game::data::OGameInfo& startInfo(bool unlock = true) {
        auto& i = start<game::data::OGameInfo>();
        if (i.prPlayerName().empty()) i.setPrPlayerName(game::data::OGameInfo::DEFAULT_PLAYER);
        i.setGameConfig(config);
        if (unlock) i.unlock();
        info = &i;
        return i;
    }

    // Throws the process state away and starts again from the file.
    game::data::OGameInfo& restart() {
        game.reset();
        return startInfo();
    }

    static std::shared_ptr<pugi::xml_document> loadContent(const std::string& name) {
        auto doc = std::make_shared<pugi::xml_document>();
        const std::string path = std::string(std::getenv("KESTRUNE_APP_DIR")) + "/" + name;
        EXPECT_TRUE(doc->load_file(path.c_str())) << path;
        return doc;
    }
    static std::shared_ptr<pugi::xml_document> parse(const std::string& xml) {
        auto doc = std::make_shared<pugi::xml_document>();
        EXPECT_TRUE(doc->load_string(xml.c_str()));
        return doc;
    }

    // The tree in the save file, or none.
    std::optional<engine::core::OCache> savedTree() const {
        if (!std::filesystem::exists(saveFile())) return std::nullopt;
        const std::string bytes = TestHome::read(saveFile());
        return engine::core::OCache::from(
            platform::amf::decode(platform::amf::ByteArray(bytes.begin(), bytes.end())));
    }
    // The value of a key of the player in the save file; undefined when absent.
    platform::amf::Value saved(const std::string& key, const std::string& player = "DefaultPlayer") const {
        auto tree = savedTree();
        if (!tree) return {};
        auto rec = engine::game::OPlayer::from(tree->GetCategoryItem("Players", player));
        if (!rec) return {};
        return rec->getExtra("custom_" + key);
    }

    std::shared_ptr<pugi::xml_document> config;
    game::data::OGameInfo* info = nullptr;
};
