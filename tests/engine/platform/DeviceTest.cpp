/*
 * Covers the application's identity, the id kept for each install, opening links and the quit
 * request. A temporary data folder stands in for an install, so the id tests can read or damage
 * the stored file directly. The link test puts its own opener script on PATH and waits for the
 * file it records.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/storage/PlayerPrefs.h"
#include "support/TempPrefs.h"

namespace engine {
namespace {

using tarvik::test::TempDataDir;

// Keeps whitespace and the final newline, which the id checks compare; a file that can't be opened
// reads as empty.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(DeviceTest, PackageIdentifier) { EXPECT_EQ(Device::GetPackageIdentifier(), "com.quenlow.tarvik"); }

TEST(DeviceTest, UniqueIdIsMadeOnceAndKeptInTheDataFolder) {
  TempDataDir data;
  std::string id = Device::GetUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(ReadAll(data.path() / "device-id"), id + "\n");
  EXPECT_EQ(Device::GetUniqueIdentifier(), id);

  // Another data folder is another install.
  TempDataDir other;
  // The new folder takes effect on the next call, so an id remembered from the first folder must
  // not be returned.
  std::string otherId = Device::GetUniqueIdentifier();
  EXPECT_NE(otherId, id);
}

TEST(DeviceTest, DamagedIdFileIsReplacedWithAWarning) {
  TempDataDir data;
  { std::ofstream(data.path() / "device-id") << "not an id"; }
  LogCapture log;
  std::string id = Device::GetUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(log.Contains("device id is unreadable"));
  EXPECT_EQ(ReadAll(data.path() / "device-id"), id + "\n");
}

TEST(DeviceTest, OpenUrlHandsTheLinkToTheDesktopOpener) {
  TempDataDir bin("tarvik-bin");
  auto record = bin.path() / "opened.txt";
  auto opener = bin.path() / "xdg-open";
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << ".tmp' && mv '" << record.string() << ".tmp' '"
           << record.string() << "'\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The script's folder comes first, so it is found ahead of an installed xdg-open.
  std::string path = bin.path().string() + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);

  // The quote, semicolon and spaces would split or end a shell command; an exact record shows the
  // link arrived as one argument.
  const std::string url = "https://example.com/app?id=com.quenlow.tarvik&x='; rm -rf /";
  EXPECT_TRUE(Device::OpenURL(url));
  // The opener runs on its own; its record appears whole (written beside, then renamed).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(std::filesystem::exists(record)) << "the desktop opener did not run within 10 s";
  EXPECT_EQ(ReadAll(record), url);
  EXPECT_FALSE(Device::OpenURL(""));
}

TEST(DeviceTest, QuitIsARequestFlag) {
  EXPECT_FALSE(Device::IsQuitRequested());
  Device::Quit();
  EXPECT_TRUE(Device::IsQuitRequested());
  // The request stays set until cleared, and would otherwise carry over into later tests in this
  // process.
  Device::ClearQuitRequest();
  EXPECT_FALSE(Device::IsQuitRequested());
}

}  // namespace
}  // namespace engine
