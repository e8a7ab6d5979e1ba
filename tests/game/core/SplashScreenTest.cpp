// The start-up scenes: the splash waits its delay counted from the end of the logo's fade, the
// preloader goes on at once, and either loads the next scene once, replacing its own objects.
#include <gtest/gtest.h>

#include "core/Preloader.h"
#include "core/SplashScreen.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

class StartupScenes : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::SceneLoader::Register("Next", [this](engine::Scene& s) {
      ++loads;
      s.CreateGameObject("Loaded");
      return true;
    });
  }
  void TearDown() override {
    engine::SceneLoader::Clear();
    TestWorld::TearDown();
  }
  int loads = 0;
};

TEST_F(StartupScenes, SplashWaitsItsDelayAfterTheLogoFade) {
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene(), "Splash");
  engine::ui::RectTransform* logo = engine::ui::CreateUIObject("Logo", canvas->transform());
  auto* image = logo->gameObject()->AddComponent<engine::ui::Image>();
  auto* splash = canvas->gameObject()->AddComponent<SplashScreen>();
  splash->logo = logo;
  splash->sceneDelay = 1.0f;
  splash->sceneName = "Next";

  Advance(0.75, 0.01f);
  EXPECT_GT(image->color().a, 0.0f);
  EXPECT_LT(image->color().a, 1.0f);
  // 1.5 s of fade, then 1 s: nothing before 2.5 s.
  Advance(1.7, 0.01f);
  EXPECT_TRUE(splash->IsAnimationCompleted());
  EXPECT_FLOAT_EQ(image->color().a, 1.0f);
  EXPECT_EQ(loads, 0);
  Advance(0.1, 0.01f);
  EXPECT_EQ(loads, 1);
  Advance(2.0, 0.01f);
  EXPECT_EQ(loads, 1) << "loaded once";
  EXPECT_EQ(scene().Find("Splash"), nullptr) << "the splash's objects went with its scene";
  EXPECT_NE(scene().Find("Loaded"), nullptr);
}

TEST_F(StartupScenes, PreloaderLoadsAtOnceAndAnUnknownSceneOnlyWarns) {
  auto* preloader = Create("Preloader")->AddComponent<Preloader>();
  preloader->sceneName = "Next";
  Frame();
  EXPECT_EQ(loads, 1);

  // An object kept across loads stays through the next one; the others go.
  engine::SceneLoader::KeepAcrossLoads(Create("Kept"));
  EXPECT_TRUE(engine::SceneLoader::LoadScene("Next"));
  Frame();
  EXPECT_NE(scene().Find("Kept"), nullptr);
  EXPECT_EQ(scene().Find("Preloader"), nullptr);

  Create("Stays");
  EXPECT_FALSE(engine::SceneLoader::LoadScene("Nowhere"));
  EXPECT_TRUE(log.Contains("no scene named \"Nowhere\""));
  Frame();
  EXPECT_NE(scene().Find("Stays"), nullptr);
}

}  // namespace
}  // namespace tarvik
