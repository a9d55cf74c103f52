#pragma once
#include <string>

#include "engine/errors/OError.h"

namespace engine::errors {

// Raised by the constructors of classes that have only static members.
class AbstractClassError : public OError {
public:
    explicit AbstractClassError(const std::string& message = "Cannot instantiate abstract class", int id = 0)
        : OError(message, id) {}
};

}  // namespace engine::errors
