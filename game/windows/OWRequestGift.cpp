#include "game/windows/OWRequestGift.h"

#include <algorithm>
#include <ctime>
#include <random>

#include "engine/core/OApplication.h"
#include "engine/events/Any.h"
#include "engine/events/OTouchEvent.h"
#include "engine/filters/OFilter.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/social/OSocial.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/GiftData.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWPause.h"
#include "gui/GuiMaker.h"
#include "gui/touchlist/ListItemEvent.h"
#include "gui/touchlist/TouchList.h"
#include "gui/touchlist/TouchListItemRenderer.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/ColorMatrixFilter.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

using engine::display::OButton;
using engine::display::OSprite;
using engine::display::OTextField;
using engine::utils::Callback;
using net::data::ConnectionSettings;
using net::data::DataStackLoader;
using platform::display::DisplayObject;

namespace {

std::string text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

double unit() { return engine::core::OApplication::scale(); }

void at(DisplayObject* d, double x, double y) {
    if (!d) return;
    d->setX(x * unit());
    d->setY(y * unit());
}

void grey(DisplayObject* d) {
    if (d) d->setFilter(engine::filters::OFilter::createColorMatrix(0, 0, 0, -1));
}

void run(DataStackLoader& stack) {
    if (!stack.checkExecute()) stack.execute();
}

// Invites one day may reward: more than 31 counted blocks the dialog.
constexpr int kInvitesPerDay = 32;

}  // namespace

#define KESTRUNE_GUARD(body)                                            \
    [weak = std::weak_ptr<OWRequestGift>(self())](const std::string& e) { \
        (void)e;                                                        \
        auto w = weak.lock();                                           \
        if (!w || w->isDisposed()) return;                              \
        body;                                                           \
    }

const OWRequestGift::Kind* OWRequestGift::kindOf(const std::string& type) {
    static const std::map<std::string, Kind> kinds = {
        {starRequestType, {"strStarRequest", "star", "strStarName", "ask_star_1", 5, 1, 0.7}},
        {coinsRequestType, {"strCoinsRequest", "coins", "strCoinsName", "ask_coins_100", 2, 100, 1}},
        {livesRequestType, {"strLivesRequest", "lives", "strHeartName", "ask_lives_1", 1, 1, 1}},
        {undoesRequestType, {"strUndoRequest", "undoes", "strUndoName", "ask_undoes_2", 3, 2, 1}},
        {solutionRequestType, {"strSolutionRequest", "solution3", "strSolutionName", "ask_solution3_1", 4, 1, 1}},
    };
    auto it = kinds.find(type);
    return it == kinds.end() ? nullptr : &it->second;
}

OWRequestGift::OWRequestGift(std::string type) : mRequestType(std::move(type)) {}

std::shared_ptr<OWRequestGift> OWRequestGift::make(const Args& args) {
    std::string type;
    if (!args.empty() && args[0].has_value()) {
        if (auto* s = std::any_cast<std::string>(&args[0])) type = *s;
        else if (auto* c = std::any_cast<const char*>(&args[0])) type = *c;
    }
    return engine::gui::OWindow::create<OWRequestGift>(type);
}

std::shared_ptr<OWRequestGift> OWRequestGift::self() {
    return std::dynamic_pointer_cast<OWRequestGift>(weak_from_this().lock());
}

bool OWRequestGift::checkNewDay(double date1, double date2) {
    const std::time_t a = static_cast<std::time_t>(date1 / 1000), b = static_cast<std::time_t>(date2 / 1000);
    std::tm la{}, lb{};
    localtime_r(&a, &la);
    localtime_r(&b, &lb);
    return la.tm_mday > lb.tm_mday || la.tm_mon > lb.tm_mon || la.tm_year > lb.tm_year;
}

void OWRequestGift::setShown(DisplayObject* object, bool shown) {
    if (!object) return;
    object->setVisible(shown);
    object->setTouchable(shown);
}

void OWRequestGift::init() {
    OWPopUp::init();
    mCurrentTime = gift::nowMs() / 1000;
    btnClose = gui::GuiMaker::getPopupClose(581, 22);
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_LONG);
    if (mBg) addChildAt(mBg, 0);
    if (btnClose) addChild(btnClose);
    btnLoginFb = gui::GuiMaker::getFbLoginBtn();
    if (btnLoginFb) {
        // Centred on the panel: our login art is wider than the place the layout leaves.
        btnLoginFb->setPrY(430);
        btnLoginFb->setX((680 * unit() - btnLoginFb->width()) / 2);
        setShown(btnLoginFb.get(), false);
        addChild(btnLoginFb);
    }
    btnReload = libraries::OLCommon::getElement<OButton>("btnAcceptAllert");
    if (btnReload) {
        btnReload->setText(text("strReload"));
        btnReload->setPrX(260);
        btnReload->setPrY(435);
        setShown(btnReload.get(), false);
        addChild(btnReload);
    }
    loaderIcon = gui::GuiMaker::getLoadingIcon();
    if (loaderIcon) {
        const auto b = loaderIcon->bounds();
        loaderIcon->setPivotX(b.width / 2 / (loaderIcon->scaleX() ? loaderIcon->scaleX() : 1));
        loaderIcon->setPivotY(b.height / 2 / (loaderIcon->scaleY() ? loaderIcon->scaleY() : 1));
        at(loaderIcon.get(), 340, 487);
        addChild(loaderIcon);
    }
    for (auto* t : {nameTxt.get().get(), numTxt.get().get()})
        if (t) t->setVisible(false);
    if (const auto* k = kindOf(mRequestType); k && tittleTxt) tittleTxt->setText(text(k->title));
    showBlocker();
    initLoad();
}

void OWRequestGift::initLoad() {
    auto* social = Kestrune::social.get();
    if (edition::SocialSpecific::checkSocialConnect(true)) {
        mLoading = true;
        setShown(btnLoginFb.get(), false);
        if (fbSuggestion) fbSuggestion->setVisible(false);
        if (Kestrune::profileImages) {
            generateFriendsList();
        } else if (social && social->isInited() && social->checkLogin(false) && Kestrune::dataStack) {
            auto stack = Kestrune::dataStack;
            stack->addToStack([](const Callback& done, const Callback& fail) { Kestrune::prepareProfileImages(done, fail); },
                              "prepareProfileImages", &ConnectionSettings::mainConnection,
                              Callback(KESTRUNE_GUARD({
                                  if (auto* app = Kestrune::current()) app->checkFBFlag();
                                  w->generateFriendsList();
                              })),
                              Callback(KESTRUNE_GUARD(w->errorDetect(e))));
            run(*stack);
        }
        return;
    }
    mLoading = false;
    setShown(loaderIcon.get(), false);
    if (edition::SocialSpecific::checkSocialConnect(false)) {
        if (fbSuggestion) {
            fbSuggestion->setText(text("strFailConnectToIntenet"));
            fbSuggestion->setVisible(true);
        }
        setShown(btnReload.get(), true);
    } else {
        setShown(btnLoginFb.get(), true);
        if (fbSuggestion) fbSuggestion->setVisible(true);
    }
}

void OWRequestGift::generateFriendsList() {
    mLoading = false;
    setShown(loaderIcon.get(), false);
    auto* social = Kestrune::social.get();
    if (!social || !social->userFriends) return;
    mFriendsList.clear();
    mInviteList.clear();
    const auto me = social->user ? social->user->user_id : engine::social::Text();
    for (const auto& f : *social->userFriends) {
        if (!f) continue;
        if (f->appInstalled) {
            if (!(social->user && me && f->user_id == me)) mFriendsList.push_back(f);
        } else {
            mInviteList.push_back(f);
        }
    }
    if (!mInviteList.empty()) {
        std::uniform_real_distribution<double> d(0, 1);
        mInviteIndex = std::min(static_cast<int>(d(Kestrune::random()) * static_cast<double>(mInviteList.size())),
                                static_cast<int>(mInviteList.size()) - 1);
    }
    initFriendsList();
    if (Kestrune::profileImages) {
        auto weak = std::weak_ptr<OWRequestGift>(self());
        Kestrune::profileImages->loadExtra(*social->userFriends, Callback([weak] {
                                               if (auto w = weak.lock(); w && !w->isDisposed()) w->completeLoadIcons();
                                           }));
    }
}

void OWRequestGift::initFriendsList() {
    mUserIcons.clear();
    mCurrentUserList.clear();
    if (mTouchList) return;
    const double s = unit();
    mLayerList = std::make_shared<OSprite>();
    mLayerList->setPrX(LIST_X);
    mLayerList->setPrY(LIST_Y);
    mLayerList->setClipRect(platform::display::Rectangle{0, 0, LIST_WIDTH * s, LIST_HEIGHT * s});
    addChild(mLayerList);
    mTouchList = gui::touchlist::TouchList::create(LIST_WIDTH * s, LIST_HEIGHT * s);
    mLayerList->addChild(mTouchList);
    if (btnClose) addChild(btnClose);
    using gui::touchlist::ListItemEvent;
    auto weak = std::weak_ptr<OWRequestGift>(self());
    mTouchList->addEventListener(ListItemEvent::ITEM_GIFT_PRESS,
                                 engine::events::Listener(this, "gift", [weak](engine::events::OEvent& e) {
                                     auto& ev = static_cast<ListItemEvent&>(e);
                                     auto w = weak.lock();
                                     if (w && !w->isDisposed() && ev.renderer())
                                         w->handlelistItemGift(static_cast<int>(ev.renderer()->index()));
                                 }));
    mTouchList->addEventListener(ListItemEvent::ITEM_INVITE_PRESS,
                                 engine::events::Listener(this, "invite", [weak](engine::events::OEvent&) {
                                     auto w = weak.lock();
                                     if (!w || w->isDisposed()) return;
                                     edition::SocialSpecific::invite(
                                         [](const std::any& result) {
                                             std::vector<std::string> invited;
                                             if (auto* l = std::any_cast<std::vector<std::string>>(&result))
                                                 invited = *l;
                                             auto* info = data::OGameInfo::current();
                                             int number = invited.empty() ? 1 : static_cast<int>(invited.size());
                                             if (info) {
                                                 const int count = info->getInviteCount();
                                                 number = std::min(number, std::max(0, kInvitesPerDay - count));
                                                 info->setInviteCount(count + number);
                                             }
                                             if (Kestrune::achivmentsSystem)
                                                 Kestrune::achivmentsSystem->checkAchivments(
                                                     10, {std::string("invite"), 1.0});
                                             if (number <= 0) return;
                                             if (auto* app = Kestrune::current())
                                                 app->openWindow<OWPause>(OWPause::TYPE_CONGRATULATION, Callback{},
                                                                          number);
                                         },
                                         Callback{});
                                 }));

    const auto* kind = kindOf(mRequestType);
    auto* social = Kestrune::social.get();
    const double now = gift::nowMs();
    for (std::size_t i = 0; i < mFriendsList.size(); ++i) {
        const auto& f = mFriendsList[i];
        const std::string id = f->user_id.value_or("");
        auto content = std::make_shared<OSprite>();
        content->addChild(gui::GuiMaker::getPopupItem());
        std::shared_ptr<DisplayObject> avatar;
        if (Kestrune::profileImages) avatar = Kestrune::profileImages->getImage(id);
        if (!avatar) {
            avatar = libraries::OLCommon::getElementByID("friendIcoPopUp");
            mUserIcons.push_back(id);
        }
        if (avatar) {
            avatar->setName("userIco");
            avatar->setWidth(85 * s);
            avatar->setHeight(85 * s);
            at(avatar.get(), 6, 4);
            content->addChild(avatar);
        }
        if (auto frame = libraries::OLCommon::getElementByID("icoItemPopUp")) {
            at(frame.get(), -2, -3);
            content->addChild(frame);
        }
        if (nameTxt) {
            auto name = nameTxt->clone();
            name->setText(f->nickname.value_or(""));
            name->setVisible(true);
            at(name.get(), 120, 30);
            content->addChild(name);
        }
        auto icon = libraries::OLCommon::getElementByID(kind ? kind->icon : "friendGiftPopUp");
        if (icon) {
            icon->setName("gift");
            if (kind && kind->iconScale != 1) {
                icon->setScaleX(icon->scaleX() * kind->iconScale);
                icon->setScaleY(icon->scaleY() * kind->iconScale);
            }
            if (kind && kind->icon == "star") at(icon.get(), 315, 14);
            else if (kind && kind->icon == "lives") at(icon.get(), 310, 15);
            else at(icon.get(), 300, 10);
            content->addChild(icon);
        }
        auto request = libraries::OLCommon::getElement<OButton>("btnInviteTopPopUp");
        if (request) {
            request->setName("giftRequest");
            request->setText(text("strRequest"));
            at(request.get(), 400, 15);
            content->addChild(request);
        }
        auto clock = libraries::OLCommon::getElementByID("clockIcoPopUp");
        if (clock) {
            clock->setName("userClock");
            at(clock.get(), 425, 25);
            clock->setVisible(false);
            content->addChild(clock);
        }
        std::shared_ptr<OTextField> clockTime = numTxt ? numTxt->clone() : nullptr;
        if (clockTime) {
            clockTime->setName("userClockTime");
            at(clockTime.get(), 473, 30);
            clockTime->setVisible(false);
            content->addChild(clockTime);
        }
        mStarsSendStatus[id] = true;
        if (social && social->gameInfo) {
            if (f->message_blocked) {
                grey(request.get());
            } else if (!social->isMessageAvalaible(f->last_message_sent_at, "gift")) {
                setShown(icon.get(), false);
                setShown(request.get(), false);
                if (clock) clock->setVisible(true);
                if (clockTime) {
                    clockTime->setVisible(true);
                    clockTime->setText(
                        gift::clockText(social->getNextSendMessageDelta(f->last_message_sent_at, "gift")));
                }
                mIndexList.push_back(static_cast<int>(i));
            } else if (mRequestType == starRequestType &&
                       !checkNewDay(now, Kestrune::info ? Kestrune::info->getLastStarRequestTime(id) : 0)) {
                grey(request.get());
                mStarsSendStatus[id] = false;
            } else if (!f->supported_device) {
                grey(request.get());
                if (request) request->setTouchable(false);
            }
        }
        auto row = std::make_shared<gui::touchlist::TouchListItemRenderer>();
        row->setIndex(static_cast<double>(i + 1));
        row->setData(content);
        mTouchList->addListItem(row);
        mCurrentUserList.push_back(id);
    }
    if (!mInviteList.empty()) initInvitePanel();
    mTouchList->cropped();
}

void OWRequestGift::initInvitePanel() {
    if (mInviteIndex < 0 || mInviteIndex >= static_cast<int>(mInviteList.size())) return;
    const auto& f = mInviteList[mInviteIndex];
    mInvitePanel = std::make_shared<OSprite>();
    mInvitePanel->setName("inviteItem");
    mInvitePanel->addChild(gui::GuiMaker::getPopupItem());
    if (auto avatar = libraries::OLCommon::getElementByID("friendIcoPopUp")) {
        avatar->setName("userIco");
        avatar->setWidth(85 * unit());
        avatar->setHeight(85 * unit());
        at(avatar.get(), 6, 4);
        mInvitePanel->addChild(avatar);
    }
    if (auto frame = libraries::OLCommon::getElementByID("icoItemPopUp")) {
        at(frame.get(), -2, -3);
        mInvitePanel->addChild(frame);
    }
    if (nameTxt) {
        auto name = nameTxt->clone();
        name->setText(f ? f->nickname.value_or("") : "");
        name->setVisible(true);
        at(name.get(), 120, 30);
        mInvitePanel->addChild(name);
    }
    if (auto invite = libraries::OLCommon::getElement<OButton>("btnInviteTopPopUp")) {
        invite->setName("invite");
        invite->setText(text("strInvite"));
        at(invite.get(), 400, 15);
        mInvitePanel->addChild(invite);
    }
    auto row = std::make_shared<gui::touchlist::TouchListItemRenderer>();
    row->setIndex(static_cast<double>(mFriendsList.size() + 1));
    row->setData(mInvitePanel);
    mTouchList->addListItem(row);
}

std::shared_ptr<OSprite> OWRequestGift::row(int position) const {
    return mTouchList ? mTouchList->getListItem(position + 1) : nullptr;
}

void OWRequestGift::completeLoadIcons() {
    auto* social = Kestrune::social.get();
    if (!Kestrune::profileImages || !social || !social->userFriends) return;
    for (const auto& id : mUserIcons) {
        const bool listed = std::any_of(social->userFriends->begin(), social->userFriends->end(),
                                        [&](const Friend& f) { return f && f->user_id == id; });
        auto it = std::find(mCurrentUserList.begin(), mCurrentUserList.end(), id);
        if (!listed || it == mCurrentUserList.end()) continue;
        auto picture = Kestrune::profileImages->getImage(id);
        auto content = row(static_cast<int>(it - mCurrentUserList.begin()));
        if (!picture || !content) continue;
        auto old = content->getChildByName("userIco");
        if (!old) continue;
        const int index = content->getChildIndex(old.get());
        picture->setName("userIco");
        picture->setWidth(old->width());
        picture->setHeight(old->height());
        picture->setX(old->x());
        picture->setY(old->y());
        content->removeChild(old.get());
        content->addChildAt(picture, index);
    }
}

void OWRequestGift::onTap(engine::events::OTouchEvent& event) {
    const auto* target = event.target();
    if (!target) return;
    if (btnClose && target == btnClose.get()) {
        dispose();
    } else if (btnLoginFb && target == btnLoginFb.get() && btnLoginFb->visible()) {
        mLoading = true;
        setShown(loaderIcon.get(), true);
        setShown(btnLoginFb.get(), false);
        if (fbSuggestion) fbSuggestion->setVisible(false);
        if (auto* app = Kestrune::current())
            app->initLoginStack(Callback(KESTRUNE_GUARD(w->initLoad())),
                                Callback(KESTRUNE_GUARD(w->failLoginCallback())));
    } else if (btnReload && target == btnReload.get() && btnReload->visible()) {
        mLoading = true;
        setShown(loaderIcon.get(), true);
        setShown(btnReload.get(), false);
        if (fbSuggestion) fbSuggestion->setVisible(false);
        initLoad();
    }
}

void OWRequestGift::failLoginCallback() {
    mLoading = false;
    setShown(btnLoginFb.get(), true);
    if (fbSuggestion) fbSuggestion->setVisible(true);
    setShown(loaderIcon.get(), false);
}

void OWRequestGift::handlelistItemGift(int rowIndex) {
    mClickedFriendIndex = rowIndex - 1;
    if (mClickedFriendIndex < 0 || mClickedFriendIndex >= static_cast<int>(mFriendsList.size())) return;
    const auto* kind = kindOf(mRequestType);
    if (kind) Kestrune::requestConfirmType = text(kind->itemName);
    const auto& tapped = mFriendsList[mClickedFriendIndex];
    int position = -1;
    if (auto* social = Kestrune::social.get(); social && social->userFriends)
        for (std::size_t i = 0; i < social->userFriends->size(); ++i)
            if ((*social->userFriends)[i] && (*social->userFriends)[i]->user_id == tapped->user_id)
                position = static_cast<int>(i);
    auto confirm = Callback(KESTRUNE_GUARD(w->onGiftConfirm(e)));
    auto limit = Callback([](const std::string&) {});
    if (position >= 0) {
        edition::SocialSpecific::requestGift(position, mStarsSendStatus, confirm, limit);
        return;
    }
    // A friend gone from the refreshed list: the row's own record decides.
    if (tapped->message_blocked) {
        if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::MESSAGE_BLOCKED_WARNING);
    } else if (auto it = mStarsSendStatus.find(tapped->user_id.value_or("")); it != mStarsSendStatus.end() &&
                                                                                 !it->second) {
        if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::STARREQUEST_BLOCKED_WARNING, limit);
    } else {
        onGiftConfirm(OWAlerts::ANSWER_ACCEPT);
    }
}

void OWRequestGift::onGiftConfirm(const std::string& answer) {
    const auto* kind = kindOf(mRequestType);
    if (answer != OWAlerts::ANSWER_ACCEPT || !kind || !Kestrune::dataStack) return;
    if (mClickedFriendIndex < 0 || mClickedFriendIndex >= static_cast<int>(mFriendsList.size())) return;
    const std::string to = mFriendsList[mClickedFriendIndex]->user_id.value_or("");
    const std::string content = edition::SocialSpecific::getMessageContent("strChatMess", "wish");
    const std::string data = kind->data;
    const std::string object = gift::objectId(kind->icon);
    auto stack = Kestrune::dataStack;
    stack->addToStack(
        [to, content, data, object](const Callback& done, const Callback& fail) {
            if (!Kestrune::social) {
                if (fail) fail({std::string(DataStackLoader::NO_LOGIN)});
                return;
            }
            Kestrune::social->sendMessage(to, content, "", 0, data, done, fail, std::string("askfor"), object);
        },
        "sendMessage", &ConnectionSettings::messageSendConnection, Callback(KESTRUNE_GUARD(w->onCompleateSendMess())),
        Callback(KESTRUNE_GUARD(w->onFailSendMess(e))));
    run(*stack);
}

void OWRequestGift::onCompleateSendMess() {
    const auto* kind = kindOf(mRequestType);
    if (!kind || mClickedFriendIndex < 0 || mClickedFriendIndex >= static_cast<int>(mFriendsList.size())) return;
    auto& f = mFriendsList[mClickedFriendIndex];
    const double now = gift::nowMs();
    if (auto content = row(mClickedFriendIndex)) {
        setShown(content->getChildByName("gift").get(), false);
        setShown(content->getChildByName("giftRequest").get(), false);
        if (std::find(mIndexList.begin(), mIndexList.end(), mClickedFriendIndex) == mIndexList.end())
            mIndexList.push_back(mClickedFriendIndex);
        if (auto c = content->getChildByName("userClock")) c->setVisible(true);
        f->last_message_sent_at = static_cast<double>(static_cast<long long>(now / 1000));
        if (auto* t = dynamic_cast<OTextField*>(content->getChildByName("userClockTime").get())) {
            t->setVisible(true);
            if (Kestrune::social)
                t->setText(gift::clockText(Kestrune::social->getNextSendMessageDelta(f->last_message_sent_at, "gift")));
        }
    } else {
        f->last_message_sent_at = static_cast<double>(static_cast<long long>(now / 1000));
    }
    if (mRequestType == starRequestType) {
        const std::string id = f->user_id.value_or("");
        if (Kestrune::info) Kestrune::info->setLastStarRequestTime(id, now);
        mStarsSendStatus[id] = false;
    }
    service::statistics::StatisticHelper::askForGift(kind->statType, kind->volume);
    if (Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(10, {std::string("request"), 1.0});
    if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::SUCCESS_SEND_REQUEST);
}

void OWRequestGift::onFailSendMess(const std::string&) {
    if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::FAIL_SEND_REQUEST);
}

void OWRequestGift::checkBlockTime(double time) {
    mCurrentTime += time;
    const int whole = static_cast<int>(mCurrentTime);
    if (whole == mLastTime) return;
    mLastTime = whole;
    auto* social = Kestrune::social.get();
    if (!mTouchList || !social) return;
    for (std::size_t k = 0; k < mIndexList.size();) {
        const int position = mIndexList[k];
        if (position < 0 || position >= static_cast<int>(mFriendsList.size())) {
            mIndexList.erase(mIndexList.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        const int left = social->getNextSendMessageDelta(mFriendsList[position]->last_message_sent_at, "gift");
        auto content = row(position);
        if (!content) {
            ++k;
            continue;
        }
        auto* clockTime = dynamic_cast<OTextField*>(content->getChildByName("userClockTime").get());
        if (left > 0) {
            const auto t = gift::clockText(left);
            if (clockTime && clockTime->text() != t) clockTime->setText(t);
            ++k;
            continue;
        }
        if (auto c = content->getChildByName("userClock")) c->setVisible(false);
        if (clockTime) clockTime->setVisible(false);
        setShown(content->getChildByName("gift").get(), true);
        if (auto r = content->getChildByName("giftRequest")) {
            setShown(r.get(), true);
            r->setFilter(nullptr);
        }
        mIndexList.erase(mIndexList.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

void OWRequestGift::setActive(bool value) {
    OWPopUp::setActive(value);
    if (mTouchList) mTouchList->setActive(value);
}

void OWRequestGift::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    if (isDisposed()) return;
    if (loaderIcon) loaderIcon->setRotation(loaderIcon->rotation() + 5 * 3.14159265358979 / 180);
    auto* app = Kestrune::current();
    if (app && app->isAnimateWindow<OWRequestGift>()) return;
    if (!mInitInternal) {
        mInitInternal = true;
        if (edition::SocialSpecific::checkSocialConnect(true) && Kestrune::bgDataStack) {
            auto& bg = *Kestrune::bgDataStack;
            bg.addBgSyncToStack(
                [](const Callback& done, const Callback& fail) {
                    if (Kestrune::social) Kestrune::social->getFriendsInfo(done, fail);
                    else if (fail) fail({std::string(DataStackLoader::NO_LOGIN)});
                },
                "getFriendsInfo", &ConnectionSettings::backgroundSyncConnection);
            run(bg);
        }
    }
    checkBlockTime(time);
}

void OWRequestGift::errorDetect(const std::string& errorType) {
    if (errorType == DataStackLoader::NO_LOGIN) resetWindowForOffline();
}

void OWRequestGift::resetWindowForOffline() {
    removeList();
    initLoad();
}

void OWRequestGift::removeList() {
    if (mTouchList) {
        mTouchList->removeFromParent();
        mTouchList->dispose();
        mTouchList.reset();
    }
    if (mLayerList) {
        mLayerList->removeFromParent();
        mLayerList.reset();
    }
    mInvitePanel.reset();
    mIndexList.clear();
    mUserIcons.clear();
    mCurrentUserList.clear();
}

void OWRequestGift::dispose() {
    if (isDisposed()) return;
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    Kestrune::requestStatus.clear();
    removeList();
    mFriendsList.clear();
    mInviteList.clear();
    if (loaderIcon) loaderIcon->removeFromParent();
    loaderIcon.reset();
    OWPopUp::dispose();
}

#undef KESTRUNE_GUARD

}  // namespace game::windows
