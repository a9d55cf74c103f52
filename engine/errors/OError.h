#pragma once
#include <stdexcept>
#include <string>

namespace engine::errors {

// A programming error the engine names: a message and a numeric id.
class OError : public std::logic_error {
public:
    explicit OError(const std::string& message = "", int id = 0) : std::logic_error(message), mId(id) {}

    int errorID() const { return mId; }
    std::string message() const { return what(); }

private:
    int mId;
};

}  // namespace engine::errors

namespace engine {
using errors::OError;
}  // namespace engine
