/*
 * Shows the stored user settings and lets the player change them. UserSettings holds the values
 * and this popup only the widgets: Init builds them once, and Refresh copies the settings into
 * them on each Show. The sound and camera buttons write a setting and then call Refresh. Volume is
 * saved by the slider's listener, whether the player drags it or uses the step buttons, and a
 * language change comes back through Show. The refreshing flag separates values set by Refresh
 * from the player's own.
 */
#include "ui/SettingsPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "ui/ScreenNames.h"
#include "ui/UIKit.h"
#include "ui/UserSettings.h"

namespace tarvik {

using engine::ui::RectTransform;

namespace {

engine::ui::Text* RowLabel(engine::Transform* frame, const char* name, float y) {
  // Two lines tall at the full size: a long label (Portuguese, French, Italian) wraps before it shrinks.
  engine::ui::Text* t = ui::Label(frame, name, {0.5f, 0.5f}, {-130, y}, {580, 150}, 54, ui::INK, true);
  t->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return t;
}

// The caption is set once and Refresh never touches it, so the four step buttons look the same in
// every language.
engine::ui::Button* SmallButton(engine::Transform* frame, const char* name, const char* caption, float x, float y,
                                std::function<void()> onClick) {
  engine::ui::Button* b = ui::MakeButton(frame, name, "ui/button/round", {0.5f, 0.5f}, {x, y}, {120, 120},
                                         std::move(onClick));
  engine::ui::Text* t = ui::AddLabel(ui::Fill(b->transform(), "Text", 16), 72, ui::WHITE, true);
  // Signs, not words: right-to-left text would mirror the arrows.
  t->SetLanguage("English");
  t->SetText(caption);
  return b;
}

}  // namespace

void SettingsPopup::Init() {
  PopupScreen::Init();
  // A second Init finds the content in place and stops, or the whole set of widgets and listeners
  // would be built twice.
  if (GetContent()) return;
  RectTransform* frame = ui::PopupFrame(transform(), {940, 1320});
  SetContent(frame);
  engine::Transform* f = frame->transform();
  titleText = ui::Label(f, "Title", {0.5f, 0.5f}, {0, 520}, {660, 130}, 76, ui::INK, true);

  soundLabel = RowLabel(f, "SoundLabel", 330);
  soundButton = ui::MakeButton(f, "SoundButton", "ui/button/round", {0.5f, 0.5f}, {320, 330},
                                             {150, 150}, [this] { OnSoundButtonClick(); });
  soundIcon = ui::AddIcon(soundButton.Get(), "icon/sound_on", {84, 84}, {0, 4});

  volumeLabel = RowLabel(f, "VolumeLabel", 150);
  RectTransform* track = ui::Node(f, "VolumeSlider", {0.5f, 0.5f}, {0, 20}, {430, 46});
  ui::AddImage(track, "ui/slider/track");
  RectTransform* fillArea = ui::Fill(track->transform(), "FillArea");
  RectTransform* fill = engine::ui::CreateUIObject("Fill", fillArea->transform());
  fill->Stretch();
  ui::AddImage(fill, "ui/progress/fill")->SetRaycastTarget(false);
  RectTransform* handleArea = ui::Fill(track->transform(), "HandleArea");
  RectTransform* handle = ui::Node(handleArea->transform(), "Handle", {0, 0.5f}, {0, 0}, {90, 90});
  ui::AddImage(handle, "ui/slider/handle")->SetRaycastTarget(false);
  auto* slider = track->gameObject()->AddComponent<engine::ui::Slider>();
  slider->SetMinValue(0);
  // The slider counts whole steps while the setting is a fraction, so the listener divides by
  // VOLUME_STEPS and Refresh multiplies by it. The top step is stored as 1 and the bottom one as
  // 0.
  slider->SetMaxValue(static_cast<float>(UserSettings::VOLUME_STEPS));
  slider->SetWholeNumbers(true);
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  slider->onValueChanged.AddListener([this](float v) {
    // Skipped while Refresh moves the slider; otherwise merely opening the popup could overwrite
    // the stored volume with its rounded value.
    if (!refreshing) UserSettings::SetVolume(v / static_cast<float>(UserSettings::VOLUME_STEPS));
  });
  volumeSlider = slider;
  engine::ui::Button* down = SmallButton(f, "VolumeDown", "-", -340, 20, [this] { OnVolumeStep(-1); });
  engine::ui::Button* up = SmallButton(f, "VolumeUp", "+", 340, 20, [this] { OnVolumeStep(1); });
  // The track and the two buttons are siblings under the frame with no parent of their own, so
  // each gets a group and Refresh dims all three.
  for (engine::GameObject* go : {track->gameObject(), down->gameObject(), up->gameObject()}) {
    volumeRow.push_back(go->AddComponent<engine::ui::CanvasGroup>());
  }

  shakeLabel = RowLabel(f, "CameraShakeLabel", -150);
  shakeButton = ui::MakeButton(f, "CameraShakeButton", "ui/button/round", {0.5f, 0.5f}, {320, -150},
                                             {150, 150}, [this] { OnCameraShakeButtonClick(); });
  shakeIcon = ui::AddIcon(shakeButton.Get(), "icon/check", {84, 84}, {0, 4});

  languageLabel = ui::Label(f, "LanguageLabel", {0.5f, 0.5f}, {0, -320}, {760, 90}, 54, ui::INK, true);
  SmallButton(f, "LanguagePrevious", "<", -340, -450, [this] { OnLanguageStep(-1); });
  languageText = ui::Label(f, "LanguageName", {0.5f, 0.5f}, {0, -450}, {500, 110}, 60, ui::SKY_DARK, true);
  SmallButton(f, "LanguageNext", ">", 340, -450, [this] { OnLanguageStep(1); });

  ui::CloseButton(frame, [this] { OnCloseButtonClick(); });
}

void SettingsPopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  Refresh();
}

void SettingsPopup::Refresh() {
  refreshing = true;
  // Right to left, the rows read from the right: labels there, switches on the left; the close
  // button trades corners. The volume slider and the language arrows keep their direction.
  if (RectTransform* frame = GetContent()) {
    ui::MirrorForLanguage(frame->transform(), {"SoundLabel", "SoundButton", "VolumeLabel", "CameraShakeLabel",
                                               "CameraShakeButton", "CloseButton"});
  }
  const auto align = ui::RightToLeft() ? engine::ui::TextAnchor::MiddleRight : engine::ui::TextAnchor::MiddleLeft;
  for (engine::ui::Text* label : {soundLabel.Get(), volumeLabel.Get(), shakeLabel.Get()}) {
    if (label) label->SetAlignment(align);
  }
  if (titleText) titleText->SetText(ui::UpperText("settings.title"));
  if (soundLabel) soundLabel->SetText(ui::Text("settings.sound"));
  if (volumeLabel) volumeLabel->SetText(ui::Text("settings.volume"));
  if (shakeLabel) shakeLabel->SetText(ui::Text("settings.reduced-camera-shake"));
  if (languageLabel) languageLabel->SetText(ui::Text("settings.language"));
  if (soundIcon) soundIcon->SetSprite(UserSettings::IsSoundMuted() ? "icon/sound_off" : "icon/sound_on");
  // Off reads as off (a cross), never as a blank button, as the sound button shows its state.
  if (shakeIcon) {
    const bool reduced = UserSettings::IsReducedCameraShake();
    shakeIcon->SetSprite(reduced ? "icon/check" : "icon/close");
    shakeIcon->SetAlpha(reduced ? 1.0f : 0.6f);
  }
  // Muted, the volume row is dimmed as an off toggle's icon is; it still sets the level for later.
  for (const auto& group : volumeRow) {
    if (group) group->SetAlpha(UserSettings::IsSoundMuted() ? 0.6f : 1.0f);
  }
  if (volumeSlider) {
    // Rounds to the nearest step, as a stored volume need not lie on one: if VOLUME_STEPS were 10,
    // a volume of 0.34 would give 3.4 and show as step 3, with 0.34 still stored.
    volumeSlider->SetValue(std::round(UserSettings::GetVolume() * static_cast<float>(UserSettings::VOLUME_STEPS)));
  }
  if (languageText) {
    const std::string current = UserSettings::CurrentLanguageName();
    languageText->SetLanguage(current);
    languageText->SetText(UserSettings::NativeName(current));
  }
  // An early return added above would have to clear this flag too, or the slider would stop saving
  // the volume.
  refreshing = false;
}

void SettingsPopup::OnSoundButtonClick() {
  UserSettings::SetSoundMuted(!UserSettings::IsSoundMuted());
  Refresh();
}

void SettingsPopup::OnVolumeStep(int steps) {
  // Moves the slider instead of writing the setting, so the buttons save through the same listener
  // as a drag and the handle follows without a Refresh.
  if (engine::ui::Slider* s = volumeSlider.Get()) s->SetValue(s->value() + static_cast<float>(steps));
}

void SettingsPopup::OnCameraShakeButtonClick() {
  UserSettings::SetReducedCameraShake(!UserSettings::IsReducedCameraShake());
  Refresh();
}

void SettingsPopup::OnLanguageStep(int steps) {
  const auto& names = UserSettings::LanguageNames();
  const auto it = std::find(names.begin(), names.end(), UserSettings::CurrentLanguageName());
  const int count = static_cast<int>(names.size());
  // A current language that is not in the list counts as the first one, and the step is taken from
  // there.
  const int index = it == names.end() ? 0 : static_cast<int>(it - names.begin());
  // Wraps at both ends. With 5 names, index 0 and step -1 give -1 % 5 = -1, then -1 + 5 = 4, the
  // last; index 4 and step 1 give 0. The added count is needed because % keeps the sign in C++.
  // The list must not be empty, as count is the divisor.
  const int next = ((index + steps) % count + count) % count;
  // Re-shows the visible screens, this one included.
  UserSettings::SetLanguage(names[static_cast<size_t>(next)]);
}

void SettingsPopup::OnCloseButtonClick() { Com::Quenlow::UI::UIManager::Hide(ScreenNames::SETTINGS_POPUP); }

void SettingsPopup::OnBackButtonClick(bool /*deviceButton*/) {
  // A back press is ignored unless this is the top screen, so it does not close the popup from
  // behind another.
  if (!ui::IsTopBackScreen(this)) return;
  OnCloseButtonClick();
}

}  // namespace tarvik
