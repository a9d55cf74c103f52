/*
 * Picks one of three social states for the friends' strip and shows it by switching the host's
 * login, message and reload views and adding a built strip to the host. The host's own frames and
 * text fields serve as templates: entries receive clones, so the originals stay where they are.
 * Parts whose template is null are left out, which lets hosts supply different sets of views.
 */
#include "game/windows/StripPlace.h"

#include "engine/core/OApplication.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/social/OSocial.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/windows/ButtonLabel.h"
#include "game/windows/FriendsStrip.h"

namespace game::windows {

using engine::display::OImage;
using engine::display::OSprite;

namespace {

void setShown(platform::display::DisplayObject* d, bool on) {
    if (!d) return;
    d->setVisible(on);
    d->setTouchable(on);
}

// A picture sized to 60 x 60 design units at its place.
void addPicture(OSprite& entry, const std::string& id) {
    auto picture = libraries::OLCommon::getElementByID(id);
    if (!picture) return;
    const double s = engine::core::OApplication::scale();
    picture->setWidth(60 * s);
    picture->setHeight(60 * s);
    picture->setX(56 * s);
    picture->setY(30 * s);
    entry.addChild(picture);
}

// Returns null for a missing template, so callers skip that part with a plain if. The place is
// copied explicitly and the clone is made visible even when the host keeps its template hidden.
template <class T>
std::shared_ptr<T> cloneOf(T* t) {
    if (!t) return nullptr;
    auto c = t->clone();
    c->setX(t->x());
    c->setY(t->y());
    c->setVisible(true);
    return c;
}

}  // namespace

// The order matters: a working connection is tested first, so a player who passes only the login
// check counts as Offline. Without a login, or before social is initialised, the state is Default.
StripPlace::State StripPlace::current() {
    if (edition::SocialSpecific::checkSocialConnect()) return State::SignedIn;
    if (Kestrune::social && Kestrune::social->isInited() && Kestrune::social->checkLogin(false)) return State::Offline;
    return State::Default;
}

std::shared_ptr<OSprite> StripPlace::show(State state) const {
    const double s = engine::core::OApplication::scale();
    switch (state) {
        case State::SignedIn: {
            setShown(login, false);
            setShown(fbSuggestion, false);
            auto strip = FriendsStrip::build(*this);
            if (host && strip) host->addChild(strip);
            return strip;
        }
        // This state reuses the host's own views and builds no strip, so the null it returns is a
        // normal result and not a failure.
        case State::Offline:
            setShown(login, false);
            if (fbSuggestion) {
                fbSuggestion->setText(engine::localize::OLocalizer::getString("strFailConnectToIntenet")->str());
                fbSuggestion->setVisible(true);
                fbSuggestion->setX(fbSuggestion->x() + 20 * s);
            }
            if (reload) {
                reload->setX(reloadX * s);
                reload->setY(reloadY * s);
                setShown(reload, true);
            }
            return nullptr;
        case State::Default: break;
    }
    setShown(login, false);
    setShown(fbSuggestion, false);
    auto strip = buildDefault();
    if (host && strip) host->addChild(strip);
    return strip;
}

std::shared_ptr<OSprite> StripPlace::buildDefault() const {
    const double s = engine::core::OApplication::scale();
    auto strip = std::make_shared<OSprite>();
    strip->setName("strip");
    strip->setX(x * s);
    strip->setY(y * s);

    // Children are added from back to front: the picture, then the frame over it, then the texts.
    auto player = std::make_shared<OSprite>();
    player->setName("0");
    addPicture(*player, Kestrune::social && Kestrune::social->isInited() ? "friendIco" : "catIcon");
    if (auto frame = cloneOf(friendItem)) player->addChild(frame);
    if (auto name = cloneOf(nameFriend)) {
        name->setText(EDITION_TITLE);
        player->addChild(name);
    }
    if (auto rank = cloneOf(friendNum)) {
        rank->setText("1");
        rank->setScaleX(rank->scaleX() * 0.9);
        rank->setScaleY(rank->scaleY() * 0.9);
        player->addChild(rank);
    }
    if (auto score = cloneOf(friendScore)) {
        auto* info = data::OGameInfo::current();
        // The cast makes the text a whole number; a floating-point 1500 would otherwise print as
        // 1500.000000. Without game info the score shows as 0.
        score->setText(std::to_string(static_cast<long long>(info ? info->getTopScore() : 0)));
        player->addChild(score);
    }
    strip->addChild(player);

    auto invite = std::make_shared<OSprite>();
    invite->setName("2");
    // Measured from the strip's left edge, where the player's entry sits: at scale 2 the invite
    // entry starts 380 pixels to the right.
    invite->setX(ENTRY_STEP * s);
    addPicture(*invite, "friendIcoPopUp");
    addInviteParts(*invite, "");
    strip->addChild(invite);
    return strip;
}

// Adds no picture itself. The caller puts one into the entry beforehand, so that the frame added
// here lies over it.
void StripPlace::addInviteParts(OSprite& entry, const std::string& name) const {
    const double s = engine::core::OApplication::scale();
    if (auto frame = cloneOf(friendItemInvite)) entry.addChild(frame);
    if (auto text = cloneOf(nameFriend)) {
        text->setText(name);
        text->setX(text->x() - 2 * s);
        entry.addChild(text);
    }
    if (auto button = libraries::OLCommon::getElementByID("btnInviteTopPopUp")) {
        // The label is fitted at the button's full size, before the button is shrunk to 62
        // percent.
        fitButtonLabel(dynamic_cast<engine::display::OButton*>(button.get()));
        button->setScaleX(button->scaleX() * 0.62);
        button->setScaleY(button->scaleY() * 0.62);
        button->setX(44 * s);
        button->setY(118 * s);
        entry.addChild(button);
    }
}

}  // namespace game::windows
