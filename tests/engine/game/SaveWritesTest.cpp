#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "engine/core/OFileSystemSharedObject.h"
#include "engine/game/OGame.h"
#include "engine/game/SaveStoreFixture.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

using engine::core::OFileSystem;
using engine::game::OGame;
using platform::amf::Value;

namespace {

class SaveWritesTest : public SaveStoreFixture {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        OFileSystem::setBeforeReplaceHook([this](const std::filesystem::path&) {
            ++writes;
            if (failWrites) throw std::runtime_error("disk full");
        });
    }
    OGame& ready() {
        OGame& g = start();
        g.unlock();
        g.setPrPlayerName("Ann");
        EXPECT_TRUE(g.flush());
        writes = 0;
        return g;
    }
    // The setters a busy frame may run.
    static void twentySetters(OGame& g) {
        for (int i = 0; i < 5; ++i) {
            g.AddScore(10);
            g.SetLevelScore(i);
            g.SetSaveGame("board " + std::to_string(i));
            g.setPrSoundVolume(0.1 * i);
        }
    }

    int writes = 0;
    bool failWrites = false;
};

TEST_F(SaveWritesTest, AFrameOfSettersWritesOnceAtItsEnd) {
    OGame& g = ready();
    twentySetters(g);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(g.isDirty());
    OGame::endFrame();
    EXPECT_FALSE(g.isDirty());
    g.awaitWrite();
    EXPECT_EQ(writes, 1);
    OGame::endFrame();  // nothing new
    g.awaitWrite();
    EXPECT_EQ(writes, 1);
    OGame& again = start();
    EXPECT_EQ(again.prScore(), 50);
    EXPECT_EQ(again.prSavedGame(), "board 4");
}

// The frame hands its save to the writer and goes on; while one write is on
// the disk, a newer save replaces the one waiting behind it.
TEST_F(SaveWritesTest, TheFrameDoesNotWaitForTheDiskAndANewerSaveReplacesAWaitingOne) {
    OGame& g = ready();
    std::mutex m;
    std::condition_variable cv;
    bool released = false;
    bool frameWaited = false;
    OFileSystem::setBeforeReplaceHook([&](const std::filesystem::path&) {
        std::unique_lock lock(m);
        if (++writes == 1) {
            cv.notify_all();
            frameWaited = !cv.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
        }
    });
    g.AddScore(1);
    OGame::endFrame();
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return writes == 1; }));
    }
    g.AddScore(2);
    OGame::endFrame();  // waits behind the first
    g.AddScore(3);
    OGame::endFrame();  // replaces it
    EXPECT_FALSE(g.isDirty());
    {
        std::lock_guard lock(m);
        released = true;
    }
    cv.notify_all();
    g.awaitWrite();
    EXPECT_FALSE(frameWaited);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(start().prScore(), 6);
}

TEST_F(SaveWritesTest, AFailedWriteIsLoggedAndRetried) {
    OGame& g = ready();
    failWrites = true;
    g.AddScore(5);
    OGame::endFrame();
    g.awaitWrite();
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(g.isDirty());
    EXPECT_TRUE(log.contains("Error in save File: Brisvane_save.dat (disk full)")) << log.all();
    EXPECT_EQ(log.count("[Error] [OGame] Файл сохранения Brisvane_save.dat не записан; запись будет повторена."), 1);

    // The tries space out while the disk stays full: they wait 1, then 2 frames.
    for (int frame = 1; frame <= 7; ++frame) {
        OGame::endFrame();
        g.awaitWrite();
    }
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(log.count("не записан"), 1);  // said once

    failWrites = false;
    g.AddScore(5);
    EXPECT_TRUE(g.flush());  // a direct flush does not wait
    EXPECT_FALSE(g.isDirty());
    EXPECT_TRUE(log.contains("[Warning] [OGame] Файл сохранения Brisvane_save.dat записан после 3 неудачных попыток."))
        << log.all();
    EXPECT_EQ(start().prScore(), 10);
}

TEST_F(SaveWritesTest, TheLoopWritesAtTheEndOfAFrameAndOnQuit) {
    platform::runtime::RuntimeOptions options;
    options.headless = true;
    auto clock = std::make_shared<platform::runtime::VirtualClock>();
    options.clock = clock;
    platform::runtime::Runtime runtime(options);
    OGame& g = ready();
    // The game's frame sets values; the store, hooked in after it, writes once.
    runtime.addFrameListener([&] { twentySetters(g); });
    OGame::attachRuntime(&runtime);
    runtime.step();
    g.awaitWrite();
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(g.isDirty());

    // A change between frames is written by the quit.
    g.AddScore(1);
    runtime.requestQuit();
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(g.isDirty());
    OGame::attachRuntime(nullptr);
}

}  // namespace

namespace {

// Without folders, the save is a shared object under the save file's name.
TEST_F(SaveWritesTest, OnTheSharedObjectBackEndTheSaveComesBack) {
    OFileSystem::reset();
    OFileSystem::init<engine::core::OFileSystemSharedObject>();
    OGame& g = start();
    g.unlock();
    g.setPrPlayerName("Ann");
    g.AddScore(30);
    ASSERT_TRUE(g.flush());
    OGame& again = start();
    EXPECT_EQ(again.prPlayerName(), "Ann");
    EXPECT_EQ(again.prScore(), 30);
}

}  // namespace
