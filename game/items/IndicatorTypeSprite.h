#pragma once
// The picture the indicator template uses for one kind of pointer (scene data).
#include <string>

#include "items/IndicatorType.h"

namespace tarvik {

struct IndicatorTypeSprite {
  IndicatorType indicatorType = IndicatorType::POINTER;
  std::string sprite;
};

}  // namespace tarvik
