#pragma once
// The process-wide bus of named gameplay events. Listeners are called synchronously, the most
// recently registered first.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvik {

// Marks objects that may be passed as the sender of an event.
class IEventDispatcher {
 public:
  virtual ~IEventDispatcher() = default;
};

class IEventListener {
 public:
  virtual ~IEventListener() = default;
  virtual void HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) = 0;
};

class EventManager {
 public:
  static void AddEventListener(const std::string& eventName, IEventListener* listener);
  static void RemoveEventListener(const std::string& eventName, IEventListener* listener);
  // A null name, or a name nobody ever registered for, does nothing.
  static void Dispatch(const char* eventName, IEventDispatcher* dispatcher);
  static void Dispatch(const std::string& eventName, IEventDispatcher* dispatcher) {
    Dispatch(eventName.c_str(), dispatcher);
  }

  // Number of listeners registered for a name (0 when it has no list).
  static size_t ListenerCount(const std::string& eventName);
  static bool HasList(const std::string& eventName);

 private:
  static std::unordered_map<std::string, std::vector<IEventListener*>>& Listeners();
};

}  // namespace tarvik
