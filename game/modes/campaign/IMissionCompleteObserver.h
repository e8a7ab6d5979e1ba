/*
 * Lets a listener hear that a mission is complete, just before it restarts.
 */
#pragma once
namespace tarvik {

class IMissionCompleteObserver {
 public:
  virtual ~IMissionCompleteObserver() = default;
  virtual void OnMissionComplete() = 0;
};

}  // namespace tarvik
