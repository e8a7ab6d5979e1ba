/*
 * Checks the game's real sprite manifest and that each of its sprites can be drawn. The drawing
 * test makes the loaded catalog the main one, then places one object per sprite id in a grid,
 * scaled to its cell. A single 540 x 960 offscreen frame is then judged by its draw count, the
 * absence of warnings, the pixels that differ from the background and the size of the saved PNG.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Resources.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldView.h"
#include "support/TestWorld.h"

namespace {

using engine::render::SpriteCatalog;

class GameArtTest : public tarvik::test::TestWorld {};

TEST_F(GameArtTest, TheGameManifestLoadsCleanly) {
  auto catalog = SpriteCatalog::LoadFile();
  // Each manifest error becomes a failure of its own, so one run lists them all.
  for (const auto& e : catalog.errors()) ADD_FAILURE() << e;
  EXPECT_GT(catalog.size(), 50u);
  for (const char* anim : {"missile_explosion", "player_explosion"}) EXPECT_NE(catalog.FindAnimation(anim), nullptr) << anim;
}

// Every sprite of the game on one frame, headless: the PNG must not be blank (set
// TARVIK_SCREENSHOT_DIR to keep it for a look).
TEST_F(GameArtTest, EverySpriteRendersHeadlessToAPng) {
  auto catalog = SpriteCatalog::LoadFile();
  ASSERT_TRUE(catalog.ok());
  SpriteCatalog::SetMain(catalog);
  auto ids = catalog.SpriteIds();
  // Picks the columns for square cells on a 9:16 canvas. With 100 sprites the root of 56.25 is
  // 7.5, so 8 columns; cells are then 10.8 / 8 = 1.35 units wide, and 13 rows take 17.55 of the
  // 19.2 units of height.
  int columns = int(std::ceil(std::sqrt(double(ids.size()) * 9.0 / 16.0)));
  float cell = 2.0f * 9.6f * 9.0f / 16.0f / float(columns);  // world units across the canvas
  engine::render::WorldView::SetFallback({});
  for (size_t i = 0; i < ids.size(); ++i) {
    auto* go = Create(ids[i]);
    // The half cell puts the object at the middle of its cell, counted from the left edge at -5.4;
    // rows run down from the top.
    float x = -9.6f * 9.0f / 16.0f + cell * (float(i % size_t(columns)) + 0.5f);
    float y = 9.6f - cell * (float(i / size_t(columns)) + 0.5f);
    go->transform()->SetPosition({x, y});
    auto* r = go->AddComponent<engine::render::SpriteRenderer>(ids[i]);
    engine::Vector2 size = r->WorldSize();
    float longest = std::max(size.x, size.y);
    // The longer side fills nine tenths of the cell, so neighbours stay apart. A sprite without
    // size keeps scale 1 rather than dividing by zero.
    go->transform()->SetLocalScale(longest > 0.0f ? cell * 0.9f / longest : 1.0f);
  }
  engine::render::OffscreenRenderer offscreen(540, 960);
  ASSERT_TRUE(offscreen.ok());
  offscreen.Render();
  // Every sprite drawn (large mostly transparent ones, the clouds, by their pieces).
  EXPECT_GE(offscreen.context().stats().draws, ids.size());
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0u);
  // The bottom right pixel stands for the background; more than a tenth of the frame, 51840
  // pixels, must differ from it.
  uint32_t sky = offscreen.PixelAt(539, 959);
  EXPECT_GT(offscreen.CountPixelsUnlike(sky), 540u * 960u / 10u);

  auto dir = std::getenv("TARVIK_SCREENSHOT_DIR") ? std::filesystem::path(std::getenv("TARVIK_SCREENSHOT_DIR")) : tempDir();
  auto png = dir / "all-sprites.png";
  ASSERT_TRUE(offscreen.SavePng(png.string()));
  EXPECT_GT(std::filesystem::file_size(png), 10000u);
}

}  // namespace
