#pragma once
#include <cstdint>

namespace Com::Quenlow::UI {

// Which overlap notifications a screen's own opening (Start) and closing (End) send to the
// visible screens below it.
enum class OverlapTrigger : int32_t { None = 0, Start = 1, End = 2, Both = 3 };

}  // namespace Com::Quenlow::UI
