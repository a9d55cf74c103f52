#include "FlowFixture.h"

#include "engine/core/SystemInfo.h"
#include "engine/social/OSocial.h"
#include "game/Synchronization.h"
#include "game/windows/OWResults.h"
#include "net/data/DataStackLoader.h"

using namespace flow_test;
using engine::utils::Callback;
using game::windows::OWResults;

namespace {

class Online : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return true; }
};

// A signed-in social client whose answers the test gives.
class ScriptedSocial : public engine::social::OSocial {
public:
    ScriptedSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return true; }
    void getMyInfo(const Callback& complete, const Callback& failure, bool fullInfo) override {
        reads.push_back({complete, failure});
        lastFullInfo = fullInfo;
    }
    void updateMe(int addEnergy, const std::string&, const std::string&, const Callback& complete,
                  const Callback& failure) override {
        writes.push_back({complete, failure});
        hearts = addEnergy;
    }
    std::vector<std::pair<Callback, Callback>> reads, writes;
    bool lastFullInfo = true;
    int hearts = -1;
};

}  // namespace

TEST(ConnectedResults, NothingShowsUntilTheProgressIsReadAndWritten) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    engine::core::SystemInfo::init<Online>();
    auto saved = game::Kestrune::social;
    auto social = std::make_shared<ScriptedSocial>();
    social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
    game::Kestrune::social = social;
    game::Synchronization::connect(social.get(), game::Kestrune::dataStack.get());

    f.reach(1, 3);
    f.info().setPrLife(1);
    f.info().setPrCoin(0);
    f.info().setLastSyncDate(0);
    f.win(1, 3, 2, 8000, 70);
    f.game.app()->openWindow<OWResults>();
    f.game.until([&] { return !social->reads.empty(); }, 200);
    ASSERT_EQ(social->reads.size(), 1u);
    EXPECT_FALSE(social->lastFullInfo);
    f.game.until([&] { return f.top<OWResults>() && f.top<OWResults>()->inited(); }, 300);
    auto* r = f.top<OWResults>();
    ASSERT_TRUE(r);
    f.game.frames(30);
    EXPECT_FALSE(r->visible()) << "the loading screen stays in view";
    EXPECT_FALSE(r->revealed());
    EXPECT_EQ(f.info().prCoin(), 0) << "the win waits for the stored progress";

    social->reads[0].first();
    f.game.until([&] { return !social->writes.empty(); }, 200);
    ASSERT_EQ(social->writes.size(), 1u);
    EXPECT_EQ(social->hearts, 1);
    EXPECT_EQ(f.info().prCoin(), 70);
    EXPECT_GT(f.info().getLastSyncDate(), 0);
    f.game.frames(30);
    EXPECT_FALSE(r->revealed());

    social->writes[0].first();
    EXPECT_TRUE(f.game.until([&] { return r->revealed(); }, 200));
    EXPECT_TRUE(f.game.until([&] { return r->interactive(); }, 300));

    r->dispose();
    f.game.frames(2);
    game::Synchronization::connect(saved.get(), game::Kestrune::dataStack.get());
    game::Kestrune::social = saved;
    engine::core::SystemInfo::reset();
}
