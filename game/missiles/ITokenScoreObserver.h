/*
 * Callback that delivers a token score as a whole number.
 */
#pragma once

namespace tarvik {

class ITokenScoreObserver {
 public:
  virtual ~ITokenScoreObserver() = default;
  virtual void OnTokenScoreChange(int tokenScore) = 0;
};

}  // namespace tarvik
