/*
 * Lays out nine randomly picked cloud tiles around a target and keeps them around it by
 * re-labelling rows and columns. Init builds the grid; each tile belongs to one row and one
 * column, so moving a row leaves column membership intact, and the reverse. The late update
 * watches only the current tile and tells it when the target has left, while the OnTargetLeftBy
 * methods shift the grid and look up the current tile again.
 */
#include "background/BackgroundManager.h"

#include "core/UpdateManager.h"
#include "engine/Random.h"

namespace tarvik {

void BackgroundManager::Start() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->AddLateUpdatable(this);
}

void BackgroundManager::OnDestroy() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveLateUpdatable(this);
}

// The target is stored before Build because every tile receives it there. Rows and columns are
// initialised last, once they hold their tiles.
void BackgroundManager::Init(engine::Transform* newTarget) {
  target = newTarget;
  Build();
  FindCurrentCloudGroup();
  for (CloudGroupRow* row : {bottomRow.get(), middleRow.get(), topRow.get()}) row->Init();
  for (CloudGroupColumn* column : {leftColunm.get(), middleColumn.get(), rightColumn.get()}) column->Init();
}

void BackgroundManager::Build() {
  bottomRow = std::make_unique<CloudGroupRow>(this);
  middleRow = std::make_unique<CloudGroupRow>(this);
  topRow = std::make_unique<CloudGroupRow>(this);
  leftColunm = std::make_unique<CloudGroupColumn>(this);
  middleColumn = std::make_unique<CloudGroupColumn>(this);
  rightColumn = std::make_unique<CloudGroupColumn>(this);
  CloudGroupRow* rows[] = {bottomRow.get(), middleRow.get(), topRow.get()};
  CloudGroupColumn* columns[] = {leftColunm.get(), middleColumn.get(), rightColumn.get()};
  // With no templates the six rows and columns still exist, so Init can call them, but they stay
  // empty.
  if (cloudGroupTemplates.empty()) return;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int pick = engine::Random::RangeI(0, static_cast<int>(cloudGroupTemplates.size()));
      CloudGroup* group = cloudGroupTemplates[static_cast<size_t>(pick)].Instantiate();
      if (!group) continue;
      // Offsets run from -1 to 1: i = 0, j = 2 gives (-WIDTH, HEIGHT), which goes into the left
      // column and the top row.
      const engine::Vector2 at{static_cast<float>(i - 1) * CloudGroup::WIDTH, static_cast<float>(j - 1) * CloudGroup::HEIGHT};
      group->Init(this, target.Get(), backgroundContainer, at);
      cloudGroups.emplace_back(group);
      rows[j]->AddCloudGroup(group);
      columns[i]->AddCloudGroup(group);
    }
  }
}

// If no tile contains the target, the previous current tile is kept.
void BackgroundManager::FindCurrentCloudGroup() {
  for (const auto& g : cloudGroups) {
    if (g && g->IsTargetInside()) {
      currentCloundGroup = g.Get();
      return;
    }
  }
}

void BackgroundManager::OnLateUpdate() {
  CloudGroup* current = currentCloundGroup.Get();
  if (current && !current->IsTargetInside()) current->OnExitScreen();
}

// The bottom row jumps to the top, then the names follow: old bottom becomes top, old top middle,
// old middle bottom. After Clear the rows are null and the call does nothing.
void BackgroundManager::OnTargetLeftByTop() {
  if (!bottomRow) return;
  bottomRow->MoveToTop();
  // All three are moved out first: assigning straight into topRow would delete the row it still
  // owns.
  std::unique_ptr<CloudGroupRow> oldTop = std::move(topRow), oldMiddle = std::move(middleRow), oldBottom = std::move(bottomRow);
  topRow = std::move(oldBottom);
  middleRow = std::move(oldTop);
  bottomRow = std::move(oldMiddle);
  FindCurrentCloudGroup();
}

void BackgroundManager::OnTargetLeftByBottom() {
  if (!topRow) return;
  topRow->MoveToBottom();
  std::unique_ptr<CloudGroupRow> oldTop = std::move(topRow), oldMiddle = std::move(middleRow), oldBottom = std::move(bottomRow);
  topRow = std::move(oldMiddle);
  middleRow = std::move(oldBottom);
  bottomRow = std::move(oldTop);
  FindCurrentCloudGroup();
}

// Same rotation for columns: old right becomes left, old left middle, old middle right.
void BackgroundManager::OnTargetLeftByLeft() {
  if (!rightColumn) return;
  rightColumn->MoveToLeft();
  std::unique_ptr<CloudGroupColumn> oldLeft = std::move(leftColunm), oldMiddle = std::move(middleColumn),
                                    oldRight = std::move(rightColumn);
  leftColunm = std::move(oldRight);
  middleColumn = std::move(oldLeft);
  rightColumn = std::move(oldMiddle);
  FindCurrentCloudGroup();
}

void BackgroundManager::OnTargetLeftByRight() {
  if (!leftColunm) return;
  leftColunm->MoveToRight();
  std::unique_ptr<CloudGroupColumn> oldLeft = std::move(leftColunm), oldMiddle = std::move(middleColumn),
                                    oldRight = std::move(rightColumn);
  leftColunm = std::move(oldMiddle);
  middleColumn = std::move(oldRight);
  rightColumn = std::move(oldLeft);
  FindCurrentCloudGroup();
}

void BackgroundManager::Clear() {
  currentCloundGroup.Reset();
  topRow.reset();
  middleRow.reset();
  bottomRow.reset();
  leftColunm.reset();
  middleColumn.reset();
  rightColumn.reset();
  // Rows and columns were handed raw tile pointers, so they are dropped before the tiles are
  // destroyed. A handle that is already empty is skipped.
  for (const auto& g : cloudGroups) {
    if (g) g->Destroy();
  }
  cloudGroups.clear();
}

}  // namespace tarvik
