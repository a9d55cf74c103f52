#pragma once
#include <memory>
#include <string>

#include "engine/events/Listener.h"
#include "engine/events/OEventDispatcher.h"

namespace extension::com::corvantis::extension {

// A dialog of the maker's native alert extension. Every alert shares one
// extension context. Alerts shown while others wait are answered in the
// order they were shown, each with the answer to its own dialog; the native
// side shows them one after another.
class NativeAlert : public engine::events::OEventDispatcher {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.NativeAlert";

    // Makes the shared context when there is none; a failure is printed.
    NativeAlert();
    ~NativeAlert() override;

    // Note the order: message before title. Null when showing failed.
    static std::shared_ptr<NativeAlert> show(const std::string& message = "", const std::string& title = "Error",
                                             const std::string& closeLabel = "OK",
                                             const std::string& otherLabels = "",
                                             const engine::events::Listener& closeHandler = {});
    // The OS text names iOS, Windows or Linux ("ip", "win", "linux", any case).
    static bool isSupported();
    // Disposes the shared context; alerts still waiting get no answer.
    static void dispose();

    // Non-empty arguments replace the fields; then the dialog is shown.
    // The alert must be shared-owned (it waits for its answer). True when
    // the dialog was handed to the native side.
    bool showAlert(const std::string& title = "", const std::string& message = "",
                   const std::string& closeLabel = "OK", const std::string& otherLabels = "");

    const std::string& title() const { return mTitle; }
    const std::string& message() const { return mMessage; }
    const std::string& closeLabel() const { return mCloseLabel; }
    const std::string& otherLabels() const { return mOtherLabels; }

    // Alerts waiting for their answer.
    static std::size_t waiting();

private:
    std::string mTitle, mMessage, mCloseLabel, mOtherLabels;
};

}  // namespace extension::com::corvantis::extension
