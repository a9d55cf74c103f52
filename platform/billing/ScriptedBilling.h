#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/billing/Billing.h"

namespace platform::billing {

// A store that tests drive: requests wait until the test answers them, oldest
// first, and every request and finished order is recorded.
class ScriptedBilling : public Billing {
public:
    bool available() const override { return true; }
    void purchase(const std::string& productId, Answer answer) override;
    void finish(const std::string& orderId) override;

    // Answers the oldest waiting request; false when none waits.
    bool confirm(const std::string& orderId);
    bool cancel();
    bool refuse(const std::string& error);
    // Sends the last answer given once more, as a store may do with an order
    // that was never finished; false when nothing was answered yet.
    bool answerAgain();

    std::string price(const std::string& productId) const override {
        auto it = mPrices.find(productId);
        return it == mPrices.end() ? std::string() : it->second;
    }
    void setPrice(const std::string& productId, std::string price) { mPrices[productId] = std::move(price); }

    std::size_t waiting() const { return mWaiting.size(); }
    // Product ids in the order they were asked for.
    const std::vector<std::string>& requested() const { return mRequested; }
    const std::vector<std::string>& finished() const { return mFinished; }

private:
    struct Request {
        std::string productId;
        Answer answer;
    };
    bool answer(Payment payment);

    std::deque<Request> mWaiting;
    std::optional<Request> mLast;
    std::optional<Payment> mLastPayment;
    std::vector<std::string> mRequested;
    std::vector<std::string> mFinished;
    std::map<std::string, std::string> mPrices;
};

}  // namespace platform::billing
