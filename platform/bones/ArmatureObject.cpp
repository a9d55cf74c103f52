/*
 * Holds the name shared by bones and slots, and the virtual destructor.
 */
#include "platform/bones/ArmatureObject.h"

namespace platform::bones {

ArmatureObject::ArmatureObject(std::string name) : mName(std::move(name)) {}

ArmatureObject::~ArmatureObject() = default;

}  // namespace platform::bones
