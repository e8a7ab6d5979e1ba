#include "items/ItemHandler.h"

#include <algorithm>

#include "engine/Log.h"
#include "missiles/SpawnPointController.h"

namespace tarvik {

void ItemHandler::Init() {
  // Items a previous run left in the sky would be forgotten by the new list and stay there for
  // good (a second token among them): they go first.
  Clear();
  items.clear();
  itemsMade = true;
  if (spawnPointController) spawnPointController->Init();
  EnableItemCreation();
}

void ItemHandler::SetTarget(engine::Transform* target) {
  if (spawnPointController) spawnPointController->SetTarget(target);
}

void ItemHandler::EnableItemCreation() { itemCreationEnabled = true; }
void ItemHandler::DisableItemCreation() { itemCreationEnabled = false; }

void ItemHandler::OnItemCollected(GameItem* item) {
  if (!itemsMade) return;
  auto it = std::find_if(items.begin(), items.end(), [item](const engine::Handle<GameItem>& h) { return h.Get() == item; });
  if (it != items.end()) items.erase(it);
}

int ItemHandler::ItemCount() {
  std::erase_if(items, [](const engine::Handle<GameItem>& h) { return !h; });
  return static_cast<int>(items.size());
}

void ItemHandler::Clear() {
  if (!itemsMade) return;
  // Taken out first: destroying may reach back into this handler.
  std::vector<engine::Handle<GameItem>> gone;
  gone.swap(items);
  for (const auto& h : gone) {
    if (GameItem* item = h.Get()) item->Destroy();
  }
}

void ItemHandler::CreateItem() {
  if (!itemCreationEnabled) return;
  const engine::Template<GameItem>* itemTemplate = GetItemTemplate();
  if (!itemTemplate || !itemTemplate->IsValid()) {
    engine::Log::Warning("[ItemHandler]: {CreateItem} Modelo do item NÃO deve ser nulo.");
    return;
  }
  SpawnPoint* point = spawnPointController ? spawnPointController->GetRandomSpawnPoint() : nullptr;
  const engine::Vector2 position = point ? point->GetPosition() : engine::Vector2{};
  GameItem* item = itemTemplate->Instantiate();
  if (!item) return;
  item->Init(this, position, itemsContainer);
  itemsMade = true;
  items.emplace_back(item);
}

}  // namespace tarvik
