#pragma once
#include <functional>
#include <string>

namespace platform::billing {

// The answer of the store to one payment request.
struct Payment {
    enum class State {
        Confirmed,  // the money was taken; orderId names the order
        Cancelled,  // the player backed out
        Refused,    // no payment: the store is missing or failed; error says why
    };
    State state = State::Refused;
    std::string productId;
    std::string orderId;
    std::string error;

    bool confirmed() const { return state == State::Confirmed; }
};

// The platform's in-app payment service. Real money is only ever taken here;
// goods are credited by the game on a confirmed answer, after which it
// finishes the order so that the store does not deliver it again.
class Billing {
public:
    using Answer = std::function<void(const Payment&)>;

    static inline const std::string NOT_AVAILABLE = "not available";
    static inline const std::string CANCELLED = "cancelled";
    static inline const std::string FAILED = "failed";

    virtual ~Billing() = default;

    // Whether payments can be asked for at all.
    virtual bool available() const = 0;
    // Asks the player to pay for one product. The answer comes once, on the
    // game's thread, possibly before this returns.
    virtual void purchase(const std::string& productId, Answer answer) = 0;
    // The goods of a confirmed order are in the player's hands.
    virtual void finish(const std::string& orderId) = 0;
    // The product's price as the store shows it, in the player's currency;
    // empty when the store has none to give.
    virtual std::string price(const std::string& productId) const {
        (void)productId;
        return {};
    }
};

}  // namespace platform::billing
