#pragma once
#include <functional>
#include <string>

#include "engine/social/OSocialPlayerData.h"

namespace game::data {
class OGameInfo;
}

namespace game::social {

// The player's local data as the social back end reads it: the player data
// model, the lives timer and the reload of the level data.
class SocialPlayerData : public engine::social::OSocialPlayerData {
public:
    // Seconds until the next life; none reads as 0.
    using NextLife = std::function<double()>;
    // Loads the pack table and the level results again.
    using Reload = std::function<void()>;

    SocialPlayerData(data::OGameInfo& info, NextLife nextLife = {}, Reload reload = {});

    int lives() const override;
    double nextLifeSeconds() const override;
    int coins() const override;
    int gems() const override;
    int undoes() const override;
    int solutions(int grade) const override;
    int giftedStars() const override;
    int topScore() const override;
    int lastTutorialId() const override;
    double lastSyncDate() const override;

    void setPlayerName(const std::string& id) override;
    void changeAccount(const std::string& id) override;

private:
    data::OGameInfo& mInfo;
    NextLife mNextLife;
    Reload mReload;
};

}  // namespace game::social
