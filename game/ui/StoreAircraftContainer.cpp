/*
 * Runs two store overlays: a panel that presents the newly chosen aircraft beside the previous
 * one, and a loading spinner. Build creates each overlay once and leaves it inactive; Show and
 * Hide then switch it on and off. The aircraft panel pops its parts in one after another, and
 * closing it copies the new picture into the current slot, so the next Show starts from the
 * aircraft last presented.
 */
#include "ui/StoreAircraftContainer.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "flight/AircraftManager.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::Tween;
using engine::ui::RectTransform;

namespace {
// Gives an empty name when there is no manager or no current aircraft.
std::string CurrentForwardSprite() {
  AircraftManager* manager = AircraftManager::GetInstance();
  const Aircraft* current = manager ? manager->GetCurrentAircraft() : nullptr;
  return current ? current->GetForwardSprite() : std::string();
}
}  // namespace

void StoreAircraftContainer::Build() {
  if (content) return;
  ui::AddImage(ui::Fill(transform(), "Backdrop"), "ui/white", {0.05f, 0.08f, 0.15f, 0.6f});
  RectTransform* c = ui::Node(transform(), "Content", {0.5f, 0.5f}, {0, 0}, {920, 900});
  ui::AddImage(c, "ui/popup");
  content = c;
  titleText = ui::Label(c->transform(), "Title", {0.5f, 0.5f}, {0, 330}, {760, 130}, 76, ui::INK, true);
  // Makes one round slot with an aircraft picture in it and stores that picture in the handle
  // passed by reference.
  auto holder = [&](const char* name, float x, engine::Handle<engine::ui::Image>& image) {
    RectTransform* h = ui::Node(c->transform(), name, {0.5f, 0.5f}, {x, 40}, {300, 300});
    ui::AddImage(h, "ui/circle", {0.86f, 0.93f, 1, 1})->SetRaycastTarget(false);
    image = ui::AddImage(ui::Node(h->transform(), "Aircraft", {0.5f, 0.5f}, {0, 0}, {220, 220}), "ui/white");
    image->SetRaycastTarget(false);
    return h;
  };
  currentAircraftHolder = holder("CurrentAircraft", -270, currentAircraftImage);
  newAircraftHolder = holder("NewAircraft", 270, newAircraftImage);
  RectTransform* a = ui::Node(c->transform(), "Arrow", {0.5f, 0.5f}, {0, 40}, {150, 150});
  ui::AddImage(a, "icon/play", ui::INK)->SetRaycastTarget(false);
  arrow = a;
  engine::ui::Button* confirm = ui::MakeButton(c->transform(), "ConfirmButton", "ui/button/primary", {0.5f, 0.5f},
                                               {0, -300}, {560, 170}, [this] { Hide(); });
  confirmButtonText = ui::AddLabel(ui::Fill(confirm->transform(), "Text", 30), 60, ui::WHITE, true);
  gameObject()->SetActive(false);
}

bool StoreAircraftContainer::IsShowing() const { return gameObject()->activeSelf(); }

void StoreAircraftContainer::CancelAnimations() {
  for (RectTransform* r : {content.Get(), currentAircraftHolder.Get(), arrow.Get(), newAircraftHolder.Get()}) {
    if (r) Tween::Cancel(r->gameObject());
  }
}

void StoreAircraftContainer::Show() {
  CancelAnimations();
  if (titleText) titleText->SetText(ui::Text("store.aircraft-title"));
  if (confirmButtonText) confirmButtonText->SetText(ui::Text("store.aircraft-confirm-button"));
  // Read at the moment of showing, so the new aircraft must already be the current one when Show
  // is called.
  if (newAircraftImage) newAircraftImage->SetSprite(CurrentForwardSprite());
  gameObject()->SetActive(true);
  struct Step {
    RectTransform* rect;
    float seconds, delay;
  };
  // The delays set the order: the panel runs from 0 to 0.3 s, the old aircraft from 0.2 to 0.55,
  // the arrow from 0.5 to 0.85 and the new aircraft from 1.1 to 1.45.
  for (const Step& s : {Step{content.Get(), 0.3f, 0.0f}, Step{currentAircraftHolder.Get(), 0.35f, 0.2f},
                        Step{arrow.Get(), 0.35f, 0.5f}, Step{newAircraftHolder.Get(), 0.35f, 1.1f}}) {
    if (!s.rect) continue;
    // Shrunk at once because the tween starts only after its delay; until then the part would
    // stand at full size.
    s.rect->transform()->SetLocalScale(0.0f);
    Tween::Scale(s.rect->gameObject(), 1.0f, s.seconds).SetFrom(engine::Vector2{0, 0}).SetDelay(s.delay).SetEase(engine::Ease::OutBack);
  }
}

void StoreAircraftContainer::Hide() {
  CancelAnimations();
  RectTransform* c = content.Get();
  // With nothing visible to shrink, the closing steps run directly.
  if (!c || !gameObject()->activeSelf()) {
    HideImmediately();
    return;
  }
  engine::Handle<StoreAircraftContainer> self(this);
  Tween::Scale(c->gameObject(), 0.0f, 0.25f).SetFrom(engine::Vector2{1, 1}).SetEase(engine::Ease::InBack).SetOnComplete([self] {
    if (StoreAircraftContainer* panel = self.Get()) panel->HideImmediately();
  });
}

void StoreAircraftContainer::HideImmediately() {
  CancelAnimations();
  gameObject()->SetActive(false);
  // Makes the aircraft just presented the left-hand picture for the next Show.
  if (currentAircraftImage && newAircraftImage) currentAircraftImage->SetSprite(newAircraftImage->sprite());
  // Hide leaves the content at scale 0 and a cancelled tween can stop part-way, so all four parts
  // go back to full size.
  for (RectTransform* r : {content.Get(), currentAircraftHolder.Get(), arrow.Get(), newAircraftHolder.Get()}) {
    if (r) r->transform()->SetLocalScale(1.0f);
  }
}

void StoreAircraftContainer::SetCurrentAircraftImage(const std::string& sprite) {
  if (currentAircraftImage) currentAircraftImage->SetSprite(sprite);
}

void StoreLoading::Build() {
  if (icon) return;
  ui::AddImage(ui::Fill(transform(), "Backdrop"), "ui/white", {0.05f, 0.08f, 0.15f, 0.45f});
  RectTransform* s = ui::Node(transform(), "Spinner", {0.5f, 0.5f}, {0, 0}, {180, 180});
  ui::AddImage(s, "ui/spinner")->SetRaycastTarget(false);
  icon = s->gameObject();
  gameObject()->SetActive(false);
}

void StoreLoading::Show() {
  gameObject()->SetActive(true);
  if (engine::GameObject* o = icon.Get()) {
    // Stops the earlier spin first, so repeated Shows do not stack rotations on the icon.
    Tween::Cancel(o);
    o->transform()->SetLocalRotation(0.0f);
    // One full turn every 0.85 s, unaffected by the time scale, so it keeps spinning while the
    // game is paused that way.
    Tween::RotateAround(o, -360.0f, 0.85f).SetLoopClamp().SetIgnoreTimeScale();
  }
}

void StoreLoading::Hide() {
  if (engine::GameObject* o = icon.Get()) Tween::Cancel(o);
  gameObject()->SetActive(false);
}

}  // namespace tarvik
