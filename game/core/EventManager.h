#pragma once
// The process-wide bus of named gameplay events. Listeners are called synchronously, the most
// recently registered first.
#include <cstdint>
#include <functional>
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
  // Events raised with a name since the process started (the headless run reports it).
  static uint64_t DispatchCount();
  // Drops every list and the count, as in a fresh process (tests run many in one process).
  static void ResetForTests();

 private:
  // Looked up by string_view, so raising an event never builds a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // While a name is being dispatched its slots never move: a removed listener leaves an empty slot
  // (so no other listener shifts under the walk and none runs twice or is skipped), and the slots
  // are compacted when the outermost dispatch of that name returns.
  struct ListenerList {
    std::vector<IEventListener*> slots;
    int dispatching = 0;
    bool hasEmptySlots = false;
  };
  using Table = std::unordered_map<std::string, ListenerList, NameHash, std::equal_to<>>;
  static void Compact(ListenerList& list);
  static Table& Listeners();
  static uint64_t& Dispatched();
};

}  // namespace tarvik
