/*
 * Passes static share calls to the virtual do... methods of the single back end held in slot(),
 * and supplies the behaviour used when no platform back end is installed. A call goes through
 * current(), which creates a plain OShare if the slot is empty, so init() for a platform back end
 * has to run before the first share call. The default back end turns mail into a percent-encoded
 * link, and requests such as the friend list or the current user fail through their error callback
 * before the call returns. The message tables and their language lookup are shared with derived
 * back ends.
 */
#include "engine/core/OShare.h"

#include "engine/localize/OLocalizer.h"
#include "platform/runtime/DeviceInfo.h"

namespace engine::core {

namespace {
// The function-local static is built on first use, so the slot works even when another static
// object's initialiser reaches it first. It is returned by reference because install(), reset()
// and current() all change the same pointer.
std::unique_ptr<OShare>& slot() {
    static std::unique_ptr<OShare> s;
    return s;
}

// Everything but the unreserved characters, byte by byte.
std::string percentEncode(const std::string& text) {
    // An unreserved byte is copied as it is, any other becomes three characters. A space (0x20)
    // gives "%20", and "é" in UTF-8, the bytes C3 A9, gives "%C3%A9".
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The loop variable has to be unsigned: as a signed char, a byte above 127 would be negative
    // and c >> 4 would index in front of the hex table.
    for (unsigned char c : text) {
        // The ranges are spelled out instead of using isalnum, whose answer depends on the C
        // locale and could let other bytes through unencoded.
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

// Takes ownership and destroys a back end already in the slot. The rule that the first one stays
// is kept by init(), which tests backend() before it calls this.
void OShare::install(std::unique_ptr<OShare> b) { slot() = std::move(b); }
// The pointer is borrowed: the slot keeps ownership, and reset() makes it dangle.
OShare* OShare::backend() { return slot().get(); }
// Destroys the back end at once. The next share call then creates the plain OShare, unless init()
// runs before it.
void OShare::reset() { slot().reset(); }

// Creating the default fills the slot for good: a later init<Backend>() finds backend() non-null
// and installs nothing. A share call made too early therefore leaves the program on the base
// behaviour until reset().
OShare& OShare::current() {
    if (!slot()) slot() = std::make_unique<OShare>();
    return *slot();
}

// Keys are compared with the result of OLocalizer::language(). Keep the "en" entry in both tables,
// as getLocalizedMessage falls back to it for a language that is not listed.
const OShare::Messages OShare::MESSAGE_FAILED_TO_CONNECT_TITLE = {
    {"en", "Failed to connect to the Internet."},
    {"de", "Internet-Verbindung fehlgeschlagen."},
    {"fr", "Connexion  échouée."},
    {"ru", "Не удалось подключиться к сети."},
    {"es", "Falló de conexión a internet."},
};
const OShare::Messages OShare::MESSAGE_FAILED_TO_CONNECT_BODY = {
    {"en", "Please check Internet connection and try again later."},
    {"de", "Bitte überprüfen Sie Internetverbindung und versuchen Sie es später erneut."},
    {"fr", "Vérifiez votre Internet  connexion  et essayez de nouveau s’il vous plaît."},
    {"ru", "Пожалуйста, проверьте настройки подключения и повторите попытку."},
    {"es", "Comprueba la conexión a Internet y inténtalo de nuevo."},
};

void OShare::byMail(const std::string& subject, const std::string& body, const std::string& toWhom, Image image) {
    current().doByMail(subject, body, toWhom, image);
}
void OShare::byTwitter(const std::string& message, Image image) { current().doByTwitter(message, image); }
void OShare::byAll(const std::string& subject, const std::string& body) { current().doByAll(subject, body); }
void OShare::shareByFacebook(const std::string& appId, const social::FacebookPost& post, bool isSilent) {
    current().doShareByFacebook(appId, post, isSilent);
}
void OShare::inviteFriendsByFacebook(const std::string& body, const Callback& complete, const Callback& error) {
    current().doInviteFriendsByFacebook(body, complete, error);
}
void OShare::postScoreByFacebook(std::int32_t score) { current().doPostScoreByFacebook(score); }
void OShare::getFriendsByFacebook(const Callback& complete, const Callback& error, bool installed) {
    current().doGetFriendsByFacebook(complete, error, installed);
}
void OShare::getCurrentUserByFacebook(const Callback& complete, const Callback& error) {
    current().doGetCurrentUserByFacebook(complete, error);
}
void OShare::connectByFacebook(const Callback& complete, const Callback& error) {
    current().doConnectByFacebook(complete, error);
}
bool OShare::checkConnectByFacebook() { return current().doCheckConnectByFacebook(); }
void OShare::sendAppRequest(const std::string& id, const std::string& message, const std::string& data,
                            const Text& exclude, const Callback& complete, const Callback& error) {
    current().doSendAppRequest(id, message, data, exclude, complete, error);
}
void OShare::readAppRequest(const Callback& complete, const Callback& error) {
    current().doReadAppRequest(complete, error);
}
void OShare::deleteAppRequest(const std::string& idRequest) { current().doDeleteAppRequest(idRequest); }
void OShare::postNotificationByFacebook(const std::string& id, const std::string& message) {
    current().doPostNotificationByFacebook(id, message);
}
void OShare::postOpenGraphStory(const std::string& userId, const std::string& appNamespace, const std::string& action,
                                const std::map<std::string, std::string>& object) {
    current().doPostOpenGraphStory(userId, appNamespace, action, object);
}
void OShare::postPhotoByFacebook(const std::string& message, Image pic) {
    current().doPostPhotoByFacebook(message, pic);
}
// Asks the back end to clear itself but leaves it installed; reset() is what removes it.
void OShare::clear() { current().doClear(); }

std::string OShare::getLocalizedMessage(const Messages& table) const {
    // An empty translation counts as missing. With the language "it" and the tables above, the
    // first lookup finds nothing and the "en" text is returned; a table without "en" yields an
    // empty string.
    const auto it = table.find(localize::OLocalizer::language());
    if (it != table.end() && !it->second.empty()) return it->second;
    const auto en = table.find("en");
    return en == table.end() ? "" : en->second;
}

// Runs synchronously, so the caller's error code is entered before its share call has returned.
void OShare::failAtOnce(const Callback& error) { error({std::any()}); }

// Encoding keeps the text from breaking the link's own syntax: subject "Hi there" and body "a&b"
// give "mailto:?subject=Hi%20there&body=a%26b", where a raw "&" would begin a new field.
std::string OShare::mailLink(const std::string& subject, const std::string& body) {
    return "mailto:?subject=" + percentEncode(subject) + "&body=" + percentEncode(body);
}

void OShare::doByMail(const std::string& subject, const std::string& body, const std::string& toWhom,
                      const Image& image) {
    (void)toWhom, (void)image;
    // The link has room for subject and body; the recipient and the image do not travel with it.
    platform::runtime::DeviceInfo::openUrl(mailLink(subject, body));
}

void OShare::doByTwitter(const std::string& message, const Image& image) { (void)message, (void)image; }
void OShare::doByAll(const std::string& subject, const std::string& body) { (void)subject, (void)body; }
void OShare::doShareByFacebook(const std::string& appId, const social::FacebookPost& post, bool isSilent) {
    (void)appId, (void)post, (void)isSilent;
}
void OShare::doInviteFriendsByFacebook(const std::string& body, const Callback& complete, const Callback& error) {
    (void)body, (void)complete;
    // The complete callback is dropped, as nothing can succeed here; the same holds for the friend
    // list, current user, connect and read-request calls below.
    failAtOnce(error);
}
void OShare::doPostScoreByFacebook(std::int32_t score) { (void)score; }
void OShare::doGetFriendsByFacebook(const Callback& complete, const Callback& error, bool installed) {
    (void)complete, (void)installed;
    failAtOnce(error);
}
void OShare::doGetCurrentUserByFacebook(const Callback& complete, const Callback& error) {
    (void)complete;
    failAtOnce(error);
}
void OShare::doConnectByFacebook(const Callback& complete, const Callback& error) {
    (void)complete;
    failAtOnce(error);
}
// No session exists in the base, so callers see the user as not connected.
bool OShare::doCheckConnectByFacebook() { return false; }
void OShare::doSendAppRequest(const std::string& id, const std::string& message, const std::string& data,
                              const Text& exclude, const Callback& complete, const Callback& error) {
    (void)id, (void)message, (void)data, (void)exclude, (void)complete, (void)error;
}
void OShare::doReadAppRequest(const Callback& complete, const Callback& error) {
    (void)complete;
    failAtOnce(error);
}
void OShare::doDeleteAppRequest(const std::string& idRequest) { (void)idRequest; }
void OShare::doPostNotificationByFacebook(const std::string& id, const std::string& message) {
    (void)id, (void)message;
}
void OShare::doPostOpenGraphStory(const std::string& userId, const std::string& appNamespace,
                                  const std::string& action, const std::map<std::string, std::string>& object) {
    (void)userId, (void)appNamespace, (void)action, (void)object;
}
void OShare::doPostPhotoByFacebook(const std::string& message, const Image& pic) { (void)message, (void)pic; }

}  // namespace engine::core
