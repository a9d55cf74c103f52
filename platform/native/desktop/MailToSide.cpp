/*
 * Builds one mail address from the call's texts and hands it to the system, reporting each stage
 * as a status event. The return value tells only whether the address could be opened, not whether
 * a mail was sent.
 */
#include "platform/native/desktop/MailToSide.h"

#include <cctype>

#include "platform/native/ExtensionError.h"
#include "platform/runtime/DeviceInfo.h"

namespace platform::native::desktop {

namespace {
// Missing or non-text arguments count as empty, so a mail can be opened without them.
std::string text(const NativeSide::Args& args, std::size_t i) {
    return i < args.size() && args[i].isString() ? args[i].asString() : std::string();
}

std::string trimmed(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}
}  // namespace

std::string MailToSide::percentEncode(const std::string& text, const std::string& alsoKeep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Characters in alsoKeep stay as they are; a zero byte is always escaped.
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
            (c != 0 && alsoKeep.find(static_cast<char>(c)) != std::string::npos)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string MailToSide::mailtoUrl(const std::string& subject, const std::string& body,
                                  const std::string& recipients) {
    std::string to;
    std::size_t from = 0;
    // Each round takes one recipient and steps past its separator; the last sets from to size + 1,
    // which ends the loop. "ann; ,bob" gives "ann,bob", as the blank piece is skipped.
    while (from <= recipients.size()) {
        auto end = recipients.find_first_of(",;", from);
        if (end == std::string::npos) end = recipients.size();
        const std::string one = trimmed(recipients.substr(from, end - from));
        if (!one.empty()) {
            if (!to.empty()) to += ',';
            to += percentEncode(one, "@+");
        }
        from = end + 1;
    }
    // Escaping turns "&" in the subject into "%26", so it cannot start another field.
    return "mailto:" + to + "?subject=" + percentEncode(subject) + "&body=" + percentEncode(body);
}

amf::Value MailToSide::call(const std::string& functionName, const Args& args) {
    if (functionName != "sendMail") throw ExtensionError("no native function " + functionName);
    const std::string url = mailtoUrl(text(args, 0), text(args, 1), text(args, 2));
    // Queued before the attempt, so listeners get this event even when opening fails.
    dispatchStatusEventAsync(EVENT, "WILL_SHOW_MAIL_COMPOSER");
    if (!runtime::DeviceInfo::openUrl(url)) {
        dispatchStatusEventAsync(EVENT, "MAIL_COMPOSER_NOT_AVAILABLE");
        return amf::Value(false);
    }
    dispatchStatusEventAsync(EVENT, "WILL_HIDE_MAIL_COMPOSER");
    dispatchStatusEventAsync(EVENT, "MAIL_UNKNOWN");
    return amf::Value(true);
}

}  // namespace platform::native::desktop
