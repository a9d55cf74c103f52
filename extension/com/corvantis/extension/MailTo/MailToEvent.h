#pragma once
#include <optional>
#include <string>

#include "engine/events/OEvent.h"

namespace extension::com::corvantis::extension::MailTo {

// What the mail composer reports.
class MailToEvent : public engine::events::OEvent {
public:
    static inline const std::string MAIL_COMPOSER_EVENT = "MAIL_COMPOSER_EVENT";
    static inline const std::string MAIL_RESULT_CANCELED = "MAIL_CANCELED";
    static inline const std::string MAIL_RESULT_SAVED = "MAIL_SAVED";
    static inline const std::string MAIL_RESULT_SENT = "MAIL_SENT";
    static inline const std::string MAIL_RESULT_FAILED = "MAIL_FAILED";
    static inline const std::string MAIL_RESULT_UNKNOWN = "MAIL_UNKNOWN";
    static inline const std::string WILL_SHOW_MAIL_COMPOSER = "WILL_SHOW_MAIL_COMPOSER";
    static inline const std::string WILL_HIDE_MAIL_COMPOSER = "WILL_HIDE_MAIL_COMPOSER";
    static inline const std::string MAIL_COMPOSER_NOT_AVAILABLE = "MAIL_COMPOSER_NOT_AVAILABLE";

    // An empty result is no result.
    explicit MailToEvent(const std::string& type, const std::string& composeResult = "")
        : OEvent(type) {
        if (!composeResult.empty()) mComposeResult = composeResult;
    }

    std::string className() const override { return "MailToEvent"; }
    const std::optional<std::string>& composeResult() const { return mComposeResult; }
    void setComposeResult(std::optional<std::string> result) { mComposeResult = std::move(result); }

private:
    std::optional<std::string> mComposeResult;
};

}  // namespace extension::com::corvantis::extension::MailTo
