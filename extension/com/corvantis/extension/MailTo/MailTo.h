#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/events/Listener.h"
#include "platform/amf/Value.h"

namespace engine::events {
class OEventDispatcher;
}

namespace extension::com::corvantis::extension::MailTo {

// The device's mail composer, through the maker's mail extension. All static.
class MailTo {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.MailTo";

    MailTo() = delete;

    static inline bool logEnabled = false;

    // Opens the composer. A failing call reports "MAIL_FAILED" to listeners.
    static void mailTo(const std::string& subject, const std::string& body, const std::string& receipents,
                       const std::optional<platform::amf::Value>& imageData = std::nullopt, bool isHTMLFormat = true);
    static void addEventListener(const std::string& type, const engine::events::Listener& listener);
    static void removeEventListener(const std::string& type, const engine::events::Listener& listener);

    // Tests: drops the context and the listeners.
    static void reset();
};

}  // namespace extension::com::corvantis::extension::MailTo
