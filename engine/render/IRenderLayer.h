#pragma once
// Something drawn over the world each frame (the UI canvases). Layers register themselves while
// they should be drawn and are drawn after every world sprite, by ascending layerOrder(), ties in
// registration order.
#include <cstddef>
#include <vector>

#include "engine/render/RenderContext.h"

namespace engine::render {

class IRenderLayer {
 public:
  virtual ~IRenderLayer() = default;
  virtual void Draw(RenderContext& context) = 0;
  virtual int layerOrder() const { return 0; }
};

class RenderLayers {
 public:
  // Adding twice or removing an absent layer does nothing. Safe to call from inside Draw.
  static void Add(IRenderLayer* layer);
  static void Remove(IRenderLayer* layer);
  // The registered layers, sorted for drawing.
  // Valid until the next call (adding or removing layers meanwhile leaves it as it was).
  static const std::vector<IRenderLayer*>& Sorted();
  static size_t Count();
};

}  // namespace engine::render
