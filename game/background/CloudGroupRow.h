#pragma once
// Three sky tiles side by side with one centre y. Rows and columns share the tiles.
#include <vector>

#include "engine/Object.h"

namespace tarvik {

class BackgroundManager;
class CloudGroup;

class CloudGroupRow {
 public:
  explicit CloudGroupRow(BackgroundManager* manager) : manager(manager) {}

  void AddCloudGroup(CloudGroup* group);
  // Centre y = mean y of the tiles; height = one tile's.
  void Init();
  // Gives every tile of the row that y, keeping its x.
  void SetPositionY(float y);
  float GetPositionY() const { return positionY; }
  float GetHeight() const { return height; }
  // Above the manager's top row / below its bottom row.
  void MoveToTop();
  void MoveToBottom();
  size_t Count() const { return cloudGroups.size(); }
  CloudGroup* GetCloudGroupAt(int index) const;

 private:
  std::vector<engine::Handle<CloudGroup>> cloudGroups;
  float positionY = 0.0f;
  float height = 0.0f;
  BackgroundManager* manager;
};

}  // namespace tarvik
