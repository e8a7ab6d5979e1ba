#pragma once
// Draws one canvas as a render layer over the world, in the canvas's drawing order, with the
// clipping of RectMask2D.
#include "engine/render/IRenderLayer.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

class CanvasLayer : public render::IRenderLayer {
 public:
  explicit CanvasLayer(Canvas& canvas);
  ~CanvasLayer() override;
  void SetRegistered(bool registered);

  void Draw(render::RenderContext& context) override;
  int layerOrder() const override;

 private:
  void DrawTree(GameObject* object, render::RenderContext& context, float scale);

  Canvas& canvas_;
  bool registered_ = false;
};

}  // namespace engine::ui
