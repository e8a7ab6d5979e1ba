#pragma once
// The real game scene (scene data, managers, aircraft, missiles, the real store) with small
// stand-ins for the game's screens: each does what the lifecycle needs of its screen and no more,
// so the lifecycle is tested apart from the screens' layout and art. The phone services are
// scripted through LifecycleServices.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UIManagement/PopupScreen.h"
#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "app/GameScene.h"
#include "app/UiFinger.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LifecycleServices.h"
#include "core/PauseManager.h"
#include "core/ReviveManager.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flight/Player.h"
#include "missiles/MissileManager.h"
#include "missiles/ScoreManager.h"
#include "modes/GameCountDown.h"
#include "modes/SurvivalGameMode.h"
#include "persistence/PrefsManager.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"
#include "support/TestWorld.h"
#include "ui/EndGameParameter.h"
#include "ui/GameOverParameter.h"
#include "ui/InGameParameter.h"

namespace tarvik::test {

using Com::Quenlow::UI::UIManager;
using Com::Quenlow::UI::UIScreen;
using Com::Quenlow::UI::UIScreenParameterPtr;

inline engine::ui::Button* StubButton(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                      std::function<void()> onClick) {
  engine::ui::RectTransform* rt = engine::ui::CreateUIObject(name, parent);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta({300, 150});
  auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  button->onClick.AddListener(std::move(onClick));
  return button;
}

inline GameManager& Game() { return *GameManager::GetInstance(); }

// The in-game screen: the countdown with pausing disabled, then the callback, unpause, pausing on.
class StubInGame : public UIScreen {
 public:
  GameCountDown* countDown = nullptr;
  void Show(UIScreenParameterPtr parameters) override {
    UIScreen::Show(parameters);
    auto p = std::dynamic_pointer_cast<InGameParameter>(parameters);
    if (!p) return;
    pending = p->GetCountDownCompleteCallback();
    PauseManager::SetPauseEnabled(false);
    countDown->Play([this] {
      if (auto cb = std::exchange(pending, nullptr)) cb();
      if (PauseManager::IsPaused()) PauseManager::Unpause();
      PauseManager::SetPauseEnabled(true);
    });
  }
  std::function<void()> pending;
};

// The continue offer: opening it uses the run's continue; the video is always watched to the end.
class StubContinuePopup : public Com::Quenlow::UI::PopupScreen {
 public:
  void Show(UIScreenParameterPtr parameters) override {
    PopupScreen::Show(std::move(parameters));
    ReviveManager::OnRevive();
  }
  void OnVideo() {
    UIManager::Hide("ContinuePopup");
    Game().OnContinue();
  }
  void OnClose() {
    UIManager::Hide("ContinuePopup");
    Game().OnGamePlayComplete(false);
  }
};

class StubGameOver : public UIScreen {
 public:
  void Show(UIScreenParameterPtr parameters) override {
    UIScreen::Show(parameters);
    if (auto p = std::dynamic_pointer_cast<GameOverParameter>(parameters)) shown.push_back({p->GetScore(), p->GetBestScore()});
  }
  std::vector<std::pair<int, int>> shown;
};

// The campaign's end screen: what it was shown with.
class StubEndGame : public UIScreen {
 public:
  void Show(UIScreenParameterPtr parameters) override {
    UIScreen::Show(parameters);
    if (auto p = std::dynamic_pointer_cast<EndGameParameter>(parameters)) shown.push_back(*p);
  }
  std::vector<EndGameParameter> shown;
};

class Lifecycle : public TestWorld {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    TestWorld::SetUp();
    // The lifecycle's runs are those of a player past the tutorial: missiles from the first second.
    for (const char* key : {"turn left", "turn right", "token", "missile"}) PrefsManager::SetTutorialStepDone(key);
    LifecycleServices s;
    auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
    s.analyticsInit = note("analytics");
    s.purchasesInit = note("purchases");
    s.notificationsInit = [this](std::function<void()> done) {
      journal.push_back("notifications");
      done();
    };
    s.notificationsRemoveAll = note("remove notifications");
    s.scheduleRetentionNotification = note("retention");
    s.scheduleDayAfterNotification = note("day after");
    s.scheduleWeekAfterNotification = note("week after");
    s.socialIsInitialized = [] { return false; };
    s.socialInit = note("social");
    s.isVideoAdReady = [this] { return videoReady; };
    s.firebaseInit = [this](IFirebaseObserver* o) {
      journal.push_back("firebase");
      firebaseObserver = o;
    };
    s.socialLoginRegisterObserver = [this](ISocialLoginObserver* o) { loginObservers.push_back(o); };
    s.socialLoginRemoveObserver = [this](ISocialLoginObserver* o) { std::erase(loginObservers, o); };
    s.socialLoginAsync = note("login");
    s.socialLoginQuietlyAsync = note("quiet login");
    LifecycleServices::Set(s);
  }

  void TearDown() override {
    LifecycleServices::Reset();
    PauseManager::SetPauseEnabled(false);
    PauseManager::Unpause();
    ScoreManager::Reset();
    SaveManger::Discard();
    TestWorld::TearDown();
    engine::PlayerPrefs::Close();
  }

  // Builds the game scene; `alreadyPlayed` is what the stored save record says.
  void Build(bool alreadyPlayed) {
    if (alreadyPlayed) {
      SaveManger::GetSaveData<TarvikSaveData>()->SetAlreadyPlayed(true);
      SaveManger::Save();
      SaveManger::Discard();  // read back from the store, as a new launch does
    }
    app::GameSceneOptions options;
    options.screens = [this](engine::Scene&, engine::ui::Canvas& canvas) { BuildScreens(canvas); };
    ASSERT_TRUE(app::BuildGameSceneOrReport(scene(), game, options));
  }

  // Start-up up to and through the login's answer.
  void StartUp(bool alreadyPlayed) {
    Build(alreadyPlayed);
    Frame(kFrame);
    ASSERT_NE(firebaseObserver, nullptr);
    firebaseObserver->OnFirebaseInitializationComplete(false);
    ASSERT_EQ(loginObservers.size(), 1u);
    loginObservers.front()->OnSocialLoginUnavailable();
    Frame(kFrame);
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      finger.BeforeFrame();
      Frame(kFrame);
    }
  }

  bool Visible(const std::string& name) {
    UIScreen* s = UIManager::GetScreenByName(name);
    return s && s->IsVisible();
  }

  // A tap on a stand-in screen's button, through the event system.
  void Tap(const std::string& screen, const std::string& button) {
    engine::ui::Button* b = app::UiFinger::FindButton(screen, button);
    ASSERT_NE(b, nullptr) << screen << "/" << button;
    ASSERT_TRUE(finger.Tap(b)) << screen << "/" << button << " is covered";
    Run(3 * kFrame);
  }

  // A first run from the menu to play: the countdown is over, missiles fly.
  void PlayFromMenu() {
    Tap("Menu", "PlayButton");
    Run(4.0);
    ASSERT_TRUE(Game().IsPlaying());
  }

  // Plays on (the aircraft shielded from hits) until `count` missiles are in the air.
  void UntilMissilesFly(int count) {
    for (int i = 0; i < 20 * 60 && game.missiles.manager->GetLiveMissileCount() < count; ++i) {
      game.player->EnableShield();
      Run(kFrame);
    }
    game.player->DisableShield();
    ASSERT_GE(game.missiles.manager->GetLiveMissileCount(), count);
  }

  // A missile's hit, and the explosion played out.
  void Crash() {
    game.player->OnHit();
    Run(2.0);
  }

  std::string StoredSaveRecord() { return engine::PlayerPrefs::GetString(SaveManger::GetSaveKey(), ""); }

  app::GameScene game;
  std::vector<std::string> journal;
  bool videoReady = false;
  IFirebaseObserver* firebaseObserver = nullptr;
  std::vector<ISocialLoginObserver*> loginObservers;
  app::UiFinger finger;
  StubInGame* inGame = nullptr;
  StubContinuePopup* continuePopup = nullptr;
  StubGameOver* gameOver = nullptr;
  StubEndGame* endGame = nullptr;
  // Screens the scene is built without (set before Build).
  std::vector<std::string> omitted;

 private:
  template <class T>
  T* Screen(engine::ui::Canvas& canvas, const std::string& name, bool popup = false) {
    // A screen left out still gets its object, under another name, so the code below stays simple.
    const bool left = std::find(omitted.begin(), omitted.end(), name) != omitted.end();
    engine::ui::RectTransform* rt = engine::ui::CreateUIObject(left ? "Omitted" + name : name, canvas.transform());
    rt->Stretch();
    T* s = rt->gameObject()->template AddComponent<T>();
    s->SetPopup(popup);
    return s;
  }

  void BuildScreens(engine::ui::Canvas& canvas) {
    Screen<UIScreen>(canvas, "Loading", true);
    auto* menu = Screen<UIScreen>(canvas, "Menu");
    StubButton(menu->transform(), "PlayButton", {0, 0}, [] { Game().PlayGame(); });
    inGame = Screen<StubInGame>(canvas, "InGame");
    engine::ui::RectTransform* count = engine::ui::CreateUIObject("CountDown", inGame->transform());
    inGame->countDown = count->gameObject()->AddComponent<GameCountDown>();
    engine::ui::RectTransform* digits = engine::ui::CreateUIObject("Digits", count->transform());
    inGame->countDown->outputText = digits->gameObject()->AddComponent<engine::ui::Text>();
    count->gameObject()->SetActive(false);
    Screen<Com::Quenlow::UI::PopupScreen>(canvas, "Pause", true);
    continuePopup = Screen<StubContinuePopup>(canvas, "ContinuePopup", true);
    StubButton(continuePopup->transform(), "VideoButton", {0, 200}, [this] { continuePopup->OnVideo(); });
    StubButton(continuePopup->transform(), "CloseButton", {0, -200}, [this] { continuePopup->OnClose(); });
    gameOver = Screen<StubGameOver>(canvas, "GameOver");
    StubButton(gameOver->transform(), "PlayButton", {0, 0}, [] { Game().PlayGame(); });
    StubButton(gameOver->transform(), "MenuButton", {0, 400}, [] { UIManager::Show("Menu"); });
    endGame = Screen<StubEndGame>(canvas, "EndGame");
  }
};

}  // namespace tarvik::test
