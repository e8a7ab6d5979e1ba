/*
 * Fans each lifecycle call out to the token handler and then the power-up handler, through one
 * shared helper that visits both. The virtual calls reach each handler's own behaviour, so this
 * class holds no item state itself.
 */
#include "items/ItemManager.h"

#include "items/PowerUpItemHandler.h"
#include "items/TokenItemHandler.h"

namespace tarvik {
namespace {
ItemManager* g_instance = nullptr;
}

ItemManager::ItemManager() { g_instance = this; }

ItemManager::~ItemManager() {
  // A manager that has already been replaced leaves its successor's registration alone.
  if (g_instance == this) g_instance = nullptr;
}

ItemManager* ItemManager::GetInstance() { return g_instance; }

// Built afresh from the two fields on each call, so a handler assigned later is picked up. The
// conversion to the base pointer needs both handler headers included above.
std::array<ItemHandler*, 2> ItemManager::handlers() const { return {tokenItemHandler, powerUpItemHandler}; }

namespace {
// A handler not set in the scene is skipped, so a scene may have just one of them or neither.
template <class Call>
void Each(const std::array<ItemHandler*, 2>& handlers, Call call) {
  for (ItemHandler* h : handlers) {
    if (h) call(*h);
  }
}
}  // namespace

void ItemManager::Init() { Each(handlers(), [](ItemHandler& h) { h.Init(); }); }
void ItemManager::SetTarget(engine::Transform* target) { Each(handlers(), [target](ItemHandler& h) { h.SetTarget(target); }); }
void ItemManager::Clear() { Each(handlers(), [](ItemHandler& h) { h.Clear(); }); }
void ItemManager::EnableItemCreation() { Each(handlers(), [](ItemHandler& h) { h.EnableItemCreation(); }); }
void ItemManager::DisableItemCreation() { Each(handlers(), [](ItemHandler& h) { h.DisableItemCreation(); }); }
void ItemManager::OnContinue() { Each(handlers(), [](ItemHandler& h) { h.OnContinue(); }); }
void ItemManager::OnContinueGameComplete() { Each(handlers(), [](ItemHandler& h) { h.OnContinueGameComplete(); }); }
void ItemManager::Restart() { Each(handlers(), [](ItemHandler& h) { h.Restart(); }); }

}  // namespace tarvik
