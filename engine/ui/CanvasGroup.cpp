#include "engine/ui/CanvasGroup.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/GameObject.h"

namespace engine::ui {
namespace {
// Whether components of this one's type are groups, found once per type: every button asks about
// every component of all its ancestors on every frame, and a cast of each was a tenth of a frame.
bool IsGroup(const Component& c) {
  static std::unordered_map<const std::type_info*, bool> known;
  auto [it, fresh] = known.try_emplace(&typeid(c), false);
  if (fresh) it->second = dynamic_cast<const CanvasGroup*>(&c) != nullptr;
  return it->second;
}

template <class F>
void ForEachGroup(const GameObject* object, F f) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (!IsGroup(*c)) continue;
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
