#pragma once
#include <string>

namespace tarvik {

// Receives a timer's time as text of minutes, a colon and two-digit seconds ("1:15").
class ITimerObserver {
 public:
  virtual ~ITimerObserver() = default;
  virtual void OnTimerChange(const std::string& remainingTime) = 0;
};

}  // namespace tarvik
