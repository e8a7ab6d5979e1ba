/*
 * Assembles the interface as one canvas with a panel object per screen, each carrying its screen
 * component and two flags: popup or not, and whether it listens to the back key. Build wraps
 * BuildOn with what must surround it: a localisation manager beforehand, the screen manager
 * afterwards. Inside BuildOn the order of calls matters too, as the text language is set before
 * the first panel and later panels become later siblings.
 */
#include "ui/TarvikScreens.h"

#include <string>

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "services/RatingPopup.h"
#include "ui/ConnectionErrorPopup.h"
#include "ui/ContinuePopup.h"
#include "ui/CurrencyConversionPopup.h"
#include "ui/EndGame.h"
#include "ui/PurchaseErrorScreen.h"
#include "ui/StorePopup.h"
#include "ui/ExitPopup.h"
#include "ui/FocusNavigator.h"
#include "ui/GameModeSelection.h"
#include "ui/GameOver.h"
#include "ui/InGame.h"
#include "ui/Leaderboard.h"
#include "ui/Loading.h"
#include "ui/Menu.h"
#include "ui/MissionSelection.h"
#include "ui/PausePopup.h"
#include "ui/ScreenNames.h"
#include "ui/SettingsPopup.h"
#include "ui/SocialLoginAuthorizationPopup.h"
#include "ui/SocialLoginErrorPopup.h"
#include "ui/TarvikPopup.h"
#include "ui/UserSettings.h"
#include "ui/WorldSelection.h"

namespace tarvik {

namespace {

using namespace ScreenNames;

// Kept by hand beside BuildOn: a screen added there needs its name here as well, or Names will not
// report it.
constexpr const char* kNames[] = {MENU,          GAME_MODE_SELECTION, IN_GAME,
                                  GAME_OVER,     LEADERBOARD,         TARVIK_POPUP,        PAUSE,
                                  CONTINUE_POPUP, CONNECTION_ERROR_POPUP, SOCIAL_LOGIN_AUTHORIZATION_POPUP,
                                  SOCIAL_LOGIN_ERROR_POPUP, SETTINGS_POPUP, RATE_POPUP, EXIT_POPUP,
                                  LOADING, STORE_POPUP, PURCHASE_ERROR_POPUP, CONVERT_CURRENCY_POPUP,
                                  WORLD_SELECTION, MISSION_SELECTION, END_GAME};

template <class T>
T* Panel(engine::Transform* canvas, const char* name, bool popup, bool backKey) {
  // The object takes the screen's ScreenNames constant as its name, the same constant callers pass
  // to UIManager::Show and Hide.
  engine::ui::RectTransform* rt = engine::ui::CreateUIObject(name, canvas);
  rt->Stretch();
  T* screen = rt->gameObject()->template AddComponent<T>();
  screen->SetPopup(popup);
  screen->SetEnableDeviceBackButton(backKey);
  return screen;
}

}  // namespace

// The array has static storage, so callers must not free it. It has no null terminator, so a
// caller that loops over it needs the count; a null `count` is accepted.
const char* const* TarvikScreens::Names(int* count) {
  if (count) *count = static_cast<int>(std::size(kNames));
  return kNames;
}

void TarvikScreens::Build(engine::Scene& scene) {
  // Comes first because BuildOn asks for the current language, which falls back to "English" when
  // none is available.
  if (!LocalizationManager::GetInstance()) scene.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
  scene.BeginBuild();
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene, "UICanvas");
  BuildOn(*canvas);
  canvas->gameObject()->AddComponent<Com::Quenlow::UI::UIManager>();
  scene.EndBuild(canvas->gameObject());
}

void TarvikScreens::BuildOn(engine::ui::Canvas& canvasRef) {
  // Set before any panel exists, so texts and right-to-left checks made during the build already
  // see the player's language.
  engine::ui::Text::SetDefaultLanguage(UserSettings::CurrentLanguageName());
  engine::ui::Canvas* canvas = &canvasRef;
  engine::Transform* c = canvas->transform();
  Panel<Menu>(c, MENU, false, true);
  Panel<GameModeSelection>(c, GAME_MODE_SELECTION, false, true);
  Panel<InGame>(c, IN_GAME, false, true);
  Panel<GameOver>(c, GAME_OVER, false, true);
  Panel<WorldSelection>(c, WORLD_SELECTION, false, true);
  Panel<MissionSelection>(c, MISSION_SELECTION, false, true);
  Panel<EndGame>(c, END_GAME, false, true);
  Panel<Leaderboard>(c, LEADERBOARD, false, true);
  // The back key is off here: the popup closes itself when its flash completes.
  Panel<TarvikPopup>(c, TARVIK_POPUP, true, false);
  Panel<PausePopup>(c, PAUSE, true, true);
  Panel<ContinuePopup>(c, CONTINUE_POPUP, true, true);
  Panel<ConnectionErrorPopup>(c, CONNECTION_ERROR_POPUP, true, true);
  Panel<SocialLoginAuthorizationPopup>(c, SOCIAL_LOGIN_AUTHORIZATION_POPUP, true, true);
  Panel<SocialLoginErrorPopup>(c, SOCIAL_LOGIN_ERROR_POPUP, true, true);
  Panel<SettingsPopup>(c, SETTINGS_POPUP, true, true);
  // Built by its own Create instead of Panel, so its popup and back key flags are not chosen here.
  Com::Quenlow::Rating::RatingPopup::Create(c);
  Panel<StorePopup>(c, STORE_POPUP, true, true);
  Panel<CurrencyConversionPopup>(c, CONVERT_CURRENCY_POPUP, true, true);
  Panel<PurchaseErrorScreen>(c, PURCHASE_ERROR_POPUP, true, true);
  Panel<ExitPopup>(c, EXIT_POPUP, true, true);
  // Created last to lie above the other panels, with the back key off.
  Panel<Loading>(c, LOADING, true, false);
  canvas->gameObject()->AddComponent<FocusNavigator>();
}

}  // namespace tarvik
