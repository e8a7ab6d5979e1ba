#pragma once
// Fades, disables and hides from pointers a whole subtree at once. Groups nest: alphas multiply,
// and a subtree is interactable or blocks raycasts only if every group above it says so.
#include "engine/Behaviour.h"
#include "engine/IAlphaTarget.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Behaviour, public IAlphaTarget {
 public:
  float alpha() const { return alpha_; }
  float GetAlpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // The combined effect of every enabled group on `object` and above it.
  static float GroupAlpha(const GameObject* object);
  static bool GroupsAllowInteraction(const GameObject* object);
  static bool GroupsAllowRaycasts(const GameObject* object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
