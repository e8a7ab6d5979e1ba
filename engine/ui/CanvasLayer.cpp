/*
 * Draws a canvas's tree depth first, each object's graphics before its children. Canvas registers
 * the layer when enabled and unregisters it when disabled; Draw then runs layout again, so changes
 * made since Update are placed before anything is drawn.
 */
#include "engine/ui/CanvasLayer.h"

#include "engine/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

CanvasLayer::CanvasLayer(Canvas& canvas) : canvas_(canvas) {}
CanvasLayer::~CanvasLayer() { SetRegistered(false); }

void CanvasLayer::SetRegistered(bool registered) {
  // Repeated calls do nothing, so the destructor can unregister even after the canvas was already
  // disabled.
  if (registered == registered_) return;
  registered_ = registered;
  if (registered) {
    render::RenderLayers::Add(this);
  } else {
    render::RenderLayers::Remove(this);
  }
}

int CanvasLayer::layerOrder() const { return canvas_.sortingOrder(); }

void CanvasLayer::Draw(render::RenderContext& context) {
  if (!canvas_.isActiveAndEnabled()) return;
  canvas_.RunLayout();
  DrawTree(canvas_.gameObject(), context, canvas_.scaleFactor());
}

void CanvasLayer::DrawTree(GameObject* object, render::RenderContext& context, float scale) {
  if (!object->activeSelf()) return;
  // By index, re-reading the lengths: nothing here allocates, and a draw call that changes the tree
  // (it should not) cannot leave the walk on a stale element.
  const auto& components = object->components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* g = dynamic_cast<Graphic*>(components[i].get());
    if (g && g->enabled()) g->Draw(context, scale);
  }
  const auto& children = object->transform()->children();
  if (children.empty()) return;
  RectMask2D* mask = object->GetComponent<RectMask2D>();
  bool clip = false;
  if (mask && mask->enabled()) {
    if (RectTransform* rt = object->GetComponent<RectTransform>()) {
      Rect r = rt->canvasRect();
      // Canvas units become screen pixels: at scale 0.5 a mask 200 units wide clips to 100 pixels.
      // The object's own graphics are already drawn and stay unclipped.
      context.PushClip({r.x * scale, r.y * scale, r.width * scale, r.height * scale});
      clip = true;
    }
  }
  for (size_t i = 0; i < children.size(); ++i) DrawTree(children[i]->gameObject(), context, scale);
  // Pops only what this object pushed, so siblings drawn next get their parent's clip back.
  if (clip) context.PopClip();
}

}  // namespace engine::ui
