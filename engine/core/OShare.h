#pragma once
#include <memory>
#include <string>

namespace platform::display {
class Bitmap;
}

namespace engine::core {

// The share service: a static facade over one back end, and the base back
// end itself. The first installed back end stays; without one, the first
// call installs this class.
class OShare {
public:
    OShare() = default;
    virtual ~OShare() = default;
    OShare(const OShare&) = delete;
    OShare& operator=(const OShare&) = delete;

    // Engine-internal: installs the back end unless one is installed. An
    // error from its constructor reaches the caller.
    template <class Backend>
    static void init() {
        if (!backend()) install(std::make_unique<Backend>());
    }

    // Hands a mail to the back end; no result. The base opens a "mailto:"
    // link with the subject and the body only.
    static void byMail(const std::string& subject, const std::string& body, const std::string& toWhom,
                       std::shared_ptr<const platform::display::Bitmap> image = nullptr);

    // The installed back end, or null.
    static OShare* backend();
    // Engine-internal: forgets the back end (tests, engine restart).
    static void reset();

    // "mailto:?subject=" + subject + "&body=" + body, both percent-encoded.
    static std::string mailLink(const std::string& subject, const std::string& body);

protected:
    virtual void doByMail(const std::string& subject, const std::string& body, const std::string& toWhom,
                          const std::shared_ptr<const platform::display::Bitmap>& image);

private:
    static void install(std::unique_ptr<OShare> b);
    static OShare& current();
};

}  // namespace engine::core
