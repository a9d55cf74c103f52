#pragma once
#include <string>

namespace engine::social {

// A social network user as the share service reports one.
class FacebookFriend {
public:
    explicit FacebookFriend(std::string userID = "", std::string userName = "", std::string userIconUrl = "",
                            std::string userScore = "", std::string pageName = "")
        : ID(std::move(userID)),
          Name(std::move(userName)),
          IconUrl(std::move(userIconUrl)),
          Score(std::move(userScore)),
          pageName(std::move(pageName)) {}

    void setUserID(std::string v = "") { ID = std::move(v); }
    void setUserName(std::string v = "") { Name = std::move(v); }
    void setUserIconUrl(std::string v = "") { IconUrl = std::move(v); }
    void setUserScore(std::string v = "") { Score = std::move(v); }
    void setPageName(std::string v = "") { pageName = std::move(v); }

    std::string ID;
    std::string Name;
    std::string IconUrl;
    // Decimal text, "0" when the user has none.
    std::string Score;
    // The signed-in user's user name; a friend's location name.
    std::string pageName;
};

}  // namespace engine::social
