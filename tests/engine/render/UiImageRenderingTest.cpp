// UI images on the software renderer are made at their drawn size once and copied, not
// rasterised as triangles: the picture must be the one the slices and fills describe, in the
// first frame (drawn by parts) as in the later ones (from the cache), through direct blits onto
// the target and through the renderer alike.
#include <gtest/gtest.h>

#include <limits>

#include "RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::ui::Image;
using namespace tarvik::test;

constexpr uint32_t kGreen = 0xFF00FF00;

class UiImageRenderingTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // 30 x 30: red 10 px corners, green edges, a blue middle.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, kGreen);
    for (SDL_Rect r : {SDL_Rect{0, 0, 10, 10}, SDL_Rect{20, 0, 10, 10}, SDL_Rect{0, 20, 10, 10}, SDL_Rect{20, 20, 10, 10}}) {
      SDL_FillRect(s, &r, kRed);
    }
    // The middle not quite flat (so it is resampled, not filled): within the probes' tolerance.
    SDL_Rect middle{10, 10, 10, 10}, shade{15, 10, 5, 10};
    SDL_FillRect(s, &middle, kBlue);
    SDL_FillRect(s, &shade, 0xFF0000FEu);
    IMG_SavePNG(s, (tempDir() / "art" / "panel.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(tempDir() / "scene" / "sprites.json") << R"({
      "pixelsPerUnit": 100, "skyColor": "#102030",
      "sprites": {"panel": {"file": "art/panel.png", "border": [10, 10, 10, 10]}, "white": {"file": "art/white.png"}}
    })";
    catalog_ = engine::render::SpriteCatalog::LoadFile();
    ASSERT_TRUE(catalog_.ok()) << catalog_.errors().front();
    engine::render::SpriteCatalog::SetMain(catalog_);
    canvas_ = engine::ui::Canvas::Create(scene());
  }

  Image* Add(const std::string& sprite, float x, float y, float w, float h) {
    auto* rt = engine::ui::CreateUIObject(sprite, canvas_->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    return image;
  }

  engine::ui::Canvas* canvas_ = nullptr;
};

TEST_F(UiImageRenderingTest, SlicesAndFillsLandOnTheirPixelsInEveryFrameAndPath) {
  Image* panel = Add("panel", 100, 100, 400, 200);
  panel->SetType(Image::Type::Sliced);
  Image* bar = Add("white", 600, 100, 400, 100);
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  Image* column = Add("white", 600, 400, 100, 400);
  column->SetType(Image::Type::Filled);
  column->SetFillMethod(Image::FillMethod::Vertical);
  column->SetFillOrigin(Image::FillOrigin::Top);
  column->SetFillAmount(0.5f);
  Frame();

  struct Probe {
    int x, y;  // canvas pixels, y up
    uint32_t colour;
    const char* what;
  };
  const Probe probes[] = {
      {102, 102, kRed, "bottom-left corner"},   {108, 290, kRed, "top-left corner keeps its 10 px"},
      {497, 297, kRed, "top-right corner"},     {300, 104, kGreen, "bottom edge stretched"},
      {104, 200, kGreen, "left edge stretched"}, {300, 200, kBlue, "middle stretched"},
      {115, 200, kBlue, "middle starts after the border"},
      {98, 200, kSky, "left of the panel"},      {300, 302, kSky, "above the panel"},
      {605, 150, kWhite, "fill start"},          {695, 150, kWhite, "fill end"},
      {705, 150, kSky, "past the fill"},         {650, 790, kWhite, "top fill"},
      {650, 610, kWhite, "top fill's lower end"}, {650, 590, kSky, "below the top fill"},
  };
  // Full size: direct blits; then the same canvas through the renderer (a clip keeps it off the
  // direct path), without the cache at all, and faded by its group (tinted direct blits).
  for (int path = 0; path < 4; ++path) {
    SCOPED_TRACE(path);
    engine::render::OffscreenRenderer r(1080, 1920);
    if (path == 2) r.context().SetTransformCache(false);
    if (path == 1) canvas_->gameObject()->AddComponent<engine::ui::RectMask2D>();
    if (path == 2) canvas_->gameObject()->GetComponent<engine::ui::RectMask2D>()->SetEnabled(false);
    if (path == 3) canvas_->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.99f);
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      r.Render();
      for (const Probe& p : probes) {
        const uint32_t got = r.PixelAt(p.x, 1919 - p.y);
        for (int shift : {0, 8, 16}) {
          EXPECT_NEAR(int((got >> shift) & 0xFF), int((p.colour >> shift) & 0xFF), 4) << p.what << std::hex << " " << got;
        }
      }
    }
    if (path == 0) {
      // The panel; the one-colour bar and column are fills.
      EXPECT_GE(r.context().transformCache()->stats().builds, 1u);
    }
  }
}

// A scroll view whose rows lie far outside it (content jumped away, a position gone infinite):
// the clip sends every draw through the renderer, whose int conversion of such positions once
// wrapped around and wrote outside the surface. Rows whose sprite is not in the manifest draw as
// a plain fill of their colour, with one warning naming the sprite.
TEST_F(UiImageRenderingTest, RowsFarOutsideAClippedViewDrawNothingAndDoNotCrash) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* sprite;
    float x, y, w, h;
    float degrees;
  };
  const Row rows[] = {
      {"missing/gem_pack", 150, 7.1e10f, 300, 300, 0},   // a fill above the int range
      {"missing/gem_pack", 150, -7.1e10f, 300, 300, 0},  // and below it
      {"missing/gem_pack", 150, 1e29f, 300, 300, 0},     // where a scroll view divided by scale 0
      {"missing/gem_pack", 150, 300, 300, inf, 0},
      {"missing/gem_pack", 150, -3e9f, 300, 300, 30},    // turned: triangles
      {"white", 150, 7.1e10f, 300, 300, 0},
      {"white", 150, -3e9f, 300, 300, 30},
      {"panel", 1e12f, 300, 300, 300, 0},
      {"missing/gem_pack", 150, 200, 100, 100, 0},       // on screen: the placeholder fill
  };
  auto* view = engine::ui::CreateUIObject("View", canvas_->transform());
  view->SetAnchors({0, 0}, {0, 0});
  view->SetPivot({0, 0});
  view->SetAnchoredPosition({100, 100});
  view->SetSizeDelta({600, 800});
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  for (const Row& row : rows) {
    auto* rt = engine::ui::CreateUIObject(row.sprite, view->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({row.x, row.y});
    rt->SetSizeDelta({row.w, row.h});
    rt->transform()->SetLocalRotation(row.degrees);
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(row.sprite);
    image->SetColor({1, 0, 0, 1});
  }
  for (int path = 0; path < 2; ++path) {
    SCOPED_TRACE(path);
    log.Clear();
    engine::render::OffscreenRenderer r(540, 960);
    if (path == 1) r.context().SetTransformCache(false);
    for (int frame = 0; frame < 2; ++frame) {
      Frame();
      r.Render();
    }
    EXPECT_EQ(log.Count("\"missing/gem_pack\""), 1u);
    EXPECT_EQ(r.PixelAt(150, 785), kRed) << "the on-screen row's placeholder";
    EXPECT_EQ(r.PixelAt(150, 600), kSky) << "the rest of the view";
    EXPECT_EQ(r.PixelAt(400, 200), kSky);
  }
}


// At half scale a sliced panel's cells meet at half output pixels. Drawn by parts (its first frame,
// or with no cache) each cell went through the renderer, which truncates a copy's position and
// size each on its own: a cell from x.5 of size y.5 stopped a pixel short of the next, and that
// row and column showed the sky through the panel. Every pixel inside the panel is drawn.
TEST_F(UiImageRenderingTest, SlicedCellsMeetWithoutAGapAtHalfScale) {
  // Canvas x 101..434 and y 100..211: the middle cell starts and spans half pixels both ways.
  Add("panel", 101, 100, 333, 111)->SetType(Image::Type::Sliced);
  Frame();
  for (int path = 0; path < 2; ++path) {
    SCOPED_TRACE(path);
    engine::render::OffscreenRenderer r(540, 960);
    if (path == 1) r.context().SetTransformCache(false);
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame);
      r.Render();
      // The panel's output pixels are x 51..216, y 855..909 (edges rounded); a pixel in from each.
      int undrawn = 0, firstX = -1, firstY = -1;
      for (int y = 856; y < 909; ++y) {
        for (int x = 52; x < 216; ++x) {
          if (r.PixelAt(x, y) != kSky) continue;
          if (undrawn++ == 0) firstX = x, firstY = y;
        }
      }
      EXPECT_EQ(undrawn, 0) << "first undrawn pixel at " << firstX << "," << firstY;
      EXPECT_EQ(r.PixelAt(50, 880), kSky) << "left of the panel";
      EXPECT_EQ(r.PixelAt(120, 910), kSky) << "below the panel";
    }
  }
}

}  // namespace
