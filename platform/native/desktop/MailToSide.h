#pragma once
#include <string>

#include "platform/native/NativeSide.h"

namespace platform::native::desktop {

// The mail composer extension on the desktop: the mail becomes a "mailto:"
// address, percent-encoded, opened by the system's handler (never through a
// shell). The picture, when given, cannot travel in such an address and is
// left out; the outcome is not known, so "MAIL_UNKNOWN" is reported.
class MailToSide : public NativeSide {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.MailTo";
    static inline const std::string EVENT = "MAIL_COMPOSER_EVENT";

    // "sendMail" (subject, body, recipients, isHTML[, image]).
    amf::Value call(const std::string& functionName, const Args& args) override;

    // "mailto:" + the recipients (split at commas or semicolons) +
    // "?subject=...&body=...", every byte outside the unreserved set escaped.
    static std::string mailtoUrl(const std::string& subject, const std::string& body, const std::string& recipients);
    static std::string percentEncode(const std::string& text, const std::string& alsoKeep = "");
};

}  // namespace platform::native::desktop
