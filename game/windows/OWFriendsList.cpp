/*
 * Runs the common part of pop-ups that list friends: it builds the frame, picks between rows, an
 * offline notice and a sign-in prompt, and keeps the rows' pictures and countdowns current.
 * frameLoad makes that choice and calls the supplied build function, after which pictures are
 * requested and swapped into rows that began with a placeholder. splitFriends must run before
 * positions are used, createList before rows are added, and finishList after them. Row keys,
 * pending pictures and counting positions live in parallel lists, so they have to be cleared
 * together with the rows. Asynchronous answers reach the window through weak pointers and are
 * dropped once it is disposed.
 */
#include "game/windows/OWFriendsList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/OApplication.h"
#include "engine/events/Listener.h"
#include "engine/events/OTouchEvent.h"
#include "engine/filters/OFilter.h"
#include "engine/game/SaveServices.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialMe.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/FriendsStrip.h"
#include "game/windows/OWPause.h"
#include "gui/GuiMaker.h"
#include "gui/touchlist/ListItemEvent.h"
#include "gui/touchlist/TouchList.h"
#include "gui/touchlist/TouchListItemRenderer.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Texture.h"
#include "service/statistics/OAchivmentSystem.h"

namespace game::windows {

using engine::display::OImage;
using engine::display::OSprite;
using engine::display::OTextField;
using engine::utils::Args;
using engine::utils::Callback;
using engine::utils::Log;
using gui::touchlist::ListItemEvent;
using net::data::ConnectionSettings;
using net::data::DataStackLoader;
using platform::display::DisplayObject;

namespace {


}  // namespace

std::string OWFriendsList::text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

// Falls back to 1 when the application reports no positive scale, because init divides by this
// value and the other sizes are multiplied by it.
double OWFriendsList::scale() {
    const double s = engine::core::OApplication::scale();
    return s > 0 ? s : 1;
}

// Visibility and touch change together so that a hidden control cannot take taps. Null is accepted
// because some controls, such as the reload button, exist only in certain windows.
void OWFriendsList::setShown(DisplayObject* d, bool on) {
    if (!d) return;
    d->setVisible(on);
    d->setTouchable(on);
}

// Takes unscaled layout units and converts them: at scale 2, (340, 487) becomes (680, 974).
void OWFriendsList::place(DisplayObject* d, double x, double y) {
    if (!d) return;
    d->setX(x * scale());
    d->setY(y * scale());
}

std::string OWFriendsList::errorOf(const Args& args) {
    return args.empty() ? std::string() : engine::events::fromAny<std::string>(args[0]);
}

// Adds the request, then starts the stack only if checkExecute() returns false. When there is no
// data stack, neither done nor fail is called.
void OWFriendsList::runForeground(DataStackLoader::RequestFunction f, const std::string& name,
                                  const ConnectionSettings* preset, Callback done, Callback fail) {
    auto stack = Kestrune::dataStack;
    if (!stack) return;
    stack->addToStack(std::move(f), name, preset, std::move(done), std::move(fail));
    if (!stack->checkExecute()) stack->execute();
}

// Seeds the clock in seconds from a millisecond source; checkBlockTime then adds frame time to it,
// so that time must be in seconds too.
OWFriendsList::OWFriendsList(std::string window) : OWPopUp(std::move(window)) {
    mCurrentTime = engine::game::SaveServices::nowMs() / 1000.0;
}

// Formats hours and two-digit minutes and drops the remaining seconds: 3725 gives 1 hour and 125 /
// 60 = 2 minutes, so "1:02", while 59 gives "0:00". Negative input counts as zero.
std::string OWFriendsList::timeText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int hours = seconds / 3600;
    const int minutes = (seconds - hours * 3600) / 60;
    return std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

// The countdown is refreshed every second but its text changes once a minute, so comparing first
// avoids setting the same text again.
void OWFriendsList::setTimeTxt(OTextField* field, int seconds) {
    if (!field) return;
    const std::string t = timeText(seconds);
    if (field->text() != t) field->setText(t);
}

// The result is empty until a shared_ptr owns the window, so a callback guarded inside the
// constructor would never run.
std::weak_ptr<OWFriendsList> OWFriendsList::weakSelf() {
    return std::dynamic_pointer_cast<OWFriendsList>(weak_from_this().lock());
}

// Wraps a handler for answers that may arrive late. The weak pointer keeps a pending request from
// prolonging the window's life, and the disposed check covers a window that is closed but still
// referenced elsewhere.
Callback OWFriendsList::guarded(std::function<void(OWFriendsList&, const Args&)> f) {
    // Only the first argument is passed on (a callback reads its parameters from the array).
    return Callback([w = weakSelf(), f = std::move(f)](const std::any& first) {
        if (auto self = w.lock(); self && !self->isDisposed()) f(*self, Args{first});
    });
}

void OWFriendsList::init() {
    OWPopUp::init();
    mBtnClose = gui::GuiMaker::getPopupClose(581, 22);
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_LONG);
    // Index 0 puts the background beneath whatever the base class has already added.
    addChildAt(mBg, 0);
    if (mBtnClose) addChild(mBtnClose);
    mBtnLoginFb = gui::GuiMaker::getFbLoginBtn();
    // width() is in scaled pixels while setPrX takes layout units, hence the division: a button
    // 300 pixels wide at scale 2 counts as 150, giving (680 - 150) / 2 = 265.
    if (mBtnLoginFb) {
        // Centred on the long background.
        mBtnLoginFb->setPrX((680 - mBtnLoginFb->width() / scale()) / 2);
        mBtnLoginFb->setPrY(430);
        setShown(mBtnLoginFb.get(), false);
        addChild(mBtnLoginFb);
    }
    if (withReload()) {
        mBtnReload = libraries::OLCommon::getElement<engine::display::OButton>("btnAcceptAllert");
        if (mBtnReload) {
            mBtnReload->setText(text("strReload"));
            mBtnReload->setPrX(260);
            mBtnReload->setPrY(435);
            setShown(mBtnReload.get(), false);
            addChild(mBtnReload);
        }
    }
    loaderIcon = gui::GuiMaker::getLoadingIcon();
    if (loaderIcon) {
        // Moves the pivot to the middle of the icon, so that the rotation in advanceTime spins it
        // in place and the position below refers to its centre.
        const auto b = loaderIcon->getBounds(loaderIcon.get());
        loaderIcon->setPivotX(b.x + b.width / 2);
        loaderIcon->setPivotY(b.y + b.height / 2);
        place(loaderIcon.get(), 340, 487);
        addChild(loaderIcon);
    }
    // The content comes before loadStep, which may already show or hide the controls created
    // above.
    initContent();
    showBlocker();
    if (loadsInInit()) loadStep();
}

void OWFriendsList::showLoading(bool on) {
    if (loaderIcon && !mLoaderRemoved) loaderIcon->setVisible(on);
}

// Three outcomes: the strict check passes and rows can be built; only the looser check passes and
// the offline notice appears; or neither passes and the sign-in button is offered.
void OWFriendsList::frameLoad(const std::function<void()>& build) {
    using edition::SocialSpecific;
    if (SocialSpecific::checkSocialConnect(true)) {
        mLoading = true;
        setShown(mBtnLoginFb.get(), false);
        if (fbSuggestion) fbSuggestion->setVisible(false);
        // With the picture store ready, rows are built at once; otherwise building waits for the
        // store to be prepared. In both cases pictures are requested after build, since
        // completeLoadIcons can only update rows that exist.
        if (Kestrune::profileImages) {
            build();
            initIconsLoading();
        } else if (Kestrune::social && Kestrune::social->isInited() && Kestrune::social->checkLogin(false)) {
            queueProfileImages(build);
        }
    } else if (SocialSpecific::checkSocialConnect(false)) {
        showOffline();
    } else {
        showSignedOut();
    }
}

// The inner handler captures build by copy because the request may finish after the caller's
// function object is gone. A failure goes to errorDetect.
void OWFriendsList::queueProfileImages(const std::function<void()>& build) {
    runForeground(
        [](const Callback& done, const Callback& fail) { Kestrune::prepareProfileImages(done, fail); },
        "prepareProfileImages", &ConnectionSettings::mainConnection,
        guarded([build](OWFriendsList& w, const Args&) {
            if (auto* app = Kestrune::current()) app->checkFBFlag();
            build();
            w.initIconsLoading();
        }),
        guardedAs<OWFriendsList>([](OWFriendsList& w, const std::string& error) { w.errorDetect(error); }));
}

// Offers a reload instead of a login, and reuses the suggestion field for the connection message.
void OWFriendsList::showOffline() {
    mLoading = false;
    if (fbSuggestion) {
        fbSuggestion->setText(text("strFailConnectToIntenet"));
        fbSuggestion->setVisible(true);
    }
    setShown(mBtnReload.get(), true);
    setShown(mBtnLoginFb.get(), false);
    showLoading(false);
}

void OWFriendsList::showSignedOut() {
    mLoading = false;
    setShown(mBtnLoginFb.get(), true);
    setShown(mBtnReload.get(), false);
    if (fbSuggestion) fbSuggestion->setVisible(true);
    showLoading(false);
    showSignedOutExtras();
}

// Requests pictures for the whole friends list; rows still showing a placeholder are updated when
// the answer arrives.
void OWFriendsList::initIconsLoading() {
    if (!Kestrune::profileImages || !Kestrune::social || !Kestrune::social->userFriends) return;
    Kestrune::profileImages->loadExtra(*Kestrune::social->userFriends,
                                       guarded([](OWFriendsList& w, const Args&) { w.completeLoadIcons(); }));
}

// A row key need not be a user id. It is returned only if some friend carries it as an id;
// otherwise the result is empty and the row keeps its placeholder.
std::string OWFriendsList::pictureOf(const std::string& rowKey) const {
    if (!Kestrune::social || !Kestrune::social->userFriends) return {};
    const auto& friends = *Kestrune::social->userFriends;
    const bool listed = std::any_of(friends.begin(), friends.end(),
                                    [&](const Friend& f) { return f && f->user_id && *f->user_id == rowKey; });
    return listed ? rowKey : std::string();
}

// Goes through the rows waiting for a picture. A key leaves the list only after its row was
// updated, so one whose picture or row is not available yet is tried again on the next call.
void OWFriendsList::completeLoadIcons() {
    if (!Kestrune::profileImages || !mTouchList) return;
    for (auto it = mUserIcons.begin(); it != mUserIcons.end();) {
        const std::string userId = pictureOf(*it);
        auto picture = userId.empty() ? nullptr : Kestrune::profileImages->getImage(userId);
        auto content = picture ? rowOfKey(*it) : nullptr;
        if (!content) {
            ++it;
            continue;
        }
        swapAvatar(*content, picture);
        it = mUserIcons.erase(it);
    }
}

// Drops the rows first, then lets loadStep decide again what the window should show.
void OWFriendsList::resetWindowForOffline() {
    removeList();
    loadStep();
}

// The key, icon and position lists describe the rows being removed, so they are cleared too; left
// behind, they would refer to rows of the next list. The friend and invite lists themselves are
// kept.
void OWFriendsList::removeList() {
    if (mTouchList) {
        mTouchList->dispose();
        if (mLayerList) mLayerList->removeChild(mTouchList.get());
        mTouchList.reset();
    }
    if (mLayerList) {
        removeChild(mLayerList.get());
        mLayerList.reset();
    }
    mInvitePanel.reset();
    mIndexList.clear();
    mUserIcons.clear();
    mCurrentUserList.clear();
}

void OWFriendsList::failLoginCallback() { showSignedOut(); }

// Reacts to a missing login alone; other error types leave the window as it is.
void OWFriendsList::errorDetect(const std::string& errorType) {
    if (errorType == DataStackLoader::NO_LOGIN) {
        // Keeps what follows the last colon, so "a::B" yields "B". Without a colon rfind returns
        // npos, adding 1 wraps to 0, and the whole name is kept.
        std::string name = qualifiedClassName().substr(qualifiedClassName().rfind(':') + 1);
        // The unsigned char parameter matters because tolower is undefined for negative character
        // values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        Log::i("Error at " + name + " for session validation");
        resetWindowForOffline();
    }
}

// Switches to the loading look before starting the login. Success continues with loadStep, and
// failure brings the sign-in prompt back.
void OWFriendsList::login() {
    mLoading = true;
    showLoading(true);
    setShown(mBtnLoginFb.get(), false);
    if (fbSuggestion) fbSuggestion->setVisible(false);
    auto* app = Kestrune::current();
    if (!app) return;
    app->initLoginStack(guarded([](OWFriendsList& w, const Args&) { w.loadStep(); }),
                        guarded([](OWFriendsList& w, const Args&) { w.failLoginCallback(); }));
}

void OWFriendsList::reload() {
    mLoading = true;
    showLoading(true);
    setShown(mBtnReload.get(), false);
    if (fbSuggestion) fbSuggestion->setVisible(false);
    loadStep();
}

void OWFriendsList::onTap(engine::events::OTouchEvent& event) {
    auto* target = event.target();
    if (!target) return;
    // Disposing ends the chain here, so nothing touches the window's members afterwards.
    if (mBtnClose && target == mBtnClose.get()) {
        dispose();
    } else if (mBtnLoginFb && target == mBtnLoginFb.get()) {
        login();
    } else if (mBtnReload && target == mBtnReload.get()) {
        reload();
    }
}

// Returns true when a new, empty list was created and false when one already existed. The
// pending-icon and row-key lists are emptied in both cases.
bool OWFriendsList::createList() {
    mUserIcons.clear();
    mCurrentUserList.clear();
    if (mTouchList) return false;
    const double s = scale();
    mLayerList = std::make_shared<OSprite>();
    mLayerList->setPrX(LIST_X);
    mLayerList->setPrY(LIST_Y);
    // Clips rows that scroll past the list area. The rectangle is in scaled pixels, unlike the
    // setPrX and setPrY position above.
    mLayerList->setClipRect(platform::display::Rectangle{0, 0, LIST_WIDTH * s, LIST_HEIGHT * s});
    // Inserted directly above the background, so the list stays below the buttons that init added
    // later.
    addChildAt(mLayerList, mBg ? getChildIndex(mBg.get()) + 1 : 0);
    mTouchList = gui::touchlist::TouchList::create(LIST_WIDTH * s, LIST_HEIGHT * s);
    mLayerList->addChild(mTouchList);
    return true;
}

// Passes the handler the index that the row was given when it was added. Events of another class,
// or without a renderer, are ignored.
void OWFriendsList::onRowEvent(const std::string& event, std::function<void(int)> handler) {
    if (!mTouchList) return;
    mTouchList->addEventListener(event, engine::events::Listener(this, event, [handler](engine::events::OEvent& e) {
                                     auto* ev = dynamic_cast<ListItemEvent*>(&e);
                                     if (ev && ev->renderer()) handler(static_cast<int>(ev->renderer()->index()));
                                 }));
}

// An empty rowKey falls back to the user id. If no picture is available the row gets a placeholder
// and its key is queued for completeLoadIcons; with both strings empty nothing is queued.
std::shared_ptr<OSprite> OWFriendsList::makeRowContent(const std::string& userId, std::string rowKey) {
    if (rowKey.empty()) rowKey = userId;
    auto content = std::make_shared<OSprite>();
    std::shared_ptr<DisplayObject> avatar;
    if (Kestrune::profileImages && !userId.empty()) avatar = Kestrune::profileImages->getImage(userId);
    if (!avatar) {
        avatar = libraries::OLCommon::getElementByID("friendIcoPopUp");
        if (!rowKey.empty()) mUserIcons.push_back(rowKey);
    }
    fillRow(*content, avatar);
    return content;
}

// The order of adding is the drawing order: panel, avatar, then the frame on top. The name
// "userIco" is how swapAvatar finds the avatar later.
void OWFriendsList::fillRow(OSprite& content, const std::shared_ptr<DisplayObject>& avatar, bool sized) {
    if (auto panel = gui::GuiMaker::getPopupItem()) content.addChild(panel);
    if (avatar) {
        if (sized) {
            avatar->setWidth(85 * scale());
            avatar->setHeight(85 * scale());
        }
        place(avatar.get(), 6, 4);
        avatar->setName("userIco");
        content.addChild(avatar);
    }
    if (auto frame = libraries::OLCommon::getElementByID("icoItemPopUp")) {
        place(frame.get(), -2, -3);
        content.addChild(frame);
    }
}

// Copies a template field so that each row gets its own, and makes the copy visible even if the
// template is hidden.
std::shared_ptr<OTextField> OWFriendsList::cloneAt(OTextField* t, double x, double y) {
    if (!t) return nullptr;
    auto c = t->clone();
    c->setPrX(x);
    c->setPrY(y);
    c->setVisible(true);
    return c;
}

// The new picture takes over size, position, name and child index. Keeping the index leaves the
// frame above it, and keeping the name allows another swap later.
void OWFriendsList::swapAvatar(OSprite& content, const std::shared_ptr<DisplayObject>& picture) {
    auto old = content.getChildByName("userIco");
    if (!old || !picture) return;
    picture->setWidth(old->width());
    picture->setHeight(old->height());
    picture->setX(old->x());
    picture->setY(old->y());
    picture->setName("userIco");
    // The index has to be read before the old avatar is removed.
    const int at = content.getChildIndex(old.get());
    content.removeChild(old.get());
    content.addChildAt(picture, at);
}

// Adds the clock and its text hidden; showClock finds them by name and reveals them once a wait
// begins.
void OWFriendsList::addClock(OSprite& content, double clockX, double textX, bool fitted) {
    if (auto clock = libraries::OLCommon::getElementByID("clockIcoPopUp")) {
        if (fitted) {
            // Scaled to leave room for its text.
            clock->setHeight(clock->height() * 42 * scale() / std::max(1.0, clock->width()));
            // Comes after the height, whose formula needs the original width: at scale 1, a clock
            // 84 wide and 80 high gets height 80 * 42 / 84 = 40, then width 42.
            clock->setWidth(42 * scale());
        }
        place(clock.get(), clockX, 25);
        clock->setName("userClock");
        setShown(clock.get(), false);
        content.addChild(clock);
    }
    if (auto t = cloneAt(numTxt.get().get(), textX, 30)) {
        t->setName("userClockTime");
        t->setText("");
        t->setVisible(false);
        content.addChild(t);
    }
}

void OWFriendsList::showClock(OSprite& content, int seconds) {
    setShown(content.getChildByName("userClock").get(), true);
    if (auto t = std::dynamic_pointer_cast<OTextField>(content.getChildByName("userClockTime"))) {
        t->setVisible(true);
        setTimeTxt(t.get(), seconds);
    }
}

// Pushes one key per added row, so a key's place in mCurrentUserList matches the order of the
// rows; rowOfKey relies on this.
void OWFriendsList::addRow(const std::shared_ptr<OSprite>& content, int index, const std::string& rowKey) {
    if (!mTouchList || !content) return;
    auto row = std::make_shared<gui::touchlist::TouchListItemRenderer>();
    row->setIndex(index);
    row->setData(content);
    mTouchList->addListItem(row);
    mCurrentUserList.push_back(rowKey);
}

// List items are addressed one higher than the key's offset, so the first key maps to item 1;
// index 0 is the one given to the invite row. With duplicate keys the first match wins.
std::shared_ptr<OSprite> OWFriendsList::rowOfKey(const std::string& rowKey) const {
    const auto at = std::find(mCurrentUserList.begin(), mCurrentUserList.end(), rowKey);
    if (!mTouchList || at == mCurrentUserList.end()) return nullptr;
    return mTouchList->getListItem(static_cast<int>(at - mCurrentUserList.begin()) + 1);
}

// With reacts set, the control looks disabled but still receives taps.
void OWFriendsList::grey(DisplayObject* d, bool reacts) {
    if (!d) return;
    d->setFilter(engine::filters::OFilter::createColorMatrix(0, 0, 0, -1));
    if (!reacts) d->setTouchable(false);
}

// The cases are tried in order, so a blocked friend who is also waiting is greyed without a clock.
// Only the waiting case records position, which must be the zero-based index in mFriendsList
// because secondsLeft reads it that way.
void OWFriendsList::coolDown(OSprite& content, const engine::social::OSocialFriend& f, DisplayObject* control,
                             int position, const std::string& kind) {
    auto& social = Kestrune::social;
    if (!social || !social->gameInfo) return;
    if (f.message_blocked) {
        grey(control, true);
    } else if (!social->isMessageAvalaible(f.last_message_sent_at, kind)) {
        setShown(control, false);
        showClock(content, social->getNextSendMessageDelta(f.last_message_sent_at, kind));
        mIndexList.push_back(position);
    } else if (!f.supported_device) {
        grey(control, false);
    }
}

// Works at most once per whole second: frames that move the clock from 100.2 to 100.9 return
// early, and the one reaching 101 updates the countdowns.
void OWFriendsList::checkBlockTime(double time) {
    mCurrentTime += time;
    const int whole = static_cast<int>(std::floor(mCurrentTime));
    if (whole == mLastTime) return;
    mLastTime = whole;
    if (!mTouchList || !Kestrune::social) return;
    for (std::size_t i = 0; i < mIndexList.size();) {
        const int position = mIndexList[i];
        const auto seconds = secondsLeft(position);
        // The position no longer names a friend, so its countdown is dropped. Erasing moves the
        // next entry into slot i, which is why i does not advance.
        if (!seconds) {
            mIndexList.erase(mIndexList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const int left = *seconds;
        auto content = mTouchList->getListItem(position + 1);
        // The row cannot be reached now, so the entry is kept for the next second.
        if (!content) {
            ++i;
            continue;
        }
        auto clockText = std::dynamic_pointer_cast<OTextField>(content->getChildByName("userClockTime"));
        if (left > 0) {
            setTimeTxt(clockText.get(), left);
            ++i;
            continue;
        }
        // The wait is over: the clock gives way to the action button, and a "giftRequest" child,
        // if there is one, loses its filter and accepts taps again.
        setShown(content->getChildByName("userClock").get(), false);
        if (clockText) clockText->setVisible(false);
        setShown(content->getChildByName(actionName()).get(), true);
        if (auto extra = content->getChildByName("giftRequest")) {
            setShown(extra.get(), true);
            extra->setFilter(nullptr);
        }
        mIndexList.erase(mIndexList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Uses the gift waiting time. It reads Kestrune::social without a check, so the caller must have
// made sure it exists, as checkBlockTime does.
std::optional<int> OWFriendsList::secondsLeft(int position) const {
    if (position < 0 || position >= static_cast<int>(mFriendsList.size()) || !mFriendsList[position]) return std::nullopt;
    return Kestrune::social->getNextSendMessageDelta(mFriendsList[position]->last_message_sent_at,
                                                     engine::social::OSocial::TYPE_GIFT);
}

// Swaps the row's action for a clock right after sending, using the local time as the moment of
// sending. The friend entry itself is stamped, so later countdown updates start from the same
// value.
void OWFriendsList::startClockAfterSend(int position) {
    Kestrune::requestStatus.clear();
    if (!mTouchList || !Kestrune::social || position < 0 || position >= static_cast<int>(mFriendsList.size()))
        return;
    auto content = mTouchList->getListItem(position + 1);
    if (!content) return;
    setShown(content->getChildByName(actionName()).get(), false);
    mFriendsList[position]->last_message_sent_at = std::floor(engine::game::SaveServices::nowMs() / 1000.0);
    showClock(*content, Kestrune::social->getNextSendMessageDelta(mFriendsList[position]->last_message_sent_at,
                                                                  engine::social::OSocial::TYPE_GIFT));
    // A position listed twice would be processed twice each second.
    if (std::find(mIndexList.begin(), mIndexList.end(), position) == mIndexList.end()) mIndexList.push_back(position);
}

// The invite row is added after the friend rows although it carries index 0, and cropped() runs
// once all rows are in.
void OWFriendsList::finishList() {
    if (!mInviteList.empty()) initInvitePanel();
    if (mTouchList) mTouchList->cropped();
}

std::shared_ptr<OSprite> OWFriendsList::row(int index) const {
    return mTouchList ? mTouchList->getListItem(index) : nullptr;
}

// ------------------------------------------------------------------ invite row

void OWFriendsList::splitFriends(bool withoutPlayer) {
    mFriendsList.clear();
    mInviteList.clear();
    // Minus one means that there is nobody to invite; initInvitePanel and initImageLoader both
    // test for it.
    mInviteIndex = -1;
    if (!Kestrune::social || !Kestrune::social->userFriends) return;
    const auto& me = Kestrune::social->user;
    for (const auto& f : *Kestrune::social->userFriends) {
        if (!f) continue;
        // The player is skipped on request, and only among friends who have the app installed.
        if (f->appInstalled && withoutPlayer && me && me->user_id && f->user_id == me->user_id) continue;
        (f->appInstalled ? mFriendsList : mInviteList).push_back(f);
    }
    if (!mInviteList.empty()) {
        std::uniform_real_distribution<double> uniform(0, 1);
        // Picks a random entry: with 4 candidates, 0.8 * 4 = 3.2 truncates to 3. The upper bound
        // guards against a draw that rounds up to 1 and would give index 4.
        mInviteIndex = std::min(static_cast<int>(uniform(Kestrune::random()) * mInviteList.size()),
                                static_cast<int>(mInviteList.size()) - 1);
    }
}

// Uses the downloaded picture if it arrived before the row was built. A placeholder is not queued
// in mUserIcons, because onProfileImageLoaded replaces it separately.
void OWFriendsList::initInvitePanel() {
    if (!mTouchList || mInviteIndex < 0 || mInviteIndex >= static_cast<int>(mInviteList.size())) return;
    const auto& f = mInviteList[mInviteIndex];
    auto content = std::make_shared<OSprite>();
    content->setName("inviteItem");
    std::shared_ptr<DisplayObject> avatar = mInviteProfileImage;
    if (!avatar) avatar = libraries::OLCommon::getElementByID("friendIcoPopUp");
    fillRow(*content, avatar);
    if (auto name = cloneAt(nameTxt.get().get(), 120, 30)) {
        name->setAutoScale(true);
        name->setText(f->nickname.value_or(""));
        content->addChild(name);
    }
    if (auto button = libraries::OLCommon::getElement<engine::display::OButton>("btnInviteTopPopUp")) {
        if (!mInviteButtonLabel.empty()) button->setText(text(mInviteButtonLabel));
        button->setPrX(mInviteButtonX);
        button->setPrY(15);
        button->setName("invite");
        content->addChild(button);
    }
    mInvitePanel = content;
    auto row = std::make_shared<gui::touchlist::TouchListItemRenderer>();
    row->setIndex(0);
    row->setData(content);
    mTouchList->addListItem(row);
    onRowEvent(ListItemEvent::ITEM_INVITE_PRESS, [this](int) { handlelistItemInvite(); });
}

// Both outcomes are guarded, since the player may close the window while the invite is still
// pending.
void OWFriendsList::handlelistItemInvite() {
    edition::SocialSpecific::invite(guarded([](OWFriendsList& w, const Args& args) { w.onInviteCompleate(args); }),
                                    guardedAs<OWFriendsList>(
                                        [](OWFriendsList& w, const std::string& error) { w.onInviteFail(error); }));
}

void OWFriendsList::onInviteCompleate(const Args& args) {
    // One rule for every invite dialog: the strip's.
    FriendsStrip::onInviteCompleate(args.empty() ? std::any() : args[0]);
}

void OWFriendsList::onInviteFail(const std::string& error) {
    if (error == DataStackLoader::NO_LOGIN) resetWindowForOffline();
}

// Does nothing without a candidate or a picture address. The loader is stored so that dispose can
// let go of it while the download is running.
void OWFriendsList::initImageLoader() {
    if (mInviteIndex < 0 || mInviteIndex >= static_cast<int>(mInviteList.size())) return;
    const auto& url = mInviteList[mInviteIndex]->profileImageURL;
    if (!url || url->empty()) return;
    std::weak_ptr<OWFriendsList> w = weakSelf();
    mInviteLoader = libraries::OLProfileImages::fetchPicture(
        *url, PICTURE_SIDE, [w](std::shared_ptr<platform::display::Texture> picture, bool loaded) {
            auto self = w.lock();
            if (!self || self->isDisposed()) return;
            self->mInviteLoader.reset();
            // A missing picture is logged only when loaded is true; otherwise it passes silently
            // and the placeholder stays.
            if (picture)
                self->onProfileImageLoaded(std::make_shared<OImage>(std::move(picture)));
            else if (loaded)
                Log::d("Can't load profile image for invite user");
        });
}

// Covers both orders of arrival: the picture is kept for a row built later, and swapped in at once
// if the row already exists.
void OWFriendsList::onProfileImageLoaded(std::shared_ptr<OImage> image) {
    mInviteProfileImage = std::move(image);
    if (mInvitePanel && mInviteProfileImage) swapAvatar(*mInvitePanel, mInviteProfileImage);
}

// ------------------------------------------------------------------ frames

void OWFriendsList::firstFrameRefresh() {
    if (!edition::SocialSpecific::checkSocialConnect(true)) return;
    Kestrune::queueBackground([](engine::social::OSocial& social, const Callback& complete,
                                 const Callback& fail) { social.getFriendsInfo(complete, fail); },
                              "getFriendsInfo");
    if (!mInviteList.empty()) initImageLoader();
}

void OWFriendsList::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    // The base call may have closed the window, after which the members below must not be used.
    if (isDisposed()) return;
    // Turns 5 degrees per frame whatever the elapsed time, so a full turn takes 72 frames.
    if (loaderIcon && !mLoaderRemoved) loaderIcon->setRotation(loaderIcon->rotation() + 5 * std::numbers::pi / 180);
    auto* app = Kestrune::current();
    // While the window is animating, the first refresh and the countdowns wait. The time shown
    // does not drift, because it is computed from the friend's last sending time.
    if (app && app->isAnimateWindow(WindowClass{qualifiedClassName(), {}, {}, {}})) return;
    if (!mInitInternal) {
        mInitInternal = true;
        firstFrameRefresh();
    }
    checkBlockTime(time);
}

void OWFriendsList::setActive(bool value) {
    OWPopUp::setActive(value);
    if (mTouchList) mTouchList->setActive(value);
}

// Returns at once on a repeated call. Note that resetStack acts on the application's data stack
// and not just on requests made by this window.
void OWFriendsList::dispose() {
    if (isDisposed()) return;
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    mInviteLoader.reset();
    if (mTouchList) {
        mTouchList->dispose();
        mTouchList.reset();
    }
    if (mLayerList) {
        mLayerList->dispose();
        mLayerList.reset();
    }
    mInvitePanel.reset();
    mInviteProfileImage.reset();
    if (loaderIcon) removeChild(loaderIcon.get());
    loaderIcon.reset();
    mFriendsList.clear();
    mInviteList.clear();
    mUserIcons.clear();
    mCurrentUserList.clear();
    mIndexList.clear();
    // The base comes last because the clean-up above still removes children from a live window.
    OWPopUp::dispose();
}

}  // namespace game::windows
