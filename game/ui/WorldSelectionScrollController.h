#pragma once
// The strip of world cards: one card in view at a time, moved a card's width (and the spacing)
// left or right with a short ease.
#include <vector>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace tarvik {

class WorldView;

class WorldSelectionScrollController {
 public:
  static constexpr float SPACING = 120.0f;
  static constexpr float MOVE_DURATION = 0.3f;

  engine::Handle<engine::ui::RectTransform> containerToMove;

  void Init();
  // Appended at the strip's end; the first card added becomes current.
  void AddWorldView(WorldView* view);
  void MoveToNextWorld();
  void MoveToPreviousWorld();
  // Makes the card at `index` current with the strip placed on it at once.
  void JumpTo(int index);
  bool HasNext() const;
  bool HasPrevious() const;
  WorldView* GetCurrentWorldView() const;
  int GetCurrentWorldViewIndex() const { return currentWorldViewIndex; }
  int GetCount() const { return static_cast<int>(worldsViews.size()); }
  // Destroys every card; the strip goes back to its start.
  void Clear();

 private:
  void MoveStrip(float targetX);
  float Step(int index) const;
  float StripX(int index) const;

  std::vector<engine::Handle<WorldView>> worldsViews;
  int currentWorldViewIndex = 0;
  int moveTween = -1;
};

}  // namespace tarvik
