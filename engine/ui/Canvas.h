#pragma once
// The root of a UI tree. Laid out at a reference resolution (portrait 1080 x 1920) and scaled to the
// display so that the whole reference area stays visible; the longer side grows on other shapes.
// Each frame the canvas refits itself, runs its layout controllers (layout groups, safe areas) and
// sends pointer events; it draws after the world, children over parents, later siblings on top.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Scene;
class Transform;
}

namespace engine::ui {

class Graphic;
class RectTransform;
class CanvasLayer;

// Something that places rectangles (its own or its children's) before events and drawing.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayout() = 0;
};

class Canvas : public Behaviour {
 public:
  static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

  Canvas();
  ~Canvas() override;

  // A new root object with a RectTransform and a Canvas.
  static Canvas* Create(Scene& scene, const std::string& name = "Canvas");

  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; Refresh(); }
  // Screen pixels per canvas unit.
  float scaleFactor() const { return scaleFactor_; }
  // Canvas size in canvas units.
  Vector2 size() const;
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor_; }
  Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor_; }

  // Refits to the display and lays the tree out; events and drawing do this themselves.
  void Refresh();
  void RunLayout();

  // Graphics in drawing order (first drawn first), skipping inactive and disabled ones.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The topmost raycast target under a screen point, or null. A canvas drawn above this one that
  // has a target there takes the pointer: an overlay (an ad, a dialog canvas) is never clicked
  // through.
  Graphic* Raycast(Vector2 screenPoint) const;
  // This canvas alone, ignoring the canvases above it.
  Graphic* RaycastOwn(Vector2 screenPoint) const;
  // Enabled canvases in drawing order (by sorting order, then by when they were enabled).
  static std::vector<Canvas*> ActiveCanvases();

  EventSystem& eventSystem() { return events_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Whether `other` is drawn above this canvas (higher order, or the same order enabled later).
  bool IsBelow(const Canvas* other) const;

  Vector2 referenceResolution_ = kReferenceResolution;
  float scaleFactor_ = 1.0f;
  int sortingOrder_ = 0;
  EventSystem events_;
  std::unique_ptr<CanvasLayer> layer_;
  // Reused every frame, so laying out and hit-testing allocate nothing once warm.
  std::vector<ILayoutController*> layoutScratch_;
  // The tree version layoutScratch_ was found at, and whether it holds a finished walk.
  uint64_t layoutTreeVersion_ = 0;
  bool layoutWalked_ = false;
  mutable std::vector<Graphic*> raycastScratch_;
};

// A new UI object (with a RectTransform) under `parent`.
RectTransform* CreateUIObject(const std::string& name, Transform* parent);

}  // namespace engine::ui
