#pragma once
// A fresh data folder for one test: the player's store opens there and the folder is removed
// afterwards. For tests that need the store but no scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace tarvik::test {

inline std::filesystem::path MakeScratchDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return std::filesystem::temp_directory_path();
  return pattern;
}

class TempDataDir {
 public:
  explicit TempDataDir(const std::string& prefix = "tarvik-data") : dir_(MakeScratchDir(prefix)) {
    engine::PlayerPrefs::SetDataDir(dir_);
  }
  ~TempDataDir() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::SetDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

class PrefsTest : public ::testing::Test {
 protected:
  // Closes and reopens the store, as a restart of the app would.
  void Restart() { engine::PlayerPrefs::Close(); }

  TempDataDir data;
  engine::LogCapture log;
};

}  // namespace tarvik::test
