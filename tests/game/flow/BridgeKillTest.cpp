// A run that ends while the bridge's progress write waits: the next run
// still leads into the next pack.
#include "FlowFixture.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/TestHome.h"
#include "net/data/DataStackLoader.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWUnlockPack.h"

using namespace flow_test;
using engine::utils::Callback;

namespace {

// Set by the parent before it starts the child. Without it the child test skips itself, so an
// ordinary run of the whole suite is not killed.
constexpr const char* kChildVariable = "KESTRUNE_BRIDGE_KILL_CHILD";

// Signed in; no request is ever answered.
class SilentSocial : public engine::social::OSocial {
public:
    SilentSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return true; }
    // Both callbacks are dropped, so the write neither succeeds nor fails and stays queued for as
    // long as the process lives.
    void updateMe(int, const std::string&, const std::string&, const Callback&, const Callback&) override {}
};

}  // namespace

// Run only as the child of the test below, in the folder it gives.
TEST(BridgeKillChild, OpensBridgeOneAndDiesWhileTheWriteWaits) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "the child of BridgeKill";
    // The last argument keeps the existing home folder, so what is saved here is what the parent
    // reads afterwards.
    Flow f(640, 960, "en", false);  // in the parent's folder
    ASSERT_TRUE(f.game.booted);
    // Finishes slots 1 to 11 of pack 1, with slot 6 given the chest value in place of three stars.
    // Together with the next level and gate status set below, this is the state in which the
    // bridge can be opened.
    for (int s = 1; s <= 11; ++s)
        f.levels().levelDone(1, s, true, 11000, false, 30, false, s == 6 ? LevelsResults::CHEST_STARS : 3, 0);
    f.info().setNextLevel(1, 11);
    f.info().setGateStatus(1, 1);
    auto social = std::make_shared<SilentSocial>();
    social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
    SocialSwap swap(social);
    // Emptied after the swap and before the window opens, so that the length checked below can
    // come from the bridge's write alone.
    game::Kestrune::dataStack->resetStack();  // the start screen's requests

    f.game.app()->openWindow<game::windows::OWUnlockPack>(1);
    auto* u = f.waitFor<game::windows::OWUnlockPack>();
    ASSERT_TRUE(u);
    f.tap(u->btnPlay.get().get());
    f.game.frames(10);
    ASSERT_GT(game::Kestrune::dataStack->getStackLength(), 0) << "the write waits in the queue";
    ASSERT_TRUE(f.top<game::windows::OWUnlockPack>()) << "behind it";
    ::raise(SIGKILL);
}

TEST(BridgeKill, AKillWhileTheBridgeWriteWaitsStillLeadsToPackTwosFirstLevel) {
    // Created before the fork, so that child and parent work in the same folder.
    TestHome home;
    // The child replaces itself with a fresh copy of this binary through exec, so it boots the
    // game from nothing and does not inherit a half-used test process.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv(kChildVariable, "1", 1);
        // The filter selects the child test alone, which also keeps this test from starting itself
        // again. If exec fails, the child leaves with 127.
        const char* args[] = {"/proc/self/exe", "--gtest_filter=BridgeKillChild.*", nullptr};
        ::execv(args[0], const_cast<char* const*>(args));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A failed assertion in the child ends it with an ordinary exit, so this also catches a child
    // that never reached the kill, and the message shows its exit code.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    // SIGKILL cannot be caught and runs no destructors, so the next game sees nothing but what was
    // saved before it.
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // Boots on the folder the child left behind; a fresh home would wipe out what is being tested.
    Game g(640, 960, "en", nullptr, false);
    ASSERT_TRUE(g.booted);
    auto& info = *OGameInfo::current();
    auto& levels = *LevelsResults::instance();
    // The child set this status to 1 before opening the bridge, so 2 can only come from its tap on
    // the button.
    EXPECT_EQ(info.getGateStatus(1), 2);
    EXPECT_TRUE(levels.isLevelDone(2, 1)) << "the bridge and the slot behind it were written together";

    g.app()->openWindow<game::windows::OWMap>();
    // The avatar walks to pack 2's first slot and offers its level-start pop-up.
    ASSERT_TRUE(g.until([&] { return g.find<game::windows::OWLevel>() && g.find<game::windows::OWLevel>()->inited(); },
                        900));
    EXPECT_EQ(info.currentPack(), 2);
    EXPECT_EQ(info.currentLevel(), 1);
    // Read before the tap, since starting the level is what costs the life.
    const int lives = info.prLife();
    auto* level = g.find<game::windows::OWLevel>();
    // The button's bounds are taken after the opening animation, when they no longer change;
    // earlier ones could put the touch beside it.
    g.until([&] { return !g.app()->isAnimateWindow<game::windows::OWLevel>(); });
    auto* play = level->btnPlay.get().get();
    ASSERT_TRUE(play);
    const auto b = play->getBounds(nullptr);
    auto& touch = g.entry->engine()->framework()->touchProcessor();
    // Down and up are sent in separate frames, so the button sees a press before the release.
    touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
    g.frames(1);
    touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_TRUE(g.until([&] { return g.find<game::windows::OWGameMain>() != nullptr; }, 900));
    EXPECT_EQ(info.prLife(), lives - 1);
    EXPECT_EQ(info.currentPack(), 2);
    EXPECT_EQ(info.currentLevel(), 1);
}
