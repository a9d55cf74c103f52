/*
 * Opens alert windows in a booted game and checks their texts, their buttons and the answers given
 * to whoever opened them. open() is the usual way in: it shows an alert, waits for its content and
 * collects the answers in a list shared with the callback. Large tables then describe the expected
 * look and answers by alert type. The last two tests go through the request queue, which opens
 * alerts by itself when a request fails and reacts to their answers by retrying or giving up.
 */
#include "GameFixture.h"

#include "engine/localize/OText.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWAlerts.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameInfo.h"
#include "net/data/DataStackLoader.h"

using namespace shell_test;
using game::windows::OWAlerts;
using engine::utils::Callback;

namespace {

// Expected texts are looked up by id, so these checks hold in whichever language the game has
// loaded.
std::string text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

// A button may be missing altogether or exist but be hidden; both count as not shown.
bool shown(const std::shared_ptr<engine::display::OButton>& b) { return b && b->visible(); }

// Opens an alert and waits until its content is built.
struct Opened {
    // Not owned, and null when the alert did not appear in time, so callers check it first. It
    // must not be used once the alert has closed.
    OWAlerts* alert = nullptr;
    // Shared with the callback, so it can still be read after the alert is gone.
    std::shared_ptr<std::vector<std::string>> answers = std::make_shared<std::vector<std::string>>();
};

// Leaving out params opens the alert without connection flags, which is not the same as passing
// flags that are false: the buttons can differ.
Opened open(Game& game, const std::string& type, std::optional<std::vector<bool>> params = std::nullopt,
            int packID = 0) {
    Opened o;
    auto answers = o.answers;
    // An answer without a word is stored as "none". That keeps it apart from no answer at all,
    // which leaves the list empty.
    Callback callback([answers](std::string answer) { answers->push_back(answer.empty() ? "none" : answer); });
    // Another alert may already be open, so the new one is recognised by the child count rising
    // above this value.
    const int before = game.app()->layerWindow()->numChildren();
    if (params)
        game.app()->openWindow<OWAlerts>(type, callback, packID, *params);
    else
        game.app()->openWindow<OWAlerts>(type, callback, packID);
    game.until([&] {
        auto* l = game.app()->layerWindow();
        if (l->numChildren() <= before) return false;
        // The newest window is the last child. The cast gives null while something other than an
        // alert is on top, and the wait goes on.
        auto* a = dynamic_cast<OWAlerts*>(l->getChildAt(l->numChildren() - 1).get());
        // Texts and buttons are read by the tests straight away, so an alert without its content
        // does not count as open yet.
        if (!a || !a->contentBuilt()) return false;
        o.alert = a;
        return true;
    });
    return o;
}

// The buttons column says what is visible, while the three answer columns apply even to hidden
// buttons, because the test calls their handlers directly. "FailSendGift", for example, shows just
// accept but still answers "cancel" to the cancel handler.
struct Row {
    std::string type;
    const char* title;
    const char* buttons;  // A accept, C cancel, X close
    const char* accept;   // the answer, "none" without one, "" when it closes silently
    const char* cancel;
    const char* close;
};

}  // namespace

TEST(Alerts, EveryTypeShowsItsTextsAndButtonsAndAnswersAsItsTablesSay) {
    Game game;
    ASSERT_TRUE(game.booted);
    const Row rows[] = {
        {"SuccessSendGift", "strSuccess", "AX", "none", "cancel", "none"},
        {"SuccessSendInvite", "strSuccess", "AX", "", "cancel", "none"},
        {"SuccessSendRequest", "strSuccess", "AX", "", "cancel", "none"},
        {"FailSendGift", "strError", "A", "", "cancel", ""},
        {"FailSendInvite", "strError", "A", "", "cancel", ""},
        {"FailSendRequest", "strError", "A", "", "cancel", ""},
        {"SuccessAcceptMessage", "strSuccess", "AX", "none", "cancel", "none"},
        {"SuccessAcceptAllMessage", "strSuccess", "AX", "", "cancel", ""},
        {"FailAcceptMessage", "strError", "A", "", "cancel", ""},
        {"guest login", "strNotification", "AX", "", "cancel", ""},
        {"no internet connection", "strError", "A", "retray", "cancel", ""},
        {"finished request time", "strError", "A", "retray", "cancel", ""},
        {"no data from social service", "strError", "A", "retray", "cancel", ""},
        {"service not supported", "strError", "A", "retray", "cancel", ""},
        {"invalid session", "strNotification", "A", "cancel", "cancel", ""},
        {"turn off facebookapp", "strError", "A", "none", "cancel", ""},
        {"star request blocked for today", "strNotification", "A", "retray", "cancel", ""},
        {"message blocked warning", "strNotification", "A", "cancel", "cancel", ""},
        {"message blocked warning with remove", "strNotification", "AC", "retray", "cancel", ""},
        {"invite limit warning", "strNotification", "A", "cancel", "cancel", ""},
        {"invite to same recipient warning", "strNotification", "A", "cancel", "cancel", ""},
        {"invite blocked warning", "strNotification", "A", "cancel", "cancel", ""},
        {"fb password changed warning", "strError", "A", "none", "cancel", ""},
        {"no login", "strError", "X", "", "cancel", "none"},
        {"bonusgame tutorial", "strBonusGame", "AX", "none", "", ""},
        {"star tutorial", "strNewIsland", "AX", "none", "", ""},
        {"gift confirmation", "strNotification", "AC", "retray", "cancel", ""},
        {"request confirmation", "strNotification", "AC", "retray", "cancel", ""},
        {"invite confirmation", "strNotification", "AC", "retray", "cancel", ""},
        {"purchase confirmation", "strNotification", "AC", "retray", "cancel", ""},
        {"success purchase", "strNotification", "A", "none", "cancel", ""},
        {"fail purchase", "strNotification", "AC", "retray", "cancel", ""},
        {"logout confirmation", "strNotification", "AC", "retray", "cancel", ""},
        {"unregist confirmation", "strNotification", "AC", "retray", "cancel", ""},
        {"skip confirmation", "strNotification", "AC", "retray", "cancel", ""},
        {"guestlogin confirmation", "strNotification", "AC", "retray", "cancel", ""},
        {"an unknown type", "strNotification", "ACX", "", "cancel", ""},
    };
    // Each row opens its alert three times, once per way of answering, since an answer normally
    // closes the window.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        Opened o = open(game, r.type);
        ASSERT_NE(o.alert, nullptr);
        OWAlerts& a = *o.alert;
        EXPECT_EQ(a.titleTxt->text(), text(r.title));
        EXPECT_FALSE(a.MessTxt->text().empty());
        // The placeholder for the social network's name must have been replaced in the text.
        EXPECT_EQ(a.MessTxt->text().find("[Social]"), std::string::npos);
        const std::string b = r.buttons;
        EXPECT_EQ(shown(a.btnAccept), b.find('A') != std::string::npos);
        EXPECT_EQ(shown(a.btnCancel), b.find('C') != std::string::npos);
        EXPECT_EQ(shown(a.btnClose), b.find('X') != std::string::npos);
        const bool tutorial = r.type == "bonusgame tutorial" || r.type == "star tutorial";
        // An alert with neither cancel nor close is a plain message, the kind the back key
        // accepts. "FailSendGift" with "A" is one; "logout confirmation" with "AC" and "no login"
        // with "X" are not.
        EXPECT_EQ(a.isAlertMessage, !tutorial && b.find_first_of("CX") == std::string::npos);
        // Called directly, so it also works where accept is hidden, as in "no login". The alert
        // may be destroyed by it, so the reference a is not used after this.
        a.btnAcceptHandler();
        const std::vector<std::string> expectAccept = *r.accept ? std::vector<std::string>{r.accept}
                                                                : std::vector<std::string>{};
        EXPECT_EQ(*o.answers, expectAccept) << "accept";
        // When the answers match the table, the right side is true in every row: either something
        // was answered or the row expects a silent close. The alert therefore has to be gone.
        EXPECT_EQ(game.find<OWAlerts>() == nullptr, !o.answers->empty() || !*r.accept) << "accept closes";
        // Finds something just when a check above has failed. Removing it keeps one bad row from
        // spoiling the lookups that follow.
        if (auto* still = game.find<OWAlerts>()) still->dispose();

        // Assigning a new Opened brings a new answers list, so the accept answer does not show up
        // in the cancel check.
        o = open(game, r.type);
        ASSERT_NE(o.alert, nullptr);
        o.alert->btnCancelHandler();
        EXPECT_EQ(*o.answers, *r.cancel ? std::vector<std::string>{r.cancel} : std::vector<std::string>{}) << "cancel";
        EXPECT_EQ(game.find<OWAlerts>(), nullptr);

        o = open(game, r.type);
        ASSERT_NE(o.alert, nullptr);
        ASSERT_TRUE(o.alert->btnClose);
        // Close is tested through the tap handler, which tells the buttons apart by the event's
        // target. The button has to exist for that in every row, though it need not be visible.
        engine::events::OTouchEvent tap(engine::events::OTouchEvent::TOUCH_TAP, {});
        tap.setTarget(o.alert->btnClose.get());
        o.alert->onTap(tap);
        EXPECT_EQ(*o.answers, *r.close ? std::vector<std::string>{r.close} : std::vector<std::string>{}) << "close";
        EXPECT_EQ(game.find<OWAlerts>(), nullptr);
        EXPECT_EQ(Kestrune::requestConfirmType, "");
    }
}

// Each window keeps its own callback. Were it shared, the second alert would take over the answers
// meant for the first.
TEST(Alerts, TwoOpenAlertsEachAnswerTheirOwnOpener) {
    Game game;
    ASSERT_TRUE(game.booted);
    Opened first = open(game, "logout confirmation");
    Opened second = open(game, "skip confirmation");
    ASSERT_TRUE(first.alert && second.alert);
    EXPECT_NE(first.alert, second.alert);
    EXPECT_FALSE(first.alert->active()) << "the newer alert covers the older";
    second.alert->btnAcceptHandler();
    EXPECT_EQ(*second.answers, std::vector<std::string>{"retray"});
    EXPECT_TRUE(first.answers->empty());
    // Closing the upper alert makes the one below active again, so it can still be answered.
    EXPECT_TRUE(first.alert->active());
    first.alert->btnCancelHandler();
    EXPECT_EQ(*first.answers, std::vector<std::string>{"cancel"});
    // The first alert's answer must not reach the opener of the second, whose list stays as it
    // was.
    EXPECT_EQ(*second.answers, std::vector<std::string>{"retray"});
}

TEST(Alerts, ACallbackWithoutAParameterIsCalledForEveryAnswer) {
    Game game;
    ASSERT_TRUE(game.booted);
    int calls = 0;
    // The first type accepts with a word and the second without one; a callback that takes no
    // parameter must be called for both.
    for (const char* type : {"logout confirmation", "SuccessSendGift"}) {
        game.app()->openWindow<OWAlerts>(std::string(type), Callback([&] { ++calls; }));
        ASSERT_TRUE(game.until([&] { return game.find<OWAlerts>() && game.find<OWAlerts>()->contentBuilt(); }));
        game.find<OWAlerts>()->btnAcceptHandler();
    }
    game.app()->openWindow<OWAlerts>(std::string("logout confirmation"), Callback([&] { ++calls; }));
    ASSERT_TRUE(game.until([&] { return game.find<OWAlerts>() && game.find<OWAlerts>()->contentBuilt(); }));
    game.find<OWAlerts>()->btnCancelHandler();
    // Two accepts and the cancel after the loop, each calling the callback once.
    EXPECT_EQ(calls, 3);
}

TEST(Alerts, ConnectionFlagsOfTheRequestQueueSetButtonsAndCaptions) {
    Game game;
    ASSERT_TRUE(game.booted);
    // A single flag, true or false, gives the three connection errors a cancel button beside
    // retry; without flags the table above shows accept alone for them. Three false flags leave
    // one button captioned OK. "turn off facebookapp" and "fb password changed warning" keep their
    // single OK with one flag too.
    struct Case {
        const char* type;
        std::vector<bool> params;
        bool cancel;
        const char* caption;
    } cases[] = {
        {"no data from social service", {true}, true, "strRetry"},
        {"no data from social service", {false}, true, "strRetry"},
        {"finished request time", {false}, true, "strRetry"},
        {"no internet connection", {false}, true, "strRetry"},
        {"turn off facebookapp", {true}, false, "strOk"},
        {"turn off facebookapp", {false}, false, "strOk"},
        {"fb password changed warning", {true}, false, "strOk"},
        {"no internet connection", {false, false, false}, false, "strOk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.params.size()));
        Opened o = open(game, c.type, c.params);
        ASSERT_NE(o.alert, nullptr);
        EXPECT_EQ(shown(o.alert->btnCancel), c.cancel);
        EXPECT_EQ(o.alert->btnAccept->text(), text(c.caption));
        if (c.cancel) {
            EXPECT_LT(o.alert->btnCancel->x(), o.alert->btnAccept->x()) << "cancel left, accept right";
        }
        o.alert->btnAcceptHandler();
    }
}

TEST(Alerts, PlaceholdersTakeTheSubjectTheTimeoutAndTheNumber) {
    Game game;
    ASSERT_TRUE(game.booted);
    // The last argument is a pack id by name, but this type puts it into its text as the number of
    // accepted messages.
    Opened all = open(game, "SuccessAcceptAllMessage", std::nullopt, 4);
    ASSERT_TRUE(all.alert);
    EXPECT_EQ(all.alert->MessTxt->text(), "4 messages accepted!");
    all.alert->dispose();

    Kestrune::social->gameInfo = std::make_shared<engine::social::OSocialGameInfo>();
    // The interval is in seconds and the text shows hours: 5400 / 3600 = 1.5.
    Kestrune::social->gameInfo->game_message_interval = 5400;
    // The subject reaches the alert through this shared field, so it has to be set before opening.
    // Closing the alert resets it, which keeps "3 lives" out of later texts.
    Kestrune::requestConfirmType = "3 lives";
    Opened gift = open(game, "gift confirmation");
    ASSERT_TRUE(gift.alert);
    EXPECT_EQ(gift.alert->MessTxt->text(), "Send 3 lives to your friend? You can send a gift every 1.5 hours.");
    gift.alert->dispose();
    EXPECT_EQ(Kestrune::requestConfirmType, "");

    Opened guest = open(game, "guest login");
    ASSERT_TRUE(guest.alert);
    // The network's name takes the placeholder's place even in a text without a subject or a
    // number.
    EXPECT_EQ(guest.alert->MessTxt->text(), "Log in to Facebook to play with your friends.");
}

TEST(Alerts, TheReplayOfferAcceptsWithEnoughCoinsAndOtherwiseShowsTheShortfall) {
    Game game;
    ASSERT_TRUE(game.booted);
    // Exactly enough: 2000 coins accept the offer, and 1999 further down do not.
    Kestrune::info->setPrCoin(2000);
    Opened o = open(game, "replay match3");
    ASSERT_TRUE(o.alert);
    EXPECT_EQ(o.alert->moneyTxt->text(), "2000");
    EXPECT_TRUE(o.alert->moneyTxt->visible());
    EXPECT_EQ(o.alert->btnAccept->text(), text("strPlay"));
    game.frames(30);  // pack 0: no countdown, never closes by itself
    EXPECT_EQ(o.alert->MessTxt->text(), text("strReplayMatch3_Part1"));
    o.alert->btnAcceptHandler();
    EXPECT_EQ(*o.answers, std::vector<std::string>{"none"});

    Kestrune::info->setPrCoin(1999);
    o = open(game, "replay match3");
    ASSERT_TRUE(o.alert);
    // Too few coins give no answer and do not close the window. The same alert swaps its content
    // for the shortfall message, so the pointer can still be used below.
    o.alert->btnAcceptHandler();
    EXPECT_TRUE(o.answers->empty());
    EXPECT_TRUE(o.alert->innerMessage());
    EXPECT_EQ(o.alert->MessTxt->text(), text("strTNotEnoughCoins"));
    EXPECT_TRUE(shown(o.alert->btnCancel));
    EXPECT_FALSE(shown(o.alert->btnClose));
    EXPECT_EQ(Kestrune::requestConfirmType, "not enaugh coins");
    // From the shortfall message, cancel closes without a word to the opener, unlike the cancel of
    // an ordinary confirmation.
    o.alert->btnCancelHandler();
    EXPECT_TRUE(o.answers->empty());
    EXPECT_EQ(game.find<OWAlerts>(), nullptr);
}

TEST(Alerts, TheSignInOfTheNoLoginAlertQueuesALoginFirst) {
    Game game;
    ASSERT_TRUE(game.booted);
    Opened o = open(game, "no login");
    ASSERT_TRUE(o.alert && o.alert->btnFacebook);
    EXPECT_FALSE(shown(o.alert->btnAccept));
    engine::events::OTouchEvent tap(engine::events::OTouchEvent::TOUCH_TAP, {});
    tap.setTarget(o.alert->btnFacebook.get());
    o.alert->onTap(tap);
    // The opener gets its answer at the tap itself, before the outcome of the login is known.
    EXPECT_EQ(*o.answers, std::vector<std::string>{"none"});
    // This edition's client has no bridge: the login fails and the queue's
    // error alert opens as an alert window.
    OWAlerts* error = nullptr;
    ASSERT_TRUE(game.until([&] {
        error = game.find<OWAlerts>();
        // Comparing the type with the queue's current error makes sure this is the queue's alert
        // and not the "no login" one. The pointer is looked up again in each round because windows
        // come and go.
        return error && error->type() == Kestrune::dataStack->currentError();
    }));
    EXPECT_TRUE(Kestrune::dataStack->isAlertShowing());
    // "retray" runs the login again, which fails again.
    error->btnAcceptHandler();
    ASSERT_TRUE(game.until([&] {
        error = game.find<OWAlerts>();
        return error && Kestrune::dataStack->isAlertShowing();
    }));
    // Retrying runs the queued login again and adds no second one.
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 1);
    // "cancel" gives it up: the login's failure empties the queue.
    error->btnCancelHandler();
    // No frame is run in between, so the queue has to be emptied within the cancel handler itself.
    EXPECT_FALSE(Kestrune::dataStack->isAlertShowing());
    EXPECT_EQ(Kestrune::dataStack->getStackLength(), 0);
}

// Whatever the preset and the error, the request's alert can be left: by a
// button other than retry, and by the back key, which never retries.
TEST(Alerts, EveryRequestAlertCanBeLeftWithoutRetrying) {
    using net::data::ConnectionSettings;
    using net::data::DataStackLoader;
    Game game;
    ASSERT_TRUE(game.booted);
    // Eight presets with eight errors make 64 combinations; the names serve the failure messages.
    const std::pair<const char*, const ConnectionSettings*> presets[] = {
        {"default", &ConnectionSettings::defaultConnection},
        {"login", &ConnectionSettings::loginConnection},
        {"dataSync", &ConnectionSettings::dataSyncConnection},
        {"dataSyncWithoutBloker", &ConnectionSettings::dataSyncConnectionWithoutBloker},
        {"main", &ConnectionSettings::mainConnection},
        {"mainWithoutBloker", &ConnectionSettings::mainConnectionWithoutBloker},
        {"messageSend", &ConnectionSettings::messageSendConnection},
        {"backgroundSync", &ConnectionSettings::backgroundSyncConnection},
    };
    const std::string errors[] = {
        DataStackLoader::NO_INTERNET_CONNECTION, DataStackLoader::FINISHED_REQUEST_TIME,
        DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE, DataStackLoader::SERVICE_NOT_SUPPORTED,
        DataStackLoader::NO_LOGIN, DataStackLoader::INVALID_INPUT, DataStackLoader::TURN_OFF_FACEBOOKAPP,
        DataStackLoader::FB_PASSWORD_CHANGED_WARNING,
    };
    auto& queue = *game::Kestrune::dataStack;
    for (const auto& [name, preset] : presets)
        for (const auto& error : errors) {
            SCOPED_TRACE(std::string(name) + " / " + error);
            // Drops what the previous round left in the queue. That request holds a reference to
            // its own round's runs, which no longer exists, so it must not run again.
            queue.resetStack();
            int runs = 0;
            // The request fails at once with the chosen error, and runs counts how often it has
            // been started. A retry therefore shows up as a higher count.
            queue.addToStack(
                [&runs, error](const Callback&, const Callback& fail) {
                    ++runs;
                    fail({std::any(error)});
                },
                "request", preset, Callback{}, Callback{});
            queue.execute();
            OWAlerts* alert = nullptr;
            ASSERT_TRUE(game.until([&] {
                alert = game.find<OWAlerts>();
                return alert && alert->contentBuilt() && !game.app()->isAnimateWindow<OWAlerts>();
            }));
            EXPECT_EQ(alert->type(), error);
            // Accept is not always a retry: with some errors it carries another caption and simply
            // leaves the alert.
            const bool acceptRetries = shown(alert->btnAccept) && alert->btnAccept->text() == text("strRetry");
            // A way out is a visible cancel or close button, or an accept that does not retry.
            EXPECT_TRUE(shown(alert->btnCancel) || shown(alert->btnClose) || !acceptRetries)
                << "retry is the only button";
            // Taken after the alert is up, so the runs that led to it are not held against the
            // back key.
            const int before = runs;
            game.app()->onKeyDown(game::Kestrune::KEY_BACK);
            // The result is not used here; the expectation that follows reports an alert that
            // stays open.
            game.until([&] { return !game.find<OWAlerts>(); }, 100);
            EXPECT_FALSE(game.find<OWAlerts>()) << "the back key leaves the alert";
            // A retry could start a little after the window has closed, so a few more frames are
            // run before counting.
            game.frames(3);
            EXPECT_EQ(runs, before) << "the back key retried";
        }
    // The queue belongs to the game and still holds the last round's request, which refers to a
    // variable that is gone.
    queue.resetStack();
}
