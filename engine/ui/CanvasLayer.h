#pragma once
// Draws one canvas as a render layer over the world.
namespace engine::ui {

class Canvas;

class CanvasLayer {
 public:
  explicit CanvasLayer(Canvas& canvas);
  ~CanvasLayer();
  void SetRegistered(bool registered);

 private:
  Canvas& canvas_;
  bool registered_ = false;
};

}  // namespace engine::ui
