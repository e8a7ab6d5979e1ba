#pragma once
// Something drawn in the world (sprites, particles). Every live drawable is listed; the renderer
// draws the visible ones each frame by ascending sortingOrder, ties in creation order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

class SdlRenderContext;
struct WorldView;

class WorldDrawable {
 public:
  WorldDrawable();
  virtual ~WorldDrawable();
  WorldDrawable(const WorldDrawable&) = delete;
  WorldDrawable& operator=(const WorldDrawable&) = delete;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  virtual bool ShouldDraw() const = 0;
  virtual void DrawWorld(SdlRenderContext& context, const WorldView& view) = 0;

  // Every live drawable, sorted for drawing (re-sorted only after a change).
  static const std::vector<WorldDrawable*>& Sorted();
  static size_t Count();

 private:
  int sortingOrder_ = 0;
  uint64_t serial_ = 0;
  size_t index_ = 0;
};

}  // namespace engine::render
