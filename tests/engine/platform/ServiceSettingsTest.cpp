/*
 * Checks the two ways to fill the service settings: a comma-separated flag and services.json in
 * the data folder. Both change one shared set of values, read back through Current(). They treat
 * mistakes differently: one bad pair rejects the whole flag, while a bad entry in the file is
 * reported and the other entries still apply.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/ServiceSettings.h"
#include "support/TempPrefs.h"

namespace tarvik::test {
namespace {

using engine::platform::ServiceSettings;

class ServiceSettingsTest : public ::testing::Test {
 protected:
  // The settings are static and outlive the fixture; without the reset one test's values would
  // carry over into the next.
  void TearDown() override { ServiceSettings::Reset(); }
  TempDataDir data;
  engine::LogCapture log;
};

TEST_F(ServiceSettingsTest, FlagSetsEveryPathAndATypoChangesNothing) {
  std::string error;
  ASSERT_TRUE(ServiceSettings::ApplyFlag(
      "video=fails-to-show,login=unavailable,purchase=cancel,notifications=none,review=fail,store=unavailable,"
      "cloud=unavailable,ad-fill-rate=0.25,ad-load-seconds=0",
      error))
      << error;
  const ServiceSettings& s = ServiceSettings::Current();
  EXPECT_EQ(s.video, ServiceSettings::Video::FailsToShow);
  EXPECT_EQ(s.login, ServiceSettings::Login::Unavailable);
  EXPECT_EQ(s.purchase, ServiceSettings::Purchase::Cancel);
  EXPECT_FALSE(s.notificationDaemon);
  EXPECT_FALSE(s.reviewAvailable);
  EXPECT_FALSE(s.storeAvailable);
  EXPECT_FALSE(s.cloudAvailable);
  EXPECT_FLOAT_EQ(s.adFillRate, 0.25f);

  // video=ready is valid and comes first, yet it must not take effect, because 2 is outside 0 to
  // 1. The video setting therefore stays FailsToShow from the flag before.
  EXPECT_FALSE(ServiceSettings::ApplyFlag("video=ready,ad-fail-rate=2", error));
  EXPECT_EQ(error, "service setting ad-fail-rate: '2' is not a number from 0 to 1");
  EXPECT_EQ(ServiceSettings::Current().video, ServiceSettings::Video::FailsToShow);
  EXPECT_FALSE(ServiceSettings::ApplyFlag("vidoe=none", error));
  EXPECT_NE(error.find("unknown service setting 'vidoe'"), std::string::npos);
}

TEST_F(ServiceSettingsTest, FileInTheDataFolderNamesEachBadEntryAndKeepsTheRest) {
  std::filesystem::create_directories(data.path());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFile reads it.
  std::ofstream(data.path() / "services.json") << R"({
    "video": "none",
    "login": 3,
    "purchase": "refund",
    "products": [{"id": "hard_currency_pack_50", "title": "50 Gemas", "price": 4.99, "currency": "BRL"}]
  })";
  std::vector<std::string> errors;
  // Bad entries alone do not make the load fail: it returns true and lists them in errors. Only
  // the text further down that does not parse as JSON returns false.
  EXPECT_TRUE(ServiceSettings::LoadFile(errors));
  EXPECT_EQ(ServiceSettings::Current().video, ServiceSettings::Video::None);
  // One error each for login, a number where a name is expected, and purchase, an unknown name, in
  // that order.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("login: '3' is not one of"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("purchase: 'refund'"), std::string::npos) << errors[1];
  ASSERT_EQ(ServiceSettings::Current().products.size(), 1u);
  EXPECT_EQ(ServiceSettings::Current().products[0].currency, "BRL");

  std::ofstream(data.path() / "services.json") << "[1, 2";
  // Emptied so that the count below covers this load alone.
  errors.clear();
  EXPECT_FALSE(ServiceSettings::LoadFile(errors));
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace tarvik::test
