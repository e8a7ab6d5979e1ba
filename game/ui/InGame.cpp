/*
 * Builds the in-flight screen in code and runs it from Show to Hide. Show picks the survival or
 * campaign content, then opens the goals panel or starts the countdown directly; when the
 * countdown ends, the start callback runs, a paused game resumes and the controls grow in. During
 * flight, Update feeds the glide gauge and merges keys with the pointer state kept by the steering
 * areas, so the aircraft hears of a turn when it starts or ends. Pausing is off from the start of
 * a countdown until the controls have grown in, and the Back key works around that by stopping the
 * countdown first.
 */
#include "ui/InGame.h"

#include "core/RunRecorder.h"

#include <cmath>
#include <string>
#include <utility>

#include "UIManagement/UIManager.h"
#include "core/CustomEvent.h"
#include "core/GameManager.h"
#include "modes/GameMode.h"
#include "core/PauseManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "flight/Player.h"
#include "goals/GoalCompleteWidget.h"
#include "goals/GoalManager.h"
#include "goals/GoalWidget.h"
#include "items/InGameCurrency.h"
#include "modes/GameCountDown.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"
#include "ui/InGameParameter.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using Com::Quenlow::UI::UIScreen;
using engine::Input;
using engine::KeyCode;
using engine::Tween;
using engine::ui::RectTransform;

// The screen that the static PlayCountDown acts on; Init sets it, and it is null before the first
// Init and after that screen is destroyed.
InGame* InGame::instance = nullptr;

// The pointer is cleared only if it still refers to this object, because a later screen's Init may
// already have replaced it. The goal observer is removed here too, for a screen destroyed while
// shown, when Hide has not done it.
InGame::~InGame() {
  if (instance == this) instance = nullptr;
  if (goalObserver) {
    if (GoalManager* goals = GoalManager::GetInstance()) goals->RemoveObserver(this);
  }
}

void InGame::Init() {
  SetSafeAreaEnabled(true);
  RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  UIScreen::Init();
  instance = this;
  // The widgets are built once: uiContainer is the first thing Build sets, so a second Init finds
  // it and does not create a duplicate set.
  if (!uiContainer) Build(area->transform());
  if (survivalGameModeContent) survivalGameModeContent->Init();
  if (powerUpButtonToggle) powerUpButtonToggle->Init();
}

void InGame::Build(engine::Transform* area) {
  RectTransform* container = ui::Fill(area, "UIContainer");
  uiContainer = container;
  engine::Transform* c = container->transform();

  // Steering: each half of the screen below the counters, wide and tall enough for a thumb.
  auto steering = [&](const char* name, float anchorX, const char* icon, auto onEnter, auto onExit) {
    RectTransform* rt = engine::ui::CreateUIObject(name, c);
    // Each area spans half the width, from anchorX to anchorX + 0.5. The height is the parent's
    // less 340, and the centre moves down by half of that, so the whole cut comes off the top. In
    // a parent 1080 by 1920 the left area covers x 0 to 540 and y 0 to 1580.
    rt->SetAnchors({anchorX, 0}, {anchorX + 0.5f, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, -170});
    rt->SetSizeDelta({0, -340});
    // Fully transparent, yet needed: it is the surface the pointer hits, and the highlight methods
    // show it by raising its alpha.
    engine::ui::Image* image = ui::AddImage(rt, "ui/white", {1, 1, 1, 0});
    auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTransition(engine::ui::Selectable::Transition::None);
    // Enter and exit are used instead of a click because a turn lasts as long as the pointer stays
    // in the area. A thumb sliding across the middle leaves one half and enters the other, which
    // swaps the turn without lifting.
    button->onPointerEnter.AddListener(onEnter);
    button->onPointerExit.AddListener(onExit);
    RectTransform* hint = ui::Node(rt->transform(), "Hint", {0.5f, 0}, {0, 330}, {200, 200});
    ui::AddImage(hint, icon, {1, 1, 1, 0.35f})->SetRaycastTarget(false);
    return std::pair{image, button};
  };
  auto [leftImage, leftButton] = steering("TurnLeftArea", 0.0f, "icon/turn_left", [this] { OnTurnLeftButtonEnter(); },
                                          [this] { OnTurnLeftButtonExit(); });
  auto [rightImage, rightButton] = steering("TurnRightArea", 0.5f, "icon/turn_right",
                                            [this] { OnTurnRightButtonEnter(); }, [this] { OnTurnRightButtonExit(); });
  turnLeftButtonImage = leftImage;
  turnRightButtonImage = rightImage;
  turnLeftButton = leftButton;
  turnRightButton = rightButton;

  RectTransform* counters = engine::ui::CreateUIObject("SurvivalContent", c);
  counters->Stretch();
  survivalGameModeContent = counters->gameObject()->AddComponent<InGameSurvivalContent>();
  survivalGameModeContent->Build();
  RectTransform* campaign = engine::ui::CreateUIObject("CampaignContent", c);
  campaign->Stretch();
  campaignGameModeContent = campaign->gameObject()->AddComponent<InGameCampaignContent>();
  campaignGameModeContent->Build();
  // Starts switched off; Show switches off whichever content the mode does not use and hands over
  // to the chosen one's own Show.
  campaign->gameObject()->SetActive(false);

  // The glide gauge: time left for a side glide.
  // Above the banner's strip (160 units at the bottom edge) so that neither hides the other.
  RectTransform* gauge = ui::Node(c, "SlideSlider", {0.5f, 0}, {0, 230}, {520, 46});
  ui::AddImage(gauge, "ui/progress/back")->SetRaycastTarget(false);
  RectTransform* fillArea = ui::Fill(gauge->transform(), "FillArea", 0);
  RectTransform* fill = engine::ui::CreateUIObject("Fill", fillArea->transform());
  fill->Stretch();
  ui::AddImage(fill, "ui/progress/fill")->SetRaycastTarget(false);
  auto* slider = gauge->gameObject()->AddComponent<engine::ui::Slider>();
  // The slider is a display here: Update writes its value, and the player must not be able to drag
  // it.
  slider->SetInteractable(false);
  slider->SetTransition(engine::ui::Selectable::Transition::None);
  // The aircraft reports the glide time left as a percentage.
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(100.0f);
  slider->SetFillRect(fill);
  slider->SetValue(100.0f);
  slideSlider = slider;

  engine::ui::Button* pause = ui::MakeButton(c, "PauseButton", "ui/button/round", {1, 1}, {-100, -100}, {150, 150},
                                             [this] { OnPauseButtonClick(); });
  ui::AddIcon(pause, "icon/pause", {80, 80}, {0, 4});
  pauseButton = pause;

  // Below the in-flight wallet, which slides in at the same edge.
  RectTransform* toggle = ui::Node(c, "PowerUpButtons", {0, 1}, {110, -530}, {180, 900});
  toggle->SetPivot({0.5f, 1});
  powerUpButtonToggle = toggle->gameObject()->AddComponent<InGamePowerUpButtonToggle>();
  // These five types match the five number keys read in SteerFromKeys, so a change in their number
  // or order also changes what the keys reach.
  powerUpButtonToggle->Build({PowerUpType::EXPLOSIVE, PowerUpType::SHIELD, PowerUpType::SPEED_UP,
                              PowerUpType::SLOW_DOWN, PowerUpType::GHOST});

  // The in-flight wallet: slides in from the left edge below the counters when a balance changes.
  RectTransform* wallet = engine::ui::CreateUIObject("Currencies", area);
  // The wallet hangs from the safe area and not from the container, so switching the container off
  // for a pause or a countdown does not take the wallet with it.
  wallet->SetAnchors({0, 1}, {0, 1});
  wallet->SetPivot({0, 1});
  wallet->SetAnchoredPosition({0, -280});
  wallet->SetSizeDelta({330, 230});
  auto* inFlight = wallet->gameObject()->AddComponent<InGameCurrency>();
  // Builds one balance row and hands its box, icon and text back through the reference parameters,
  // which are the wallet component's own fields. The component can therefore work on them without
  // looking anything up by name.
  auto counter = [&](const char* name, const char* icon, float y, engine::GameObject*& container,
                     engine::GameObject*& iconObject, engine::ui::Text*& text) {
    RectTransform* box = ui::Node(wallet->transform(), name, {0, 1}, {160, y}, {300, 100});
    ui::AddImage(box, "ui/panel/dark", {1, 1, 1, 0.85f})->SetRaycastTarget(false);
    RectTransform* i = ui::Node(box->transform(), "Icon", {0, 0.5f}, {50, 0}, {84, 84});
    ui::AddImage(i, icon)->SetRaycastTarget(false);
    RectTransform* t = ui::Node(box->transform(), "Amount", {0.5f, 0.5f}, {35, 0}, {190, 80});
    text = ui::AddLabel(t, 52, ui::WHITE, true);
    text->SetAlignment(engine::ui::TextAnchor::MiddleRight);
    container = box->gameObject();
    iconObject = i->gameObject();
  };
  counter("SoftCurrency", "icon/coin", -55, inFlight->softCurrencyContainer, inFlight->softCurrencyIcon,
          inFlight->softCurrencyText);
  counter("HardCurrency", "icon/gem", -170, inFlight->hardCurrencyContainer, inFlight->hardCurrencyIcon,
          inFlight->hardCurrencyText);
  currencies = inFlight;

  // Above the aircraft (the centre of the view), which stays in sight while the digits count.
  RectTransform* countDown = ui::Node(area, "CountDown", {0.5f, 0.5f}, {0, 470}, {900, 400});
  // The countdown also lives outside the container, which is switched off while the digits run.
  RectTransform* digits = ui::Fill(countDown->transform(), "Text");
  engine::ui::Text* text = ui::AddLabel(digits, 260, ui::WHITE, true, 60);
  auto* countDownComponent = countDown->gameObject()->AddComponent<GameCountDown>();
  countDownComponent->outputText = text;
  countDownComponent->outlineColor = {0.12f, 0.17f, 0.27f, 0.5f};
  countDownComponent->shadowColor = {0.12f, 0.17f, 0.27f, 0.5f};
  gameCountDown = countDownComponent;
  countDownText = text;
  countDownObject = countDown->gameObject();
  // Whether this object is active is how OnBackButtonClick tells that a countdown is running, so
  // it has to start inactive.
  countDown->gameObject()->SetActive(false);

  // The goal panel before the countdown (closed by the player) and the completion toast.
  RectTransform* panel = ui::Node(area, "GoalWidget", {0.5f, 0.5f}, {0, 200}, {960, 420});
  goalWidget = panel->gameObject()->AddComponent<GoalWidget>();
  goalWidget->Build();
  engine::ui::Button* close = ui::MakeButton(panel->transform(), "CloseGoalsButton", "ui/button/primary", {0.5f, 0},
                                             {0, -170}, {300, 220}, [this] { OnCloseGoalsButtonClick(); });
  ui::AddIcon(close, "icon/play", {120, 120}, {0, 8});
  panel->gameObject()->SetActive(false);
  RectTransform* toast = ui::Node(area, "GoalCompleteWidget", {0.5f, 1}, {0, GoalCompleteWidget::SHOWN_Y}, {900, 170});
  toast->SetPivot({0.5f, 1});
  goalCompleteWidget = toast->gameObject()->AddComponent<GoalCompleteWidget>();
  goalCompleteWidget->Init();
}

void InGame::Start() {
  UIScreen::Start();
  if (GameManager* gm = GameManager::GetInstance()) {
    // The flag records that the registration took place, so OnDestroy does not try to remove an
    // observer that was never added when no GameManager existed.
    gm->AddGameStateObserver(this);
    registeredAsObserver = true;
  }
  if (InGameCurrency* c = currencies.Get()) c->Init();
}

void InGame::OnDestroy() {
  if (registeredAsObserver) {
    if (GameManager* gm = GameManager::GetInstance()) gm->RemoveGameStateObserver(this);
  }
  registeredAsObserver = false;

}

void InGame::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(parameters);
  PlaceForLanguage();
  // Looked up again at each Show, so the gauge follows the aircraft that exists now and not one
  // from an earlier run.
  player = Player::GetInstance();
  if (InGameCurrency* c = currencies.Get()) c->InstantHide();
  // With no parameter, or one of another type, the cast gives null and both the content and the
  // countdown callback stay as they were.
  if (auto p = std::dynamic_pointer_cast<InGameParameter>(parameters)) {
    InGameSurvivalContent* survival = survivalGameModeContent.Get();
    InGameCampaignContent* campaign = campaignGameModeContent.Get();
    if (ScreenServices::IsCampaignMode(p->GetGameMode())) {
      if (survival) survival->gameObject()->SetActive(false);
      currentGameModeContent = campaign;
    } else {
      if (campaign) campaign->gameObject()->SetActive(false);
      currentGameModeContent = survival;
    }
    if (currentGameModeContent) currentGameModeContent->Show(p->GetGameMode());
    // Kept until the countdown ends, since the goals panel may stay open for any length of time
    // before it.
    onCountDownCompleteCallback = p->GetCountDownCompleteCallback();
  }
  // The controls stay off until OnCountDownComplete. SteerFromKeys checks the same active flag, so
  // this also shuts out keys and gamepad.
  if (RectTransform* c = uiContainer.Get()) c->gameObject()->SetActive(false);
  if (GoalCompleteWidget* toast = goalCompleteWidget.Get()) toast->InstantHide();
  // The flag keeps a second Show without a Hide between from registering the same observer twice.
  if (GoalManager* goals = GoalManager::GetInstance(); goals && !goalObserver) {
    goals->RegisterObserver(this);
    goalObserver = true;
  }
  // A returning player first sees the run's goals; the countdown starts when the panel closes.
  const ScreenServices& services = ScreenServices::Get();
  // Both service hooks are tested before use because they may be unset. If there is no save, no
  // earlier play, a missing hook or no goals, the panel is put away at once and the countdown
  // starts directly.
  auto save = SaveManger::GetSaveData<TarvikSaveData>();
  if (save && save->HasAlreadyPlayed() && services.hasActiveOrRecentGoals && services.showGoalsPanel &&
      services.hasActiveOrRecentGoals()) {
    services.showGoalsPanel([] { PlayCountDown(); });
  } else {
    if (GoalWidget* panel = goalWidget.Get()) panel->InstantHide();
    PlayCountDown();
  }
  ScreenServices::ShowBanner();
}

void InGame::PlaceForLanguage() {
  // Right to left, the pause button and the power-up column trade sides, and the score's star
  // sits right of the number.
  ui::MirrorForLanguage(this, {"UIContainer/PauseButton", "UIContainer/PowerUpButtons",
                               "UIContainer/SurvivalContent/ScoreBox/TokenScoreIcon",
                               "UIContainer/SurvivalContent/ScoreBox/TokenScoreText"});
  // The in-flight wallet keeps to the power-up column's edge (it sits above it) and slides in
  // from there; its icons sit on the edge's side of the numbers.
  ui::MirrorForLanguage(this, {"Currencies", "Currencies/SoftCurrency", "Currencies/SoftCurrency/Icon",
                               "Currencies/SoftCurrency/Amount", "Currencies/HardCurrency",
                               "Currencies/HardCurrency/Icon", "Currencies/HardCurrency/Amount"});
  // The amounts are aligned away from their icons: right-aligned when the icon is on the left,
  // left-aligned once the row is mirrored.
  if (InGameCurrency* wallet = currencies.Get()) {
    const auto align = ui::RightToLeft() ? engine::ui::TextAnchor::MiddleLeft : engine::ui::TextAnchor::MiddleRight;
    for (engine::ui::Text* text : {wallet->softCurrencyText, wallet->hardCurrencyText}) {
      if (text) text->SetAlignment(align);
    }
    wallet->SettleSlide();  // a slide under way when the language changed ends where the panel now belongs
  }
  if (InGameCampaignContent* campaign = campaignGameModeContent.Get()) campaign->PlaceForLanguage();
  if (InGameSurvivalContent* survival = survivalGameModeContent.Get()) survival->Relabel();
}

void InGame::Hide() {
  UIScreen::Hide();
  // The flag is cleared along with the removal, so the next Show registers again and the
  // destructor does not remove twice.
  if (goalObserver) {
    if (GoalManager* goals = GoalManager::GetInstance()) goals->RemoveObserver(this);
    goalObserver = false;
  }
  if (currentGameModeContent) currentGameModeContent->Hide();
  if (powerUpButtonToggle) powerUpButtonToggle->OnHide();
  // The grow-in must not run on behind a hidden screen, as its last step shows the power-up
  // buttons and enables pausing.
  Tween::Cancel(entryTween);
  // A countdown cut short by the screen going stops with it (an inactive object gets no frames).
  if (engine::GameObject* o = countDownObject.Get()) o->SetActive(false);
  // A hidden control sends its exit; keys held over a screen change are dropped too.
  SetLeft(false, false);
  // Clearing both sources sends the turn's end if one was under way; otherwise the aircraft would
  // keep turning with no control left to release.
  SetRight(false, false);
}

// Static, so that a callback can start the countdown without holding a screen that may be gone by
// then. Pausing is turned off here and comes back when the controls have grown in, or earlier if
// the Back key interrupts.
void InGame::PlayCountDown() {
  PauseManager::SetPauseEnabled(false);
  if (instance) instance->RunCountDown();
}

void InGame::RunCountDown() {
  GameCountDown* countDown = gameCountDown.Get();
  if (!countDown) return;
  // The callback holds a handle instead of a bare pointer: if the screen is destroyed while the
  // digits run, Get returns null and nothing is called.
  engine::Handle<InGame> self(this);
  countDown->Play([self] {
    if (InGame* screen = self.Get()) screen->OnCountDownComplete();
  });
}

void InGame::OnCountDownComplete() {
  if (onCountDownCompleteCallback) {
    // The callback is moved out and the field emptied before the call, so it runs once per Show.
    // The countdown after a resume finds it empty and skips it, and a callback that stores a new
    // one does not have it wiped afterwards.
    auto callback = std::move(onCountDownCompleteCallback);
    onCountDownCompleteCallback = nullptr;
    callback();
  }
  // A countdown after a resume runs with the game still paused, and this is where play really
  // continues. At the first countdown there is normally no pause to lift.
  if (PauseManager::IsPaused()) PauseManager::Unpause();
  RectTransform* c = uiContainer.Get();
  // A screen hidden in the meantime gets no controls, though the callback and the unpause above
  // have already run.
  if (!c || !IsVisible()) return;
  c->gameObject()->SetActive(true);
  // The scale is set at once as well as in the tween's start value, so the container does not
  // appear at its old size before the tween's first step.
  c->transform()->SetLocalScale(1.5f);
  Tween::Cancel(entryTween);
  entryTween = Tween::Scale(c->gameObject(), 1.0f, CONTAINER_ENTRY_TIME)
                   .SetFrom(engine::Vector2{1.5f, 1.5f})
                   .SetEase(engine::Ease::InBack)
                   .SetOnComplete([this] {
                     // The daily challenge flies without the stock's power-ups: no buttons for them.
                     GameManager* gm = GameManager::GetInstance();
                     const bool daily = gm && gm->GetGameMode() && gm->GetGameMode()->GetGameModeType() == GameModeType::DAILY;
                     // The buttons wait for the end of the growth, and pausing is allowed from the
                     // same moment.
                     if (powerUpButtonToggle && !daily) powerUpButtonToggle->OnShow();
                     PauseManager::SetPauseEnabled(true);
                   })
                   .id();
}

void InGame::Update() {
  UIScreen::Update();
  // The handle gives null once the aircraft is gone, and the gauge then keeps its last value.
  if (Player* p = player.Get(); p && slideSlider) slideSlider->SetValue(p->GetGlidingRemainingTimePercentage());
  SteerFromKeys();
}

void InGame::SteerFromKeys() {
  RectTransform* c = uiContainer.Get();
  // With the container off both sides stay false, so a key held when a pause opens counts as
  // released at the next Update, and its turn ends.
  const bool controls = c && c->gameObject()->activeSelf();
  bool left = false, right = false;
  if (controls) {
    // The stick has to pass half its travel: -0.6 turns left, while -0.5 exactly does not. Left
    // and right are read independently, so both can be held at once.
    left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::GamepadDpadLeft) ||
           Input::GetKey(KeyCode::GamepadLeftShoulder) || Input::gamepadStick().x < -0.5f;
    right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D) ||
            Input::GetKey(KeyCode::GamepadDpadRight) || Input::GetKey(KeyCode::GamepadRightShoulder) ||
            Input::gamepadStick().x > 0.5f;
    // Number keys use the stored power-ups, in the order of their buttons; on a gamepad X and Y use
    // the first and the second button shown, and Start pauses.
    if (InGamePowerUpButtonToggle* toggle = powerUpButtonToggle.Get()) {
      constexpr KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5};
      // Number keys go by a button's place in the full list, gamepad buttons by its place among
      // those shown. If the first button is hidden and the second is visible, key 1 does nothing,
      // key 2 presses the second, and X presses the second as well because it is the first one
      // shown.
      int shown = 0;
      for (size_t i = 0; i < toggle->powerUpButtons.size() && i < 5; ++i) {
        InGamePowerUpButton* b = toggle->powerUpButtons[i];
        // Skipped before shown is raised, so a hidden button does not use up X or Y.
        if (!b->IsVisible() || !b->GetButton()) continue;
        const bool pad = (shown == 0 && Input::GetKeyDown(KeyCode::GamepadX)) ||
                         (shown == 1 && Input::GetKeyDown(KeyCode::GamepadY));
        ++shown;
        if (Input::GetKeyDown(keys[i]) || pad) b->GetButton()->Press();
      }
    }
    if (Input::GetKeyDown(KeyCode::GamepadStart)) OnPauseButtonClick();
  }
  // The pointer's state is passed back unchanged, so a frame without keys does not end a turn held
  // by a finger.
  SetLeft(leftByPointer, left);
  SetRight(rightByPointer, right);
}

// Pointer and keys are kept apart and a turn lasts while either holds. With a finger on the left
// half and A held, lifting the finger leaves held true and nothing is sent; releasing A then makes
// it false and sends TURN_LEFT_END. Update calls this every frame, so the comparison with leftHeld
// is what limits the aircraft call and the event to real changes.
void InGame::SetLeft(bool pointer, bool keys) {
  leftByPointer = pointer;
  leftByKeys = keys;
  const bool held = pointer || keys;
  if (held == leftHeld) return;
  leftHeld = held;
  if (Player* p = Player::GetInstance()) p->SetMoveToLeft(held);
  EventManager::Dispatch(held ? CustomEvent::TURN_LEFT_START : CustomEvent::TURN_LEFT_END, this);
}

// The same rule for the right side, with its own state, so pressing right does not release left.
void InGame::SetRight(bool pointer, bool keys) {
  rightByPointer = pointer;
  rightByKeys = keys;
  const bool held = pointer || keys;
  if (held == rightHeld) return;
  rightHeld = held;
  if (Player* p = Player::GetInstance()) p->SetMoveToRight(held);
  EventManager::Dispatch(held ? CustomEvent::TURN_RIGHT_START : CustomEvent::TURN_RIGHT_END, this);
}

// The pointer handlers change their own source and pass on the last known key state, so leaving
// the area with a key still held keeps the turn going.
void InGame::OnTurnLeftButtonEnter() { SetLeft(true, leftByKeys); }
void InGame::OnTurnLeftButtonExit() { SetLeft(false, leftByKeys); }
void InGame::OnTurnRightButtonEnter() { SetRight(true, rightByKeys); }
void InGame::OnTurnRightButtonExit() { SetRight(false, rightByKeys); }

void InGame::OnPauseButtonClick() {
  // Ignored while pausing is disabled, as in a countdown, and when already paused, so a second
  // press does not open the pause screen again.
  if (!PauseManager::IsPauseEnabled() || PauseManager::IsPaused()) return;
  PauseManager::Pause();
  // Asked again after the call, so the recorder notes a pause only if the game really entered one.
  if (PauseManager::IsPaused()) RunRecorder::NotePause(true);
  UIManager::Show(ScreenNames::PAUSE);
}

void InGame::OnBackButtonClick(bool /*deviceButton*/) {
  // With another screen on top, the key belongs to that one.
  if (!ui::IsTopBackScreen(this)) return;
  // On the goals panel before the countdown Escape closes it, as its button does (the countdown
  // follows); while the panel leaves it does nothing, so no pause ever opens over the panel.
  if (GoalWidget* panel = goalWidget.Get(); panel && panel->IsVisible()) {
    if (goalsPanelOpen) OnCloseGoalsButtonClick();
    return;
  }
  // Escape pauses during a countdown too (the run's first, or the one after a resume) and while
  // the controls grow in, as it does in the run; resuming counts down again.
  engine::GameObject* countDown = countDownObject.Get();
  const bool countingDown = countDown && countDown->activeSelf();
  const bool entering = Tween::IsTweening(entryTween);
  // This case comes before the ordinary pause because OnPauseButtonClick would refuse: pausing is
  // still disabled at this point.
  if (countingDown || entering) {
    // The countdown and the growth are both stopped first, so neither can go on to unpause the
    // game or bring the controls back under the pause screen.
    if (GameCountDown* c = gameCountDown.Get()) c->Stop();
    Tween::Cancel(entryTween);
    // During the first countdown the game is not paused yet, so pausing is enabled and then
    // carried out, in that order. During a countdown after a resume it is still paused, so this
    // block is skipped and the pause screen simply opens again.
    if (!PauseManager::IsPaused()) {
      PauseManager::SetPauseEnabled(true);
      PauseManager::Pause();
      RunRecorder::NotePauseByBackKey();
    }
    if (PauseManager::IsPaused()) UIManager::Show(ScreenNames::PAUSE);
    return;
  }
  if (!PauseManager::IsPaused()) OnPauseButtonClick();
}

void InGame::OnApplicationPause(bool paused) {
  // Going to the background pauses; coming back does nothing here, so the player returns to the
  // pause screen and resumes by hand.
  if (paused && IsVisible() && ScreenServices::IsPlaying()) {
    OnPauseButtonClick();
    // Between frames, as the focus lost is: the record keeps it so.
    RunRecorder::NotePausedBetweenFrames();
  }
}

void InGame::OnPause() {
  // Hiding the container also stops key steering; OnCountDownComplete switches it on again after
  // the resume.
  if (RectTransform* c = uiContainer.Get()) c->gameObject()->SetActive(false);
}

void InGame::ShowGoalsPanel(std::function<void()> onClosed) {
  GoalWidget* panel = goalWidget.Get();
  // Without a panel the follow-up runs at once, since the countdown depends on it and the run
  // would otherwise never start.
  if (!panel) {
    if (onClosed) onClosed();
    return;
  }
  onGoalsPanelClosed = std::move(onClosed);
  // True from opening until the close is requested, not until the panel has left.
  // OnBackButtonClick uses the difference to ignore further presses while the panel is leaving.
  goalsPanelOpen = true;
  panel->Show();
}

void InGame::OnCloseGoalsButtonClick() {
  RunRecorder::NoteGoalsClosed();
  GoalWidget* panel = goalWidget.Get();
  // The follow-up is taken out of the field before anything runs, so a second click cannot start
  // it twice and one stored by a later ShowGoalsPanel is not lost.
  auto closed = std::move(onGoalsPanelClosed);
  onGoalsPanelClosed = nullptr;
  goalsPanelOpen = false;
  // A panel closed with no follow-up stored still leads to the countdown.
  if (!closed) closed = [] { PlayCountDown(); };
  // A visible panel receives the follow-up along with the request to hide; one already gone has
  // nothing to wait for, so the follow-up runs directly.
  if (panel && panel->IsVisible()) {
    panel->Hide(std::move(closed));
  } else {
    closed();
  }
}

void InGame::OnGoalComplete(Goal* goal) {
  if (GoalCompleteWidget* toast = goalCompleteWidget.Get()) toast->Show(goal);
}

void InGame::Clear() {
  if (currentGameModeContent) currentGameModeContent->Clear();
}

void InGame::EnableTurnLeftButtonHighlight() {
  // Changes the alpha of the touch surface alone; the arrow hint is a separate image and keeps its
  // own 0.35.
  if (engine::ui::Image* i = turnLeftButtonImage.Get()) i->SetAlpha(STEERING_HIGHLIGHT_ALPHA);
}
void InGame::DisableTurnLeftButtonHighlight() {
  // Back to the zero alpha set in Build; the area still takes the pointer, so steering does not
  // depend on the highlight.
  if (engine::ui::Image* i = turnLeftButtonImage.Get()) i->SetAlpha(0.0f);
}
void InGame::EnableTurnRightButtonHighlight() {
  if (engine::ui::Image* i = turnRightButtonImage.Get()) i->SetAlpha(STEERING_HIGHLIGHT_ALPHA);
}
void InGame::DisableTurnRightButtonHighlight() {
  if (engine::ui::Image* i = turnRightButtonImage.Get()) i->SetAlpha(0.0f);
}

}  // namespace tarvik
