#pragma once
#include <string>

#include "engine/events/OEvent.h"

namespace extension::com::corvantis::extension {

// The answer of a native alert: the pressed button's index as text, "0" for
// the first button.
class NativeAlertEvent : public engine::events::OEvent {
public:
    static inline const std::string CLOSE = "ALERT_CLOSED";

    NativeAlertEvent(const std::string& type, std::string index, bool bubbles = false)
        : OEvent(type, bubbles), mIndex(std::move(index)) {}

    std::string className() const override { return "NativeAlertEvent"; }
    const std::string& index() const { return mIndex; }

private:
    std::string mIndex;
};

}  // namespace extension::com::corvantis::extension
