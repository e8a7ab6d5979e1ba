/*
 * Builds the pause view once, refreshes and animates it at each show, and turns its controls into
 * resuming, opening the settings or leaving for the menu. The resume button, back and a gamepad's
 * Start lead to OnUnpauseButtonClick, which acts only while PauseManager reports a pause and hands
 * over to a countdown. The same objects serve each showing, so Show cancels the title's and
 * button's tweens before starting new ones, and Hide cancels them again and restores the title's
 * alpha.
 */
#include "ui/PausePopup.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "core/RunRecorder.h"
#include "core/PauseManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "goals/GoalManager.h"
#include "goals/GoalWidget.h"
#include "ui/InGame.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using engine::Tween;

void PausePopup::Init() {
  PopupScreen::Init();
  // Existing content marks the popup as built; going on would add a second set of children and
  // click handlers.
  if (GetContent()) return;
  ui::AddImage(ui::Fill(transform(), "Backdrop"), "ui/white", {0.05f, 0.08f, 0.15f, 0.55f});
  engine::ui::RectTransform* content = ui::Fill(transform(), "Content");
  SetContent(content);
  engine::Transform* c = content->transform();
  engine::ui::RectTransform* title = ui::Node(c, "PauseText", {0.5f, 0.5f}, {0, 330}, {900, 200});
  pauseText = ui::AddLabel(title, 140, ui::WHITE, true);
  pauseText->SetOutline(true, ui::INK, 6);
  pauseTextRectTransform = title;
  engine::ui::Button* resume = ui::MakeButton(c, "UnpauseButton", "ui/button/primary", {0.5f, 0.5f}, {0, -40},
                                              {360, 260}, [this] { OnUnpauseButtonClick(); });
  ui::AddIcon(resume, "icon/play", {140, 140}, {0, 8});
  unpauseButton = resume->gameObject()->GetComponent<engine::ui::RectTransform>();
  engine::ui::Button* menu = ui::MakeButton(c, "MenuButton", "ui/button/round", {0.5f, 0.5f}, {-120, -330},
                                            {160, 160}, [this] { OnMenuButtonClick(); });
  ui::AddIcon(menu, "icon/back", {90, 90}, {0, 4});
  engine::ui::Button* settings = ui::MakeButton(c, "SettingsButton", "ui/button/round", {0.5f, 0.5f}, {120, -330},
                                                {160, 160}, [this] { OnSettingsButtonClick(); });
  ui::AddIcon(settings, "icon/settings", {90, 90}, {0, 4});
  engine::ui::RectTransform* goals = ui::Node(c, "GoalWidget", {0.5f, 0.5f}, {0, 640}, {960, 380});
  goalWidget = goals->gameObject()->AddComponent<GoalWidget>();
  goalWidget->Build();
  // The goal widget starts inactive; each Show decides whether there is a goal to put in it.
  goals->gameObject()->SetActive(false);
}

void PausePopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(std::move(parameters));
  // Update compares this frame number with the current one to ignore a Start press from the frame
  // of opening.
  shownAt = engine::Time::frameCount();
  ShowContent();
  // Right to left, the way back to the menu and the gear trade sides; the arrow points out.
  if (engine::ui::RectTransform* content = GetContent()) {
    ui::MirrorForLanguage(content->transform(), {"MenuButton", "SettingsButton"});
    engine::Transform* menu = content->transform()->Find("MenuButton");
    if (engine::Transform* arrow = menu ? menu->Find("Icon") : nullptr) {
      ui::MirrorForLanguage(arrow->gameObject()->GetComponent<engine::ui::RectTransform>(), true);
    }
  }
  if (pauseText) pauseText->SetText(ui::UpperText("pause.title"));
  if (GoalWidget* goals = goalWidget.Get()) {
    GoalManager* manager = GoalManager::GetInstance();
    // Recently completed goals count too, so a goal finished shortly before the pause still shows
    // when no other is active.
    if (manager && (manager->HasActiveGoals() || manager->HasRecentlyCompletedGoals())) {
      goals->Show();
    } else {
      goals->InstantHide();
    }
  }
  if (engine::ui::RectTransform* title = pauseTextRectTransform.Get()) {
    Tween::Cancel(title->gameObject());
    Tween::Scale(title->gameObject(), 1.0f, 0.3f).SetFrom(engine::Vector2{2, 2}).SetEase(engine::Ease::OutQuad);
  }
  if (engine::ui::RectTransform* button = unpauseButton.Get()) {
    Tween::Cancel(button->gameObject());
    // Zero scale is set directly because the tween waits 0.95 seconds; without it the button could
    // stand at full size until then.
    button->transform()->SetLocalScale(0.0f);
    Tween::Scale(button->gameObject(), 1.0f, 0.35f)
        .SetFrom(engine::Vector2{0, 0})
        .SetDelay(0.95f)
        .SetEase(engine::Ease::OutBack)
        .SetOnComplete([this] {
          // The title starts pulsing between full and 0.35 alpha only once the button has landed,
          // 0.95 + 0.35 = 1.3 seconds after the show.
          if (engine::ui::Text* t = pauseText.Get()) {
            Tween::Alpha(t, 0.35f, 0.75f).SetFrom(1.0f).SetEase(engine::Ease::InOutQuad).SetLoopPingPong();
          }
        });
  }
}

void PausePopup::Hide() {
  PopupScreen::Hide();
  if (GoalWidget* goals = goalWidget.Get(); goals && goals->IsVisible()) goals->Hide(nullptr);
  if (engine::ui::RectTransform* title = pauseTextRectTransform.Get()) Tween::Cancel(title->gameObject());
  if (engine::ui::RectTransform* button = unpauseButton.Get()) Tween::Cancel(button->gameObject());
  // The pulse can be interrupted at any alpha down to 0.35, and Show does not set it, so it is
  // made opaque here for the next opening.
  if (engine::ui::Text* t = pauseText.Get()) t->SetAlpha(1.0f);
}

void PausePopup::OnUnpauseButtonClick() {
  // Without a pause there is nothing to resume: no note reaches the recorder and no countdown
  // starts.
  if (!PauseManager::IsPaused()) return;
  RunRecorder::NotePause(false);
  InGame::PlayCountDown();
  UIManager::Hide(ScreenNames::PAUSE);
}

void PausePopup::Update() {
  UIScreen::Update();
  // The press that opened the popup may still read as down in that same frame and would close it
  // at once. The top-screen test leaves Start alone while another screen, such as the settings,
  // takes back input.
  if (engine::Time::frameCount() != shownAt && engine::Input::GetKeyDown(engine::KeyCode::GamepadStart) &&
      ui::IsTopBackScreen(this)) {
    OnUnpauseButtonClick();
  }
}

void PausePopup::OnSettingsButtonClick() { UIManager::Show(ScreenNames::SETTINGS_POPUP); }

// Back resumes: the quit question is only asked from the menu, never in the middle of a run.
void PausePopup::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  if (!PauseManager::IsPaused()) {
    UIManager::Hide(ScreenNames::PAUSE);  // nothing to resume: just out of the way
    return;
  }
  OnUnpauseButtonClick();
}

// Leaves without passing through OnUnpauseButtonClick, so no resume is noted and no countdown
// starts for a run that is ending.
void PausePopup::OnMenuButtonClick() {
  UIManager::Hide(ScreenNames::PAUSE);
  ScreenServices::EndRun();
  UIManager::Show(ScreenNames::MENU);
}

}  // namespace tarvik
