#pragma once
#include <functional>
#include <string>

namespace net::data {

// What a request queue shows of itself: the waiting overlay and the error
// alert. The game shell implements it; tests fake it.
class IDataStackView {
public:
    // The alert's answer: "retray", "cancel" or "" (closed without one).
    using Answer = std::function<void(const std::string& answer)>;

    virtual ~IDataStackView() = default;

    // Puts the waiting overlay up or takes it down; not counted.
    virtual void showWaitingWindow(bool value) = 0;
    // Opens the alert whose type is the error id, with a cancel button
    // beside the retry button when withCancel is set. The alert answers
    // through answer once, whichever way it closes.
    virtual void showRequestAlert(const std::string& errorId, bool withCancel, Answer answer) = 0;
};

}  // namespace net::data
