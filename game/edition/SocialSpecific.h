#pragma once
#include <functional>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/utils/Callback.h"
#include "net/data/ConnectionSettings.h"
#include "platform/display/Point.h"

namespace game::edition {

// Everything of the social network that differs between editions: its
// settings and the sign-in, invitation, gift, achievement and split rules.
// This is the Facebook edition. All static; constructing it is an error.
class SocialSpecific {
public:
    using Callback = engine::utils::Callback;
    using Point = platform::display::Point;

    // Throws "Abstract class error".
    SocialSpecific();

    static inline std::string CLIENT_ID;
    static inline std::string CLIENT_SECRET;
    static inline std::string STAT_SERVER_URL;
    static inline std::string strSocialName;
    static inline std::string strLeaderboard;
    static inline std::string monitorUrl;
    static pugi::xml_node xmlConfigNode();

    static void startUp();

    static void acceptTerms(const Callback& callback) { callback({true}); }
    static void checkFirstLogin(const Callback& callback) { callback(); }
    // Sign-in: the statistics of a try and of a success, and the presets of
    // the start screen's and the shared chain's requests after the sign-in.
    static void tryLoginStats();
    static void completeLoginStats();
    static const net::data::ConnectionSettings& optMainLoginConnectionSettings();
    static const net::data::ConnectionSettings& optOtherLoginConnectionSettings();
    static std::string getMessageContent(const std::string& textId, const std::string& type = {});
    static void initSplit();
    static void initSocial();
    static bool checkSocialConnect(bool forReload = true, bool forDataLoad = true);
    static void invite(const Callback& complete, const Callback& fail);
    // starsSendStatus: friend id to whether a star may be asked today.
    static void requestGift(int index, const std::map<std::string, bool>& starsSendStatus, const Callback& onConfirm,
                            const Callback& onStarLimit);
    static void sendGift(const Callback& onConfirm, int index) {
        (void)index;
        onConfirm({std::string("retray")});
    }
    // Reports an achievement to the game service and the social network;
    // `answer` hears true from each channel that took it, and false when
    // the social network did not or was not asked.
    static void sendAchivment(const std::string& id, const std::string& idFB = {},
                              std::function<void(bool)> answer = {});
    static bool checkUpdateDataToSocial(int pack, int level, Point local);
    static void updateScore(double score);
    static void initAcceptAllModule(const std::any& window) { (void)window; }
    static void resetScore() {}
    static void sendScore(const Callback& complete, const Callback& fail) {
        (void)complete;
        (void)fail;
    }

    // Whether time a is on a later calendar day than b (local time; ms).
    static bool isNewDay(double a, double b);

private:
    static pugi::xml_document& configDocument();
};

}  // namespace game::edition
