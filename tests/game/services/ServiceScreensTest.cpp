// Renders every screen of the device services' stand-ins, over the game's own UI, to PNG files
// for a look: in TARVIK_SCREENSHOT_DIR when set (kept), else in the test's scratch folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/ServicesFixture.h"
#include "UIManagement/UIManager.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/LocalProfileService.h"
#include "engine/platform/Locale.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/SandboxAppStore.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "online/SocialLoginManager.h"
#include "online/SocialManager.h"
#include "persistence/LocalizationManager.h"
#include "services/ADManager.h"
#include "services/RateManager.h"
#include "services/RatingPopup.h"
#include "UIManagement/UIScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarvik::test {
namespace {

using namespace engine::platform;

// Share of the frame's pixels that are not the dominant colour of the blank sky.
double Drawn(const std::string& png) {
  // A file that cannot be loaded counts as 0.0, which is below the limit in Shot and so fails the
  // picture there.
  SDL_Surface* s = IMG_Load(png.c_str());
  if (!s) return 0.0;
  // The conversion gives four bytes a pixel, so the rows have no padding and the frame can be
  // walked as one flat array of w * h values.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  size_t unlike = 0;
  const auto* px = static_cast<const uint32_t*>(argb->pixels);
  // The top-left pixel is the reference colour. In a 10 by 10 image where 25 pixels differ from
  // it, the result is 25 / 100 = 0.25.
  const uint32_t corner = px[0];
  for (int i = 0; i < argb->w * argb->h; ++i) unlike += px[i] != corner;
  const double share = double(unlike) / double(argb->w * argb->h);
  SDL_FreeSurface(argb);
  return share;
}

// The test parameter is a language name. It picks the language override and also ends each
// picture's file name, so the runs do not overwrite each other's files in a shared folder.
class ServiceScreensTest : public ServicesFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // The override is set here, before a test calls BuildGameUi, so the texts are built with the
  // language already chosen.
  void SetUp() override {
    ServicesFixture::SetUp();
    engine::ui::Display::Reset();
    engine::Locale::SetOverrideLanguage(GetParam());
    const char* dir = std::getenv("TARVIK_SCREENSHOT_DIR");
    outDir = dir ? std::filesystem::path(dir) : tempDir() / "shots";
    std::filesystem::create_directories(outDir);
  }
  // The managers and the language override are static state that would outlast the test's scene,
  // so they are put back before the base fixture takes its own state down.
  void TearDown() override {
    ADManager::ResetForTests();
    InAppPurchaseManager::ResetInstance();
    SocialManager::SetHandler(nullptr);
    SocialLoginManager::ResetInstance();
    engine::Locale::ClearOverrideLanguage();
    ServicesFixture::TearDown();
  }
  // The game's UI under the services: a screen of its own and the rating popup.
  void BuildGameUi() {
    Create("Localization")->AddComponent<LocalizationManager>();
    scene().BeginBuild();
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene(), "UICanvas");
    // A game screen behind the services' own: a card near the top, as the menus have.
    auto* backdrop = engine::ui::CreateUIObject("Backdrop", canvas->transform());
    backdrop->Stretch();
    backdrop->gameObject()->AddComponent<Com::Quenlow::UI::UIScreen>();
    auto* card = engine::ui::CreateUIObject("Card", backdrop->transform());
    // Anchor and pivot are both the middle of the top edge, so the card hangs from there: it
    // starts 60 units below the top, ends at 60 + 620 = 680, and reaches 480 units to either side
    // of the centre.
    card->SetAnchors({0.5f, 1}, {0.5f, 1});
    card->SetPivot({0.5f, 1});
    card->SetAnchoredPosition({0, -60});
    card->SetSizeDelta({960, 620});
    auto* cardImage = card->gameObject()->AddComponent<engine::ui::Image>();
    cardImage->SetSprite("ui/panel");
    cardImage->SetType(engine::ui::Image::Type::Sliced);
    Com::Quenlow::Rating::RatingPopup::Create(canvas->transform());
    canvas->gameObject()->AddComponent<Com::Quenlow::UI::UIManager>();
    scene().EndBuild(canvas->gameObject());
    // The screen is asked for by the name given to its object above, so the two strings must stay
    // the same.
    Com::Quenlow::UI::UIManager::Show("Backdrop");
    Create("ADManager")->AddComponent<ADManager>();
    Create("RateManager")->AddComponent<Com::Quenlow::Rating::RateManager>();
  }
  // Writes for example "banner-Arabic.png". The ASSERT leaves this helper and not the calling
  // test, so a failed save is reported and the later screens are still tried.
  void Shot(const std::string& name) {
    const std::string file = (outDir / (name + "-" + GetParam() + ".png")).string();
    ASSERT_TRUE(engine::render::SaveScreenshot(file));
    // More than a fifth of the frame must differ from its corner pixel, which catches a blank
    // picture but does not judge the layout.
    EXPECT_GT(Drawn(file), 0.2) << file;
  }
  std::filesystem::path outDir;
};

// Goes through the services in one scene. Every ad overlay and service dialog is closed before the
// next one opens, so that it does not cover the following picture. A failed ASSERT here ends the
// whole walk, since the later steps build on the earlier ones.
TEST_P(ServiceScreensTest, EveryServiceScreenRenders) {
  BuildGameUi();
  HouseAdNetwork::Flush();
  Advance(0.5);

  ADManager::ShowBanner();
  HouseAdNetwork::Flush();
  Frame();
  ASSERT_TRUE(HouseAdNetwork::IsBannerVisible());
  Shot("banner");

  ASSERT_TRUE(ADManager::IsVideoAdReady());
  ADManager::ShowVideoAd();
  // The picture is taken 1.2 s into the video, and close is pressed after another 1.0 s, so 2.2 s
  // in. The interstitial below is closed after 0.5 + 1.0 = 1.5 s.
  Advance(1.2);
  ASSERT_EQ(HouseAdNetwork::Overlay(), AdOverlayKind::RewardedVideo);
  Shot("rewarded-video");
  Advance(1.0);
  HouseAdNetwork::PressClose();
  HouseAdNetwork::Flush();
  Frame();

  ASSERT_TRUE(ADManager::IsInterstitialReady());
  ADManager::ShowInterstitial();
  Advance(0.5);
  ASSERT_EQ(HouseAdNetwork::Overlay(), AdOverlayKind::Interstitial);
  Shot("interstitial");
  Advance(1.0);
  HouseAdNetwork::PressClose();
  HouseAdNetwork::Flush();
  Frame();

  InAppPurchaseManager::GetInstance()->Init();
  Frame();
  InAppPurchaseManager::GetInstance()->Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_500, nullptr, nullptr, nullptr);
  Frame();
  ASSERT_TRUE(SandboxAppStore::IsDialogShowing());
  Shot("purchase-dialog");
  SandboxAppStore::PressCancel();
  Frame();

  SocialLoginManager::GetInstance()->LoginAsync();
  Frame();
  ASSERT_TRUE(LocalProfileService::IsDialogShowing());
  Shot("login-dialog");
  LocalProfileService::PressNotNow();
  Frame();

  Com::Quenlow::Rating::RateManager::GetInstance()->RequestReview(nullptr, true);
  Advance(0.1);
  ASSERT_TRUE(ReviewService::IsCardShowing());
  // A star is pressed before the picture so that the card is shown with a rating chosen.
  ReviewService::PressStar(4);
  Frame();
  Shot("rating-card");
  ReviewService::PressNotNow();
  Frame();

  Com::Quenlow::UI::UIManager::Show(Com::Quenlow::Rating::RatingPopup::SCREEN_NAME);
  Advance(0.5);
  Shot("rate-popup");
}

// Every text a service screen shows, by the name of its root.
std::vector<std::string> ScreenTexts(engine::Scene& scene, const std::string& root) {
  // An unknown root gives an empty list, so a Contains check on it fails instead of crashing. The
  // strings are copied, so a list taken earlier keeps its words when the sheet changes.
  std::vector<engine::ui::Text*> texts;
  if (engine::GameObject* r = scene.Find(root)) r->GetComponentsInChildren(texts);
  std::vector<std::string> out;
  for (const engine::ui::Text* t : texts) out.push_back(t->text());
  return out;
}

// A sheet's texts are set when it shows, not every frame: so they must follow a change of language
// while it shows, and a sheet shown again must show its new product.
TEST_P(ServiceScreensTest, AShownSheetFollowsTheLanguageAndShowsEachNewProduct) {
  const std::map<std::string, std::string> titles = {
      {"English", "Confirm purchase"}, {"Arabic", "تأكيد الشراء"}, {"Japanese", "購入の確認"}};
  // The language to switch to must differ from the starting one: Japanese goes to English, while
  // English and Arabic go to Japanese.
  const std::string other = std::string(GetParam()) == "Japanese" ? "English" : "Japanese";
  using ::testing::Contains;
  using ::testing::Not;
  BuildGameUi();
  InAppPurchaseManager::GetInstance()->Init();
  Frame();
  InAppPurchaseManager::GetInstance()->Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_500, nullptr, nullptr, nullptr);
  Frame();
  ASSERT_TRUE(SandboxAppStore::IsDialogShowing());
  EXPECT_THAT(ScreenTexts(scene(), "PurchaseDialog"), Contains(titles.at(GetParam())));

  engine::Locale::SetOverrideLanguage(other);
  Frame();
  const std::vector<std::string> first = ScreenTexts(scene(), "PurchaseDialog");
  EXPECT_THAT(first, Contains(titles.at(other)));
  // The old title must also be gone, which shows that the text was replaced and not joined by a
  // second one.
  EXPECT_THAT(first, Not(Contains(titles.at(GetParam()))));

  SandboxAppStore::PressCancel();
  Frame();
  // The language is the same as when the first list was taken, so a difference between the lists
  // comes from the product and not from a translation.
  InAppPurchaseManager::GetInstance()->Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_50, nullptr, nullptr, nullptr);
  Frame();
  ASSERT_TRUE(SandboxAppStore::IsDialogShowing());
  const std::vector<std::string> second = ScreenTexts(scene(), "PurchaseDialog");
  EXPECT_NE(second, first) << "the sheet shown again still names the first product";
}

// A language added here also needs an entry in the titles map above, because titles.at throws for
// a missing key.
INSTANTIATE_TEST_SUITE_P(Languages, ServiceScreensTest, ::testing::Values("English", "Arabic", "Japanese"));

}  // namespace
}  // namespace tarvik::test
