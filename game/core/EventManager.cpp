#include "core/EventManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace tarvik {

EventManager::Table& EventManager::Listeners() {
  static Table listeners;
  return listeners;
}

void EventManager::AddEventListener(const std::string& eventName, IEventListener* listener) {
  auto& list = Listeners()[eventName];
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
  auto& list = it->second;
  auto pos = std::find(list.begin(), list.end(), listener);
  if (pos == list.end()) {
    engine::Log::Warning(
        "[EventManager]: {RemoveEventListener} Tentando remover listener que NÃO estava registrado para o evento " +
        eventName);
    return;
  }
  list.erase(pos);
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
  auto& list = it->second;
  // From the last registered down to the first; a listener removing itself only moves the
  // elements above the current index, which were already called.
  for (size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;  // several listeners removed during one call
    list[i]->HandleEvent(name, dispatcher);
  }
}

size_t EventManager::ListenerCount(const std::string& eventName) {
  auto& table = Listeners();
  auto it = table.find(eventName);
  return it == table.end() ? 0 : it->second.size();
}

bool EventManager::HasList(const std::string& eventName) { return Listeners().count(eventName) > 0; }

}  // namespace tarvik
