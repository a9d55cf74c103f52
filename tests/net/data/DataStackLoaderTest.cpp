/*
 * Checks the request queue of DataStackLoader without network, window or real time. Operations are
 * Op objects that store the loader's completion and error functions, so a test decides when, and
 * how late, a request is answered. FakeView stores the alerts and their answer functions,
 * SwitchableNetwork turns the connection on and off, and a virtual clock with a timer queue makes
 * time-outs happen on demand. Most tests queue work through request, settle it through the Op or
 * the view, and compare run counts, queue length and the caller's log.
 */
#include "net/data/DataStackLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/OTimer.h"
#include "engine/core/SystemInfo.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

namespace {

using engine::utils::Callback;
using net::data::ConnectionSettings;
using net::data::DataStackLoader;
using net::data::IDataStackView;

// Stands in for the window layer and keeps alerts after they are answered. answer speaks to the
// newest one, so a test can answer the same alert twice; at least one alert must exist before it
// is called.
class FakeView : public IDataStackView {
public:
    struct Alert {
        std::string type;
        bool withCancel;
        Answer answer;
    };
    void showWaitingWindow(bool value) override { waiting = value; }
    void showRequestAlert(const std::string& errorId, bool withCancel, Answer answer) override {
        alerts.push_back({errorId, withCancel, std::move(answer)});
    }
    void answer(const std::string& text) { alerts.back().answer(text); }

    bool waiting = false;
    std::vector<Alert> alerts;
};

class SwitchableNetwork : public engine::core::SystemInfo {
public:
    // Static because init is given the class and not an object, so tests hold no instance to
    // switch. The value outlives a test, which is why SetUp sets it back to true.
    static inline bool up = true;

protected:
    bool isOnline() override { return up; }
};

// An operation that keeps the functions of its latest run, so a test answers
// for it later (or late).
struct Op {
    // Counts runs, not requests: a retry adds one.
    int calls = 0;
    Callback complete;
    Callback fail;
    // Each run overwrites complete and fail, so an earlier run's function must be copied before
    // the retry if a test wants to call it late. The returned function holds a pointer to this Op,
    // which therefore has to live as long as the loader may run it.
    DataStackLoader::RequestFunction fn() {
        return [this](const Callback& c, const Callback& f) {
            ++calls;
            complete = c;
            fail = f;
        };
    }
    void succeed() { complete(); }
    void failWith(const std::string& id) { fail({std::any(id)}); }
};

// What the caller's completion and error functions saw.
struct Caller {
    // Entries are "name:done" or "name:error id" in the order they arrive, so one comparison
    // covers who was told, what and when. A name that is missing was told nothing.
    std::vector<std::string> log;
    Callback done(const std::string& tag) {
        return [this, tag] { log.push_back(tag + ":done"); };
    }
    Callback error(const std::string& tag) {
        return [this, tag](const std::string& id) { log.push_back(tag + ":" + id); };
    }
};

class DataStackLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OTimer gets a plain pointer to the fixture's queue, so TearDown has to take it back
        // before the member is destroyed.
        engine::core::OTimer::install(&timers);
        SwitchableNetwork::up = true;
        engine::core::SystemInfo::init<SwitchableNetwork>();
        fg.setView(view);
        bg.setView(view);
    }
    void TearDown() override {
        engine::core::OTimer::install(nullptr);
        engine::core::SystemInfo::reset();
    }
    void passSeconds(int seconds) {
        // Time goes forward one second at a time with a timer pass after each, so work due at
        // different seconds runs in that order and a test can stop just before a limit, as with 19
        // and then 1.
        for (int i = 0; i < seconds; ++i) {
            clock->advance(1000);
            timers.runDue();
        }
    }
    // The calling pattern every caller follows.
    void request(DataStackLoader& q, Op& op, const std::string& name, const ConnectionSettings* preset,
                 bool first = false) {
        q.addToStack(op.fn(), name, preset, caller.done(name), caller.error(name), first);
        // addToStack only queues; execute starts the work. After a failure checkExecute is false
        // even while the alert is still open, so this line can run the failed request again before
        // the alert is answered.
        if (!q.checkExecute()) q.execute();
    }

    // Declared before timers, which is built from it; members are initialised in this order.
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::TimerQueue timers{clock};
    std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
    DataStackLoader fg;
    // true makes this a background loader: its time-outs drop the request and open no alert.
    DataStackLoader bg{true};
    Caller caller;
};

const ConnectionSettings* const kMain = &ConnectionSettings::mainConnection;
const ConnectionSettings* const kLogin = &ConnectionSettings::loginConnection;

TEST_F(DataStackLoaderTest, RunsOneRequestAtATimeInOrderAndDropsARepeatedName) {
    Op a, b, again;
    request(fg, a, "getMyInfo", kMain);
    request(fg, b, "getFriendsInfo", kMain);
    request(fg, again, "getMyInfo", kMain);
    EXPECT_EQ(fg.getStackLength(), 2);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);

    a.succeed();
    EXPECT_EQ(b.calls, 1);
    b.succeed();
    // The repeated request was dropped with its functions while the first was in the queue: it
    // does not run once the queue is empty, and the log holds a single getMyInfo entry.
    EXPECT_EQ(again.calls, 0);
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:done", "getFriendsInfo:done"}));
    EXPECT_EQ(fg.getStackLength(), 0);
    EXPECT_FALSE(fg.checkExecute());
}

TEST_F(DataStackLoaderTest, TheOverlayFollowsThePresetAndGoesWithTheAnswer) {
    Op a, b;
    request(fg, a, "login", kLogin);
    EXPECT_FALSE(view->waiting);
    a.succeed();
    request(fg, b, "getMyInfo", kMain);
    EXPECT_TRUE(view->waiting);
    b.succeed();
    EXPECT_FALSE(view->waiting);
}

TEST_F(DataStackLoaderTest, ARequestWithoutTimeOutIsNotRunAgainByTheNextCaller) {
    Op login, info;
    request(fg, login, "login", kLogin);
    // A request without a time limit still has to count as running; otherwise the next caller's
    // execute would start login a second time.
    EXPECT_TRUE(fg.checkExecute());
    request(fg, info, "getMyInfo", kMain);
    EXPECT_EQ(login.calls, 1);
    EXPECT_EQ(info.calls, 0);
    login.succeed();
    EXPECT_EQ(info.calls, 1);
}

TEST_F(DataStackLoaderTest, ARequestWithoutTimeOutDoesNotInheritTheTimerOfTheOneBefore) {
    Op timed, dialog;
    request(fg, timed, "getMyInfo", kMain);
    request(fg, dialog, "sendMessage", &ConnectionSettings::messageSendConnection);
    // The first request has used 15 of its 20 seconds when it completes. If its timer lived on, it
    // would fire 5 seconds into sendMessage, well inside the 60 that follow.
    passSeconds(15);
    timed.succeed();
    passSeconds(60);
    EXPECT_TRUE(view->alerts.empty());
    EXPECT_TRUE(fg.checkExecute());
    dialog.succeed();
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:done", "sendMessage:done"}));
}

TEST_F(DataStackLoaderTest, AFailureAsksTheAlertAndRetrayRunsTheRequestAgain) {
    Op op;
    request(fg, op, "getMyInfo", kMain);
    op.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    ASSERT_EQ(view->alerts.size(), 1u);
    EXPECT_EQ(view->alerts[0].type, "no data from social service");
    EXPECT_TRUE(view->alerts[0].withCancel);
    // A failure takes the overlay away and frees the loader, but the request stays queued behind
    // the open alert. The caller hears nothing until the retry succeeds, so its log ends with one
    // entry.
    EXPECT_FALSE(view->waiting);
    EXPECT_FALSE(fg.checkExecute());
    EXPECT_TRUE(fg.isAlertShowing());

    view->answer("retray");
    EXPECT_EQ(op.calls, 2);
    op.succeed();
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:done"}));
}

TEST_F(DataStackLoaderTest, CancelFailsTheCallerAndEmptiesTheQueue) {
    Op a, b;
    request(fg, a, "getMyInfo", &ConnectionSettings::dataSyncConnection);
    request(fg, b, "getFriendsInfo", kMain);
    a.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    EXPECT_FALSE(view->alerts[0].withCancel);
    view->answer("cancel");
    // The request that failed passes its own error id to its caller. getFriendsInfo is removed
    // without running and without a call to its error function.
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:no data from social service"}));
    EXPECT_EQ(fg.getStackLength(), 0);
    EXPECT_EQ(b.calls, 0);
    // A second answer from the same alert changes nothing.
    Op c;
    request(fg, c, "loadMessages", kMain);
    // This goes to the alert already answered. loadMessages is running by now, and a repeated
    // cancel must neither fail it nor remove it.
    view->answer("cancel");
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(fg.getStackLength(), 1);
}

TEST_F(DataStackLoaderTest, AForegroundTimeOutAlertsOnceAndALateCompletionIsIgnored) {
    Op op;
    request(fg, op, "getMyInfo", kMain);
    // The limit is 20 seconds: nothing at 19, the alert at 20. Another 60 seconds must add no
    // second alert while the first waits for its answer.
    passSeconds(19);
    EXPECT_TRUE(view->alerts.empty());
    passSeconds(1);
    ASSERT_EQ(view->alerts.size(), 1u);
    EXPECT_EQ(view->alerts[0].type, "finished request time");
    passSeconds(60);
    EXPECT_EQ(view->alerts.size(), 1u);
    EXPECT_EQ(op.calls, 1);

    // Copied now because the retry replaces op.complete. The copy belongs to the first run and is
    // tried twice, with the alert open and with the second run in flight; neither call may settle
    // the request.
    Callback late = op.complete;
    late();
    EXPECT_TRUE(caller.log.empty());
    EXPECT_EQ(fg.getStackLength(), 1);

    view->answer("retray");
    EXPECT_EQ(op.calls, 2);
    late();
    EXPECT_TRUE(caller.log.empty());
    op.succeed();
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:done"}));
}

TEST_F(DataStackLoaderTest, ABackgroundTimeOutDropsTheRequestAndItsLateCompletionTouchesNoOther) {
    Op slow, next;
    request(bg, slow, "getFriendsInfo", &ConnectionSettings::backgroundSyncConnection);
    request(bg, next, "loadMessages", &ConnectionSettings::backgroundSyncConnection);
    passSeconds(20);
    EXPECT_TRUE(view->alerts.empty());
    // At 20 seconds the slow request leaves the queue and the next one starts in the same pass.
    // The final log has no entry for getFriendsInfo, so its caller is not told of the drop.
    EXPECT_EQ(next.calls, 1);
    EXPECT_EQ(bg.getStackLength(), 1);

    // The completion comes from a request no longer queued. It must not be taken for the end of
    // loadMessages, which is running now.
    slow.succeed();
    EXPECT_EQ(bg.getStackLength(), 1);
    EXPECT_TRUE(bg.checkExecute());
    next.succeed();
    EXPECT_EQ(caller.log, (std::vector<std::string>{"loadMessages:done"}));
}

TEST_F(DataStackLoaderTest, OfflineTheAlertOpensBeforeAnythingRunsAndCancelFailsTheCaller) {
    SwitchableNetwork::up = false;
    Op op;
    request(fg, op, "getMyInfo", kMain);
    EXPECT_EQ(op.calls, 0);
    ASSERT_EQ(view->alerts.size(), 1u);
    EXPECT_EQ(view->alerts[0].type, "no internet connection");

    // A retry checks the connection again: still offline, it opens a second alert and leaves the
    // operation unstarted. The third answer, given online, starts it for the first time.
    view->answer("retray");
    EXPECT_EQ(op.calls, 0);
    ASSERT_EQ(view->alerts.size(), 2u);
    SwitchableNetwork::up = true;
    view->answer("retray");
    EXPECT_EQ(op.calls, 1);
    op.succeed();

    SwitchableNetwork::up = false;
    Op other;
    request(fg, other, "loadMessages", kMain);
    // The operation has not run, so the error id comes from the loader's own connection check.
    view->answer("cancel");
    EXPECT_EQ(fg.getStackLength(), 0);
    EXPECT_EQ(other.calls, 0);
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:done", "loadMessages:no internet connection"}));
}

TEST_F(DataStackLoaderTest, AUserCancelFailsTheCallerWithoutAlert) {
    Op dialog, next;
    request(fg, dialog, "sendMessage", &ConnectionSettings::messageSendConnection);
    request(fg, next, "getMyInfo", kMain);
    // This id skips the alert and has the effect of a cancel answer: the caller gets the id, and
    // the request waiting behind is removed unrun and untold.
    dialog.failWith(DataStackLoader::USER_CANCEL_OPERATION);
    EXPECT_TRUE(view->alerts.empty());
    EXPECT_EQ(caller.log, (std::vector<std::string>{"sendMessage:user cancel operation"}));
    EXPECT_EQ(fg.getStackLength(), 0);
    EXPECT_EQ(next.calls, 0);
}

TEST_F(DataStackLoaderTest, ACompletionWhileTheAlertShowsIsIgnoredUntilTheAnswer) {
    Op op;
    request(fg, op, "getMyInfo", kMain);
    op.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    // Another caller follows the pattern while the alert is up.
    Op other;
    // Since the failed request no longer counts as running, this caller's execute starts it a
    // second time behind the open alert.
    request(fg, other, "loadMessages", kMain);
    EXPECT_EQ(op.calls, 2);
    op.succeed();
    // The second run's success is not accepted while the alert waits. Both requests stay queued,
    // and the retry answer has to start a third run to finish the first of them.
    EXPECT_TRUE(caller.log.empty());
    EXPECT_EQ(fg.getStackLength(), 2);

    view->answer("retray");
    EXPECT_EQ(op.calls, 3);
    op.succeed();
    EXPECT_EQ(other.calls, 1);
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:done"}));
}

TEST_F(DataStackLoaderTest, NothingStartsARequestThatIsInFlight) {
    Op op;
    request(fg, op, "getMyInfo", kMain);
    fg.execute();
    EXPECT_EQ(op.calls, 1);
    op.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    Op other;
    // As above, this starts the second run, but here it is still in flight when the answer comes.
    // The retry then finds a running request and starts nothing, so calls stays at 2, and that
    // run's success counts now that the alert is closed.
    request(fg, other, "loadMessages", kMain);
    EXPECT_EQ(op.calls, 2);
    view->answer("retray");
    EXPECT_EQ(op.calls, 2);
    op.succeed();
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:done"}));
    EXPECT_EQ(other.calls, 1);
}

TEST_F(DataStackLoaderTest, ARequestPutFirstRunsAfterTheRunningOneWhichIsNotRunAgain) {
    Op info, login;
    request(fg, info, "getMyInfo", kMain);
    // Being put first does not interrupt the running request. When info completes, it must be info
    // that leaves the queue and not the newly placed login, or login would be lost and getMyInfo
    // run twice.
    request(fg, login, "login", kLogin, true);
    EXPECT_EQ(login.calls, 0);
    info.succeed();
    EXPECT_EQ(login.calls, 1);
    EXPECT_EQ(info.calls, 1);
    login.succeed();
    EXPECT_EQ(caller.log, (std::vector<std::string>{"getMyInfo:done", "login:done"}));
    EXPECT_EQ(fg.getStackLength(), 0);
}

TEST_F(DataStackLoaderTest, ALoginPutFirstFromTheAlertRunsBeforeTheFailedRequest) {
    Op info, login;
    request(fg, info, "getMyInfo", kMain);
    info.failWith(DataStackLoader::NO_LOGIN);
    ASSERT_EQ(view->alerts.size(), 1u);
    // The alert's login button, then its answer without value.
    request(fg, login, "login", kLogin, true);
    view->answer("");
    // Login runs once although both the request call and the answer could have started it. Its
    // success then leads straight to the second run of getMyInfo.
    EXPECT_EQ(login.calls, 1);
    login.succeed();
    EXPECT_EQ(info.calls, 2);
    info.succeed();
    EXPECT_EQ(caller.log, (std::vector<std::string>{"login:done", "getMyInfo:done"}));
}

TEST_F(DataStackLoaderTest, AnAnswerWithoutValueHoldsTheRequestForTheNextCaller) {
    Op op, next;
    request(fg, op, "getMyInfo", kMain);
    op.failWith(DataStackLoader::TURN_OFF_FACEBOOKAPP);
    view->answer("");
    EXPECT_FALSE(fg.isAlertShowing());
    EXPECT_EQ(fg.getStackLength(), 1);
    // The held request keeps its place: the next caller's execute leads to its second run, and
    // loadMessages waits until that one succeeds.
    request(fg, next, "loadMessages", kMain);
    EXPECT_EQ(op.calls, 2);
    op.succeed();
    EXPECT_EQ(next.calls, 1);
}

TEST_F(DataStackLoaderTest, ResetForALostSessionFailsForegroundRequestsOnly) {
    struct Case {
        bool background;
        // Decides whether the request in flight is told as well. Without it "a", which is running
        // at the reset, is dropped in silence while the waiting "b" and "c" get the error.
        bool forClose;
        std::vector<std::string> failed;
    };
    const std::vector<Case> cases = {
        {false, false, {"b:no login", "c:no login"}},
        {false, true, {"a:no login", "b:no login", "c:no login"}},
        {true, true, {}},
    };
    for (const auto& c : cases) {
        DataStackLoader q(c.background);
        q.setView(view);
        Caller seen;
        Op op;
        // The three requests share one Op, but just "a" has started by the time of the reset, so
        // op.succeed below is the late completion of "a". It must add nothing to the log in any of
        // the cases.
        for (std::string name : {"a", "b", "c"}) q.addToStack(op.fn(), name, kMain, seen.done(name), seen.error(name));
        q.execute();
        q.resetStack(true, c.forClose);
        EXPECT_EQ(seen.log, c.failed) << "background " << c.background << " forClose " << c.forClose;
        EXPECT_EQ(q.getStackLength(), 0);
        EXPECT_FALSE(q.checkExecute());
        op.succeed();
        EXPECT_EQ(seen.log, c.failed);
    }
}

TEST_F(DataStackLoaderTest, WhatTheCallerQueuesInItsErrorFunctionStaysQueued) {
    Op step, logout;
    fg.addToStack(step.fn(), "getFriendsInfo", kMain, nullptr, [&](const std::string&) {
        // Runs in the middle of the cancel. The cancel empties the queue, so that has to be over
        // before the error function is called, or logout would be thrown away with the rest.
        fg.addToStack(logout.fn(), "logout", kMain, caller.done("logout"), nullptr);
        if (!fg.checkExecute()) fg.execute();
    });
    fg.execute();
    step.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    view->answer("cancel");
    EXPECT_EQ(logout.calls, 1);
    logout.succeed();
    EXPECT_EQ(caller.log, (std::vector<std::string>{"logout:done"}));
}

TEST_F(DataStackLoaderTest, BackgroundWorkMovesOnWhetherItCompletesOrFails) {
    Op achievement, info;
    // Work queued this way carries no caller functions. Even in the foreground loader its failure
    // opens no alert and the queue goes on to getMyInfo.
    fg.addBgSyncToStack(achievement.fn(), "sendAchivment", &ConnectionSettings::backgroundSyncConnection);
    fg.execute();
    request(fg, info, "getMyInfo", kMain);
    achievement.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    EXPECT_TRUE(view->alerts.empty());
    EXPECT_EQ(info.calls, 1);
}

TEST_F(DataStackLoaderTest, TheOperationsResultReachesTheCaller) {
    std::vector<std::string> got;
    fg.addToStack(
        [](const Callback& complete, const Callback&) {
            // Completes inside execute, before the request function has returned, and the loader
            // must still end up idle. The result travels as a std::any and reaches the caller as
            // the vector its function takes.
            complete({std::any(std::vector<std::string>{"11", "22"})});
        },
        "invite", &ConnectionSettings::messageSendConnection,
        [&](const std::vector<std::string>& ids) { got = ids; }, nullptr);
    fg.execute();
    EXPECT_EQ(got, (std::vector<std::string>{"11", "22"}));
    EXPECT_FALSE(fg.checkExecute());
}

TEST_F(DataStackLoaderTest, ASilentRetryRunsAgainOnTheNextPassWithoutAlert) {
    const ConnectionSettings silent{20, true, false, false};
    Op op;
    request(fg, op, "getMyInfo", &silent);
    op.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    // The retry is left to a timer pass and not made inside the failure call. The clock does not
    // advance here, so it is due at once.
    EXPECT_EQ(op.calls, 1);
    timers.runDue();
    EXPECT_EQ(op.calls, 2);
    EXPECT_TRUE(view->alerts.empty());
    // Offline, the retries wait for the timer passes instead of recursing.
    SwitchableNetwork::up = false;
    op.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    // Each pass finds the connection down and leaves the operation unstarted, so calls stays at 2.
    for (int i = 0; i < 3; ++i) timers.runDue();
    EXPECT_EQ(op.calls, 2);
    fg.resetStack();
    timers.runDue();
    // The pass after the reset must find nothing to repeat and leave no timer behind.
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(DataStackLoaderTest, FunctionsHandedOutOutliveTheQueueHarmlessly) {
    Op op;
    FakeView::Answer answer;
    {
        DataStackLoader q;
        q.setView(view);
        q.addToStack(op.fn(), "getMyInfo", kMain, nullptr, nullptr);
        q.execute();
        op.failWith(DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
        // Copied out so that it can be called after the loader is gone. At that point the request
        // has failed and its alert is still open.
        answer = view->alerts.back().answer;
    }
    op.succeed();
    op.failWith(DataStackLoader::NO_LOGIN);
    answer("retray");
    // Goes past the 20-second limit of this preset, so a timer left by the destroyed loader would
    // show itself. The single run shows that neither the late functions nor the retry answer
    // started anything.
    passSeconds(30);
    EXPECT_EQ(op.calls, 1);
}

}  // namespace
