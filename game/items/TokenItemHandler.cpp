/*
 * Fills the free place for a token on Init, on enabling and after a collection, and clears the
 * tokens on disabling. Enabling or disabling twice in a row changes nothing the second time.
 */
#include "items/TokenItemHandler.h"

namespace tarvik {

void TokenItemHandler::Init() {
  ItemHandler::Init();
  if (!IsFull()) CreateItem();
}

void TokenItemHandler::EnableItemCreation() {
  if (itemCreationEnabled) return;
  itemCreationEnabled = true;
  if (!IsFull()) CreateItem();
}

void TokenItemHandler::DisableItemCreation() {
  if (!itemCreationEnabled) return;
  itemCreationEnabled = false;
  Clear();
}

void TokenItemHandler::OnItemCollected(GameItem* item) {
  ItemHandler::OnItemCollected(item);
  if (!IsFull()) CreateItem();
}

void TokenItemHandler::CreateItem() {
  if (!IsFull()) ItemHandler::CreateItem();
}

}  // namespace tarvik
