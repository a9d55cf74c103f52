#include "engine/core/OGameServiceGoogle.h"

namespace engine::core {

OGameServiceGoogle::OGameServiceGoogle() = default;

}  // namespace engine::core
