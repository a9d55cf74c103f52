#include "engine/core/OShare.h"

#include "platform/runtime/DeviceInfo.h"

namespace engine::core {

namespace {
std::unique_ptr<OShare>& slot() {
    static std::unique_ptr<OShare> s;
    return s;
}

// Everything but the unreserved characters, byte by byte.
std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

void OShare::install(std::unique_ptr<OShare> b) { slot() = std::move(b); }
OShare* OShare::backend() { return slot().get(); }
void OShare::reset() { slot().reset(); }

OShare& OShare::current() {
    if (!slot()) slot() = std::make_unique<OShare>();
    return *slot();
}

void OShare::byMail(const std::string& subject, const std::string& body, const std::string& toWhom,
                    std::shared_ptr<const platform::display::Bitmap> image) {
    current().doByMail(subject, body, toWhom, image);
}

std::string OShare::mailLink(const std::string& subject, const std::string& body) {
    return "mailto:?subject=" + percentEncode(subject) + "&body=" + percentEncode(body);
}

void OShare::doByMail(const std::string& subject, const std::string& body, const std::string& toWhom,
                      const std::shared_ptr<const platform::display::Bitmap>& image) {
    (void)toWhom, (void)image;
    platform::runtime::DeviceInfo::openUrl(mailLink(subject, body));
}

}  // namespace engine::core
