#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/social/SocialFields.h"
#include "engine/utils/ClassName.h"

namespace engine::social {

// A member of the social network.
class OSocialUser {
    O_CLASS(engine::social, OSocialUser)
public:
    explicit OSocialUser(Text id = std::nullopt, Text nickname = std::nullopt, Text profileImageURL = std::nullopt,
                         bool appInstalled = false)
        : user_id(std::move(id)),
          nickname(std::move(nickname)),
          profileImageURL(std::move(profileImageURL)),
          appInstalled(appInstalled) {}
    virtual ~OSocialUser() = default;

    Text user_id;
    Text nickname;
    Text profileImageURL;
    bool appInstalled = false;

    // The record from the service's object of the same member names.
    static OSocialUser fromJson(const nlohmann::json& object);
    virtual nlohmann::json toJson() const;
    // For log lines only.
    virtual std::string toString() const;

protected:
    void readFields(const nlohmann::json& object);
    void writeFields(nlohmann::json& object) const;
    void lineFields(fields::Line& line) const;
};

}  // namespace engine::social
