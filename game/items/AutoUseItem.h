#pragma once
// A collectable used the moment it is collected (power-ups).
#include "items/GameItem.h"

namespace tarvik {

class AutoUseItem : public GameItem {};

}  // namespace tarvik
