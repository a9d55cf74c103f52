/*
 * Forwards each static alert call to the one back end held in slot. The base class doubles as the
 * default back end, so the calls work before any init.
 */
#include "engine/core/ONativeAlert.h"

namespace engine::core {

namespace {
std::unique_ptr<ONativeAlert>& slot() {
    static std::unique_ptr<ONativeAlert> s;
    return s;
}
}  // namespace

// The previous back end is destroyed here, so a reference obtained from backend must not be kept
// across an init or a reset.
void ONativeAlert::install(std::unique_ptr<ONativeAlert> b) { slot() = std::move(b); }

// Makes the base back end when the slot is empty, which is the case at first and again after
// reset.
ONativeAlert& ONativeAlert::backend() {
    if (!slot()) slot() = std::make_unique<ONativeAlert>();
    return *slot();
}

void ONativeAlert::reset() { slot().reset(); }

bool ONativeAlert::isSupported() { return backend().doIsSupported(); }

void ONativeAlert::showAlertOK(const std::string& title, const std::string& message, const Callback& callBackOK) {
    backend().doShowAlertOK(title, message, callBackOK);
}
void ONativeAlert::showAlertCLOSE(const std::string& title, const std::string& message,
                                  const Callback& callBackCLOSE) {
    backend().doShowAlertCLOSE(title, message, callBackCLOSE);
}
void ONativeAlert::showAlertYESNO(const std::string& title, const std::string& message, const Callback& callBackYES,
                                  const Callback& callBackNO) {
    backend().doShowAlertYESNO(title, message, callBackYES, callBackNO);
}

// The callback is dropped, not called, as in the two methods below. A caller that waits for an
// answer should ask isSupported first.
void ONativeAlert::doShowAlertOK(const std::string& title, const std::string& message, const Callback& callBackOK) {
    (void)title, (void)message, (void)callBackOK;
}
void ONativeAlert::doShowAlertCLOSE(const std::string& title, const std::string& message,
                                    const Callback& callBackCLOSE) {
    (void)title, (void)message, (void)callBackCLOSE;
}
void ONativeAlert::doShowAlertYESNO(const std::string& title, const std::string& message,
                                    const Callback& callBackYES, const Callback& callBackNO) {
    (void)title, (void)message, (void)callBackYES, (void)callBackNO;
}

}  // namespace engine::core
