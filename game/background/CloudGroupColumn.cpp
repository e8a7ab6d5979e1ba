/*
 * Moves a column of sky tiles as one block. Tiles are added first, then Init derives the centre
 * and width from them; the Move calls need both, because the width is 0 until Init has run.
 */
#include "background/CloudGroupColumn.h"

#include "background/BackgroundManager.h"
#include "background/CloudGroup.h"

namespace tarvik {

void CloudGroupColumn::AddCloudGroup(CloudGroup* group) {
  if (group) cloudGroups.emplace_back(group);
}

void CloudGroupColumn::Init() {
  float sum = 0.0f;
  size_t n = 0;
  for (const auto& g : cloudGroups) {
    if (!g) continue;
    sum += g->GetPosition().x;
    ++n;
  }
  positionX = n ? sum / static_cast<float>(n) : 0.0f;
  width = CloudGroup::WIDTH;
}

void CloudGroupColumn::SetPositionX(float x) {
  positionX = x;
  for (const auto& g : cloudGroups) {
    if (g) g->SetPosition({x, g->GetPosition().y});
  }
}

void CloudGroupColumn::MoveToLeft() {
  const CloudGroupColumn* left = manager->GetLeftColumn();
  // Half of each width separates the two centres: with the left column at -20 and both widths 20,
  // x becomes -20 - 10 - 10 = -40.
  SetPositionX(left->GetPositionX() - left->GetWidth() / 2 - width / 2);
}

void CloudGroupColumn::MoveToRight() {
  const CloudGroupColumn* right = manager->GetRightColumn();
  SetPositionX(right->GetPositionX() + right->GetWidth() / 2 + width / 2);
}

CloudGroup* CloudGroupColumn::GetCloudGroupAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= cloudGroups.size()) return nullptr;
  return cloudGroups[static_cast<size_t>(index)].Get();
}

}  // namespace tarvik
