/*
 * Builds a hidden banner and plays it for a win or a loss. Create lays a text over a ribbon and
 * leaves the object inactive. ShowSuccess and ShowFail both go through Play, which activates the
 * object, writes the text for a key and starts one scale tween on each part. The key is remembered
 * so that Relabel can write the text again while the banner is up. No timer ends the banner: it
 * stays until Hide is called.
 */
#include "ui/MissionCompletedMessage.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

MissionCompletedMessage* MissionCompletedMessage::Create(engine::Transform* parent) {
  RectTransform* root = ui::Node(parent, "MissionCompletedMessage", {0.5f, 0.5f}, {0, 200}, {1000, 320});
  auto* message = root->gameObject()->AddComponent<MissionCompletedMessage>();
  RectTransform* ribbon = ui::Node(root->transform(), "Title", {0.5f, 0.5f}, {0, 0}, {940, 260});
  ui::AddImage(ribbon, "ui/panel", {1, 1, 1, 0.95f})->SetRaycastTarget(false);
  message->title = ribbon;
  RectTransform* text = ui::Node(root->transform(), "Subtitle", {0.5f, 0.5f}, {0, 0}, {880, 220});
  engine::ui::Text* label = ui::AddLabel(text, 150, SUCCESS_COLOR, true, 40);
  label->SetOutline(true, ui::WHITE, 6);
  message->subtitle = label;
  root->gameObject()->SetActive(false);
  return message;
}

void MissionCompletedMessage::ShowSuccess() { Play("ingame.mission-completed", SUCCESS_COLOR); }

// The game never loses a mission this way (a defeat goes straight to the end screen).
void MissionCompletedMessage::ShowFail() { Play("ingame.mission-failed", FAIL_COLOR); }

void MissionCompletedMessage::Relabel() {
  // A hidden banner needs no rewrite, since Play looks its text up again at the next show.
  if (!IsShown() || !shownKey) return;
  if (engine::ui::Text* s = subtitle.Get()) s->SetText(ui::UpperText(shownKey));
}

void MissionCompletedMessage::Play(const char* key, engine::Color color) {
  gameObject()->SetActive(true);
  // Only the pointer is kept, so a key must outlive the banner; the string literals passed in here
  // do.
  shownKey = key;
  if (engine::ui::Text* s = subtitle.Get()) {
    s->SetText(ui::UpperText(key));
    s->SetColor(color);
    // Cancels by the stored id, so that a replay does not leave the earlier tween scaling the same
    // text.
    engine::Tween::Cancel(subtitleTween);
    subtitleTween = engine::Tween::Scale(s->gameObject(), 1.0f, 0.5f)
                        .SetFrom(engine::Vector2{2, 2})
                        .SetEase(engine::Ease::OutQuad)
                        .SetIgnoreTimeScale()
                        .id();
  }
  if (engine::ui::RectTransform* t = title.Get()) {
    engine::Tween::Cancel(titleTween);
    titleTween = engine::Tween::Scale(t->gameObject(), 1.0f, 0.35f)
                     .SetFrom(engine::Vector2{0, 0})
                     .SetEase(engine::Ease::OutBack)
                     .SetIgnoreTimeScale()
                     .id();
  }
}

void MissionCompletedMessage::Hide() { gameObject()->SetActive(false); }

bool MissionCompletedMessage::IsShown() const { return gameObject()->activeSelf(); }

}  // namespace tarvik
