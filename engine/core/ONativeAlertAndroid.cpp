/*
 * Shows each alert through a fresh NativeAlert object and turns its close event into the caller's
 * callback. The three doShow methods differ only in their labels and in how they read the pressed
 * index that open passes on.
 */
#include "engine/core/ONativeAlertAndroid.h"

#include <memory>

#include "extension/com/corvantis/extension/NativeAlert.h"
#include "extension/com/corvantis/extension/NativeAlertEvent.h"

namespace engine::core {

namespace {

using extension::com::corvantis::extension::NativeAlert;
using extension::com::corvantis::extension::NativeAlertEvent;

// One alert whose answer goes to `answer` once, with the pressed index.
void open(const std::string& title, const std::string& message, const std::string& closeLabel,
          const std::string& otherLabels, std::function<void(const std::string&)> answer) {
    auto alert = std::make_shared<NativeAlert>();
    // The lambda captures a plain pointer so that it does not itself become an owner of the alert
    // that holds it.
    NativeAlert* raw = alert.get();
    // Listening starts before showAlert, so even an immediate close is heard.
    alert->addEventListener(NativeAlertEvent::CLOSE,
                            events::Listener(alert, "answer", [raw, answer](events::OEvent& e) {
                                // Removed before answering, which keeps a repeated close event
                                // from answering twice.
                                raw->removeEventListeners(NativeAlertEvent::CLOSE);
                                const auto* closed = dynamic_cast<const NativeAlertEvent*>(&e);
                                // An event of another type yields an empty index: the one-button
                                // alerts still call back, the YES/NO alert calls neither.
                                answer(closed ? closed->index() : std::string());
                            }));
    alert->showAlert(title, message, closeLabel, otherLabels);
}

}  // namespace

ONativeAlertAndroid::ONativeAlertAndroid() = default;

bool ONativeAlertAndroid::nativeSupported() { return NativeAlert::isSupported(); }

void ONativeAlertAndroid::doShowAlertOK(const std::string& title, const std::string& message,
                                        const Callback& callBackOK) {
    // The index is ignored, since any way of closing counts as OK.
    open(title, message, "OK", "", [callBackOK](const std::string&) {
        if (callBackOK) callBackOK();
    });
}

void ONativeAlertAndroid::doShowAlertCLOSE(const std::string& title, const std::string& message,
                                           const Callback& callBackCLOSE) {
    open(title, message, "Close", "", [callBackCLOSE](const std::string&) {
        if (callBackCLOSE) callBackCLOSE();
    });
}

void ONativeAlertAndroid::doShowAlertYESNO(const std::string& title, const std::string& message,
                                           const Callback& callBackYES, const Callback& callBackNO) {
    // Index "0" is the first label, "OK", and "1" is NO_LABEL. Any other index calls neither
    // callback.
    open(title, message, "OK", NO_LABEL, [callBackYES, callBackNO](const std::string& index) {
        if (index == "0" && callBackYES) callBackYES();
        if (index == "1" && callBackNO) callBackNO();
    });
}

}  // namespace engine::core
