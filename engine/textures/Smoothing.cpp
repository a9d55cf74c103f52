/*
 * Accepts a filtering name only on an exact match with one of three constants, so case counts.
 */
#include "engine/textures/Smoothing.h"

#include "engine/errors/OError.h"

namespace engine::textures {

Smoothing::Smoothing() { throw errors::OError("Abstract Error"); }

bool Smoothing::isValid(std::string_view smoothing) {
    return smoothing == NONE || smoothing == BILINEAR || smoothing == TRILINEAR;
}

}  // namespace engine::textures
