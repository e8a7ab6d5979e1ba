#include "items/ItemManager.h"

#include "items/PowerUpItemHandler.h"
#include "items/TokenItemHandler.h"

namespace tarvik {
namespace {
ItemManager* g_instance = nullptr;
}

ItemManager::ItemManager() { g_instance = this; }

ItemManager::~ItemManager() {
  if (g_instance == this) g_instance = nullptr;
}

ItemManager* ItemManager::GetInstance() { return g_instance; }

std::array<ItemHandler*, 2> ItemManager::handlers() const { return {tokenItemHandler, powerUpItemHandler}; }

#define TARVIK_EACH_HANDLER(call) \
  for (ItemHandler* h : handlers()) {  \
    if (h) h->call;                    \
  }

void ItemManager::Init() { TARVIK_EACH_HANDLER(Init()) }
void ItemManager::SetTarget(engine::Transform* target) { TARVIK_EACH_HANDLER(SetTarget(target)) }
void ItemManager::Clear() { TARVIK_EACH_HANDLER(Clear()) }
void ItemManager::EnableItemCreation() { TARVIK_EACH_HANDLER(EnableItemCreation()) }
void ItemManager::DisableItemCreation() { TARVIK_EACH_HANDLER(DisableItemCreation()) }
void ItemManager::OnContinue() { TARVIK_EACH_HANDLER(OnContinue()) }
void ItemManager::OnContinueGameComplete() { TARVIK_EACH_HANDLER(OnContinueGameComplete()) }
void ItemManager::Restart() { TARVIK_EACH_HANDLER(Restart()) }

#undef TARVIK_EACH_HANDLER

}  // namespace tarvik
