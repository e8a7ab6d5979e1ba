#include <gtest/gtest.h>

#include "UIManagement/UIManager.h"
#include "economy/WalletManager.h"
#include "engine/platform/HouseAdNetwork.h"
#include "support/ServicesFixture.h"
#include "services/ADManager.h"
#include "ui/Menu.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/TarvikScreens.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;
using engine::platform::HouseAdNetwork;

// The screens on the real advertising manager and its stand-in network: the answer of a video
// reaches the screen that asked, once, on the main loop.
class ScreenServicesTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    ScreenServices::Reset();
    Create("ADManager")->AddComponent<ADManager>();
    TarvikScreens::Build(scene());
    HouseAdNetwork::Flush();
    Frame();
  }
  void TearDown() override {
    ADManager::ResetForTests();
    ScreenServices::Reset();
    ServicesFixture::TearDown();
  }
};

TEST_F(ScreenServicesTest, AWatchedBonusVideoPaysTheMenuTenCoinsOnce) {
  ASSERT_TRUE(ADManager::IsVideoAdReady());
  UIManager::Show(ScreenNames::MENU);
  auto* menu = dynamic_cast<Menu*>(UIManager::GetScreenByName(ScreenNames::MENU));
  ASSERT_TRUE(menu->GetFooterMenu()->currencyButton->IsVisible()) << "video ready and bonus available";
  const int before = WalletManager::GetSoftCurrency();
  menu->OnCurrencyButtonClick();
  Frame();
  ASSERT_EQ(HouseAdNetwork::Overlay(), engine::platform::AdOverlayKind::RewardedVideo);
  Advance(2.1, 0.05f);
  ASSERT_TRUE(HouseAdNetwork::CanClose());
  HouseAdNetwork::PressClose();
  HouseAdNetwork::Flush();
  Frame();
  Frame();
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + Menu::CURRENCY_BONUS);
  EXPECT_TRUE(menu->IsVisible());
  // The bonus waits its time before it is offered again.
  EXPECT_FALSE(menu->GetFooterMenu()->currencyButton->IsVisible());
  HouseAdNetwork::Flush();
  Frame();
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + Menu::CURRENCY_BONUS);
}

}  // namespace
}  // namespace tarvik::test
