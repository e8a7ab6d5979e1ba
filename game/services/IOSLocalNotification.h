#pragma once
// Kept for an iOS build; it carries no behaviour.
#include "services/ILocalNotification.h"

namespace tarvik {

class IOSLocalNotification : public ILocalNotification {
 public:
  int GetId() const override { return 0; }
  std::string GetTitle() const override { return {}; }
  std::string GetBody() const override { return {}; }
  std::string GetData() const override { return {}; }
};

}  // namespace tarvik
