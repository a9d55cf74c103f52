// The level's way through the pop-ups as a player sees them: the results in
// every language, the results with friends, the level, pause and unlock
// pop-ups pass the layout check at phone sizes; each is also written as a PNG.
#include "FlowFixture.h"

#include <ctime>

#include "game/windows/OWLevel.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWResults.h"
#include "game/windows/OWUnlockPack.h"
#include "support/LayoutAssert.h"

using namespace flow_test;
using game::windows::OWLevel;
using game::windows::OWPause;
using game::windows::OWResults;
using game::windows::OWUnlockPack;
using kestrune::test::LayoutChecks;
using kestrune::test::RenderSize;

namespace {

// What the check finds on the results for a moment only: printed, not failed.
const std::vector<kestrune::test::KnownLayoutFault> kResultsKnownFaults = {
    // The score float over the star it came from, half faded.
    {"text '+1000'", "text contrast", "against what is behind it"},
};

// Plays one level to its end with 11840 points and 240 coins, opens the results and pictures them
// twice: once while the stars are landing and once at rest. Both states are checked because they
// hold different things on screen. The language goes to the Flow, so the texts are already
// translated when the window is built.
void results(const RenderSize& size, const std::string& language) {
    Flow f(size.w, size.h, language);
    ASSERT_TRUE(f.game.booted);
    // Needs the booted engine behind f.game.entry, so it comes after the boot assertion.
    LayoutChecks layout(*f.game.entry->engine()->framework(), kResultsKnownFaults);
    f.reach(1, 3);
    f.win(1, 3, 3, 11840, 240);
    f.game.app()->openWindow<OWResults>();
    auto* r = f.waitFor<OWResults>();
    ASSERT_TRUE(r);
    f.game.until([&] { return r->revealed(); });
    // Mid-reveal: the second star lands.
    f.game.frames(40);
    const std::string tag = language + "_" + size.tag;
    EXPECT_TRUE(f.save("results_reveal_" + tag));
    layout.check(r, "results mid-reveal " + language + " " + size.tag, r->bands());
    // The numbers count up on screen, so ready() alone is not waited for: the texts must also have
    // reached the 240 and 11840 passed to win(). Otherwise the end picture could show a number
    // halfway.
    f.game.until([&] { return r->ready() && r->coinsValue->text() == "240" && r->totalResultsValue->text() == "11840"; });
    f.game.frames(20);
    EXPECT_TRUE(f.save("results_end_" + tag));
    layout.check(r, "results " + language + " " + size.tag, r->bands());
}

// Signed in and connected; the progress read and write answer at once.
class AnsweringSocial : public engine::social::OSocial {
public:
    AnsweringSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return true; }
    // Answers inside the call itself, so a window asking for progress goes on in the same frame
    // and the test needs no step to release the answer.
    void getMyInfo(const engine::utils::Callback& complete, const engine::utils::Callback&, bool) override {
        complete();
    }
    void updateMe(int, const std::string&, const std::string&, const engine::utils::Callback& complete,
                  const engine::utils::Callback&) override {
        complete();
    }
};

// The same won level as in results(), but with a social service in place, so that the results
// carry a filled friends strip. The service's data is complete before the window opens.
void signedInResults(const RenderSize& size) {
    Flow f(size.w, size.h);
    ASSERT_TRUE(f.game.booted);
    LayoutChecks layout(*f.game.entry->engine()->framework(), kResultsKnownFaults);
    auto social = std::make_shared<AnsweringSocial>();
    social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
    social->gameInfo = std::make_shared<engine::social::OSocialGameInfo>();
    social->gameInfo->message_limit = 50;
    social->gameInfo->game_message_interval = 7200;
    // Creates the empty list first; push_back through an empty optional would be undefined.
    social->userFriends.emplace();
    static const char* names[] = {"Bea", "Cid", "Dora", "Emil", "Fay", "Gus", "Hana", "Ivo", "Jun", "Kai"};
    // Thirty friends with falling scores, from 64000 for i = 0 down to 64000 - 1700 * 29 = 14700.
    // Index 1 takes the id of the signed-in user, so the player appears in the own list. Index 0
    // has a long name to try the shortening; the others read like "Dora 2" or "Bea 10".
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<engine::social::OSocialFriend>(
            i == 1 ? std::string("me") : "f" + std::to_string(i),
            i == 0 ? std::string("Alexandra") : std::string(names[i % 10]) + " " + std::to_string(i), std::nullopt,
            true);
        p->season_score = 64000 - 1700 * i;
        social->userFriends->push_back(p);
    }
    (*social->userFriends)[2]->last_message_sent_at = static_cast<double>(std::time(nullptr)) - 600;
    (*social->userFriends)[3]->message_blocked = true;
    // Four more people whose last argument is false, the mark of a friend without the game; they
    // are candidates for the invite entry.
    for (int i = 0; i < 4; ++i)
        social->userFriends->push_back(std::make_shared<engine::social::OSocialFriend>(
            "i" + std::to_string(i), "Guest " + std::to_string(i), std::nullopt, false));
    // Declared after the Flow, so it is destroyed before it.
    SocialSwap swap(social);

    f.reach(1, 3);
    f.win(1, 3, 3, 11840, 240);
    f.game.app()->openWindow<OWResults>();
    auto* r = f.waitFor<OWResults>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(f.game.until(
        [&] { return r->ready() && r->coinsValue->text() == "240" && r->totalResultsValue->text() == "11840"; }, 900));
    f.game.frames(20);
    // Without this a picture with no strip would pass as the friends case.
    ASSERT_TRUE(r->strip());
    EXPECT_TRUE(f.save(std::string("results_friends_") + size.tag));
    layout.check(r, std::string("results with friends ") + size.tag, r->bands());

    // The window goes while the swapped service still exists, and two frames let the closing run
    // before the locals are destroyed.
    r->dispose();
    f.game.frames(2);
}

// Walks through the pop-ups one after another in a single session. Each one is waited for, saved,
// checked and disposed before the next opens, so a picture shows one pop-up and not a stack of
// them.
void popups(const RenderSize& size) {
    Flow f(size.w, size.h);
    ASSERT_TRUE(f.game.booted);
    LayoutChecks layout(*f.game.entry->engine()->framework());
    auto* app = f.game.app();
    f.reach(2, 7);
    f.win(2, 6, 0, 0, 0);
    // Gives slot 7 a finished result, 7500 points and 2 stars, so the level pop-up is drawn with
    // values rather than empty.
    f.levels().levelDone(2, 7, true, 7500, false, 50, false, 2, 100);
    f.info().setCurrentLevel(7);
    app->openWindow<OWLevel>(16, engine::utils::Callback{});
    ASSERT_TRUE(f.waitFor<OWLevel>());
    EXPECT_TRUE(f.save(std::string("level_") + size.tag));
    layout.check(f.top<OWLevel>(), std::string("level ") + size.tag);
    f.top<OWLevel>()->dispose();

    for (const std::string& type : {OWPause::TYPE_PAUSE_MAIN, OWPause::TYPE_PAUSE_MATCH3, OWPause::TYPE_CONGRATULATION}) {
        app->openWindow<OWPause>(type, engine::utils::Callback{}, 3);
        auto* p = f.waitFor<OWPause>();
        ASSERT_TRUE(p) << type;
        EXPECT_TRUE(f.save("pause_" + type + "_" + size.tag));
        layout.check(p, "pause " + type + " " + size.tag);
        // The closed pop-up must be gone before the next turn, or waitFor could find this one
        // again instead of the new type.
        p->dispose();
        f.game.frames(2);
    }
    // Replay costs a life, so there must be one to take. The picture is made 30 frames after the
    // tap, while the "- 1" is still on its way.
    f.info().setPrLife(3);
    app->openWindow<OWPause>(OWPause::TYPE_PAUSE_MAIN, engine::utils::Callback{}, 1);
    auto* p = f.waitFor<OWPause>();
    ASSERT_TRUE(p);
    f.tap(p->replayBtn.get().get());
    f.game.frames(30);
    EXPECT_TRUE(f.save(std::string("pause_replay_life_") + size.tag));
    // The "- 1" passes over Replay on its way up.
    layout.check(p, std::string("pause, replay taken ") + size.tag, {}, {p->lifeFloat()});
    // After Replay the pop-up closes by itself; the unlock pop-ups wait for that.
    f.game.until([&] { return !f.top<OWPause>(); });

    for (int bridge : {1, 4}) {
        app->openWindow<OWUnlockPack>(bridge);
        auto* u = f.waitFor<OWUnlockPack>();
        ASSERT_TRUE(u);
        EXPECT_TRUE(f.save("unlock_bridge" + std::to_string(bridge) + "_" + size.tag));
        layout.check(u, "unlock bridge " + std::to_string(bridge) + " " + size.tag);
        u->dispose();
        f.game.frames(2);
    }
}

}  // namespace

struct ResultsCase {
    std::string language;
    RenderSize size;
};

class ResultsRender : public ::testing::TestWithParam<ResultsCase> {};

TEST_P(ResultsRender, RevealAndEnd) { results(GetParam().size, GetParam().language); }

// Crosses the four languages with each render size, so a new size in kRenderSizes is picked up
// here by itself.
std::vector<ResultsCase> resultsCases() {
    std::vector<ResultsCase> out;
    for (const char* language : {"en", "de", "ru", "jp"})
        for (const RenderSize& size : kestrune::test::kRenderSizes) out.push_back({language, size});
    return out;
}
// The language is part of the name because the size tag alone would repeat for each language, and
// googletest needs unique names.
INSTANTIATE_TEST_SUITE_P(FlowRender, ResultsRender, ::testing::ValuesIn(resultsCases()),
                         [](const auto& info) { return info.param.language + "_" + info.param.size.tag; });

class FlowRender : public ::testing::TestWithParam<RenderSize> {};

TEST_P(FlowRender, SignedInResultsWithThirtyFriends) { signedInResults(GetParam()); }
TEST_P(FlowRender, PopUps) { popups(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sizes, FlowRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);
