/*
 * Moves a row of sky tiles as one block. Init has to follow the adding of tiles, since MoveToTop
 * and MoveToBottom use the height it sets.
 */
#include "background/CloudGroupRow.h"

#include "background/BackgroundManager.h"
#include "background/CloudGroup.h"

namespace tarvik {

void CloudGroupRow::AddCloudGroup(CloudGroup* group) {
  if (group) cloudGroups.emplace_back(group);
}

void CloudGroupRow::Init() {
  float sum = 0.0f;
  size_t n = 0;
  for (const auto& g : cloudGroups) {
    if (!g) continue;
    sum += g->GetPosition().y;
    ++n;
  }
  // Only live tiles count towards the mean, and a row without any gets 0 instead of a division by
  // zero.
  positionY = n ? sum / static_cast<float>(n) : 0.0f;
  height = CloudGroup::HEIGHT;
}

void CloudGroupRow::SetPositionY(float y) {
  positionY = y;
  for (const auto& g : cloudGroups) {
    if (g) g->SetPosition({g->GetPosition().x, y});
  }
}

void CloudGroupRow::MoveToTop() {
  const CloudGroupRow* top = manager->GetTopRow();
  // With the top row at 25 and both heights 25, y becomes 25 + 12.5 + 12.5 = 50.
  SetPositionY(top->GetPositionY() + top->GetHeight() / 2 + height / 2);
}

void CloudGroupRow::MoveToBottom() {
  const CloudGroupRow* bottom = manager->GetBottomRow();
  SetPositionY(bottom->GetPositionY() - bottom->GetHeight() / 2 - height / 2);
}

CloudGroup* CloudGroupRow::GetCloudGroupAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= cloudGroups.size()) return nullptr;
  return cloudGroups[static_cast<size_t>(index)].Get();
}

}  // namespace tarvik
