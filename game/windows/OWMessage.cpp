#include "game/windows/OWMessage.h"

#include <algorithm>

#include "engine/core/OApplication.h"
#include "engine/events/OTouchEvent.h"
#include "engine/filters/OFilter.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/GiftData.h"
#include "game/windows/OWAlerts.h"
#include "gui/GuiMaker.h"
#include "gui/touchlist/ListItemEvent.h"
#include "gui/touchlist/TouchList.h"
#include "gui/touchlist/TouchListItemRenderer.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/ColorMatrixFilter.h"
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

// The friend of that id in the service's friends list, and its position.
std::pair<std::shared_ptr<engine::social::OSocialFriend>, int> friendOf(const engine::social::Text& id) {
    auto* social = Kestrune::social.get();
    if (!social || !social->userFriends || !id) return {nullptr, -1};
    const auto& friends = *social->userFriends;
    for (std::size_t i = 0; i < friends.size(); ++i)
        if (friends[i] && friends[i]->user_id == id) return {friends[i], static_cast<int>(i)};
    return {nullptr, -1};
}

void openAlert(const std::string& type, Callback callback = {}, int third = 0) {
    if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(type, std::move(callback), third);
}

void run(DataStackLoader& stack) {
    if (!stack.checkExecute()) stack.execute();
}

}  // namespace

std::shared_ptr<OWMessage> OWMessage::self() {
    return std::dynamic_pointer_cast<OWMessage>(weak_from_this().lock());
}

// Runs f on the window while it is open; answers after closing are ignored.
#define KESTRUNE_GUARD(body)                                        \
    [weak = std::weak_ptr<OWMessage>(self())](const std::string& e) { \
        (void)e;                                                    \
        auto w = weak.lock();                                       \
        if (!w || w->isDisposed()) return;                          \
        body;                                                       \
    }

void OWMessage::setShown(DisplayObject* object, bool shown) {
    if (!object) return;
    object->setVisible(shown);
    object->setTouchable(shown);
}

void OWMessage::init() {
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
    if (noMessages) noMessages->setVisible(false);
    for (auto* t : {nameTxt.get().get(), numTxt.get().get(), sentTxt.get().get()})
        if (t) t->setVisible(false);
    showBlocker();
    initLoadMessage(false);
}

void OWMessage::initLoadMessage(bool forReload) {
    if (!mIsAcceptAllInited) {
        mIsAcceptAllInited = true;
        edition::SocialSpecific::initAcceptAllModule(std::any(this));
    }
    (void)forReload;
    auto* social = Kestrune::social.get();
    if (edition::SocialSpecific::checkSocialConnect(true)) {
        mLoading = true;
        setShown(btnLoginFb.get(), false);
        if (fbSuggestion) fbSuggestion->setVisible(false);
        if (Kestrune::profileImages) {
            onCompleateLoad(true);
        } else if (social && social->isInited() && social->checkLogin(false) && Kestrune::dataStack) {
            auto stack = Kestrune::dataStack;
            stack->addToStack([](const Callback& done, const Callback& fail) { Kestrune::prepareProfileImages(done, fail); },
                              "prepareProfileImages", &ConnectionSettings::mainConnection,
                              Callback(KESTRUNE_GUARD({
                                  if (auto* app = Kestrune::current()) app->checkFBFlag();
                                  w->onCompleateLoad(true);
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

void OWMessage::onCompleateLoad(bool fromLoad) {
    if (fromLoad) {
        mLoading = false;
        setShown(loaderIcon.get(), false);
    }
    auto* social = Kestrune::social.get();
    if (!social || !social->userMessages) return;
    mMessageList = *social->userMessages;
    mMessageIcons.clear();
    mCurrentMessList.clear();
    if (mTouchList) return;
    mTempList.clear();
    for (const auto& m : mMessageList)
        if (m) mTempList.push_back(std::make_shared<engine::social::OSocialUser>(m->sender_id, std::string(),
                                                                                   m->sender_profile_image_url, true));
    initMessageList();
    if (fromLoad && Kestrune::profileImages) {
        auto weak = std::weak_ptr<OWMessage>(self());
        Kestrune::profileImages->loadExtra(mTempList, Callback([weak] {
                                               if (auto w = weak.lock(); w && !w->isDisposed()) w->onIconsLoaded();
                                           }));
    }
}

void OWMessage::initMessageList() {
    const double s = unit();
    mLayerList = std::make_shared<OSprite>();
    mLayerList->setPrX(LIST_X);
    mLayerList->setPrY(LIST_Y);
    mLayerList->setClipRect(platform::display::Rectangle{0, 0, LIST_WIDTH * s, LIST_HEIGHT * s});
    addChild(mLayerList);
    mTouchList = gui::touchlist::TouchList::create(LIST_WIDTH * s, LIST_HEIGHT * s);
    mLayerList->addChild(mTouchList);
    if (btnClose) addChild(btnClose);
    auto weak = std::weak_ptr<OWMessage>(self());
    using gui::touchlist::ListItemEvent;
    auto rowIndex = [](engine::events::OEvent& e) {
        auto& ev = static_cast<ListItemEvent&>(e);
        return ev.renderer() ? static_cast<int>(ev.renderer()->index()) : 0;
    };
    mTouchList->addEventListener(ListItemEvent::ITEM_PRIZE_TAKE,
                                 engine::events::Listener(this, "take", [weak, rowIndex](engine::events::OEvent& e) {
                                     if (auto w = weak.lock(); w && !w->isDisposed()) w->takePrize(rowIndex(e));
                                 }));
    mTouchList->addEventListener(ListItemEvent::ITEM_PRIZE_SEND,
                                 engine::events::Listener(this, "send", [weak, rowIndex](engine::events::OEvent& e) {
                                     if (auto w = weak.lock(); w && !w->isDisposed()) w->sendPrize(rowIndex(e));
                                 }));

    auto* social = Kestrune::social.get();
    for (std::size_t i = 0; i < mMessageList.size(); ++i) {
        const auto& m = mMessageList[i];
        if (!m) continue;
        const auto data = gift::parse(m->data.value_or(""));
        if (!data) continue;
        auto icon = libraries::OLCommon::getElementByID(data->item);
        if (!icon) continue;
        const std::string id = m->message_id.value_or("");

        auto content = std::make_shared<OSprite>();
        content->addChild(gui::GuiMaker::getPopupItem());
        std::shared_ptr<DisplayObject> avatar;
        if (Kestrune::profileImages && m->sender_id) avatar = Kestrune::profileImages->getImage(*m->sender_id);
        if (!avatar) {
            avatar = libraries::OLCommon::getElementByID("friendIcoPopUp");
            mMessageIcons.push_back(id);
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
            name->setText(m->sender_nickname.value_or(""));
            name->setVisible(true);
            at(name.get(), 110, 8);
            content->addChild(name);
        }
        if (sentTxt) {
            auto caption = sentTxt->clone();
            caption->setText(text(data->isSend() ? "strSentYou" : "strINeed"));
            caption->setVisible(true);
            at(caption.get(), 110, 50);
            content->addChild(caption);
        }
        icon->setScaleX(icon->scaleX() * 0.8);
        icon->setScaleY(icon->scaleY() * 0.8);
        at(icon.get(), 262, 12);
        content->addChild(icon);
        if (numTxt) {
            auto amount = numTxt->clone();
            amount->setText("x" + data->numText);
            amount->setVisible(true);
            at(amount.get(), 332, 30);
            content->addChild(amount);
        }
        if (data->isSend()) {
            if (auto take = libraries::OLCommon::getElement<OButton>("btnAcceptPopUp")) {
                take->setName("take prize");
                at(take.get(), 400, 15);
                content->addChild(take);
            }
        } else {
            auto send = libraries::OLCommon::getElement<OButton>("btnSendPopUp");
            if (send) {
                send->setName("send prize");
                at(send.get(), 400, 15);
                content->addChild(send);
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
            if (social && social->gameInfo) {
                const auto [f, pos] = friendOf(m->sender_id);
                (void)pos;
                const bool available = !f || social->isMessageAvalaible(f->last_message_sent_at, "gift");
                const bool blocked = f && f->message_blocked;
                if (!available) {
                    setShown(send.get(), false);
                    if (clock) clock->setVisible(true);
                    if (clockTime) {
                        clockTime->setVisible(true);
                        clockTime->setText(
                            gift::clockText(social->getNextSendMessageDelta(f->last_message_sent_at, "gift")));
                    }
                    mIndexList.emplace_back(static_cast<int>(mCurrentMessList.size()), static_cast<int>(i));
                } else if (blocked) {
                    grey(send.get());
                }
            }
        }
        auto row = std::make_shared<gui::touchlist::TouchListItemRenderer>();
        row->setIndex(static_cast<double>(i + 1));
        row->setData(content);
        mTouchList->addListItem(row);
        mCurrentMessList.push_back(id);
    }
    if (noMessages) noMessages->setVisible(mCurrentMessList.empty());
    mTouchList->cropped();
}

std::shared_ptr<OSprite> OWMessage::rowOf(const std::string& messageId) const {
    if (!mTouchList) return nullptr;
    auto it = std::find(mCurrentMessList.begin(), mCurrentMessList.end(), messageId);
    if (it == mCurrentMessList.end()) return nullptr;
    return mTouchList->getListItem(static_cast<int>(it - mCurrentMessList.begin()) + 1);
}

void OWMessage::onIconsLoaded() {
    if (!Kestrune::profileImages) return;
    for (const auto& id : mMessageIcons) {
        auto m = std::find_if(mMessageList.begin(), mMessageList.end(),
                              [&](const Message& x) { return x && x->message_id == id; });
        if (m == mMessageList.end() || !(*m)->sender_id) continue;
        auto picture = Kestrune::profileImages->getImage(*(*m)->sender_id);
        auto row = rowOf(id);
        if (!picture || !row) continue;
        auto old = row->getChildByName("userIco");
        if (!old) continue;
        const int index = row->getChildIndex(old.get());
        picture->setName("userIco");
        picture->setWidth(old->width());
        picture->setHeight(old->height());
        picture->setX(old->x());
        picture->setY(old->y());
        row->removeChild(old.get());
        row->addChildAt(picture, index);
    }
}

void OWMessage::onTap(engine::events::OTouchEvent& event) {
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
            app->initLoginStack(Callback(KESTRUNE_GUARD(w->initLoadMessage(false))),
                                Callback(KESTRUNE_GUARD(w->failLoginCallback())));
    } else if (btnReload && target == btnReload.get() && btnReload->visible()) {
        mLoading = true;
        setShown(loaderIcon.get(), true);
        setShown(btnReload.get(), false);
        if (fbSuggestion) fbSuggestion->setVisible(false);
        initLoadMessage(false);
    }
}

void OWMessage::failLoginCallback() {
    mLoading = false;
    setShown(btnLoginFb.get(), true);
    if (fbSuggestion) fbSuggestion->setVisible(true);
    setShown(loaderIcon.get(), false);
}

void OWMessage::setActive(bool value) {
    OWPopUp::setActive(value);
    if (mTouchList) mTouchList->setActive(value);
}

void OWMessage::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    if (isDisposed()) return;
    if (loaderIcon && loaderIcon->visible()) loaderIcon->setRotation(loaderIcon->rotation() + 5 * 3.14159265358979 / 180);
    auto* app = Kestrune::current();
    if (app && app->isAnimateWindow<OWMessage>()) return;
    if (!mInitInternal) {
        mInitInternal = true;
        if (edition::SocialSpecific::checkSocialConnect(true) && Kestrune::bgDataStack) {
            auto& bg = *Kestrune::bgDataStack;
            bg.addBgSyncToStack(
                [](const Callback& done, const Callback& fail) {
                    if (Kestrune::social) Kestrune::social->loadMessages(done, fail);
                    else if (fail) fail({std::string(DataStackLoader::NO_LOGIN)});
                },
                "loadMessages", &ConnectionSettings::backgroundSyncConnection);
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

void OWMessage::checkBlockTime(double time) {
    mCurrentTime += time;
    const int whole = static_cast<int>(mCurrentTime);
    if (whole == mLastTime) return;
    mLastTime = whole;
    auto* social = Kestrune::social.get();
    if (!mTouchList || !social) return;
    for (std::size_t k = 0; k < mIndexList.size();) {
        const auto [position, messageIndex] = mIndexList[k];
        std::shared_ptr<engine::social::OSocialFriend> f;
        if (messageIndex >= 0 && messageIndex < static_cast<int>(mMessageList.size()) && mMessageList[messageIndex])
            f = friendOf(mMessageList[messageIndex]->sender_id).first;
        // A sender who left the friends list has no clock to wait for.
        const int left = f ? social->getNextSendMessageDelta(f->last_message_sent_at, "gift") : 0;
        auto row = mTouchList->getListItem(position + 1);
        if (!row) {
            ++k;
            continue;
        }
        auto* clockTime = dynamic_cast<OTextField*>(row->getChildByName("userClockTime").get());
        if (left > 0) {
            const auto t = gift::clockText(left);
            if (clockTime && clockTime->text() != t) clockTime->setText(t);
            ++k;
            continue;
        }
        if (auto c = row->getChildByName("userClock")) c->setVisible(false);
        if (clockTime) clockTime->setVisible(false);
        setShown(row->getChildByName("send prize").get(), true);
        mIndexList.erase(mIndexList.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

const OWMessage::Message* OWMessage::clicked() const {
    if (mClickedMessageIndex < 0 || mClickedMessageIndex >= static_cast<int>(mMessageList.size())) return nullptr;
    const auto& m = mMessageList[mClickedMessageIndex];
    return m ? &m : nullptr;
}

void OWMessage::acceptMessage() {
    const auto* m = clicked();
    if (!m || !Kestrune::dataStack) return;
    const std::string id = (*m)->message_id.value_or("");
    auto stack = Kestrune::dataStack;
    stack->addToStack(
        [id](const Callback& done, const Callback& fail) {
            if (Kestrune::social) Kestrune::social->acceptMessage(id, done, fail);
            else if (fail) fail({std::string(DataStackLoader::NO_LOGIN)});
        },
        "acceptMessage", &ConnectionSettings::mainConnection, Callback(KESTRUNE_GUARD(w->onCompleateAcceptMess())),
        Callback(KESTRUNE_GUARD(w->onFailAcceptMess(e))));
    run(*stack);
}

void OWMessage::takePrize(int rowIndex) {
    mClickedMessageIndex = rowIndex - 1;
    acceptMessage();
}

void OWMessage::sendPrize(int rowIndex) {
    mClickedMessageIndex = rowIndex - 1;
    const auto* m = clicked();
    if (!m) return;
    const auto [f, pos] = friendOf((*m)->sender_id);
    auto answer = [weak = std::weak_ptr<OWMessage>(self())](bool onlyAccept) {
        return Callback([weak, onlyAccept](const std::string& a) {
            auto w = weak.lock();
            if (!w || w->isDisposed() || a != OWAlerts::ANSWER_ACCEPT) return;
            w->mOnlyMessageAccept = onlyAccept;
            w->acceptMessage();
        });
    };
    if (f && f->message_blocked) openAlert(OWAlerts::MESSAGE_BLOCKED_WARNING_WITH_REMOVE, answer(true));
    else openAlert(OWAlerts::GIFT_CONFIRMATION, answer(false), pos);
}

void OWMessage::onCompleateAcceptMess() {
    openAlert(OWAlerts::SUCCESS_ACCEPT_MESSAGE, Callback([weak = std::weak_ptr<OWMessage>(self())] {
                  if (auto w = weak.lock(); w && !w->isDisposed()) w->onAcceptCallback();
              }));
}

void OWMessage::onAcceptCallback() {
    const auto* m = clicked();
    if (!m) return;
    const auto data = gift::parse((*m)->data.value_or(""));
    if (!data) return;
    if (data->isSend()) {
        const std::string id = (*m)->message_id.value_or("");
        const bool listed = friendOf((*m)->sender_id).first != nullptr;
        const int num = listed && !creditedIds.count(id) ? gift::creditable(data->item, data->num) : 0;
        auto* info = data::OGameInfo::current();
        const int type = gift::typeCode(data->item);
        if (info && num > 0) {
            creditedIds.insert(id);
            switch (type) {
                case 1: info->setPrLife(info->prLife() + num); break;
                case 2: info->setPrCoin(info->prCoin() + num); break;
                case 3: info->setPrUndoes(info->prUndoes() + num); break;
                case 4: info->setPrSolutions3(info->prSolutions3() + num); break;
                case 5: info->setPrGiftedStars(info->prGiftedStars() + num); break;
                default: break;
            }
        } else if (num <= 0) {
            engine::utils::Log::i("Gift not credited: " + data->item);
        }
        syncData(type == 1 ? num : 0);
        service::statistics::StatisticHelper::acceptGift(num > 0 ? type : 0, num);
        return;
    }
    if (!mOnlyMessageAccept) {
        mMessageData = "send_" + data->item + "_" + data->numText;
        mObjectID = gift::objectId(data->item);
        sendGift();
        return;
    }
    mOnlyMessageAccept = false;
    reInitMessage();
}

void OWMessage::syncData(int hearts) {
    Synchronization::writeData(Callback(KESTRUNE_GUARD(w->reInitMessage())), Callback(KESTRUNE_GUARD(w->errorDetect(e))),
                               hearts);
}

void OWMessage::sendGift() {
    const auto* m = clicked();
    if (!m || !Kestrune::dataStack) return;
    const std::string to = (*m)->sender_id.value_or("");
    const std::string content = edition::SocialSpecific::getMessageContent("strChatMess", "send");
    const std::string data = mMessageData;
    const std::string object = mObjectID;
    const int energy = data.find("lives") != std::string::npos ? 1 : 0;
    auto stack = Kestrune::dataStack;
    stack->addToStack(
        [to, content, data, object, energy](const Callback& done, const Callback& fail) {
            if (!Kestrune::social) {
                if (fail) fail({std::string(DataStackLoader::NO_LOGIN)});
                return;
            }
            Kestrune::social->sendMessage(to, content, "", energy, data, done, fail, std::string("send"),
                                          object.empty() ? engine::social::Text() : engine::social::Text(object));
        },
        "sendMessage", &ConnectionSettings::messageSendConnection, Callback(KESTRUNE_GUARD(w->reInitMessage())),
        Callback{});
    run(*stack);
}

void OWMessage::reInitMessage() {
    if (const auto* m = clicked()) {
        const auto id = (*m)->message_id;
        if (Kestrune::social && Kestrune::social->userMessages) {
            auto& list = *Kestrune::social->userMessages;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const Message& x) { return x && x->message_id == id; }),
                       list.end());
        }
        mMessageList.erase(mMessageList.begin() + mClickedMessageIndex);
    }
    mClickedMessageIndex = -1;
    removeList();
    mIndexList.clear();
    onCompleateLoad(false);
    if (mAcceptAllMessageMode) acceptAllMessage();
}

void OWMessage::acceptAllMessage() {
    mAcceptAllMessageMode = true;
    if (!Kestrune::social || !edition::SocialSpecific::checkSocialConnect(false)) {
        mAcceptAllMessageMode = false;
        mCountAcceptedMessage = 0;
        return;
    }
    if (mMessageList.empty()) {
        mAcceptAllMessageMode = false;
        mCountAcceptedMessage = 0;
        return;
    }
    for (std::size_t i = 0; i < mMessageList.size(); ++i) {
        const auto& m = mMessageList[i];
        const auto data = m ? gift::parse(m->data.value_or("")) : std::nullopt;
        if (data && data->isSend()) {
            mClickedMessageIndex = static_cast<int>(i);
            ++mCountAcceptedMessage;
            acceptMessage();
            return;
        }
    }
    mAcceptAllMessageMode = false;
    openAlert(OWAlerts::SUCCESS_ACCEPT_ALL_MESSAGE, {}, mCountAcceptedMessage);
    mCountAcceptedMessage = 0;
}

void OWMessage::errorDetect(const std::string& errorType) {
    if (errorType == DataStackLoader::NO_LOGIN) resetWindowForOffline();
}

void OWMessage::onFailAcceptMess(const std::string& errorType) {
    if (errorType == DataStackLoader::NO_LOGIN) resetWindowForOffline();
    else openAlert(OWAlerts::FAIL_ACCEPT_MESSAGE);
}

void OWMessage::resetWindowForOffline() {
    removeList();
    mIndexList.clear();
    initLoadMessage(false);
}

void OWMessage::removeList() {
    if (mTouchList) {
        mTouchList->removeFromParent();
        mTouchList->dispose();
        mTouchList.reset();
    }
    if (mLayerList) {
        mLayerList->removeFromParent();
        mLayerList.reset();
    }
    mCurrentMessList.clear();
    mMessageIcons.clear();
}

void OWMessage::dispose() {
    if (isDisposed()) return;
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    removeList();
    mIndexList.clear();
    mMessageList.clear();
    mTempList.clear();
    if (loaderIcon) loaderIcon->removeFromParent();
    loaderIcon.reset();
    OWPopUp::dispose();
}

#undef KESTRUNE_GUARD

}  // namespace game::windows
