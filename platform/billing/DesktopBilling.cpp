/*
 * Answers a purchase before the call returns, passing the product id back with the refusal; an
 * empty callback is ignored.
 */
#include "platform/billing/DesktopBilling.h"

namespace platform::billing {

void DesktopBilling::purchase(const std::string& productId, Answer answer) {
    if (!answer) return;
    Payment refused;
    refused.state = Payment::State::Refused;
    refused.productId = productId;
    refused.error = NOT_AVAILABLE;
    answer(refused);
}

void DesktopBilling::finish(const std::string&) {}

}  // namespace platform::billing
