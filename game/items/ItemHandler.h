#pragma once
// A source of collectables: places copies of its item template at random points of its spawn point
// set (just outside the view, following the aircraft) and keeps the list of its items in the sky.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "items/GameItem.h"

namespace engine {
class Transform;
}

namespace tarvik {

class SpawnPointController;

class ItemHandler : public engine::Behaviour {
 public:
  // Set in the scene.
  SpawnPointController* spawnPointController = nullptr;
  engine::Transform* itemsContainer = nullptr;

  virtual void Init();
  virtual void OnContinue() = 0;
  virtual void OnContinueGameComplete() = 0;
  virtual void Restart() = 0;
  virtual void EnableItemCreation();
  virtual void DisableItemCreation();
  virtual void OnItemCollected(GameItem* item);

  void SetTarget(engine::Transform* target);
  // Destroys every item of this handler still in the sky.
  void Clear();
  bool IsItemCreationEnabled() const { return itemCreationEnabled; }
  // The items in the sky, in creation order (gone ones read as empty).
  const std::vector<engine::Handle<GameItem>>& GetItems() const { return items; }
  // Items still in the sky; one destroyed by someone else no longer counts, so a handler never
  // stays full of nothing.
  int ItemCount();

 protected:
  virtual void CreateItem();
  // The template to copy, or null.
  virtual const engine::Template<GameItem>* GetItemTemplate() = 0;

  std::vector<engine::Handle<GameItem>> items;
  bool itemsMade = false;  // the list exists (Init has run or an item was made)
  bool itemCreationEnabled = false;
};

}  // namespace tarvik
