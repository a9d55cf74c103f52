/*
 * Runs the sign-in screen from its first frame to the opening of the map. advanceTime() waits
 * until the platform is ready, calls setup() once and from then on animates the scene. A login
 * tap, or a login that is found at the start, queues a chain of social requests in the shared data
 * stack; the last one opens OWMap, and a failed step normally brings the buttons back. The play
 * button takes another way: onTap() only disables it, and the next advanceTime() hands over to the
 * platform. Answers can arrive after the window is gone, so the callbacks hold it weakly.
 */
#include "game/windows/OWLogin.h"

#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/core/ViewPort.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "game/windows/OWMap.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/runtime/Runtime.h"

namespace game::windows {

using edition::PlatformSpecific;
using edition::SocialSpecific;
using engine::core::OApplication;
using engine::localize::OLocalizer;
using net::data::ConnectionSettings;
using Callback = engine::utils::Callback;

namespace {

void shown(platform::display::DisplayObject* d, bool on) {
    if (!d) return;
    d->setVisible(on);
    d->setTouchable(on);
}

void moveDown(platform::display::DisplayObject* d, double by) {
    if (d) d->setY(d->y() + by);
}

// Without a stage the design size of 640 by 960 is assumed.
int stageWidth() { return OApplication::stage() ? OApplication::stage()->stageWidth() : 640; }
int stageHeight() { return OApplication::stage() ? OApplication::stage()->stageHeight() : 960; }

}  // namespace

// The screen's left edge in the window's own coordinates: a viewport offset of 20 and a window x
// of 10 give -30, the child x that lands on the edge.
double OWLogin::screenLeft() const { return -OApplication::viewPort().globalX() - x(); }
double OWLogin::screenTop() const { return -OApplication::viewPort().globalY() - y(); }

// any_cast needs the exact stored type, so an entry held as a pointer to a derived class gives
// null here, just like an unknown id.
std::shared_ptr<platform::display::DisplayObject> OWLogin::resObject(const std::string& id) const {
    auto it = res().find(id);
    if (it == res().end()) return nullptr;
    if (auto* object = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&it->second)) return *object;
    return nullptr;
}

// setup() may replace the layout's button with the shared one. Other code should ask here instead
// of using btnLogin, or it could act on a button that is off the screen.
engine::display::OButton* OWLogin::loginButton() const {
    return mLoginBtn ? mLoginBtn.get() : btnLogin.get().get();
}

// Gives a value only while the text is really on display, that is attached and visible;
// buttonsBack() detaches it, which makes this empty again.
std::optional<std::string> OWLogin::loadingText() const {
    if (!loadingProgress || !loadingProgress->parent() || !loadingProgress->visible()) return std::nullopt;
    return loadingProgress->text();
}

void OWLogin::init() {
    OWindow::init();
    if (auto* juggler = OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(shared_from_this())) juggler->add(self);
    shown(loadingProgress.get().get(), false);
    shown(loadingProgressImg.get().get(), false);
}

void OWLogin::advanceTime(double time) {
    if (isDisposed()) return;
    auto* play = playButton();
    // mLoginTapped is what lets the button stay hidden during a tapped login; buttonsBack() clears
    // it.
    if (play && !play->visible() && !mLoginTapped) shown(play, true);
    // A disabled play button is the sign left by onTap(). The handler may dispose this window, so
    // that is tested before the button is touched again; enabling it clears the sign, and one tap
    // runs the handler once.
    if (play && !play->enabled()) {
        PlatformSpecific::playBtnHundler();
        if (isDisposed()) return;
        play->setEnabled(true);
    }
    if (!mSetupDone) {
        // The platform is asked on each step until it agrees. The step that runs setup() also
        // returns, so the animation begins on the next one at the earliest.
        if (PlatformSpecific::checkInitInternalOWLogin()) setup();
        return;
    }
    if (!SConfig::isCompletePreloader) return;
    if (catLogo) catLogo->advanceTime(time);
    moveClouds();
}

void OWLogin::setup() {
    // Set first, so setup() can't be entered a second time.
    mSetupDone = true;
    Kestrune::isGuestLogin = false;
    const double s = OApplication::scale();
    // The viewport's vertical offset, used to spread the layout to the real screen edges: with 40,
    // the logo goes up by 40 and the lower elements go down by 40.
    const double top = OApplication::viewPort().globalY();

    if (logo) {
        logo->setX(screenLeft() + (stageWidth() - logo->width()) / 2);
        logo->setY(logo->y() - top);
        const std::string lang = OLocalizer::language();
        // Languages other than Korean and Russian get the English name picture.
        const std::string id = lang == "ko" ? "nameKo" : lang == "ru" ? "nameRu" : "nameEn";
        if (auto name = resObject(id)) {
                mGameName = name;
                mGameName->setX(logo->x() + (logo->width() - mGameName->width()) / 2);
                mGameName->setY(logo->y() + (logo->height() - mGameName->height()) / 2);
                shown(mGameName.get(), true);
                mGameName->setTouchable(false);
                addChild(mGameName);
            }
    }

    if (PlatformSpecific::checkSocialConnect()) {
        if (auto common = gui::GuiMaker::getFbLoginBtn()) {
            // The layout's button is taken off only when the shared one could be made, so a login
            // button remains either way.
            if (btnLogin) btnLogin->removeFromParent();
            mLoginBtn = common;
            // Centred on the design's width; 93 units in from the left for the original button's width.
            mLoginBtn->setX((640 * s - mLoginBtn->width()) / 2);
            mLoginBtn->setY(880 * s);
            addChild(mLoginBtn);
        }
        if (auto* play = playButton()) {
            play->setX(230 * s);
            play->setY(800 * s);
            play->setText(text("strPlay"));
        }
    }

    if (auto& social = Kestrune::social) {
        social->init(SocialSpecific::CLIENT_ID, "", "", Callback([] {}));
        social->publishInstall(SocialSpecific::CLIENT_ID);
    }

    if (centerBg) {
        // Centred across the stage and set against its bottom edge, whatever the window's own
        // position is.
        centerBg->setX(screenLeft() + (stageWidth() - centerBg->width()) / 2);
        centerBg->setY(screenTop() + stageHeight() - centerBg->height());
    }
    // Has to follow the social block above, which sets absolute positions and may swap the login
    // button. With a scale of 1 and an offset of 40 the shared login button ends at 920 and play
    // at 840.
    for (platform::display::DisplayObject* d :
         std::initializer_list<platform::display::DisplayObject*>{loginButton(), playButton(), loadingProgress.get().get(),
                                                                  loadingProgressImg.get().get(), catLogo.get().get(),
                                                                  palmaLogo.get().get()})
        moveDown(d, top);
    if (auto chest = resObject("chest")) moveDown(chest.get(), top);
    if (catLogo) {
        catLogo->setScaleX(0.7);
        catLogo->setScaleY(0.7);
        catLogo->playFrom("catLogo", -1, -1, 0);
    }
    if (palmaLogo) {
        palmaLogo->setScaleX(0.95);
        palmaLogo->setScaleY(0.95);
        palmaLogo->playFrom("palmaLogo", -1, -1, 0);
    }

    refreshLoadingText();

    std::weak_ptr<OWLogin> weak = std::static_pointer_cast<OWLogin>(shared_from_this());
    SocialSpecific::checkFirstLogin([weak] {
        auto self = weak.lock();
        if (!self) return;
        // A player who is already signed in needs no tap: the requests are queued at once and the
        // loading text takes the place of the buttons.
        if (PlatformSpecific::checkLogin()) {
            self->queueLoginStack();
            shown(self->loginButton(), false);
            shown(self->playButton(), false);
            self->showLoading();
            self->refreshLoadingText(2);
        }
        // Set whether or not a login was started.
        SConfig::appCompleteInit = true;
    });

    createClouds();
}

// Can be called again for a new attempt. The picture is brought to the top first and the text is
// added after it; the text needs addChild() each time because buttonsBack() takes it off its
// parent.
void OWLogin::showLoading() {
    if (loadingProgressImg) {
        if (!loadingProgressImg->parent()) addChild(loadingProgressImg.get());
        shown(loadingProgressImg.get().get(), true);
        loadingProgressImg->setTouchable(false);
        setChildIndex(loadingProgressImg.get().get(), numChildren() - 1);
    }
    if (loadingProgress) {
        addChild(loadingProgress.get());
        loadingProgress->setVisible(true);
        loadingProgress->setTouchable(false);
    }
}

// Undoes what a started login did to the screen, so the player can try again. The login step also
// disables its button, hence setEnabled() besides making it visible.
void OWLogin::buttonsBack() {
    for (auto* b : {loginButton(), playButton()})
        if (b) {
            shown(b, true);
            b->setEnabled(true);
        }
    mLoginTapped = false;
    if (loadingProgress) loadingProgress->removeFromParent();
    shown(loadingProgressImg.get().get(), false);
}

// Adds six steps, each with a request, a name, connection settings, and a handler for success and
// one for failure. Login has its own settings and its own failure handler; the other five share
// main and stepFailed. Without a data stack nothing happens.
void OWLogin::queueLoginStack() {
    auto& stack = Kestrune::dataStack;
    if (!stack) return;
    std::weak_ptr<OWLogin> weak = std::static_pointer_cast<OWLogin>(shared_from_this());
    // Wraps a success handler so that it runs only while the window exists and isn't disposed. The
    // handler gets the window as a reference and needs no checks of its own.
    auto on = [weak](auto fn) {
        return [weak, fn] {
            if (auto self = weak.lock(); self && !self->isDisposed()) fn(*self);
        };
    };
    // The synchronised data is cleared even if the window is gone; only the return of the buttons
    // depends on it.
    auto stepFailed = [weak](const std::string&) {
        if (auto* app = Kestrune::current()) app->clearSyncData();
        if (auto self = weak.lock(); self && !self->isDisposed()) self->buttonsBack();
    };
    // Adapts a member function of OSocial to the stack's complete and fail pair. The social object
    // is looked up when the step runs, not when it is queued.
    auto request = [](auto method) {
        return [method](const Callback& complete, const Callback& fail) {
            if (auto& social = Kestrune::social) (social.get()->*method)(complete, fail);
        };
    };
    const ConnectionSettings& main = SocialSpecific::optMainLoginConnectionSettings();
    using engine::social::OSocial;

    stack->addToStack(request(&OSocial::login), "login", &ConnectionSettings::loginConnection, on([](OWLogin& w) {
                          if (auto* b = w.loginButton()) {
                              shown(b, false);
                              b->setEnabled(false);
                          }
                          shown(w.playButton(), false);
                          w.showLoading();
                          w.refreshLoadingText(2);
                      }),
                      [weak](const std::string& errorId) {
                          // When developerSignIn() accepts the error id, the failure ends like a
                          // finished chain, with the data synchronised and the map opened.
                          // Otherwise the try count goes up by one, even if the window has gone,
                          // and the buttons return.
                          if (Kestrune::developerSignIn(errorId)) {
                              if (auto* app = Kestrune::current()) {
                                  app->syncAllData();
                                  app->openWindow<OWMap>();
                              }
                              return;
                          }
                          if (auto& info = Kestrune::info) info->setItemTryCount(info->getItemTryCount() + 1);
                          if (auto self = weak.lock(); self && !self->isDisposed()) self->buttonsBack();
                      });
    stack->addToStack(request(&OSocial::getGameInfo), "getGameInfo", &main,
                      on([](OWLogin& w) { w.refreshLoadingText(3); }), stepFailed);
    stack->addToStack(
        [](const Callback& complete, const Callback& fail) {
            if (auto& social = Kestrune::social) social->getMyInfo(complete, fail);
        },
        "getMyInfo", &main, Callback([] {}), stepFailed);
    stack->addToStack(request(&OSocial::getFriendsInfo), "getFriendsInfo", &main, on([](OWLogin& w) {
                          SocialSpecific::completeLoginStats();
                          w.refreshLoadingText(4);
                      }),
                      stepFailed);
    stack->addToStack(request(&OSocial::loadMessages), "loadMessages", &main, Callback([] {}), stepFailed);
    // The step that leaves this screen: its success handler synchronises the data before opening
    // the map.
    stack->addToStack(
        [](const Callback& complete, const Callback& fail) { Kestrune::prepareProfileImages(complete, fail); },
        "prepareProfileImages", &main, on([](OWLogin&) {
            if (auto* app = Kestrune::current()) {
                app->syncAllData();
                app->openWindow<OWMap>();
            }
        }),
        stepFailed);
    // Steps may be added while the stack is already at work, in which case execute() isn't called
    // again.
    if (!stack->checkExecute()) stack->execute();
}

void OWLogin::onTap(engine::events::OTouchEvent& event) {
    // Taps count only once the preloader is complete and setup() has run, since before that the
    // buttons may still be moved or replaced.
    if (!SConfig::isCompletePreloader || !mSetupDone) return;
    auto* target = event.target();
    if (!target) return;
    if (auto* login = loginButton(); login && target == login && login->visible()) {
        mLoginTapped = true;
        SocialSpecific::tryLoginStats();
        std::weak_ptr<OWLogin> weak = std::static_pointer_cast<OWLogin>(shared_from_this());
        // The answer to the terms may come later, so the window is looked up again then. A refusal
        // queues nothing.
        SocialSpecific::acceptTerms([weak](bool accepted) {
            if (auto self = weak.lock(); self && accepted && !self->isDisposed()) self->queueLoginStack();
        });
        return;
    }
    if (auto* play = playButton(); play && target == play && play->visible() && play->enabled()) {
        // Also blocks a second tap, because the condition above asks for an enabled button, until
        // advanceTime() has dealt with the first.
        play->setEnabled(false);
        PlatformSpecific::setAPI("BeginGame");
    }
}

// State 3 loads "strLoadingText3". State 0 keeps the present text and only fills in the network's
// name where "[Social]" stands, first occurrence only.
void OWLogin::refreshLoadingText(int state) {
    if (!loadingProgress) return;
    std::string t = state ? text("strLoadingText" + std::to_string(state)) : loadingProgress->text();
    const std::string social = "[Social]";
    if (auto at = t.find(social); at != std::string::npos) t.replace(at, social.size(), text(SocialSpecific::strSocialName));
    loadingProgress->setText(t);
}

// Makes one mirrored copy, 1.4 times as large, for each point. Position and start are pushed
// together, so an index means the same cloud in mClouds and mCloudStarts; a failed clone is left
// out of both.
void OWLogin::createClouds() {
    if (!cloud) return;
    const double s = OApplication::scale();
    for (const auto& p : CLOUD_POINTS) {
        auto copy = cloud->clone();
        if (!copy) continue;
        copy->setScaleX(copy->scaleX() * -1.4);
        copy->setScaleY(copy->scaleY() * 1.4);
        // Starts lie one stage width to the left of the design point: x 100 with a scale of 1, a
        // screen edge at 0 and a stage of 640 gives -540.
        const platform::display::Point start{p.x * s + screenLeft() - stageWidth(), p.y * s + screenTop()};
        copy->setX(start.x);
        copy->setY(start.y);
        copy->setVisible(true);
        copy->setTouchable(false);
        // Index 1 keeps the clouds above the bottom child and behind the rest.
        addChildAt(copy, 1);
        mClouds.push_back(copy);
        mCloudStarts.push_back(start);
    }
}

void OWLogin::moveClouds() {
    for (std::size_t i = 0; i < mClouds.size(); ++i) {
        auto& c = mClouds[i];
        // A cloud goes a full width past the stage before it jumps back to its start: with a stage
        // of 640 and a width of 200 it moves on while x is below 840. The step is per call, not
        // per second.
        if (c->x() < stageWidth() + c->width())
            c->setX(c->x() + CLOUD_STEP);
        else
            c->setX(mCloudStarts[i].x);
    }
}

void OWLogin::dispose() {
    if (isDisposed()) return;
    // The stack is shared and outlives the window, so it is reset here along with the steps that
    // this screen queued.
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    if (mGameName) {
        mGameName->removeFromParent(true);
        mGameName.reset();
    }
    for (auto& c : mClouds) c->removeFromParent(true);
    mClouds.clear();
    if (auto* juggler = OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(weak_from_this().lock())) juggler->remove(self);
    OWindow::dispose();
}

}  // namespace game::windows
