/*
 * Feeds the scene build a malformed sprite manifest, expects one located error and no objects,
 * then builds again with the real manifest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/Scene.h"
#include "engine/render/SpriteCatalog.h"
#include "support/TempPrefs.h"

namespace tarvik::app {
namespace {

using engine::render::SpriteCatalog;

TEST(GameSceneDataTest, ABrokenSpriteManifestStopsTheBuildLikeTheOtherSceneFiles) {
  test::TempDataDir data;
  engine::LogCapture log;
  // The second line is "x": } and its brace, where a value should stand, is character 6.
  SpriteCatalog::SetMain(SpriteCatalog::FromText("sprites.json", "{\"sprites\": {\"a\": {\"file\": \"art/none.png\"}},\n\"x\": }"));
  {
    engine::Scene scene;
    GameScene game;
    std::vector<std::string> errors;
    EXPECT_FALSE(BuildGameScene(scene, game, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("sprites.json: line 2, column 6: not valid JSON", 0), 0u) << errors[0];
    EXPECT_EQ(scene.ObjectCount(), 0u);
  }
  // Puts the real catalog back, for the build below and for later tests in this process.
  SpriteCatalog::SetMain(SpriteCatalog::LoadFile());
  engine::Scene scene;
  GameScene game;
  std::vector<std::string> errors;
  EXPECT_TRUE(BuildGameScene(scene, game, errors)) << (errors.empty() ? "" : errors.front());
}

}  // namespace
}  // namespace tarvik::app
