#include "support/TestWorld.h"

#include <cstdlib>
#include <random>

#include "engine/storage/PlayerPrefs.h"

namespace tarvik::test {

std::filesystem::path MakeTempDir(const std::string& prefix) {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()));
    if (std::filesystem::create_directory(dir)) return dir;
  }
  return std::filesystem::temp_directory_path();
}

void TestWorld::SetUp() {
  tempDir_ = MakeTempDir("tarvik-test");
  setenv("XDG_DATA_HOME", tempDir_.c_str(), 1);
  // A store left open by an earlier test would still be the one in that test's folder.
  engine::PlayerPrefs::Close();
  engine::Log::SetEchoLevel(engine::LogLevel::Warning);
  scene_ = std::make_unique<engine::Scene>();
}

void TestWorld::TearDown() {
  scene_.reset();
  engine::PlayerPrefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(tempDir_, ec);
}

}  // namespace tarvik::test
