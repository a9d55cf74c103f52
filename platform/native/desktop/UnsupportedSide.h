#pragma once
#include <string>

#include "platform/native/NativeSide.h"

namespace platform::native::desktop {

// The desktop side of a device service this build does not have (the game
// service, the share sheet, the social sharing pack): "isSupported" answers
// false and every other call fails with "not supported".
class UnsupportedSide : public NativeSide {
public:
    static inline const std::string GAME_SERVICE_ID = "com.corvantis.extension.GooglePlayGames";
    static inline const std::string SHARE_SHEET_ID = "com.corvantis.extension.ShareSheet";
    static inline const std::string SOCIAL_SHARING_ID = "com.corvantis.extension.SocialSharing";

    amf::Value call(const std::string& functionName, const Args& args) override;
};

}  // namespace platform::native::desktop
