/*
 * Holds the key and name of one leaderboard, both nullable, with their JSON and text forms.
 */
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/social/SocialFields.h"
#include "engine/utils/ClassName.h"

namespace engine::social {

// One of the game's leaderboards on the service.
class OSocialLeaderboard {
    O_CLASS(engine::social, OSocialLeaderboard)
public:
    // With both defaults this is also the default constructor that fromJson starts from.
    explicit OSocialLeaderboard(Text key = std::nullopt, Text name = std::nullopt)
        : key(std::move(key)), name(std::move(name)) {}

    Text key;
    Text name;

    static OSocialLeaderboard fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const;
    std::string toString() const;
};

}  // namespace engine::social
