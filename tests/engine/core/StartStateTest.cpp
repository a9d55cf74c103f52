#include <gtest/gtest.h>

#include <memory>

#include "engine/OEngine.h"
#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OSupportSystem.h"
#include "engine/core/StartState.h"
#include "engine/description/VectorArtCapture.h"
#include "engine/develop/Developer.h"
#include "engine/events/OEventDispatcher.h"
#include "engine/game/SaveServices.h"
#include "engine/localize/OLocalizer.h"
#include "engine/textures/TextureLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/VirtualWallClock.h"
#include "platform/vector/Document.h"

using engine::core::StartState;

TEST(StartState, RestoresTheServicesRecordAndTheFacades) {
    const bool localized = engine::localize::OLocalizer::isComplete();

    engine::game::SaveServices::setRandom([] { return 0.25; });
    engine::game::SaveServices::setWallClock(std::make_shared<platform::runtime::VirtualWallClock>(5));
    engine::core::OConfiguration::setMaxTextureSize(1024);
    engine::OEngine::multitouchEnabled = true;
    engine::develop::Developer::enabled = true;
    engine::core::OSupportSystem::autoShowMoreGames = false;
    engine::localize::OLocalizer::complete();
    engine::core::OApplication::rescale(1080, 1920);
    engine::events::OEventDispatcher::setTargetGate([](const engine::events::OEventDispatcher*) { return false; });
    const std::string texture = engine::textures::TextureLibrary::addTexture(platform::display::Bitmap(2, 2));
    engine::description::VectorArtCapture::addVectorDocument(
        "graphics/a.svg",
        platform::vector::Document::load(std::string_view(R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)")));
    EXPECT_EQ(engine::game::SaveServices::nowMs(), 5);

    StartState::restore();

    EXPECT_EQ(engine::game::SaveServices::random(), platform::runtime::Random(platform::runtime::Services::TEST_SEED).next());
    EXPECT_GT(engine::game::SaveServices::nowMs(), 1.6e12);
    EXPECT_NE(engine::core::OConfiguration::MAX_TEXTURE_SIZE(), 1024);
    EXPECT_FALSE(engine::OEngine::multitouchEnabled);
    EXPECT_FALSE(engine::develop::Developer::enabled);
    EXPECT_TRUE(engine::core::OSupportSystem::autoShowMoreGames);
    EXPECT_EQ(engine::localize::OLocalizer::isComplete(), localized);
    EXPECT_EQ(engine::core::OApplication::scale(), 1);
    EXPECT_EQ(engine::textures::TextureLibrary::getTexture(texture), nullptr);
    EXPECT_EQ(engine::description::VectorArtCapture::getVectorDocument("graphics/a.svg"), nullptr);
    EXPECT_TRUE(engine::description::VectorArtCapture::instance().isComplete());
    engine::events::OEventDispatcher d;
    int heard = 0;
    d.addEventListener("x", engine::events::Listener(&heard, "k", [&] { ++heard; }));
    d.dispatchEventWith("x");
    EXPECT_EQ(heard, 1);
}
