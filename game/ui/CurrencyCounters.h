#pragma once
// The screens' name for the currency display.
#include "ui/CurrencyDisplay.h"

namespace tarvik {
using CurrencyCounters = CurrencyDisplay;
}
