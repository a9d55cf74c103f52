/*
 * Holds the texts of one request as plain public fields, without checking them.
 */
#pragma once
#include <string>

namespace engine::social {

// One app request received by the signed-in user.
class FacebookRequest {
public:
    // Arguments left out stay empty strings, so an object built without any is valid but blank.
    explicit FacebookRequest(std::string requestID = "", std::string userName = "", std::string userID = "",
                             std::string data = "")
        : requestID(std::move(requestID)),
          userName(std::move(userName)),
          userID(std::move(userID)),
          data(std::move(data)) {}

    std::string requestID;
    std::string userName;
    std::string userID;
    std::string data;
};

}  // namespace engine::social
