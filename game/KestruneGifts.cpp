/*
 * Turns the first stored launch link into a gift window. The link is split into message data and a
 * sender id, the messages are loaded through the shared request queue, and the message that
 * matches both opens the window. While the player is not signed in, or a message, login or loading
 * window is up, the method returns without touching the link, so a later call can try again.
 */
#include "game/Kestrune.h"

#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameMessage.h"
#include "engine/utils/Log.h"
#include "game/windows/OWLoading.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMessage.h"
#include "game/windows/OWReceiveGift.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"

namespace game {

namespace {

// The message data and the sender id of a launch link: the text between
// "//exec?" and "__", split at its last "_".
bool readLink(const std::string& link, std::string& data, std::string& sender) {
    static const std::string head = "//exec?";
    const auto start = link.find(head);
    if (start == std::string::npos) return false;
    const auto from = start + head.size();
    const auto end = link.find("__", from);
    if (end == std::string::npos) return false;
    const std::string body = link.substr(from, end - from);
    const auto split = body.rfind('_');
    if (split == std::string::npos || split == 0 || split + 1 == body.size()) return false;
    data = body.substr(0, split);
    sender = body.substr(split + 1);
    return true;
}

}  // namespace

void Kestrune::checkReceiveGift() {
    auto client = social;
    if (!client || !client->isInited() || !client->checkLogin(false) || !mLayerWindow) return;
    if (dynamic_cast<windows::OWReceiveGift*>(currentWindow())) return;
    for (int i = 0; i < mLayerWindow->numChildren(); ++i) {
        auto* w = mLayerWindow->getChildAt(i).get();
        if (dynamic_cast<windows::OWMessage*>(w) || dynamic_cast<windows::OWLogin*>(w) ||
            dynamic_cast<windows::OWLoading*>(w))
            return;
    }
    if (invokeList.empty() || invokeList.front().args.empty()) return;
    std::string data, sender;
    if (!readLink(invokeList.front().args.front(), data, sender)) {
        engine::utils::Log::e("Launch link without gift data is ignored");
        invokeList.clear();
        return;
    }
    // Kept in members because the messages arrive later. Both texts are non-empty, so a message
    // that lacks either field, read as "" below, does not match.
    mInvokeMessData = data;
    mInvokeSenderID = sender;
    auto stack = dataStack;
    if (!stack) return;
    std::weak_ptr<Kestrune> weak = std::dynamic_pointer_cast<Kestrune>(weak_from_this().lock());
    stack->addToStack(
        [](const Callback& complete, const Callback& fail) {
            if (social) social->loadMessages(complete, fail);
            else if (fail) fail({std::any(std::string(net::data::DataStackLoader::NO_LOGIN))});
        },
        "loadMessages", &net::data::ConnectionSettings::mainConnection, Callback([weak] {
            auto self = weak.lock();
            if (!self) return;
            std::shared_ptr<engine::social::OSocialGameMessage> found;
            if (social && social->userMessages)
                for (const auto& m : *social->userMessages)
                    if (m && m->data.value_or("") == self->mInvokeMessData &&
                        m->sender_id.value_or("") == self->mInvokeSenderID) {
                        found = m;
                        break;
                    }
            if (found) self->openWindow<windows::OWReceiveGift>(found);
            // Dropped whether or not a message matched, so an answered link is handled once. The
            // failure handler keeps the list, and a later call loads the messages again.
            invokeList.clear();
        }),
        Callback([](const std::string& error) { engine::utils::Log::w("Launch gift messages not loaded: " + error); }));
    if (!stack->checkExecute()) stack->execute();
}

}  // namespace game
