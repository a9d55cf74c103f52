#include "extension/com/corvantis/extension/MailTo/MailTo.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "engine/events/OEventDispatcher.h"
#include "extension/com/corvantis/extension/MailTo/MailToEvent.h"
#include "platform/native/Context.h"

namespace extension::com::corvantis::extension::MailTo {

namespace {

struct State {
    std::shared_ptr<platform::native::Context> context;
    std::shared_ptr<engine::events::OEventDispatcher> dispatcher;
};
State& state() {
    static State* s = new State;
    return *s;
}

void onStatus(const platform::native::StatusEvent& e) {
    if (MailTo::logEnabled) std::fprintf(stderr, "[MailTo]: %s - %s\n", e.code.c_str(), e.level.c_str());
    auto dispatcher = state().dispatcher;
    if (dispatcher && e.code == MailToEvent::MAIL_COMPOSER_EVENT) {
        MailToEvent event(MailToEvent::MAIL_COMPOSER_EVENT, e.level);
        dispatcher->dispatchEvent(event);
    }
}

}  // namespace

void MailTo::mailTo(const std::string& subject, const std::string& body, const std::string& receipents,
                    const std::optional<platform::amf::Value>& imageData, bool isHTMLFormat) {
    State& s = state();
    try {
        if (!s.context || s.context->isDisposed()) {
            s.context = platform::native::Context::create(EXTENSION_ID, "");
            if (!s.context) throw std::runtime_error("no native side for " + EXTENSION_ID);
            s.context->addStatusListener(onStatus);
        }
        std::vector<platform::amf::Value> args{platform::amf::Value(subject), platform::amf::Value(body),
                                               platform::amf::Value(receipents), platform::amf::Value(isHTMLFormat)};
        if (imageData) args.push_back(*imageData);
        s.context->call("sendMail", args);
    } catch (const std::exception& e) {
        if (logEnabled) std::fprintf(stderr, "[MailTo]: %s\n", e.what());
        if (auto dispatcher = s.dispatcher) {
            MailToEvent event(MailToEvent::MAIL_RESULT_FAILED);
            dispatcher->dispatchEvent(event);
        }
    }
}

void MailTo::addEventListener(const std::string& type, const engine::events::Listener& listener) {
    State& s = state();
    if (!s.dispatcher) s.dispatcher = std::make_shared<engine::events::OEventDispatcher>();
    s.dispatcher->addEventListener(type, listener);
}

void MailTo::removeEventListener(const std::string& type, const engine::events::Listener& listener) {
    State& s = state();
    if (!s.dispatcher) s.dispatcher = std::make_shared<engine::events::OEventDispatcher>();
    s.dispatcher->removeEventListener(type, listener);
}

void MailTo::reset() {
    State& s = state();
    if (s.context) s.context->dispose();
    s.context.reset();
    s.dispatcher.reset();
    logEnabled = false;
}

}  // namespace extension::com::corvantis::extension::MailTo
