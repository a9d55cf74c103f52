#pragma once
#include "service/social/OSocial.h"

namespace service::social {

// This edition's social client.
class OSocialFacebookMobile : public OSocial {};

}  // namespace service::social
