/*
 * Builds a mission button in code and ties it to a World. Create makes the button with its number
 * label and three star slots; Init then supplies the mission, the World and a callback. A click
 * passes the stored mission number to that World before it runs the callback, and does nothing
 * until Init has set them. The World is only pointed to, so it has to outlive the clicks.
 */
#include "ui/SelectMissionButton.h"

#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "modes/campaign/World.h"
#include "ui/MissionStarIcon.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

SelectMissionButton* SelectMissionButton::Create(engine::Transform* parent, engine::Vector2 position) {
  SelectMissionButton* self = nullptr;
  engine::ui::Button* b = ui::MakeButton(parent, "SelectMissionButton", "ui/button/secondary", {0.5f, 0.5f}, position,
                                         {SIZE, SIZE}, [] {});
  self = b->gameObject()->AddComponent<SelectMissionButton>();
  // Holds a handle rather than self, so a click after the component is gone does nothing.
  b->onClick.AddListener([handle = engine::Handle<SelectMissionButton>(self)] {
    if (SelectMissionButton* s = handle.Get()) s->OnClick();
  });
  self->missionNumberText = ui::AddLabel(ui::Node(b->transform(), "Number", {0.5f, 0.5f}, {0, 26}, {200, 130}), 110, ui::INK, true);
  for (int i = 0; i < 3; ++i) {
    // Centres the three slots: i = 0, 1, 2 gives x = -62, 0, 62.
    const float x = (static_cast<float>(i) - 1.0f) * 62.0f;
    RectTransform* slot = ui::Node(b->transform(), "StarSlot", {0.5f, 0.5f}, {x, -62}, {58, 58});
    ui::AddImage(slot, "icon/star_empty")->SetRaycastTarget(false);
    RectTransform* star = ui::Node(slot->transform(), "Star", {0.5f, 0.5f}, {0, 0}, {58, 58});
    ui::AddImage(star, "icon/star")->SetRaycastTarget(false);
    auto* icon = slot->gameObject()->AddComponent<MissionStarIcon>();
    icon->starIndex = i;
    icon->star = star->gameObject();
    self->starIcons.push_back(icon);
  }
  return self;
}

void SelectMissionButton::Init(World* owner, const MissionData& data, std::function<void()> onSelect) {
  world = owner;
  missionNumber = data.missionNumber;
  onSelectCallback = std::move(onSelect);
  if (engine::ui::Text* t = missionNumberText.Get()) t->SetText(engine::NumberFormat::Integer(missionNumber));
  RefreshStars(data.stars);
}

void SelectMissionButton::RefreshStars(int amount) {
  // Fills from the left: an amount of 2 shows icons 0 and 1 and hides 2. Zero or less hides all
  // three.
  for (size_t i = 0; i < starIcons.size(); ++i) {
    if (static_cast<int>(i) < amount) {
      starIcons[i]->Show();
    } else {
      starIcons[i]->Hide();
    }
  }
}

void SelectMissionButton::OnClick() {
  if (world) world->SelectMissionByMissionNumber(missionNumber);
  if (onSelectCallback) onSelectCallback();
}

void SelectMissionButton::Destroy() { engine::Destroy(gameObject()); }

}  // namespace tarvik
