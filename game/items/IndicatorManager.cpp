/*
 * Makes the most recently constructed manager reachable globally and turns its template into
 * pointers of a requested kind.
 */
#include "items/IndicatorManager.h"

#include "items/Indicator.h"

namespace tarvik {
namespace {
IndicatorManager* g_instance = nullptr;
}

IndicatorManager::IndicatorManager() { g_instance = this; }

// The comparison keeps an older manager, destroyed after a newer one was made, from clearing the
// newer one's registration.
IndicatorManager::~IndicatorManager() {
  if (g_instance == this) g_instance = nullptr;
}

IndicatorManager* IndicatorManager::GetInstance() { return g_instance; }

Indicator* IndicatorManager::CreateIndicatorByType(IndicatorType type) {
  Indicator* indicator = indicatorTemplate.Instantiate();
  if (indicator) indicator->Init(type, indicatorsContainer);
  return indicator;
}

}  // namespace tarvik
