#pragma once
// The endless sky from nine tiles: a 3 x 3 grid of cloud groups around the aircraft. When the
// aircraft leaves its tile, the row or column farthest behind it is moved ahead; no tile is
// created or destroyed during a run.
#include <memory>
#include <vector>

#include "background/CloudGroup.h"
#include "background/CloudGroupColumn.h"
#include "background/CloudGroupRow.h"
#include "core/ILateUpdatable.h"
#include "engine/Behaviour.h"
#include "engine/Template.h"

namespace tarvik {

class BackgroundManager : public engine::Behaviour, public ILateUpdatable {
 public:
  // Set in the scene.
  std::vector<engine::Template<CloudGroup>> cloudGroupTemplates;
  engine::Transform* backgroundContainer = nullptr;

  // At the start of a run, with the aircraft at the origin.
  void Init(engine::Transform* target);
  // At the end of a run: every tile is removed.
  void Clear();

  void OnTargetLeftByTop();
  void OnTargetLeftByBottom();
  void OnTargetLeftByLeft();
  void OnTargetLeftByRight();

  CloudGroupRow* GetTopRow() const { return topRow.get(); }
  CloudGroupRow* GetMiddleRow() const { return middleRow.get(); }
  CloudGroupRow* GetBottomRow() const { return bottomRow.get(); }
  CloudGroupColumn* GetLeftColumn() const { return leftColunm.get(); }
  CloudGroupColumn* GetMiddleColumn() const { return middleColumn.get(); }
  CloudGroupColumn* GetRightColumn() const { return rightColumn.get(); }
  CloudGroup* GetCurrentCloudGroup() const { return currentCloundGroup.Get(); }
  size_t CloudGroupCount() const { return cloudGroups.size(); }

  void OnLateUpdate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  void FindCurrentCloudGroup();

  std::unique_ptr<CloudGroupRow> topRow, middleRow, bottomRow;
  std::unique_ptr<CloudGroupColumn> leftColunm, middleColumn, rightColumn;
  std::vector<engine::Handle<CloudGroup>> cloudGroups;
  engine::Handle<engine::Transform> target;
  engine::Handle<CloudGroup> currentCloundGroup;
};

}  // namespace tarvik
