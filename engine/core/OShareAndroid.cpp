#include "engine/core/OShareAndroid.h"

namespace engine::core {

OShareAndroid::OShareAndroid() = default;

}  // namespace engine::core
