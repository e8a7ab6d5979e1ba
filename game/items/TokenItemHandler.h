#pragma once
// Keeps exactly one token in the sky from the end of the opening countdown on: a collected token is
// replaced at once, at a new random spawn point.
#include "items/ItemHandler.h"

namespace tarvik {

class TokenItemHandler : public ItemHandler {
 public:
  static constexpr int MAX_TOKENS = 1;

  // Set in the scene.
  engine::Template<GameItem> tokenTemplate;

  void Init() override;
  void EnableItemCreation() override;
  void DisableItemCreation() override;
  void OnItemCollected(GameItem* item) override;
  void OnContinue() override {}
  void OnContinueGameComplete() override {}
  void Restart() override {}

  bool IsFull() { return ItemCount() >= MAX_TOKENS; }

 protected:
  void CreateItem() override;
  const engine::Template<GameItem>* GetItemTemplate() override { return &tokenTemplate; }
};

}  // namespace tarvik
