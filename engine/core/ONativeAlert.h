#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine::core {

// Alerts with the device's own look: a static facade over one back end. The
// base is the back end at first and shows nothing; each init replaces it.
class ONativeAlert {
public:
    using Callback = std::function<void()>;

    ONativeAlert() = default;
    virtual ~ONativeAlert() = default;
    ONativeAlert(const ONativeAlert&) = delete;
    ONativeAlert& operator=(const ONativeAlert&) = delete;

    // Engine-internal: the back end becomes a new object of the class.
    template <class Backend>
    static void init() {
        install(std::make_unique<Backend>());
    }

    static bool isSupported();
    static void showAlertOK(const std::string& title, const std::string& message, const Callback& callBackOK = {});
    static void showAlertCLOSE(const std::string& title, const std::string& message,
                               const Callback& callBackCLOSE = {});
    static void showAlertYESNO(const std::string& title, const std::string& message, const Callback& callBackYES = {},
                               const Callback& callBackNO = {});

    // The back end in use.
    static ONativeAlert& backend();
    // Engine-internal: back to the base back end (tests, engine restart).
    static void reset();

protected:
    virtual bool doIsSupported() { return false; }
    virtual void doShowAlertOK(const std::string& title, const std::string& message, const Callback& callBackOK);
    virtual void doShowAlertCLOSE(const std::string& title, const std::string& message,
                                  const Callback& callBackCLOSE);
    virtual void doShowAlertYESNO(const std::string& title, const std::string& message, const Callback& callBackYES,
                                  const Callback& callBackNO);

private:
    static void install(std::unique_ptr<ONativeAlert> b);
};

}  // namespace engine::core
