#pragma once
// A small sprite manifest of known images in a temporary assets folder, and an offscreen
// renderer of 540 x 960 (half the reference canvas) looking at the world's origin at 100 px per
// unit of the reference canvas, so one world unit is 50 surface pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/WorldView.h"
#include "support/TestWorld.h"

namespace tarvik::test {

constexpr uint32_t kSky = 0xFF102030;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A pixel of a 32-bit surface.
inline uint32_t& Pixel(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch))[x];
}

class RenderFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::filesystem::create_directories(tempDir() / "art");
    std::filesystem::create_directories(tempDir() / "scene");
    WriteSolid("white", 100, 100, kWhite);
    WriteBar();
    for (int i = 0; i < 4; ++i) WriteSolid("f" + std::to_string(i), 10, 10, 0xFF000000u | uint32_t(i * 60));
    std::ofstream(tempDir() / "scene" / "sprites.json") << R"({
      "pixelsPerUnit": 100, "skyColor": "#102030",
      "sprites": {
        "white": {"file": "art/white.png"},
        "bar": {"file": "art/bar.png"},
        "corner": {"file": "art/white.png", "pivot": [0, 0]},
        "f0": {"file": "art/f0.png"}, "f1": {"file": "art/f1.png"},
        "f2": {"file": "art/f2.png"}, "f3": {"file": "art/f3.png"}
      },
      "animations": {"four": {"frames": ["f0", "f1", "f2", "f3"], "length": 0.4}}
    })";
    engine::Resources::SetRoots(tempDir(), tempDir());
    catalog_ = engine::render::SpriteCatalog::LoadFile();
    ASSERT_TRUE(catalog_.ok()) << catalog_.errors().front();
    engine::render::SpriteCatalog::SetMain(catalog_);
    engine::render::WorldView::SetFallback({});
  }

  void TearDown() override {
    engine::Resources::SetRoots({}, {});
    TestWorld::TearDown();
  }

  // 100 x 20 pixels: left half red, right half blue.
  void WriteBar() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 50, 20}, right{50, 0, 50, 20};
    SDL_FillRect(s, &left, kRed);
    SDL_FillRect(s, &right, kBlue);
    IMG_SavePNG(s, (tempDir() / "art" / "bar.png").c_str());
    SDL_FreeSurface(s);
  }

  void WriteSolid(const std::string& name, int w, int h, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    IMG_SavePNG(s, (tempDir() / "art" / (name + ".png")).c_str());
    SDL_FreeSurface(s);
  }

  // Surface pixel of a world point.
  uint32_t At(engine::render::OffscreenRenderer& r, float wx, float wy) {
    return r.PixelAt(int(270 + wx * 50), int(480 - wy * 50));
  }

  engine::render::SpriteCatalog catalog_;
};

}  // namespace tarvik::test
