#pragma once
#include <memory>

namespace Com::Quenlow::UI {

// Marker for the argument of a screen's show; each screen that takes one defines its own class and
// casts to it (std::dynamic_pointer_cast).
class IUIScreenParameter {
 public:
  virtual ~IUIScreenParameter() = default;
};

using UIScreenParameterPtr = std::shared_ptr<IUIScreenParameter>;

}  // namespace Com::Quenlow::UI
