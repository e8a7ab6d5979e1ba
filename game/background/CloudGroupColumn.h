#pragma once
// Three sky tiles stacked with one centre x. Rows and columns share the tiles.
#include <vector>

#include "engine/Object.h"

namespace tarvik {

class BackgroundManager;
class CloudGroup;

class CloudGroupColumn {
 public:
  explicit CloudGroupColumn(BackgroundManager* manager) : manager(manager) {}

  void AddCloudGroup(CloudGroup* group);
  // Centre x = mean x of the tiles; width = one tile's.
  void Init();
  // Gives every tile of the column that x, keeping its y.
  void SetPositionX(float x);
  float GetPositionX() const { return positionX; }
  float GetWidth() const { return width; }
  // Left of the manager's left column / right of its right column.
  void MoveToLeft();
  void MoveToRight();
  size_t Count() const { return cloudGroups.size(); }
  // Null outside 0..count-1.
  CloudGroup* GetCloudGroupAt(int index) const;

 private:
  std::vector<engine::Handle<CloudGroup>> cloudGroups;
  float positionX = 0.0f;
  float width = 0.0f;
  BackgroundManager* manager;
};

}  // namespace tarvik
