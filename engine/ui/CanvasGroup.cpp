/*
 * Walks from an object up to the root and folds every enabled group on the way into one alpha or
 * one yes-or-no answer.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine::ui {
namespace {
template <class F>
void ForEachGroup(const GameObject* object, F f) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (g && g->enabled()) f(*g);
    }
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* object) {
  // Starting at 1 leaves an object without groups opaque; two nested groups at 0.5 give 0.25.
  float a = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
  return ok;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
  return ok;
}

}  // namespace engine::ui
