#include "engine/ui/Canvas.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

void CollectGraphics(GameObject* o, std::vector<Graphic*>& out) {
  // An inactive object hides its whole subtree, so the walk stops here.
  if (!o->activeSelf()) return;
  for (const auto& c : o->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled()) out.push_back(g);
  }
  for (Transform* child : o->transform()->children()) CollectGraphics(child->gameObject(), out);
}

// Whether components of this one's type lay out, found once per type: a cross-cast of every
// component of every canvas on every frame was a tenth of a headless frame. Keyed by the type's
// record itself: hashing its name was most of what was left. A type seen under two records (one
// per shared object) just gets two entries with the same answer.
bool LaysOut(const Component& c) {
  static std::unordered_map<const std::type_info*, bool> known;
  auto [it, fresh] = known.try_emplace(&typeid(c), false);
  if (fresh) it->second = dynamic_cast<const ILayoutController*>(&c) != nullptr;
  return it->second;
}

void CollectLayout(GameObject* o, std::vector<ILayoutController*>& out) {
  if (!o->activeSelf()) return;
  for (const auto& c : o->components()) {
    if (!LaysOut(*c)) continue;
    auto* b = c->asBehaviour();
    if (b && !b->enabled()) continue;
    if (auto* l = dynamic_cast<ILayoutController*>(c.get())) out.push_back(l);
  }
  for (Transform* child : o->transform()->children()) CollectLayout(child->gameObject(), out);
}

std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}

}  // namespace

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out = Enabled();
  // The sort must be stable: canvases of equal order keep the order in which they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

Canvas::Canvas() : Behaviour(kEngineUpdate), layer_(std::make_unique<CanvasLayer>(*this)) {}
Canvas::~Canvas() { std::erase(Enabled(), this); }

Canvas* Canvas::Create(Scene& scene, const std::string& name) {
  GameObject* o = scene.CreateGameObject(name);
  o->AddComponent<RectTransform>();
  Canvas* c = o->AddComponent<Canvas>();
  c->Refresh();
  return c;
}

Vector2 Canvas::size() const {
  return {static_cast<float>(Display::width()) / scaleFactor_, static_cast<float>(Display::height()) / scaleFactor_};
}

void Canvas::Refresh() {
  float w = static_cast<float>(Display::width());
  float h = static_cast<float>(Display::height());
  // The smaller ratio keeps the whole reference area visible. With a 1080 x 1920 reference on a
  // 1080 x 2400 display, min(1, 1.25) gives 1 and the canvas becomes 1080 x 2400 units.
  scaleFactor_ = std::min(w / referenceResolution_.x, h / referenceResolution_.y);
  // A display of zero size would give 0, and size() and ScreenToCanvas() divide by this.
  if (scaleFactor_ <= 0.0f) scaleFactor_ = 1.0f;
  RectTransform* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // The root rectangle is the canvas itself, with canvas space's origin at its bottom left.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta(size());
}

void Canvas::RunLayout() {
  Refresh();
  // The controllers found by the last walk of the tree, while no tree anywhere changed since (most
  // frames: a walk of every canvas's tree was a tenth of a headless frame). Swapped out while
  // running, so a controller that lays out this canvas again gets a list of its own.
  std::vector<ILayoutController*> controllers = std::move(layoutScratch_);
  layoutScratch_.clear();
  const bool known = layoutWalked_ && layoutTreeVersion_ == Transform::TreeVersion();
  layoutWalked_ = false;
  if (!known) {
    controllers.clear();
    layoutTreeVersion_ = Transform::TreeVersion();
    CollectLayout(gameObject(), controllers);
  }
  const uint64_t walkedAt = layoutTreeVersion_;
  for (ILayoutController* c : controllers) c->SetLayout();
  // Kept for the next frame as found before the controllers ran: if one of them changed a tree,
  // the version says so.
  layoutScratch_ = std::move(controllers);
  layoutTreeVersion_ = walkedAt;
  layoutWalked_ = true;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  CollectGraphics(gameObject(), out);
  return out;
}

bool Canvas::IsBelow(const Canvas* other) const {
  if (other == this) return false;
  if (other->sortingOrder() != sortingOrder()) return other->sortingOrder() > sortingOrder();
  const auto& list = Enabled();
  auto self = std::find(list.begin(), list.end(), this);
  auto them = std::find(list.begin(), list.end(), other);
  // On equal order the later position in the list is on top: with A enabled before B, A is below B
  // but B is not below A.
  return self != list.end() && them != list.end() && them > self;
}

Graphic* Canvas::Raycast(Vector2 screenPoint) const {
  // The same order as ActiveCanvases(), without building the sorted list for every pointer.
  if (std::find(Enabled().begin(), Enabled().end(), this) != Enabled().end()) {
    for (Canvas* other : Enabled()) {
      if (IsBelow(other) && other->RaycastOwn(screenPoint)) return nullptr;
    }
  }
  return RaycastOwn(screenPoint);
}

Graphic* Canvas::RaycastOwn(Vector2 screenPoint) const {
  Vector2 p = ScreenToCanvas(screenPoint);
  // The scratch list belongs to the canvas and is refilled by each call, so its contents must not
  // be relied on across another RaycastOwn on the same canvas.
  std::vector<Graphic*>& graphics = raycastScratch_;
  graphics.clear();
  CollectGraphics(gameObject(), graphics);
  // Last drawn is topmost, so the first graphic to pass every test is the hit.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget()) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !CanvasGroup::GroupsAllowRaycasts(g->gameObject())) continue;
    if (!rt->ContainsCanvasPoint(p)) continue;
    // Outside a mask above it, the graphic is clipped away and cannot be hit.
    bool masked = false;
    // Starts at the parent because a mask clips only what is below it, not graphics on its own
    // object.
    for (Transform* t = g->transform()->parent(); t && !masked; t = t->parent()) {
      auto* mask = t->gameObject()->GetComponent<RectMask2D>();
      auto* maskRect = t->gameObject()->GetComponent<RectTransform>();
      if (mask && mask->enabled() && maskRect && !maskRect->ContainsCanvasPoint(p)) masked = true;
    }
    if (!masked) return g;
  }
  return nullptr;
}

void Canvas::Awake() {
  // Refresh returns before fitting the root if there is no RectTransform, so one is added first.
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  Refresh();
}

void Canvas::OnEnable() {
  layer_->SetRegistered(true);
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
  layer_->SetRegistered(false);
  std::erase(Enabled(), this);
  events_.Reset(*this);
}

void Canvas::Update() {
  RunLayout();
  events_.Process(*this);
}

RectTransform* CreateUIObject(const std::string& name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject()->scene() : Scene::Current();
  GameObject* o = scene.CreateGameObject(name, parent);
  return o->AddComponent<RectTransform>();
}

}  // namespace engine::ui
