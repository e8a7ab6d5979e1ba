/*
 * Interface through which a completed goal is reported to interested objects.
 */
#pragma once

namespace tarvik {

class Goal;

class IGoalCompleteObserver {
 public:
  virtual ~IGoalCompleteObserver() = default;
  virtual void OnGoalComplete(Goal* goal) = 0;
};

}  // namespace tarvik
