#include "core/EventManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace tarvik {

EventManager::Table& EventManager::Listeners() {
  static Table listeners;
  return listeners;
}

void EventManager::AddEventListener(const std::string& eventName, IEventListener* listener) {
  auto& list = Listeners()[eventName].slots;
  if (std::find(list.begin(), list.end(), listener) != list.end()) {
    engine::Log::Warning(
        "[EventManager]: {AddEventListener} Tentando registrar listener que já estava registrado para o evento " +
        eventName);
    return;
  }
  list.push_back(listener);
}

void EventManager::RemoveEventListener(const std::string& eventName, IEventListener* listener) {
  auto& table = Listeners();
  auto it = table.find(eventName);
  if (it == table.end()) return;
  ListenerList& list = it->second;
  auto pos = listener ? std::find(list.slots.begin(), list.slots.end(), listener) : list.slots.end();
  if (pos == list.slots.end()) {
    engine::Log::Warning(
        "[EventManager]: {RemoveEventListener} Tentando remover listener que NÃO estava registrado para o evento " +
        eventName);
    return;
  }
  if (list.dispatching > 0) {
    *pos = nullptr;
    list.hasEmptySlots = true;
  } else {
    list.slots.erase(pos);
  }
}

void EventManager::Compact(ListenerList& list) {
  if (!list.hasEmptySlots) return;
  std::erase(list.slots, nullptr);
  list.hasEmptySlots = false;
}

uint64_t& EventManager::Dispatched() {
  static uint64_t count = 0;
  return count;
}

uint64_t EventManager::DispatchCount() { return Dispatched(); }

void EventManager::ResetForTests() {
  Listeners().clear();
  Dispatched() = 0;
}

void EventManager::Dispatch(const char* eventName, IEventDispatcher* dispatcher) {
  if (!eventName) return;
  ++Dispatched();
  auto& table = Listeners();
  auto it = table.find(std::string_view(eventName));
  if (it == table.end()) return;
  // Keys of an unordered map stay in place while listeners register for other names.
  const std::string& name = it->first;
  // Nodes of an unordered map stay in place too, so the list survives registrations meanwhile.
  ListenerList& list = it->second;
  // From the last registered down to the first. Listeners registered during the walk land above
  // the start and wait for the next dispatch; removed ones leave an empty slot and are not called.
  ++list.dispatching;
  for (size_t i = list.slots.size(); i-- > 0;) {
    if (IEventListener* listener = list.slots[i]) listener->HandleEvent(name, dispatcher);
  }
  if (--list.dispatching == 0) Compact(list);
}

size_t EventManager::ListenerCount(const std::string& eventName) {
  auto& table = Listeners();
  auto it = table.find(eventName);
  if (it == table.end()) return 0;
  const auto& slots = it->second.slots;
  return static_cast<size_t>(std::count_if(slots.begin(), slots.end(), [](IEventListener* l) { return l; }));
}

bool EventManager::HasList(const std::string& eventName) { return Listeners().count(eventName) > 0; }

}  // namespace tarvik
