/*
 * Shows friends in a row, three to a page, each with a gift button or a countdown, and at most one
 * friend to invite at the end. build sorts the friends and calls initFriends, at once or when the
 * pictures are prepared, to make the entries and join the juggler. After that advanceTime slides
 * the row and watches the host, while step keeps the countdowns. Touches and slides both work by
 * changing mOffset, which applyClip turns into a position and a clip window. Late callbacks that
 * need the strip hold it weakly and do nothing once it is disposed.
 */
#include "game/windows/FriendsStrip.h"

#include "game/windows/OWSendGift.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/description/resourse/FileLoader.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/game/SaveServices.h"
#include "engine/gui/OWindow.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/ButtonLabel.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWPause.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"
#include "service/statistics/OAchivmentSystem.h"

namespace game::windows {

using engine::display::OImage;
using engine::display::OTextField;
using engine::events::OTouchEvent;

namespace {

double unit() { return engine::core::OApplication::scale(); }

double nowSeconds() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

std::string shortName(const engine::social::Text& nickname) {
    std::string n = nickname.value_or("");
    // Seven characters, counted as UTF-8 code points.
    std::size_t i = 0;
    int chars = 0;
    while (i < n.size() && chars < 7) {
        const unsigned char c = static_cast<unsigned char>(n[i]);
        // The lead byte tells how many bytes the code point takes, so the cut never falls inside
        // one. A name of exactly seven code points ends with i at its size and gets no dots.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    return i < n.size() ? n.substr(0, i) + "..." : n;
}

// Copies a part of the host's layout to the same position and shows the copy even if the original
// is hidden. A null part gives null, so callers test the result before use.
template <class T>
std::shared_ptr<T> cloneOf(T* t) {
    if (!t) return nullptr;
    auto c = t->clone();
    c->setX(t->x());
    c->setY(t->y());
    c->setVisible(true);
    return c;
}

// Gives the user's loaded picture, or the common icon with placeholder set when there is none or
// the id is empty. Both get the same size and place. The result is null if the icon is missing
// too.
std::shared_ptr<platform::display::DisplayObject> picture(const std::string& userId, bool& placeholder) {
    std::shared_ptr<platform::display::DisplayObject> p;
    if (Kestrune::profileImages && !userId.empty()) p = Kestrune::profileImages->getImage(userId);
    placeholder = !p;
    if (!p) p = libraries::OLCommon::getElementByID("friendIcoPopUp");
    if (!p) return nullptr;
    const double s = unit();
    p->setWidth(60 * s);
    p->setHeight(60 * s);
    p->setX(56 * s);
    p->setY(30 * s);
    p->setVisible(true);
    return p;
}

}  // namespace

std::string FriendsStrip::clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int hours = seconds / 3600;
    // Seconds are dropped: 3725 leaves 125 after the hour, 125 / 60 is 2, and the text is 1:02.
    // The last minute of a wait therefore reads 0:00.
    const int minutes = (seconds - 3600 * hours) / 60;
    return std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

std::shared_ptr<FriendsStrip> FriendsStrip::build(const StripPlace& place) {
    auto social = Kestrune::social;
    if (!social || !social->userFriends) return nullptr;
    auto strip = std::make_shared<FriendsStrip>();
    // Both lists keep the order of userFriends. An index in mTop is also the position of that
    // friend's entry, which mClockList, checkBlockTime and giftSent rely on.
    for (const auto& f : *social->userFriends)
        if (f) (f->appInstalled ? strip->mTop : strip->mInvite).push_back(f);
    // Friends to invite do not make a strip by themselves; at least one friend must have the app.
    if (strip->mTop.empty()) return nullptr;
    strip->mPlace = place;
    strip->setName("strip");
    strip->mHost = place.host;
    // mHost is a raw pointer, so this weak handle is what tells advanceTime that the host is gone.
    // A host that no shared_ptr owns leaves mHostSet false, and the check is then skipped.
    if (auto owner = place.host ? place.host->weak_from_this().lock() : nullptr) {
        strip->mHostSet = true;
        strip->mHostLife = std::shared_ptr<const void>(owner);
    }
    strip->mClock = nowSeconds();
    // With the pictures at hand, or none to be requested, the entries are made now. Otherwise the
    // caller gets an empty strip that is filled when the request succeeds.
    if (Kestrune::profileImages || !place.requestPictures) {
        strip->startIconsLoading();
        strip->initFriends();
        return strip;
    }
    std::weak_ptr<FriendsStrip> weak = strip;
    preparePictures(engine::utils::Callback([weak] {
                        auto self = weak.lock();
                        if (!self || self->mDisposed) return;
                        self->startIconsLoading();
                        self->initFriends();
                    }),
                    engine::utils::Callback([weak](const std::string& error) {
                        if (auto self = weak.lock(); self && !self->mDisposed) self->errorDetect(error);
                    }));
    return strip;
}

// Calls ready directly when the pictures are already prepared, and fail with NO_LOGIN when there
// is no data stack to carry the request. In the remaining case the answer comes through the stack,
// so callers must cope with both an immediate and a late call.
void FriendsStrip::preparePictures(engine::utils::Callback ready, engine::utils::Callback fail) {
    if (Kestrune::profileImages) {
        if (ready) ready();
        return;
    }
    auto stack = Kestrune::dataStack;
    if (!stack) {
        if (fail) fail({std::any(std::string(net::data::DataStackLoader::NO_LOGIN))});
        return;
    }
    stack->addToStack(
        [](const engine::utils::Callback& done, const engine::utils::Callback& failed) {
            Kestrune::prepareProfileImages(done, failed);
        },
        "prepareProfileImages", &net::data::ConnectionSettings::mainConnection,
        engine::utils::Callback([ready] {
            if (auto* app = Kestrune::current()) app->checkFBFlag();
            if (ready) ready();
        }),
        std::move(fail));
    if (!stack->checkExecute()) stack->execute();
}

// Runs before initFriends. Should the loading complete at once, mAwaiting is still empty and there
// is nothing to swap; initFriends then gets the pictures itself through getImage.
void FriendsStrip::startIconsLoading() {
    auto social = Kestrune::social;
    if (!Kestrune::profileImages || !social || !social->userFriends) return;
    std::weak_ptr<FriendsStrip> weak = std::dynamic_pointer_cast<FriendsStrip>(shared_from_this());
    Kestrune::profileImages->loadExtra(*social->userFriends, engine::utils::Callback([weak] {
                                           if (auto self = weak.lock(); self && !self->mDisposed) self->completeLoadIcons();
                                       }));
}

void FriendsStrip::initFriends() {
    const double s = unit();
    mAwaiting.clear();
    mClockList.clear();
    for (std::size_t i = 0; i < mTop.size(); ++i) addEntry(mTop[i], static_cast<int>(i));
    if (!mInvite.empty()) {
        std::size_t at = 0;
        if (mPlace.randomInvite) {
            // Both ends of the distribution are included, hence size - 1; the list is known not to
            // be empty here.
            std::uniform_int_distribution<std::size_t> pick(0, mInvite.size() - 1);
            at = pick(Kestrune::random());
        }
        mInviteFriend = mInvite[at];
        addInvite(mInviteFriend, static_cast<int>(mTop.size()));
    }
    // The x of the strip when nothing is scrolled. applyClip counts from it, so it has to be set
    // before setPage.
    mBaseX = mPlace.x * s;
    setX(mBaseX);
    setY(mPlace.y * s);
    // Rounds up: seven entries give (7 + 2) / 3 = 3 pages, the last with one entry.
    mPages = static_cast<int>((mEntries.size() + 2) / 3);
    setPage(0, false);
    mBuilt = true;
    if (mPlace.followTouches) setSwipe(true);
    if (auto* juggler = engine::core::OApplication::juggler())
        juggler->add(std::dynamic_pointer_cast<engine::animation::IAnimatable>(shared_from_this()));
}

void FriendsStrip::setSwipe(bool on) {
    // Asking for the state already in force does nothing, so the host never gets the three
    // listeners twice.
    if (mDisposed || !mHost || on == mSwipe) return;
    mSwipe = on;
    mFollowing = false;
    if (on) {
        mHost->addEventListener(OTouchEvent::TOUCH_BEGIN, {this, &FriendsStrip::onTouchBegin});
        mHost->addEventListener(OTouchEvent::TOUCH_MOVE, {this, &FriendsStrip::onTouchMove});
        mHost->addEventListener(OTouchEvent::TOUCH_END, {this, &FriendsStrip::onTouchEnd});
        return;
    }
    // Entry taps wait for the next followed touch end.
    mTapFlag = false;
    mHost->removeEventListener(OTouchEvent::TOUCH_BEGIN, {this, &FriendsStrip::onTouchBegin});
    mHost->removeEventListener(OTouchEvent::TOUCH_MOVE, {this, &FriendsStrip::onTouchMove});
    mHost->removeEventListener(OTouchEvent::TOUCH_END, {this, &FriendsStrip::onTouchEnd});
}

FriendsStrip::~FriendsStrip() = default;

void FriendsStrip::addEntry(const Friend& f, int i) {
    const StripPlace& place = mPlace;
    const double s = unit();
    auto e = std::make_shared<OFriend>();
    e->id = f->user_id.value_or("");
    e->isBlockedMess = f->message_blocked;
    e->indexNum = i + 1;
    e->setName(std::to_string(i + 1));
    bool placeholder = false;
    e->picture = picture(e->id, placeholder);
    if (e->picture) e->addChild(e->picture);
    // completeLoadIcons later replaces the icon for the ids listed here. An entry without an id
    // could not be looked up, so it is left out.
    if (placeholder && !e->id.empty()) mAwaiting.push_back(e->id);
    if (auto frame = cloneOf(place.friendItem)) e->addChild(frame);
    if (auto name = cloneOf(place.nameFriend)) {
        name->setText(shortName(f->nickname));
        e->addChild(name);
    }
    if (auto rank = cloneOf(place.friendNum)) {
        rank->setText(std::to_string(i + 1));
        rank->setScaleX(rank->scaleX() * 0.9);
        rank->setScaleY(rank->scaleY() * 0.9);
        e->addChild(rank);
    }
    if (auto score = cloneOf(place.friendScore)) {
        // A negative score shows as 0, and a fraction is cut off.
        score->setText(std::to_string(static_cast<long long>(std::max(0.0, f->season_score))));
        e->addChild(score);
    }
    auto social = Kestrune::social;
    const bool known = social && social->user && social->gameInfo;
    const bool own = social && social->user && social->user->user_id && *social->user->user_id == e->id;
    const bool blockedArt = e->isBlockedMess && !own && place.friendGiftBlocked;
    // The blocked art brings its place from the layout; only the common gift icon needs the size
    // and position set below.
    e->gift = blockedArt ? cloneOf(place.friendGiftBlocked) : libraries::OLCommon::getElementByID("friendGiftPopUp");
    if (e->gift) {
        if (!blockedArt) {
            e->gift->setWidth(46 * s);
            e->gift->setHeight(46 * s);
            e->gift->setX(118 * s);
            e->gift->setY(6 * s);
        }
        e->addChild(e->gift);
    }
    e->clockIcon = libraries::OLCommon::getElementByID("clockIcoPopUp");
    if (e->clockIcon) {
        e->clockIcon->setWidth(40 * s);
        e->clockIcon->setHeight(40 * s);
        e->clockIcon->setX(122 * s);
        e->clockIcon->setY(8 * s);
        e->clockIcon->setVisible(false);
        e->addChild(e->clockIcon);
    }
    e->clockText = cloneOf(place.timeIs);
    if (e->clockText) {
        e->clockText->setScaleX(e->clockText->scaleX() * 0.85);
        e->clockText->setScaleY(e->clockText->scaleY() * 0.85);
        e->clockText->setX(104 * s);
        e->clockText->setY(50 * s);
        e->clockText->setVisible(false);
        e->addChild(e->clockText);
    }
    bool shown = true;
    // The player's own entry gets neither gift nor clock. A blocked friend keeps the button, so
    // that a tap can bring up the warning, and is tested before the wait so that no countdown
    // starts. For the others the gift is hidden while the wait runs, and the position goes to
    // mClockList for checkBlockTime to follow.
    if (known) {
        e->isTimePassed = social->isMessageAvalaible(f->last_message_sent_at, engine::social::OSocial::TYPE_GIFT);
        if (own) {
            shown = false;
        } else if (e->isBlockedMess) {
            shown = true;
        } else if (!e->isTimePassed) {
            shown = false;
            if (e->clockIcon) e->clockIcon->setVisible(true);
            if (e->clockText) {
                e->clockText->setVisible(true);
                e->clockText->setText(clockText(
                    social->getNextSendMessageDelta(f->last_message_sent_at, engine::social::OSocial::TYPE_GIFT)));
            }
            mClockList.push_back(i);
        }
    }
    if (e->gift) e->gift->setVisible(shown);
    // The tap listener tests this flag, so an entry whose gift is hidden does not react.
    e->isSendGiftAllowed = shown;
    e->setX(ENTRY_STEP * i * s);
    listenTap(e);
}

void FriendsStrip::addInvite(const Friend& f, int friends) {
    const StripPlace& place = mPlace;
    const double s = unit();
    auto e = std::make_shared<OFriend>();
    e->appInstalled = false;
    e->id = f->user_id.value_or("");
    // friends is the number of entries before this one: after four friends it gets number 5 and
    // stands four steps along.
    e->indexNum = friends + 1;
    e->isBlockedMess = f->message_blocked;
    e->setName(std::to_string(friends + 1));
    bool placeholder = false;
    // The empty id always yields the icon. The friend's own picture is swapped in below if it is
    // already loaded, or else by the callback in initImageLoader.
    e->picture = picture({}, placeholder);
    if (e->picture) e->addChild(e->picture);
    if (mInvitePicture) swapPicture(*e, mInvitePicture);
    place.addInviteParts(*e, shortName(f->nickname));
    e->setX(ENTRY_STEP * friends * s);
    listenTap(e);
}

void FriendsStrip::listenTap(const std::shared_ptr<OFriend>& e) {
    // The entry holds its listener, so a strong handle in there would keep the entry alive for
    // good. The strip itself is captured as a plain pointer, which is why dispose removes the
    // listeners.
    std::weak_ptr<OFriend> weak = e;
    e->addEventListener(OTouchEvent::TOUCH_TAP, engine::events::Listener(e.get(), "tap", [this, weak](OTouchEvent&) {
        if (auto entry = weak.lock(); entry && entry->isSendGiftAllowed) onTouchInFriend(*entry);
    }));
    addChild(e);
    mEntries.push_back(e);
}

// The invite entry is added after all the friends, so only the last entry has to be tested.
OFriend* FriendsStrip::inviteEntry() const {
    return !mEntries.empty() && !mEntries.back()->appInstalled ? mEntries.back().get() : nullptr;
}

void FriendsStrip::swapPicture(OFriend& entry, std::shared_ptr<platform::display::DisplayObject> picture) {
    auto old = entry.picture;
    if (!old || !picture || old == picture) return;
    // The new picture takes over the old one's child index as well as its size and place, so the
    // parts added after it keep their order. An old picture that is no longer a child stops the
    // swap.
    const int at = entry.getChildIndex(old.get());
    if (at < 0) return;
    picture->setWidth(old->width());
    picture->setHeight(old->height());
    picture->setX(old->x());
    picture->setY(old->y());
    picture->setVisible(true);
    entry.removeChild(old.get());
    entry.addChildAt(picture, at);
    entry.picture = std::move(picture);
}

void FriendsStrip::completeLoadIcons() {
    if (mDisposed || !Kestrune::profileImages) return;
    // An id without a picture yet stays listed for the next completion. The invite entry is passed
    // over even if its id matches, as its picture comes by another way.
    for (auto it = mAwaiting.begin(); it != mAwaiting.end();) {
        auto picture = Kestrune::profileImages->getImage(*it);
        auto e = std::find_if(mEntries.begin(), mEntries.end(),
                              [&](const std::shared_ptr<OFriend>& f) { return f->appInstalled && f->id == *it; });
        if (!picture || e == mEntries.end()) {
            ++it;
            continue;
        }
        swapPicture(**e, picture);
        it = mAwaiting.erase(it);
    }
}

void FriendsStrip::initImageLoader() {
    if (mDisposed || !mInviteFriend || !mInviteFriend->profileImageURL || mInviteFriend->profileImageURL->empty()) return;
    std::weak_ptr<FriendsStrip> weak = std::dynamic_pointer_cast<FriendsStrip>(shared_from_this());
    // The strip holds the running request in mInviteLoader: the callback lets go of it when done,
    // and dispose drops it early. The finished picture is kept in mInvitePicture too, for an
    // invite entry made afterwards.
    mInviteLoader = libraries::OLProfileImages::fetchPicture(
        *mInviteFriend->profileImageURL, INVITE_PICTURE_SIDE,
        [weak](std::shared_ptr<platform::display::Texture> texture, bool) {
            auto self = weak.lock();
            if (!self || self->mDisposed) return;
            self->mInviteLoader.reset();
            if (!texture) {
                engine::utils::Log::d("Can't load profile image for invite user");
                return;
            }
            self->mInvitePicture = std::make_shared<OImage>(texture);
            if (auto* e = self->inviteEntry()) swapPicture(*e, self->mInvitePicture);
        });
}

OFriend* FriendsStrip::entry(int position) const {
    return position >= 0 && position < static_cast<int>(mEntries.size()) ? mEntries[position].get() : nullptr;
}

void FriendsStrip::applyClip() {
    const double s = unit();
    const double width = std::round(PAGE_WIDTH * s);
    // The strip goes left by mOffset while the clip goes right by as much inside it, so the window
    // stands still and the entries pass behind it. With mBaseX 100 and mOffset 300 the strip is at
    // -200 and the clip begins at 300, which is 100 again in the parent.
    setX(mBaseX - mOffset);
    setClipRect(platform::display::Rectangle{mOffset, 0, width, std::round(PAGE_HEIGHT * s)});
    // Only the entries that meet the window are shown and take taps.
    for (auto& e : mEntries) {
        const double left = e->x(), right = left + ENTRY_STEP * s;
        // Strict comparisons leave out an entry that merely touches an edge: at mOffset 0, one
        // that starts exactly at width is hidden.
        const bool in = right > mOffset && left < mOffset + width;
        e->setVisible(in);
        e->setTouchable(in);
    }
}

void FriendsStrip::setPage(int no, bool animation) {
    // The page width is rounded before it is multiplied, to match the window in applyClip. A
    // scaled width of 300.4 puts page 2 at 600, exactly two windows along.
    const double target = no * std::round(PAGE_WIDTH * unit());
    if (!animation) {
        mPage = no;
        mSliding = false;
        mOffset = target;
        applyClip();
        return;
    }
    // A running slide is finished first: the new request is dropped and mPage stays. The path
    // without animation above stops the slide and jumps instead.
    if (mSliding) return;
    mPage = no;
    mSliding = true;
    mSlideFrom = mOffset;
    mSlideTo = target;
    mSlideTime = 0;
}

void FriendsStrip::advanceTime(double time) {
    if (mDisposed) return;
    // A host that went without disposing the strip takes it along.
    if (mHostSet) {
        // This test must come before the cast, since mHost may point to a destroyed object by now
        // and dynamic_cast would read it.
        if (mHostLife.expired()) mHost = nullptr;
        auto* window = dynamic_cast<engine::gui::OWindow*>(mHost);
        if (!mHost || (window && window->isDisposed())) {
            dispose();
            return;
        }
    }
    if (mSliding) {
        mSlideTime += time;
        const double t = std::min(1.0, mSlideTime / SLIDE_TIME);
        // Starts fast and slows down: at half the time 1 - 0.5 * 0.5 = 0.75 of the way is done. At
        // t = 1 the factor is exactly 1, so the slide ends on its target.
        const double eased = 1 - (1 - t) * (1 - t);
        mOffset = mSlideFrom + (mSlideTo - mSlideFrom) * eased;
        if (t >= 1) mSliding = false;
        applyClip();
    }
}

void FriendsStrip::step(double time) {
    if (!mDisposed) checkBlockTime(time);
}

void FriendsStrip::checkBlockTime(double time) {
    mClock += time;
    // The countdowns are worked out only when the whole second changes. From 10.98 a step of 0.016
    // gives 10.996, still second 10; the next one gives 11.012 and refreshes them.
    const auto second = static_cast<long long>(std::floor(mClock));
    if (second == mLastSecond) return;
    mLastSecond = second;
    auto social = Kestrune::social;
    if (!social) return;
    // k moves on only past a position that stays, because erasing brings the next one to the same
    // index.
    for (std::size_t k = 0; k < mClockList.size();) {
        const int position = mClockList[k];
        // A failure costs just this entry its refresh; it stays listed and is tried again in the
        // next second, and the others go on.
        try {
            if (position < 0 || position >= static_cast<int>(mTop.size())) throw std::out_of_range("position");
            const int remaining =
                social->getNextSendMessageDelta(mTop[position]->last_message_sent_at, engine::social::OSocial::TYPE_GIFT);
            auto* e = entry(position);
            if (e) {
                if (remaining > 0) {
                    const std::string text = clockText(remaining);
                    // The text changes once a minute, so it is compared first to avoid setting the
                    // same one every second.
                    if (e->clockText && e->clockText->text() != text) e->clockText->setText(text);
                } else {
                    if (e->clockIcon) e->clockIcon->setVisible(false);
                    if (e->clockText) e->clockText->setVisible(false);
                    if (e->gift) e->gift->setVisible(true);
                    // Both flags are needed for a tap to get through: the listener tests
                    // isSendGiftAllowed, and onTouchInFriend tests isTimePassed.
                    e->isTimePassed = e->isSendGiftAllowed = true;
                    mClockList.erase(mClockList.begin() + static_cast<long>(k));
                    continue;
                }
            }
        } catch (const std::exception&) {
            engine::utils::Log::w("Error at refresh send time");
        }
        ++k;
    }
}

static bool inside(double x, double y, double rx, double ry, double rw, double rh) {
    return x >= rx && x <= rx + rw && y >= ry && y <= ry + rh;
}

void FriendsStrip::onTouchBegin(OTouchEvent& event) {
    // Stored before any check, because onTouchEnd measures from here to tell a tap from a swipe.
    mStartX = mLastX = event.stageX();
    mStartY = event.stageY();
    if (mDisposed) return;
    if (inside(mStartX, mStartY, mSwipeX, mSwipeY, mSwipeW, mSwipeH)) {
        // Stops a running slide, which would otherwise overwrite the offset that the finger sets.
        mSliding = false;
        mFollowing = true;
    }
}

void FriendsStrip::onTouchMove(OTouchEvent& event) {
    if (!mFollowing || mDisposed) return;
    const double x = event.stageX();
    // The row rests until the finger is more than SWIPE from its start. mLastX follows in the
    // meantime, so the row then moves by the latest step and does not jump the whole distance.
    // That step is in stage units, hence the factor unit().
    if (std::abs(x - mStartX) > SWIPE) {
        mOffset -= (x - mLastX) * unit();
        applyClip();
    }
    mLastX = x;
}

void FriendsStrip::onTouchEnd(OTouchEvent& event) {
    if (mDisposed) return;
    mFollowing = false;
    const double dx = event.stageX() - mStartX, dy = event.stageY() - mStartY;
    // Less than SWIPE on both axes is a tap. It lets onTouchInFriend act and sends a row stopped
    // between pages back to its current page.
    mTapFlag = std::abs(dx) < SWIPE && std::abs(dy) < SWIPE;
    if (mTapFlag)
        setPage(mPage, true);
    else if (dx > 0)
        showPageLeft();
    else
        showPageRight();
}

void FriendsStrip::onTouchInFriend(OFriend& e) {
    if (!mTapFlag) return;
    auto social = Kestrune::social;
    if (!e.appInstalled) {
        std::weak_ptr<FriendsStrip> weak = std::dynamic_pointer_cast<FriendsStrip>(shared_from_this());
        // The success handler holds no strip, so the reward is given even if the strip has closed
        // in the meantime. A failure changes the strip and needs it alive.
        edition::SocialSpecific::invite(engine::utils::Callback([](const std::any& result) { onInviteCompleate(result); }),
                                        engine::utils::Callback([weak](const std::string& error) {
                                            if (auto self = weak.lock(); self && !self->mDisposed)
                                                self->onInviteFail(error);
                                        }));
        return;
    }
    if (!social || !social->user || !social->gameInfo) return;
    const bool own = social->user->user_id && *social->user->user_id == e.id;
    if (social->user->message_count > social->gameInfo->message_limit || own || !e.isTimePassed) return;
    if (e.isBlockedMess) {
        if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::MESSAGE_BLOCKED_WARNING);
        return;
    }
    // giftSent finds the friend through this weak handle, which is empty if the entry has gone by
    // then.
    for (const auto& entry : mEntries)
        if (entry.get() == &e) mLastTapped = entry;
    if (auto* app = Kestrune::current()) app->openWindow<OWSendGift>(e.id, OWSendGift::SEND_TYPE);
}

void FriendsStrip::giftSent() {
    if (Kestrune::requestStatus != "compleate") return;
    // Cleared before the checks below, so a status that fits no entry is used up and not applied
    // to a later one.
    Kestrune::requestStatus.clear();
    auto e = mLastTapped.lock();
    auto social = Kestrune::social;
    if (mDisposed || !e || e->isBlockedMess || !social) return;
    // indexNum counts from 1. After four friends the invite entry has number 5, so position 4 is
    // outside mTop and is refused.
    const int position = e->indexNum - 1;
    if (position < 0 || position >= static_cast<int>(mTop.size()) || !mTop[position]) return;
    e->isTimePassed = e->isSendGiftAllowed = false;
    if (e->gift) e->gift->setVisible(false);
    // A position listed twice would be counted down twice, so it is added only if missing.
    if (std::find(mClockList.begin(), mClockList.end(), position) == mClockList.end()) mClockList.push_back(position);
    // Sets the time here, in whole seconds, so that the countdown starts without waiting for a new
    // friend list.
    mTop[position]->last_message_sent_at = std::floor(engine::game::SaveServices::nowMs() / 1000.0);
    if (e->clockIcon) e->clockIcon->setVisible(true);
    if (e->clockText) {
        e->clockText->setVisible(true);
        e->clockText->setText(
            clockText(social->getNextSendMessageDelta(mTop[position]->last_message_sent_at, engine::social::OSocial::TYPE_GIFT)));
    }
}

void FriendsStrip::onInviteCompleate(const std::any& result) {
    std::vector<std::string> invited;
    if (auto* list = std::any_cast<std::vector<std::string>>(&result)) invited = *list;
    // An answer without a list of friends is worth 1.
    int reward = invited.empty() ? 1 : static_cast<int>(invited.size());
    if (auto* info = data::OGameInfo::current(); info && !invited.empty()) {
        // Every invited friend counts against the day's cap, and no dialog rewards past it.
        const int before = info->getInviteCount();
        // For a cap of 20 with 18 counted, five invites earn 2 and the count becomes 23; the next
        // time 20 - 23 is negative and the clamp gives 0.
        reward = std::clamp(INVITE_DAY_CAP - before, 0, reward);
        info->setInviteCount(before + static_cast<int>(invited.size()));
    }
    // Comes before the reward test, so an invite past the day's cap still reaches the
    // achievements.
    if (Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(10, {std::string("invite"), 1.0});
    if (reward <= 0) return;
    if (auto* app = Kestrune::current())
        app->openWindow<OWPause>(OWPause::TYPE_CONGRATULATION, engine::utils::Callback{}, reward);
}

void FriendsStrip::onInviteFail(const std::string& errorType) {
    if (errorType != net::data::DataStackLoader::NO_LOGIN) return;
    if (mPlace.onNoLogin) {
        // Called through a copy, because the handler may dispose the strip, and dispose empties
        // mPlace.onNoLogin, which would destroy the function while it runs.
        auto noLogin = mPlace.onNoLogin;
        noLogin();
        return;
    }
    remove();
}

// Brings back the login parts for a missing login only; after other errors nothing changes.
void FriendsStrip::errorDetect(const std::string& errorType) {
    if (errorType != net::data::DataStackLoader::NO_LOGIN) return;
    if (mPlace.login) {
        mPlace.login->setVisible(true);
        mPlace.login->setTouchable(true);
    }
    if (mPlace.fbSuggestion) mPlace.fbSuggestion->setVisible(true);
}

void FriendsStrip::remove() {
    // Leaving the parent can release the last owner, so this handle keeps the strip alive until
    // the method ends.
    auto keep = shared_from_this();
    auto* login = mPlace.login;
    auto* suggestion = mPlace.fbSuggestion;
    removeFromParent();
    dispose();
    if (login) {
        login->setVisible(true);
        login->setTouchable(true);
    }
    if (suggestion) suggestion->setVisible(true);
}

void FriendsStrip::dispose() {
    if (mDisposed) return;
    // Has to come before the two lines below: setSwipe returns at once when mDisposed is set or
    // mHost is null, and the host would keep listeners bound to this strip.
    setSwipe(false);
    mDisposed = true;
    mHost = nullptr;
    mInviteLoader.reset();
    mInvitePicture.reset();
    mPlace.onNoLogin = {};
    // shared_from_this throws when no shared_ptr owns the strip any more, so dispose must run
    // while one does and can't be left to the destructor.
    if (auto* juggler = engine::core::OApplication::juggler())
        juggler->remove(std::dynamic_pointer_cast<engine::animation::IAnimatable>(shared_from_this()));
    // Someone else may still hold an entry, and its tap listener points to this strip.
    for (auto& e : mEntries) e->removeEventListeners();
    mEntries.clear();
    OSprite::dispose();
}

}  // namespace game::windows
