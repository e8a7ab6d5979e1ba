#pragma once
// A coin flying to the wallet display.
#include "items/ParticleObject.h"

namespace tarvik {

class SoftCurrencyParticleObject : public ParticleObject {};

}  // namespace tarvik
