/*
 * Gives read access to one local notification: its number, texts and attached data string.
 */
#pragma once
#include <string>

namespace tarvik {

class ILocalNotification {
 public:
  virtual ~ILocalNotification() = default;
  virtual int GetId() const = 0;
  virtual std::string GetTitle() const = 0;
  virtual std::string GetBody() const = 0;
  virtual std::string GetData() const = 0;
};

}  // namespace tarvik
