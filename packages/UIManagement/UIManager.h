#pragma once
// Shows and hides the screens under its canvas by name. Full screens replace each other and leave a
// back stack; popups open over whatever is visible. Game code uses only the static operations.
#include <map>
#include <string>
#include <vector>

#include "UIManagement/BackScreenCommand.h"
#include "UIManagement/IUIScreenParameter.h"
#include "UIManagement/OverlapTrigger.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Com::Quenlow::UI {

class UIScreen;

class UIManager : public engine::Behaviour {
 public:
  UIManager() = default;
  ~UIManager() override;

  static void Show(const std::string& screenName, UIScreenParameterPtr parameters = nullptr);
  static void Hide(const std::string& screenName);
  static UIScreen* GetScreenByName(const std::string& screenName);
  static void BackToPreviousScreen();
  static engine::ui::Canvas* GetMainCanvas();
  static bool IsVisibleInsideScreen(const engine::ui::RectTransform* rect);

  static UIManager* GetInstance() { return instance; }

  // Registration: every screen below the manager, inactive ones included.
  void Awake() override;
  void OnDestroy() override;

  // Inspection (tests, debugging).
  UIScreen* GetCurrentScreen() const { return currentScreen.Get(); }
  const std::vector<BackScreenCommand>& GetBackScreenStack() const { return backScreenStack; }
  std::vector<UIScreen*> GetActiveScreens() const;
  // The same one by one, without a copy (per-frame readers); an entry may be null once its screen
  // is gone.
  size_t GetActiveScreenCount() const { return activeScreens.size(); }
  UIScreen* GetActiveScreen(size_t index) const { return index < activeScreens.size() ? activeScreens[index].Get() : nullptr; }

 private:
  void ShowScreen(const std::string& screenName, UIScreenParameterPtr parameters);
  void HideScreen(const std::string& screenName);
  void HideScreen(UIScreen* screen);
  void UpdateBackScreenStack(UIScreen* screen);
  void CheckOverlap(UIScreen* screen, OverlapTrigger trigger);
  void AddActive(UIScreen* screen);
  void RemoveActive(UIScreen* screen);

  static UIManager* instance;

  engine::Handle<engine::ui::Canvas> canvas;
  std::map<std::string, engine::Handle<UIScreen>> screens;
  engine::Handle<UIScreen> currentScreen;
  std::vector<BackScreenCommand> backScreenStack;
  std::vector<engine::Handle<UIScreen>> activeScreens;
};

}  // namespace Com::Quenlow::UI
