#pragma once
#include <string>

namespace engine::social {

// What a social back end reads of the player's local data and game state,
// and the one change it makes there. The game installs its own; without one
// every value reads as 0.
class OSocialPlayerData {
public:
    virtual ~OSocialPlayerData() = default;

    virtual int lives() const = 0;
    // Seconds until the lives timer adds the next life.
    virtual double nextLifeSeconds() const = 0;
    virtual int coins() const = 0;
    virtual int gems() const = 0;
    virtual int undoes() const = 0;
    // Grades 1 to 4.
    virtual int solutions(int grade) const = 0;
    virtual int giftedStars() const = 0;
    virtual int topScore() const = 0;
    virtual int lastTutorialId() const = 0;
    // Seconds since 1970.
    virtual double lastSyncDate() const = 0;

    // The signed-in account becomes the local player.
    virtual void setPlayerName(const std::string& id) = 0;
    // Another account signed in: the local progress is reset, the account
    // becomes the local player and the level data is loaded again.
    virtual void changeAccount(const std::string& id) = 0;
};

}  // namespace engine::social
