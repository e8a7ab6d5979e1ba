// The GPU renderer sends runs of sprites of one texture as one geometry call, and draws large,
// mostly transparent images by their visible parts. Both must put on screen exactly what the plain
// SDL_RenderCopyExF of each sprite would. Drawn on SDL's GPU renderer in an offscreen window
// (software GL here); skipped where there is none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::render::SdlRenderContext;
using engine::render::SpriteInfo;
using namespace tarvik::test;

// 24 x 16, every pixel different, soft at the top rows: turning, flipping and tinting all show.
SDL_Surface* Gradient() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) Pixel(s, x, y) = (uint32_t(y < 4 ? 60 + y * 40 : 255) << 24) | uint32_t(x * 10) << 16 | uint32_t(y * 15) << 8 | 0x40u;
  }
  return s;
}

// 400 x 300, mostly clear: two opaque blocks, a half-transparent band and a soft edge.
SDL_Surface* Sparse() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0);
  SDL_Rect a{20, 20, 90, 70}, b{250, 180, 120, 100}, band{150, 40, 40, 220};
  SDL_FillRect(s, &a, 0xFFF0F4FF);
  SDL_FillRect(s, &b, 0xFFD0E0F0);
  SDL_FillRect(s, &band, 0x90FFFFFF);
  for (int y = 90; y < 110; ++y) {
    for (int x = 20; x < 110; ++x) Pixel(s, x, y) = (uint32_t(250 - (y - 90) * 12) << 24) | 0x00F0F4FFu;
  }
  return s;
}

class GpuDrawTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    for (auto& [name, image] : {std::pair{"gradient", Gradient()}, std::pair{"sparse", Sparse()}}) {
      IMG_SavePNG(image, (tempDir() / "art" / (std::string(name) + ".png")).c_str());
      SDL_FreeSurface(image);
    }
    std::ofstream(tempDir() / "scene" / "sprites.json") << R"({
      "pixelsPerUnit": 100, "skyColor": "#102030",
      "sprites": {
        "white": {"file": "art/white.png"},
        "gradient": {"file": "art/gradient.png", "pivot": [0.3, 0.7]},
        "sparse": {"file": "art/sparse.png"}
      }
    })";
    catalog_ = engine::render::SpriteCatalog::LoadFile();
    ASSERT_TRUE(catalog_.ok()) << catalog_.errors().front();
    engine::render::SpriteCatalog::SetMain(catalog_);

    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver) savedDriver_ = driver;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }

  void TearDown() override {
    context_.reset();
    for (SDL_Texture* t : plain_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
#if defined(__SANITIZE_ADDRESS__)
    if (leakChecksOff_) __lsan_enable();
#endif
    if (savedDriver_) setenv("SDL_VIDEODRIVER", savedDriver_->c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    RenderFixture::TearDown();
  }

  // A GPU renderer on a window of w x h; false when there is none here.
  bool Open(int w, int h) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver SDL loads keeps blocks of its own until it is unloaded at exit, when the leak
    // checker can no longer name it: what is allocated while it is in use is not checked (until
    // TearDown). The software renderer's tests check the same drawing code for leaks.
    __lsan_disable();
    leakChecksOff_ = true;
#endif
    window_ = SDL_CreateWindow("gpu test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) return false;
    context_ = std::make_unique<SdlRenderContext>(renderer_, &catalog_);
    return true;
  }

  void Clear() {
    SDL_SetRenderDrawColor(renderer_, 0x10, 0x20, 0x30, 255);
    SDL_RenderClear(renderer_);
  }

  std::vector<uint32_t> Read() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4), 0) << SDL_GetError();
    SDL_RenderSetLogicalSize(renderer_, engine::render::kReferenceWidth, engine::render::kReferenceHeight);
    return pixels;
  }

  // The plain way: the image's own texture, filtered linearly, one SDL_RenderCopyExF per sprite.
  SDL_Texture* PlainTexture(const std::string& file) {
    SDL_Surface* s = IMG_Load((tempDir() / file).c_str());
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    plain_.push_back(t);
    return t;
  }

  struct Draw {
    const char* sprite;
    Vector2 at;  // the pivot, canvas pixels from the bottom left
    Vector2 size;
    float degrees;
    bool flipX, flipY;
    Color tint;
  };

  void DrawPlain(SDL_Texture* texture, const SpriteInfo& s, const Draw& d) {
    const float kH = float(engine::render::kReferenceHeight);
    const float px = d.flipX ? 1.0f - s.pivot.x : s.pivot.x, py = d.flipY ? 1.0f - s.pivot.y : s.pivot.y;
    SDL_FRect dst{d.at.x - px * d.size.x, kH - (d.at.y - py * d.size.y) - d.size.y, d.size.x, d.size.y};
    SDL_FPoint center{px * d.size.x, (1.0f - py) * d.size.y};
    SDL_SetTextureColorMod(texture, Uint8(d.tint.r * 255.0f + 0.5f), Uint8(d.tint.g * 255.0f + 0.5f), Uint8(d.tint.b * 255.0f + 0.5f));
    SDL_SetTextureAlphaMod(texture, Uint8(d.tint.a * 255.0f + 0.5f));
    const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -double(d.degrees), &center, SDL_RendererFlip(flip));
  }

  // Both ways, compared channel by channel (a GPU may round a hair differently per path).
  void ExpectSameAsPlain(const std::vector<Draw>& draws, int tolerance, const char* what) {
    Clear();
    for (const Draw& d : draws) {
      context_->DrawSpriteAt(*catalog_.Find(d.sprite), d.at, d.size, d.degrees, d.flipX, d.flipY, d.tint);
    }
    context_->FlushBatch();
    const std::vector<uint32_t> engine = Read();
    Clear();
    for (const Draw& d : draws) {
      const SpriteInfo& s = *catalog_.Find(d.sprite);
      DrawPlain(PlainTexture(s.file), s, d);
    }
    const std::vector<uint32_t> plain = Read();
    ASSERT_EQ(engine.size(), plain.size());
    int wrong = 0, w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    for (size_t i = 0; i < engine.size() && wrong < 5; ++i) {
      for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((engine[i] >> shift) & 0xFF), b = int((plain[i] >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) {
          ADD_FAILURE() << what << ": at " << i % size_t(w) << "," << i / size_t(w) << " " << std::hex << engine[i] << " instead of "
                        << plain[i];
          ++wrong;
          break;
        }
      }
    }
  }

  std::unique_ptr<SdlRenderContext> context_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> plain_;
  std::optional<std::string> savedDriver_;
  bool leakChecksOff_ = false;
};

TEST_F(GpuDrawTest, BatchedSpritesLookAsDrawnOneByOneAndKeepTheirOrder) {
  if (!Open(540, 960)) GTEST_SKIP() << "no GPU renderer here: " << SDL_GetError();
  // Turned, flipped, tinted, faded and overlapping, with another texture between two runs: what
  // lies on top must stay on top.
  std::vector<Draw> draws;
  for (int i = 0; i < 40; ++i) {
    draws.push_back({"gradient", {100.0f + float(i % 8) * 110.0f, 300.0f + float(i / 8) * 260.0f}, {96.0f + float(i) * 3.0f, 64.0f},
                     float(i) * 17.5f, i % 3 == 1, i % 5 == 2, Color{1.0f, 0.3f + float(i % 4) * 0.2f, 0.8f, 0.25f + float(i % 4) * 0.25f}});
  }
  draws.push_back({"white", {540.0f, 960.0f}, {700.0f, 80.0f}, 30.0f, false, false, Color{0.2f, 0.9f, 0.4f, 0.7f}});
  for (int i = 0; i < 10; ++i) draws.push_back({"gradient", {400.0f + float(i) * 30.0f, 940.0f}, {120.0f, 80.0f}, -float(i) * 9.0f, false, false, Color::White()});
  ExpectSameAsPlain(draws, 2, "batched sprites");

  // One geometry call per run of a texture: gradient, white, gradient.
  engine::render::WorldView view;
  context_->RenderFrame(view);  // starts the counts afresh
  for (const Draw& d : draws) context_->DrawSpriteAt(*catalog_.Find(d.sprite), d.at, d.size, d.degrees, d.flipX, d.flipY, d.tint);
  context_->FlushBatch();
  EXPECT_EQ(context_->stats().batches, 3u);
  EXPECT_EQ(context_->stats().draws, draws.size());
}

TEST_F(GpuDrawTest, MostlyClearImagesDrawnByTheirVisiblePartsLookAsOneCopy) {
  if (!Open(1080, 1920)) GTEST_SKIP() << "no GPU renderer here: " << SDL_GetError();
  // Pixel for pixel, between pixels, scaled, tinted, and over the canvas's edge; then the same in a
  // window at half the canvas's size.
  const std::vector<Draw> draws = {
      {"sparse", {300.0f, 1500.0f}, {400.0f, 300.0f}, 0.0f, false, false, Color::White()},
      {"sparse", {700.25f, 1100.6f}, {400.0f, 300.0f}, 0.0f, false, false, Color::White()},
      {"sparse", {500.0f, 600.0f}, {700.0f, 520.0f}, 0.0f, false, false, Color::White()},
      {"sparse", {800.0f, 300.0f}, {400.0f, 300.0f}, 0.0f, false, false, Color{0.6f, 0.8f, 1.0f, 0.5f}},
      {"sparse", {1050.0f, 40.0f}, {400.0f, 300.0f}, 0.0f, false, false, Color::White()},
  };
  ExpectSameAsPlain(draws, 2, "full-size canvas");
}

TEST_F(GpuDrawTest, VisiblePartsOnAScaledCanvasLookAsOneCopy) {
  if (!Open(540, 960)) GTEST_SKIP() << "no GPU renderer here: " << SDL_GetError();
  const std::vector<Draw> draws = {
      {"sparse", {300.0f, 1500.0f}, {400.0f, 300.0f}, 0.0f, false, false, Color::White()},
      {"sparse", {700.25f, 1100.6f}, {620.0f, 410.0f}, 0.0f, false, false, Color{1.0f, 1.0f, 1.0f, 0.8f}},
  };
  ExpectSameAsPlain(draws, 2, "half-size canvas");
}

// As on the software renderer: rows of a clipped view lying far out (or at no number at all), some
// with a sprite the manifest lacks, draw nothing; the one on screen draws its placeholder fill.
TEST_F(GpuDrawTest, RowsFarOutsideAClippedViewDrawNothing) {
  if (!Open(540, 960)) GTEST_SKIP() << "no GPU renderer here: " << SDL_GetError();
  auto* canvas = engine::ui::Canvas::Create(scene());
  auto* view = engine::ui::CreateUIObject("View", canvas->transform());
  view->SetAnchors({0, 0}, {0, 0});
  view->SetPivot({0, 0});
  view->SetAnchoredPosition({100, 100});
  view->SetSizeDelta({600, 800});
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    const char* sprite;
    float y, degrees;
  };
  for (const Row& row : {Row{"missing/gem_pack", 7.1e10f, 0}, Row{"missing/gem_pack", nan, 0}, Row{"missing/gem_pack", -3e9f, 30},
                         Row{"white", 1e29f, 0}, Row{"gradient", -3e9f, 30}, Row{"missing/gem_pack", 200, 0}}) {
    auto* rt = engine::ui::CreateUIObject(row.sprite, view->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({150, row.y});
    rt->SetSizeDelta({100, 100});
    rt->transform()->SetLocalRotation(row.degrees);
    auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite(row.sprite);
    image->SetColor({1, 0, 0, 1});
  }
  engine::render::WorldView world;
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    context_->RenderFrame(world);
  }
  const std::vector<uint32_t> pixels = Read();
  EXPECT_EQ(pixels[785 * 540 + 150], kRed) << "the on-screen row's placeholder";
  EXPECT_EQ(pixels[600 * 540 + 150], kSky) << "the rest of the view";
  EXPECT_EQ(log.Count("\"missing/gem_pack\""), 1u);
}

}  // namespace
