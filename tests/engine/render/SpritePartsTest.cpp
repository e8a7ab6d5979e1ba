// Large cached sprites are drawn by parts (transparent regions left out, opaque ones copied): the
// frame must be exactly what one blit of the whole image gives.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/IRenderLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTransformCache.h"

namespace {

using engine::render::OffscreenRenderer;
using engine::render::SpritePart;
using engine::render::SpriteRenderer;
using engine::render::SpriteTransformCache;
using namespace tarvik::test;

// Reports the first few pixels where the render differs from the expected surface.
// `mask`: the bits compared (the alpha byte of an opaque target says nothing on screen).
void ExpectSamePixels(OffscreenRenderer& r, SDL_Surface* expected, uint32_t mask = 0xFFFFFFFFu) {
  int wrong = 0;
  for (int y = 0; y < expected->h && wrong < 5; ++y) {
    for (int x = 0; x < expected->w && wrong < 5; ++x) {
      if ((r.PixelAt(x, y) & mask) != (Pixel(expected, x, y) & mask)) {
        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << r.PixelAt(x, y) << " instead of " << Pixel(expected, x, y);
        ++wrong;
      }
    }
  }
}

// 200 x 200: transparent ground, an opaque block, a half-transparent band, a soft edge and scattered
// specks (short runs and narrow gaps).
SDL_Surface* Patch() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0);
  SDL_Rect block{20, 30, 100, 120}, band{130, 10, 60, 180};
  SDL_FillRect(s, &block, 0xFFE0A040);
  SDL_FillRect(s, &band, 0x8040C0FF);
  for (int y = 150; y < 170; ++y) {
    for (int x = 20; x < 120; ++x) Pixel(s, x, y) = (uint32_t(255 - (y - 150) * 12) << 24) | 0x00E0A040u;
  }
  for (int i = 0; i < 40; ++i) {
    int x = (i * 37) % 190, y = 175 + (i * 13) % 20;
    for (int k = 0; k < 3; ++k) Pixel(s, x + k, y) = 0xFF2080A0u;
  }
  return s;
}

class SpritePartsTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    small_ = Patch();
    // The file at twice the size: the renderer's half-size surface brings it back exactly.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 400; ++x) Pixel(big, x, y) = Pixel(small_, x / 2, y / 2);
    }
    IMG_SavePNG(big, (tempDir() / "art" / "patch.png").c_str());
    SDL_FreeSurface(big);
    std::ofstream(tempDir() / "scene" / "sprites.json") << R"({
      "pixelsPerUnit": 100, "skyColor": "#102030",
      "sprites": {"patch": {"file": "art/patch.png"}}
    })";
    catalog_ = engine::render::SpriteCatalog::LoadFile();
    ASSERT_TRUE(catalog_.ok()) << catalog_.errors().front();
    engine::render::SpriteCatalog::SetMain(catalog_);
  }
  void TearDown() override {
    SDL_FreeSurface(small_);
    RenderFixture::TearDown();
  }

  SDL_Surface* small_ = nullptr;
};

TEST_F(SpritePartsTest, PartsCoverEveryVisiblePixelOnceAndOpaquePartsHoldOnlyOpaquePixels) {
  std::vector<SpritePart> parts = SpriteTransformCache::Partition(small_);
  ASSERT_FALSE(parts.empty());
  std::vector<int> cover(200 * 200, 0);
  for (const SpritePart& p : parts) {
    ASSERT_GE(p.x, 0);
    ASSERT_GE(p.y, 0);
    ASSERT_LE(p.x + p.w, 200);
    ASSERT_LE(p.y + p.h, 200);
    for (int y = p.y; y < p.y + p.h; ++y) {
      for (int x = p.x; x < p.x + p.w; ++x) {
        ++cover[size_t(y * 200 + x)];
        if (p.opaque) {
          ASSERT_EQ(Pixel(small_, x, y) >> 24, 255u) << x << "," << y;
        }
      }
    }
  }
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      int n = cover[size_t(y * 200 + x)];
      ASSERT_LE(n, 1) << "overlap at " << x << "," << y;
      if (Pixel(small_, x, y) >> 24) {
        ASSERT_EQ(n, 1) << "visible pixel left out at " << x << "," << y;
      }
    }
  }
  // The empty ground left of the block is left out.
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(cover[size_t(y * 200 + x)], 0) << x << "," << y;
  }
  bool anyOpaque = false;
  for (const SpritePart& p : parts) anyOpaque |= p.opaque;
  EXPECT_TRUE(anyOpaque);

  // An image with hardly any transparent or opaque pixel is not worth cutting up.
  SDL_Surface* haze = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(haze, nullptr, 0x80FFFFFF);
  EXPECT_TRUE(SpriteTransformCache::Partition(haze).empty());
  SDL_FreeSurface(haze);
}

TEST_F(SpritePartsTest, DrawingByPartsMatchesOneBlitOfTheWholeImage) {
  OffscreenRenderer r;
  struct Placed {
    engine::Vector2 at;
    engine::Color tint;
    int left, top;  // where the image's top left lands on the surface
  };
  // Off the left edge, off the top edge, inside and tinted (the opaque parts then blend too).
  const std::vector<Placed> placed = {
      {{-5, 0}, engine::Color::White(), -80, 380},
      {{1, 9}, engine::Color::White(), 220, -70},
      {{0, -5}, engine::Color{1.0f, 0.5f, 0.8f, 0.6f}, 170, 630},
  };
  for (const Placed& p : placed) {
    auto* go = Create("patch");
    go->transform()->SetPosition(p.at);
    go->AddComponent<SpriteRenderer>("patch")->SetColor(p.tint);
  }
  for (int i = 0; i < 3; ++i) r.Render();
  ASSERT_GE(r.context().transformCache()->builds(), 1u);

  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(expected, nullptr, kSky);
  SDL_SetSurfaceBlendMode(small_, SDL_BLENDMODE_BLEND);
  for (const Placed& p : placed) {
    SDL_SetSurfaceColorMod(small_, Uint8(p.tint.r * 255 + 0.5f), Uint8(p.tint.g * 255 + 0.5f), Uint8(p.tint.b * 255 + 0.5f));
    SDL_SetSurfaceAlphaMod(small_, Uint8(p.tint.a * 255 + 0.5f));
    SDL_Rect dst{p.left, p.top, 200, 200};
    SDL_BlitSurface(small_, nullptr, expected, &dst);
  }
  ExpectSamePixels(r, expected);
  SDL_FreeSurface(expected);
}

// At its own size (the full reference canvas) the decoded image itself is drawn by parts, with no
// variant built: untinted straight onto the surface, tinted through the renderer.
TEST_F(SpritePartsTest, AtItsOwnSizeTheDecodedImageIsDrawnByPartsAsOneBlit) {
  OffscreenRenderer r(1080, 1920);
  const engine::Color tint{1.0f, 0.5f, 0.8f, 0.6f};
  auto* plain = Create("patch");
  plain->transform()->SetPosition({-5, 0});
  plain->AddComponent<SpriteRenderer>("patch");
  auto* tinted = Create("patch");
  tinted->transform()->SetPosition({0, -5});
  tinted->AddComponent<SpriteRenderer>("patch")->SetColor(tint);
  for (int i = 0; i < 3; ++i) r.Render();
  EXPECT_EQ(r.context().transformCache()->builds(), 0u);

  SDL_Surface* big = IMG_Load((tempDir() / "art" / "patch.png").c_str());
  ASSERT_NE(big, nullptr);
  SDL_Surface* image = SDL_ConvertSurfaceFormat(big, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(big);
  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(expected, nullptr, kSky);
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
  SDL_Rect first{-160, 760, 400, 400}, second{340, 1260, 400, 400};
  SDL_BlitSurface(image, nullptr, expected, &first);
  SDL_SetSurfaceColorMod(image, 255, 128, 204);
  SDL_SetSurfaceAlphaMod(image, 153);
  SDL_BlitSurface(image, nullptr, expected, &second);
  ExpectSamePixels(r, expected);
  SDL_FreeSurface(expected);
  SDL_FreeSurface(image);
}

// A large image that is mostly transparent is held as the boxes of what is visible: drawn at its
// own size it is exactly one blit of the whole, tinted or not, for a fraction of the memory.
TEST_F(SpritePartsTest, MostlyTransparentImagesAreHeldAsTheirVisiblePieces) {
  SDL_Surface* sparse = SDL_CreateRGBSurfaceWithFormat(0, 800, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(sparse, nullptr, 0);
  SDL_Rect at[] = {{60, 40, 200, 200}, {500, 520, 200, 200}};  // two patches far apart
  for (SDL_Rect& r : at) SDL_BlitSurface(small_, nullptr, sparse, &r);
  IMG_SavePNG(sparse, (tempDir() / "art" / "sparse.png").c_str());
  std::ofstream(tempDir() / "scene" / "sprites.json") << R"({
    "pixelsPerUnit": 100, "skyColor": "#102030",
    "sprites": {"sparse": {"file": "art/sparse.png"}}
  })";
  catalog_ = engine::render::SpriteCatalog::LoadFile();
  ASSERT_TRUE(catalog_.ok());
  engine::render::SpriteCatalog::SetMain(catalog_);

  OffscreenRenderer r(1080, 1920);
  const engine::Color tint{1.0f, 0.5f, 0.8f, 0.6f};
  auto* plain = Create("sparse");
  plain->transform()->SetPosition({-3, 2});
  plain->AddComponent<SpriteRenderer>("sparse");
  auto* tinted = Create("sparse");
  tinted->transform()->SetPosition({1, -6});
  tinted->AddComponent<SpriteRenderer>("sparse")->SetColor(tint);
  for (int i = 0; i < 2; ++i) r.Render();
  const size_t held = r.context().DecodedPixels();
  EXPECT_LT(held, size_t(800 * 800) / 4);
  // Preloading after it was drawn cuts it again into nothing new.
  while (r.context().PreloadSprites(0.0) < 1.0f) {
  }
  r.Render();
  EXPECT_EQ(r.context().DecodedPixels(), held);

  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(expected, nullptr, kSky);
  SDL_SetSurfaceBlendMode(sparse, SDL_BLENDMODE_BLEND);
  SDL_Rect first{540 - 300 - 400, 960 - 200 - 400, 800, 800}, second{540 + 100 - 400, 960 + 600 - 400, 800, 800};
  SDL_BlitSurface(sparse, nullptr, expected, &first);
  SDL_SetSurfaceColorMod(sparse, 255, 128, 204);
  SDL_SetSurfaceAlphaMod(sparse, 153);
  SDL_BlitSurface(sparse, nullptr, expected, &second);
  // Small pieces are drawn through the renderer, which leaves the opaque target's alpha at 255.
  ExpectSamePixels(r, expected, 0x00FFFFFFu);

  // Scaled (a farther camera), by its pieces' own variants: the same picture but for rounding.
  OffscreenRenderer half(540, 960);
  tinted->SetActive(false);
  plain->transform()->SetPosition({0, 0});  // all of it on the half-size surface
  for (int i = 0; i < 3; ++i) half.Render();
  size_t lit = 0;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 540; ++x) lit += half.PixelAt(x, y) != kSky;
  }
  size_t visible = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) visible += (Pixel(small_, x, y) >> 24) != 0;
  }
  EXPECT_NEAR(double(lit), 2.0 * double(visible) / 4.0, double(visible) * 0.05);  // two patches at half size
  SDL_FreeSurface(expected);
  SDL_FreeSurface(sparse);
}

// Texts and other CPU images drawn at their own pixel size go onto the surface directly as well.
TEST_F(SpritePartsTest, UnscaledSurfaceTexturesMatchOneBlit) {
  struct Layer : engine::render::IRenderLayer {
    engine::render::SurfaceTexture texture;
    void Draw(engine::render::RenderContext& ctx) override {
      ctx.DrawTexture(texture, {-100, 1000, 400, 400});  // 200 x 200 surface pixels, off the left edge
      ctx.DrawTexture(texture, {500, 200, 400, 400}, engine::Color{1, 1, 1, 0.5f});
    }
  } layer;
  layer.texture.Set(Patch());
  engine::render::RenderLayers::Add(&layer);
  OffscreenRenderer r;
  r.Render();
  engine::render::RenderLayers::Remove(&layer);

  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(expected, nullptr, kSky);
  SDL_SetSurfaceBlendMode(small_, SDL_BLENDMODE_BLEND);
  SDL_Rect first{-50, 260, 200, 200}, second{250, 660, 200, 200};
  SDL_BlitSurface(small_, nullptr, expected, &first);
  SDL_SetSurfaceAlphaMod(small_, 128);
  SDL_BlitSurface(small_, nullptr, expected, &second);
  ExpectSamePixels(r, expected);
  SDL_FreeSurface(expected);
}

// Inside a clip (a scroll view), fills and texts go straight onto the surface too, cut where SDL
// cuts them: the same pixels as with the software renderer's own clipped draws.
TEST_F(SpritePartsTest, ClippedDirectDrawsMatchTheRenderersClip) {
  struct Layer : engine::render::IRenderLayer {
    engine::render::SurfaceTexture texture;
    void Draw(engine::render::RenderContext& ctx) override {
      ctx.PushClip({101, 303, 505, 333});  // odd edges: half pixels on the surface
      ctx.FillRect({0, 0, 1080, 1920}, engine::Color{0.9f, 0.2f, 0.1f, 0.6f});
      ctx.DrawTexture(texture, {60, 250, 400, 400});
      ctx.PushClip({700, 0, 200, 200});  // outside the first: nothing drawn
      ctx.FillRect({0, 0, 1080, 1920}, engine::Color::White());
      ctx.PopClip();
      ctx.PopClip();
    }
  } layer;
  layer.texture.Set(Patch());
  engine::render::RenderLayers::Add(&layer);
  OffscreenRenderer direct, plain;
  plain.context().SetTransformCache(false);  // no cache, no direct blits: SDL draws and clips
  direct.Render();
  plain.Render();
  engine::render::RenderLayers::Remove(&layer);
  ExpectSamePixels(direct, plain.surface());
  EXPECT_NE(direct.PixelAt(150, 700), kSky);  // inside the clip
  EXPECT_EQ(direct.PixelAt(20, 700), kSky);   // outside it
}

}  // namespace

#include "engine/render/SoftwareBlit.h"

namespace {

// The direct blit must give what SDL's blend gives, to the bit, for every alpha, over a target
// that is itself partly transparent, at odd widths and clipped at every edge.
TEST(SoftwareBlitTest, BlendsExactlyAsSdlDoesAndClipsToTheTarget) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int y = 0; y < src->h; ++y) {
    for (int x = 0; x < src->w; ++x) {
      uint32_t v = next();
      uint32_t a = (v >> 24) % 4 == 0 ? 0 : (v >> 24) % 4 == 1 ? 255 : v >> 24;  // plenty of both extremes
      Pixel(src, x, y) = (a << 24) | (next() & 0xFFFFFF);
    }
  }
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  const SDL_Rect areas[] = {{0, 0, 37, 23}, {3, 2, 30, 17}};
  const SDL_Point places[] = {{5, 4}, {-7, -3}, {40, 30}, {-36, 0}};
  for (const SDL_Rect& area : areas) {
    for (const SDL_Point& at : places) {
      SCOPED_TRACE(testing::Message() << "area " << area.x << "," << area.y << " at " << at.x << "," << at.y);
      SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 61, 41, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 61, 41, 32, SDL_PIXELFORMAT_ARGB8888);
      for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 61; ++x) Pixel(ours, x, y) = Pixel(sdl, x, y) = next() | (y % 2 ? 0xFF000000u : 0);
      }
      engine::render::BlitOver(src, area, ours, at.x, at.y);
      SDL_Rect a = area, dst{at.x, at.y, 0, 0};
      SDL_BlitSurface(src, &a, sdl, &dst);
      int wrong = 0;
      for (int y = 0; y < 41 && wrong < 3; ++y) {
        for (int x = 0; x < 61 && wrong < 3; ++x) {
          if (Pixel(ours, x, y) != Pixel(sdl, x, y)) {
            ADD_FAILURE() << x << "," << y << ": " << std::hex << Pixel(ours, x, y) << " instead of " << Pixel(sdl, x, y);
            ++wrong;
          }
        }
      }
      SDL_FreeSurface(ours);
      SDL_FreeSurface(sdl);
    }
  }
  SDL_FreeSurface(src);
}

// Tinted blits and blended fills, each against SDL's own (a modulated blit; the software
// renderer's blended fill), on both kinds of target a software frame has.
TEST(SoftwareBlitTest, TintsAndFillsExactlyAsSdlDoes) {
  uint32_t seed = 777;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 29, 19, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < src->h; ++y) {
    for (int x = 0; x < src->w; ++x) {
      uint32_t v = next(), a = (v >> 24) % 4 == 0 ? 0 : (v >> 24) % 4 == 1 ? 255 : v >> 24;
      Pixel(src, x, y) = (a << 24) | (next() & 0xFFFFFF);
    }
  }
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  struct Case {
    bool fill;
    SDL_Color tint;  // the blit's modulation, or the fill's colour
    SDL_Rect at;     // where: a blit's top left, a fill's rectangle (partly outside on purpose)
  };
  const Case cases[] = {
      {false, {255, 255, 255, 128}, {4, 3, 0, 0}},  {false, {200, 90, 255, 255}, {-5, -2, 0, 0}},
      {false, {10, 250, 128, 77}, {40, 25, 0, 0}},  {true, {0, 0, 0, 115}, {-3, -3, 80, 60}},
      {true, {240, 100, 30, 200}, {10, 5, 20, 13}}, {true, {90, 180, 255, 255}, {50, 30, 20, 20}},
  };
  for (Uint32 format : {Uint32(SDL_PIXELFORMAT_ARGB8888), Uint32(SDL_PIXELFORMAT_RGB888)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (c.fill ? "fill " : "blit ") << int(c.tint.r) << "," << int(c.tint.g) << "," << int(c.tint.b)
                                      << "," << int(c.tint.a) << (format == SDL_PIXELFORMAT_RGB888 ? " on XRGB" : " on ARGB"));
      SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 61, 41, 32, format);
      SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 61, 41, 32, format);
      for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 61; ++x) Pixel(ours, x, y) = Pixel(sdl, x, y) = next() | (y % 2 ? 0xFF000000u : 0);
      }
      if (c.fill) {
        engine::render::FillOver(ours, c.at, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
        SDL_RenderFillRect(r, &c.at);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
      } else {
        engine::render::BlitOverTinted(src, {0, 0, src->w, src->h}, ours, c.at.x, c.at.y, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
        SDL_SetSurfaceColorMod(src, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(src, c.tint.a);
        SDL_Rect dst{c.at.x, c.at.y, 0, 0};
        SDL_BlitSurface(src, nullptr, sdl, &dst);
      }
      // An XRGB target's top byte is not shown.
      const uint32_t mask = format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
      int wrong = 0;
      for (int y = 0; y < 41 && wrong < 3; ++y) {
        for (int x = 0; x < 61 && wrong < 3; ++x) {
          if ((Pixel(ours, x, y) & mask) != (Pixel(sdl, x, y) & mask)) {
            ADD_FAILURE() << x << "," << y << ": " << std::hex << Pixel(ours, x, y) << " instead of " << Pixel(sdl, x, y);
            ++wrong;
          }
        }
      }
      SDL_FreeSurface(ours);
      SDL_FreeSurface(sdl);
    }
  }
  SDL_FreeSurface(src);
}

}  // namespace
