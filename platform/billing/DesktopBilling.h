#pragma once
#include "platform/billing/Billing.h"

namespace platform::billing {

// The desktop has no store: every request is refused at once with
// "not available".
class DesktopBilling : public Billing {
public:
    bool available() const override { return false; }
    void purchase(const std::string& productId, Answer answer) override;
    void finish(const std::string& orderId) override;
};

}  // namespace platform::billing
