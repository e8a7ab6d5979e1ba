#pragma once
// The kinds of edge pointer. One kind today; the sprite of each comes from the indicator template.
#include <cstdint>
#include <string>

namespace tarvik {

enum class IndicatorType : int32_t { POINTER = 1 };

}  // namespace tarvik
