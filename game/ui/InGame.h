/*
 * Ties the parts of a run's display into one screen object. Widgets are held through engine
 * handles, while the panel of the running mode is reached through a plain pointer to the base
 * class that the survival and campaign panels share. Steering has two sources, the enter and exit
 * calls of the turn areas and the keys, and SetLeft and SetRight take both states for their side
 * together. Work that has to wait for the goal panel or the countdown is stored as a callback
 * until then.
 */
#pragma once
// The screen of a run: the two steering areas, the glide gauge, the pause button, the mode's
// counters and the power-up buttons. It runs the countdown before play and before play resumes,
// and it is where a paused game comes back.
#include <functional>

#include "UIManagement/UIScreen.h"
#include "core/EventManager.h"
#include "core/IGameStateObserver.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "goals/IGoalCompleteObserver.h"
#include "ui/InGamePowerUpButtonToggle.h"
#include "ui/InGameCampaignContent.h"
#include "ui/InGameSurvivalContent.h"

namespace tarvik {

// Forward declarations are enough here because these types appear only as pointers or handle
// arguments. A source file that calls their methods must include their headers.
class GameCountDown;
class GoalCompleteWidget;
class GoalWidget;
class InGameCurrency;
class Player;

class InGame : public Com::Quenlow::UI::UIScreen,
               public IGameStateObserver,
               public IEventDispatcher,
               public IGoalCompleteObserver {
 public:
  static constexpr float CONTAINER_ENTRY_TIME = 0.35f;
  static constexpr float STEERING_HIGHLIGHT_ALPHA = 0.3f;

  static InGame* instance;
  // Returns the static pointer as it stands and creates nothing, so test the result before using
  // it.
  static InGame* GetInstance() { return instance; }

  ~InGame() override;

  void Init() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  // Places the HUD for the player's language (on show, and on a change of language mid-run).
  void PlaceForLanguage();
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;
  void OnApplicationPause(bool paused) override;

  // IGameStateObserver
  void OnPause() override;
  // The end of a pause changes nothing here by itself.
  void OnUnpause() override {}

  // Static, so it has no screen of its own and can reach the members only through a pointer such
  // as instance.
  static void PlayCountDown();
  void Clear();

  void OnTurnLeftButtonEnter();
  void OnTurnLeftButtonExit();
  void OnTurnRightButtonEnter();
  void OnTurnRightButtonExit();
  void OnPauseButtonClick();
  void OnCloseGoalsButtonClick();
  // The goal panel before the countdown; `onClosed` runs once the player closed it and it is gone.
  void ShowGoalsPanel(std::function<void()> onClosed);
  // The completion toast.
  void OnGoalComplete(Goal* goal) override;
  // The handle getters lend a raw pointer that can be null, so test it at each use instead of
  // storing it.
  GoalWidget* GetGoalWidget() const { return goalWidget.Get(); }
  GoalCompleteWidget* GetGoalCompleteWidget() const { return goalCompleteWidget.Get(); }

  void EnableTurnLeftButtonHighlight();
  void DisableTurnLeftButtonHighlight();
  void EnableTurnRightButtonHighlight();
  void DisableTurnRightButtonHighlight();

  // Both panels can be shown, hidden and cleared through their common base. Relabel and
  // PlaceForLanguage exist only on the concrete types, so a change of language needs these two
  // getters.
  InGameSurvivalContent* GetSurvivalContent() const { return survivalGameModeContent.Get(); }
  InGameCampaignContent* GetCampaignContent() const { return campaignGameModeContent.Get(); }
  InGameCurrency* GetCurrencies() const { return currencies.Get(); }
  InGameGameModeContent* GetCurrentGameModeContent() const { return currentGameModeContent; }
  InGamePowerUpButtonToggle* GetPowerUpButtonToggle() const { return powerUpButtonToggle.Get(); }
  engine::ui::RectTransform* GetUIContainer() const { return uiContainer.Get(); }
  engine::ui::Slider* GetSlideSlider() const { return slideSlider.Get(); }
  engine::ui::Button* GetPauseButton() const { return pauseButton.Get(); }
  engine::ui::Button* GetTurnLeftButton() const { return turnLeftButton.Get(); }
  engine::ui::Button* GetTurnRightButton() const { return turnRightButton.Get(); }
  engine::ui::Text* GetCountDownText() const { return countDownText.Get(); }
  engine::GameObject* GetCountDownObject() const { return countDownObject.Get(); }
  GameCountDown* GetGameCountDown() const { return gameCountDown.Get(); }

  engine::Handle<engine::ui::Image> turnLeftButtonImage, turnRightButtonImage;

 private:
  void Build(engine::Transform* area);
  void OnCountDownComplete();
  void RunCountDown();
  void SteerFromKeys();
  void SetLeft(bool pointer, bool keys);
  void SetRight(bool pointer, bool keys);

  engine::Handle<engine::ui::RectTransform> uiContainer;
  engine::Handle<InGamePowerUpButtonToggle> powerUpButtonToggle;
  engine::Handle<InGameSurvivalContent> survivalGameModeContent;
  engine::Handle<InGameCampaignContent> campaignGameModeContent;
  // Not a handle: it starts null and does not turn null by itself when the panel it points to is
  // destroyed.
  InGameGameModeContent* currentGameModeContent = nullptr;
  engine::Handle<engine::ui::Slider> slideSlider;
  engine::Handle<engine::ui::Button> pauseButton, turnLeftButton, turnRightButton;
  engine::Handle<GameCountDown> gameCountDown;
  engine::Handle<InGameCurrency> currencies;
  engine::Handle<engine::GameObject> countDownObject;
  engine::Handle<engine::ui::Text> countDownText;
  engine::Handle<GoalWidget> goalWidget;
  engine::Handle<GoalCompleteWidget> goalCompleteWidget;
  // Empty until a caller supplies one. Calling an empty std::function throws, so test it first;
  // the same holds for onCountDownCompleteCallback.
  std::function<void()> onGoalsPanelClosed;
  bool goalsPanelOpen = false;  // shown and not yet closed (false while it leaves)
  bool goalObserver = false;
  engine::Handle<Player> player;
  std::function<void()> onCountDownCompleteCallback;
  bool registeredAsObserver = false;
  int entryTween = -1;
  // Pointer and key states are kept apart so that ending one input does not erase the other. With
  // leftByPointer and leftByKeys both true, clearing the first still leaves the second on record.
  bool leftByPointer = false, leftByKeys = false, rightByPointer = false, rightByKeys = false;
  bool leftHeld = false, rightHeld = false;
};

}  // namespace tarvik
