#pragma once
// The registered names of the game's screens.
namespace tarvik::ScreenNames {

inline constexpr const char* LOADING = "Loading";
inline constexpr const char* MENU = "Menu";
inline constexpr const char* GAME_MODE_SELECTION = "GameModeSelection";
inline constexpr const char* EXIT_POPUP = "ExitPopup";
inline constexpr const char* IN_GAME = "InGame";
inline constexpr const char* PAUSE = "Pause";
inline constexpr const char* CONTINUE_POPUP = "ContinuePopup";
inline constexpr const char* GAME_OVER = "GameOver";
inline constexpr const char* RATE_POPUP = "RatePopup";
inline constexpr const char* CONNECTION_ERROR_POPUP = "ConnectionErrorPopup";
inline constexpr const char* SOCIAL_LOGIN_AUTHORIZATION_POPUP = "SocialLoginAuthorizationPopup";
inline constexpr const char* SOCIAL_LOGIN_ERROR_POPUP = "SocialLoginErrorPopup";
inline constexpr const char* LEADERBOARD = "Leaderboard";
inline constexpr const char* WORLD_SELECTION = "WorldSelection";
inline constexpr const char* MISSION_SELECTION = "MissionSelection";
inline constexpr const char* END_GAME = "EndGame";
inline constexpr const char* STORE_POPUP = "StorePopup";
inline constexpr const char* CONVERT_CURRENCY_POPUP = "ConvertCurrencyPopup";
inline constexpr const char* PURCHASE_ERROR_POPUP = "PurchaseErrorPopup";
// Desktop: sound, camera shake and language.
inline constexpr const char* SETTINGS_POPUP = "SettingsPopup";
// The alert that leads into the continue offer; no flow shows it by name.
inline constexpr const char* TARVIK_POPUP = "TarvikPopup";

}  // namespace tarvik::ScreenNames
