#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/windows/OWFriendsList.h"

namespace game::windows {

// The weekly top list of the player's friends who have the game: avatar,
// name, weekly score, reached level and a gift icon per friend (a clock while
// the friend is in cool-down), then one invite row. Signed out it shows the
// player's own row and the login button; offline, a message and reload.
class OWLeaderboard : public OWFriendsList {
    O_CLASS(game::windows, OWLeaderboard)
public:
    static inline const std::string WindowParams = "WINDOW_PARAMS_POPUP";
    static inline const std::string EDITION_TITLE = "Brisvane";

    // The reached level number of a friend's public data ("pack_code").
    static std::string getLevel(const std::string& publicData);

    void setActive(bool value) override;
    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;

    Res<engine::display::OTextField> sentTxt{this, "sentTxt"};
    Res<engine::display::OTextField> friendScore{this, "friendScore"};

    const std::shared_ptr<engine::display::OSprite>& defaultUserScore() const { return mDefaultUserScore; }
    int clickedFriendIndex() const { return mClickedFriendIndex; }

protected:
    void loadStep() override { initLoadScores(false); }
    void chooseRows() override { generateFriendsList(); }
    void showSignedOutExtras() override { initDefaultUserScore(); }
    void login() override;
    void reload() override;

private:
    void initLoadScores(bool forReload);
    void generateFriendsList();
    void initScoresList();
    void handlelistItemGift(int index);
    void initDefaultUserScore();
    void clearDefaultUserScore();

    std::shared_ptr<engine::display::OSprite> mDefaultUserScore;
};

}  // namespace game::windows
