/*
 * Keeps the registry of screens by object name and decides what happens when one is shown or
 * hidden. The static calls forward to the instance set in Awake and do nothing without one. A full
 * screen goes through the back stack, hides the current screen and takes its place, while a popup
 * skips both steps. Either kind then notifies the visible screens below it and joins the active
 * list, and hiding undoes this in a similar way. Screens are held by handle, so entries are
 * checked for null before use.
 */
#include "UIManagement/UIManager.h"

#include <algorithm>
#include <utility>

#include "UIManagement/UIScreen.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Com::Quenlow::UI {

using engine::Log;

UIManager* UIManager::instance = nullptr;

UIManager::~UIManager() {
  // Only the registered manager clears the pointer, so an older one destroyed after a newer one's
  // Awake does not unregister it.
  if (instance == this) instance = nullptr;
}

void UIManager::Awake() {
  instance = this;
  canvas = gameObject()->GetComponent<engine::ui::Canvas>();
  backScreenStack.clear();
  activeScreens.clear();
  currentScreen.Reset();

  screens.clear();
  std::vector<UIScreen*> found;
  gameObject()->GetComponentsInChildren<UIScreen>(found, true);
  for (UIScreen* screen : found) {
    // Runs before the duplicate check, so a duplicate is initialised too, which in the base class
    // hides it.
    screen->Init();
    const std::string& name = screen->gameObject()->name();
    if (screens.count(name)) {
      // Names are the keys game code shows screens by; a second one could never be reached.
      Log::Warning("[ScreenManager]: {Awake} Tela " + name + " duplicada. Apenas a primeira será usada.");
      continue;
    }
    screens[name] = screen;
  }
}

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::Show(const std::string& screenName, UIScreenParameterPtr parameters) {
  if (instance) instance->ShowScreen(screenName, std::move(parameters));
}

void UIManager::Hide(const std::string& screenName) {
  if (instance) instance->HideScreen(screenName);
}

UIScreen* UIManager::GetScreenByName(const std::string& screenName) {
  if (!instance) return nullptr;
  auto it = instance->screens.find(screenName);
  return it == instance->screens.end() ? nullptr : it->second.Get();
}

void UIManager::BackToPreviousScreen() {
  if (!instance || instance->backScreenStack.empty()) return;
  // Copied: the show below pops the entry.
  BackScreenCommand top = instance->backScreenStack.back();
  Show(top.GetScreenName(), top.GetParameters());
}

engine::ui::Canvas* UIManager::GetMainCanvas() { return instance ? instance->canvas.Get() : nullptr; }

bool UIManager::IsVisibleInsideScreen(const engine::ui::RectTransform* rect) {
  if (!instance || !rect) return false;
  auto* own = instance->gameObject()->GetComponent<engine::ui::RectTransform>();
  if (!own) return false;
  // Tests just the rect's local origin, so a rect that is partly outside still counts as visible
  // if that point is inside.
  return own->ContainsCanvasPoint(rect->localToCanvas().Apply({0.0f, 0.0f}));
}

std::vector<UIScreen*> UIManager::GetActiveScreens() const {
  std::vector<UIScreen*> out;
  for (const auto& h : activeScreens) {
    // Entries whose screen is gone are left out, so the result can be shorter than
    // GetActiveScreenCount.
    if (h) out.push_back(h.Get());
  }
  return out;
}

void UIManager::ShowScreen(const std::string& screenName, UIScreenParameterPtr parameters) {
  auto it = screens.find(screenName);
  UIScreen* screen = it == screens.end() ? nullptr : it->second.Get();
  if (!screen) {
    Log::Warning("[ScreenManager]: {ShowScreen} Tela " + screenName + " nao encontrada.");
    return;
  }
  if (screen->IsPopup()) {
    screen->Show(std::move(parameters));
    CheckOverlap(screen, OverlapTrigger::Start);
    AddActive(screen);
    return;
  }
  if (UIScreen* current = currentScreen.Get()) {
    // Must come before HideScreen, which clears currentScreen; the stack update would then find no
    // current screen and change nothing.
    UpdateBackScreenStack(screen);
    HideScreen(current);
  }
  currentScreen = screen;
  screen->Show(std::move(parameters));
  CheckOverlap(screen, OverlapTrigger::Start);
  AddActive(screen);
}

void UIManager::UpdateBackScreenStack(UIScreen* screen) {
  UIScreen* current = currentScreen.Get();
  if (!current) {
    Log::Warning(
        "[ScreenManager]: {UpdateBackScreenStack} Nenhuma tela está sendo exibida no momento. Por isso, a pilha de "
        "exibição de telas NÃO será alterada.");
    return;
  }
  // Showing the screen on top of the stack counts as going back, so its entry is popped and the
  // current screen is not pushed. From A to B to C the stack grows to A, B; showing B again leaves
  // A.
  if (!backScreenStack.empty() && backScreenStack.back().Equals(screen)) {
    backScreenStack.pop_back();
    return;
  }
  // Showing the current screen again restarts it without making it its own predecessor.
  if (current == screen) return;
  if (!current->IsStackable()) return;
  if (!backScreenStack.empty() && backScreenStack.back().Equals(current)) return;
  // The parameters are kept so that going back shows the screen with the same ones.
  backScreenStack.emplace_back(current, current->GetParameters());
}

void UIManager::HideScreen(const std::string& screenName) {
  auto it = screens.find(screenName);
  UIScreen* screen = it == screens.end() ? nullptr : it->second.Get();
  if (!screen) {
    Log::Warning("[ScreenManager]: {HideScreen} Tela " + screenName + " nao encontrada.");
    return;
  }
  HideScreen(screen);
}

void UIManager::HideScreen(UIScreen* screen) {
  if (!screen) {
    Log::Warning("[ScreenManager]: {HideScreen} Referência para a tela NÃO deve ser nula.");
    return;
  }
  // A hidden screen is skipped, so hiding twice sends no second End notice.
  if (!screen->IsVisible()) return;
  // Cleared before Hide, so code that runs from the screen's Hide already finds no current screen.
  if (!screen->IsPopup() && currentScreen.Get() == screen) currentScreen.Reset();
  screen->Hide();
  RemoveActive(screen);
  CheckOverlap(screen, OverlapTrigger::End);
}

void UIManager::CheckOverlap(UIScreen* screen, OverlapTrigger trigger) {
  bool start = trigger == OverlapTrigger::Start;
  OverlapTrigger setting = screen->GetOverlapTriggerFired();
  bool send = start ? (setting == OverlapTrigger::Start || setting == OverlapTrigger::Both)
                    : (setting == OverlapTrigger::End || setting == OverlapTrigger::Both);
  if (!send) return;
  // A handle, because a notified screen may destroy the overlapping one; the loop then skips the
  // rest.
  engine::Handle<UIScreen> overlapping(screen);
  // By index, re-reading the length: a notified screen may show or hide others.
  for (size_t i = 0; i < activeScreens.size(); ++i) {
    UIScreen* lower = activeScreens[i].Get();
    if (!lower || !overlapping || lower == overlapping.Get()) continue;
    // Only visible screens with a smaller sibling index are told: a popup at index 5 notifies one
    // at 2 but not one at 6.
    if (!lower->IsVisible() || lower->GetSiblingIndex() >= overlapping->GetSiblingIndex()) continue;
    if (start) {
      lower->OnOverlappedStart(overlapping.Get());
    } else {
      lower->OnOverlappedEnd(overlapping.Get());
    }
  }
}

void UIManager::AddActive(UIScreen* screen) {
  bool present = std::any_of(activeScreens.begin(), activeScreens.end(),
                             [screen](const engine::Handle<UIScreen>& h) { return h.Get() == screen; });
  // A screen shown again while active keeps its single entry and its place in the list.
  if (!present) activeScreens.emplace_back(screen);
}

void UIManager::RemoveActive(UIScreen* screen) {
  // Also sweeps out entries whose screen no longer exists.
  std::erase_if(activeScreens, [screen](const engine::Handle<UIScreen>& h) { return !h || h.Get() == screen; });
}

}  // namespace Com::Quenlow::UI
