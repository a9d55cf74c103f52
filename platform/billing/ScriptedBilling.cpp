/*
 * Queues purchases and settles them on demand: confirm, cancel and refuse each build a Payment and
 * pass it to the private answer, which pops the oldest request and fills in its product id.
 */
#include "platform/billing/ScriptedBilling.h"

#include <utility>

namespace platform::billing {

void ScriptedBilling::purchase(const std::string& productId, Answer answer) {
    mRequested.push_back(productId);
    mWaiting.push_back({productId, std::move(answer)});
}

void ScriptedBilling::finish(const std::string& orderId) { mFinished.push_back(orderId); }

bool ScriptedBilling::confirm(const std::string& orderId) {
    Payment p;
    p.state = Payment::State::Confirmed;
    p.orderId = orderId;
    return answer(std::move(p));
}

bool ScriptedBilling::cancel() {
    Payment p;
    p.state = Payment::State::Cancelled;
    p.error = CANCELLED;
    return answer(std::move(p));
}

bool ScriptedBilling::refuse(const std::string& error) {
    Payment p;
    p.state = Payment::State::Refused;
    p.error = error;
    return answer(std::move(p));
}

bool ScriptedBilling::answer(Payment payment) {
    if (mWaiting.empty()) return false;
    Request request = std::move(mWaiting.front());
    mWaiting.pop_front();
    payment.productId = request.productId;
    // The request is already popped, and the answer is remembered before the callback runs, so a
    // callback that calls purchase or answerAgain finds both the queue and the last answer up to
    // date.
    mLast = request;
    mLastPayment = payment;
    if (request.answer) request.answer(payment);
    return true;
}

bool ScriptedBilling::answerAgain() {
    if (!mLast || !mLastPayment) return false;
    // Copies: the answer may start another request.
    Request request = *mLast;
    Payment payment = *mLastPayment;
    if (request.answer) request.answer(payment);
    return true;
}

}  // namespace platform::billing
