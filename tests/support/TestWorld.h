#pragma once
// A headless scene for one test: builds just the objects the test needs and drives the manual
// clock. The store and the data folder point at a fresh temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace tarvik::test {

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Scene& scene() { return *scene_; }
  // Advances the clock by exactly `seconds`, in frames of `frame` seconds.
  void Advance(double seconds, float frame = 0.02f) { scene_->Advance(seconds, frame); }
  void Frame(float dt = 0.02f) { scene_->Tick(dt); }
  engine::GameObject* Create(const std::string& name = "object") { return scene_->CreateGameObject(name); }
  const std::filesystem::path& tempDir() const { return tempDir_; }

  engine::LogCapture log;

 private:
  std::filesystem::path tempDir_;
  std::unique_ptr<engine::Scene> scene_;
};

// A fresh empty directory under the system's temporary folder, removed by the caller.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace tarvik::test
