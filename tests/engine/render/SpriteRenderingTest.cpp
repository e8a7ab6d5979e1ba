#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/IRenderLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Vector2;
using engine::render::OffscreenRenderer;
using engine::render::RectF;
using engine::render::RenderContext;
using engine::render::SpriteCatalog;
using engine::render::SpriteRenderer;
using namespace tarvik::test;

class SpriteRenderingTest : public RenderFixture {
 protected:
  SpriteRenderer* Sprite(const std::string& id, Vector2 at, engine::Color color = engine::Color::White(), int order = 0) {
    auto* go = Create(id);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>(id, order);
    r->SetColor(color);
    return r;
  }
};

TEST(SpriteCatalogTest, BadManifestsNameTheFileAndField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {"not json", "m.json: line 1, column 2: not valid JSON"},
      {"[]", "m.json: expected an object at the top"},
      {R"({"sprites": 3})", "m.json: sprites: expected an object, not a whole number"},
      {R"({"sprites": {"a": {}}})", "m.json: sprites.a.file: missing"},
      {R"({"sprites": {"a": {"file": 7}}})", "m.json: sprites.a.file: expected a string, not a whole number"},
      {R"({"sprites": {"a": {"file": "art/none.png"}}})", "m.json: sprites.a.file: \"art/none.png\" not found"},
      {R"({"sprites": {"a": {"file": "art/none.png", "pivot": [1e38, 0]}}})", "m.json: sprites.a.pivot: each coordinate must be between"},
      {R"({"sprites": {}, "pixelsPerUnit": -1})", "m.json: pixelsPerUnit: must be between 1 and 10000, got -1"},
      {R"({"sprites": {}, "pixelsPerUnit": "big"})", "m.json: pixelsPerUnit: expected a number, not a string"},
      {R"({"sprites": {}, "skyColor": "blue"})", "m.json: skyColor: must be \"#RRGGBB\" or \"#RRGGBBAA\", got \"blue\""},
      {R"({"sprites": {"a": {"file": "art/none.png", "pixelsPerUnit": 0}}})", "m.json: sprites.a.pixelsPerUnit: must be between 1 and 10000, got 0"},
      {R"({"sprites": {}, "animations": {"x": {"frames": ["nope"], "length": 1}}})",
       "m.json: animations.x.frames: names \"nope\", which is not in sprites"},
      {R"({"sprites": {}, "animations": {"x": {"frames": [], "length": 1}}})", "m.json: animations.x.frames: needs at least one frame"},
      {R"({"sprites": {}, "animations": {"x": {"frames": ["a"], "length": 0}}})",
       "m.json: animations.x.length: must be between 0.001 and 600, got 0"},
  };
  for (const auto& c : cases) {
    auto catalog = SpriteCatalog::FromText("m.json", c.json);
    ASSERT_FALSE(catalog.ok()) << c.json;
    EXPECT_EQ(catalog.errors().front().rfind(c.expected, 0), 0u) << catalog.errors().front();
  }
}

TEST_F(SpriteRenderingTest, ManifestReadsSizesPivotsAndAnimations) {
  const auto* bar = catalog_.Find("bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->width, 100);
  EXPECT_EQ(bar->height, 20);
  EXPECT_EQ(catalog_.Find("corner")->pivot, Vector2(0, 0));
  EXPECT_EQ(catalog_.Find("white")->pivot, Vector2(0.5f, 0.5f));
  ASSERT_NE(catalog_.FindAnimation("four"), nullptr);
  EXPECT_EQ(catalog_.FindAnimation("four")->frames.size(), 4u);
  EXPECT_EQ(catalog_.skyColor(), (engine::Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f}));

  // A broken entry does not take the sound ones with it.
  std::ofstream(tempDir() / "art" / "junk.png") << "not a png";
  auto mixed = SpriteCatalog::FromText("m.json", R"({"sprites": {"junk": {"file": "art/junk.png"}, "white": {"file": "art/white.png"}}})");
  EXPECT_EQ(mixed.errors(), std::vector<std::string>{"m.json: sprites.junk.file: \"art/junk.png\" is not a readable PNG (line 1)"});
  EXPECT_NE(mixed.Find("white"), nullptr);
  EXPECT_EQ(mixed.Find("junk"), nullptr);

  // Images above what phone GPUs take are refused; art at its own scale keeps its world size.
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 2049, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  IMG_SavePNG(wide, (tempDir() / "art" / "wide.png").c_str());
  SDL_FreeSurface(wide);
  auto sized = SpriteCatalog::FromText(
      "m.json", R"({"sprites": {"wide": {"file": "art/wide.png"}, "half": {"file": "art/bar.png", "pixelsPerUnit": 50}}})");
  EXPECT_EQ(sized.errors(),
            std::vector<std::string>{"m.json: sprites.wide.file: \"art/wide.png\" is 2049 x 2 px, above the 2048 px that phone GPUs take (line 1)"});
  SpriteCatalog::SetMain(sized);
  auto* half = Create("half")->AddComponent<SpriteRenderer>("half");
  EXPECT_EQ(half->WorldSize(), Vector2(2.0f, 0.4f));
}

TEST_F(SpriteRenderingTest, SpritesFollowPositionScaleAndPivot) {
  OffscreenRenderer r;
  ASSERT_TRUE(r.ok());
  Sprite("white", {2, 0}, engine::Color::Red());
  auto* big = Sprite("white", {-3, 3}, engine::Color::Blue());
  big->transform()->SetLocalScale(2.0f);
  Sprite("corner", {0, -4});  // pivot at the bottom left: extends up and right
  r.Render();
  EXPECT_EQ(At(r, 0, 0), kSky);
  EXPECT_EQ(At(r, 2, 0), kRed);
  EXPECT_EQ(At(r, 2.4f, 0.4f), kRed);
  EXPECT_EQ(At(r, 2.6f, 0), kSky);
  EXPECT_EQ(At(r, -3.9f, 3.9f), kBlue);  // two units wide at scale 2
  EXPECT_EQ(At(r, -4.1f, 3), kSky);
  EXPECT_EQ(At(r, 0.5f, -3.5f), kWhite);
  EXPECT_EQ(At(r, -0.2f, -3.5f), kSky);
  EXPECT_EQ(At(r, 0.5f, -4.2f), kSky);
}

TEST_F(SpriteRenderingTest, RotationIsCounterClockwiseAndFlipsMirror) {
  OffscreenRenderer r;
  auto* bar = Sprite("bar", {0, 0});  // red half on the left
  r.Render();
  EXPECT_EQ(At(r, -0.3f, 0), kRed);
  EXPECT_EQ(At(r, 0.3f, 0), kBlue);

  bar->transform()->SetRotation(90.0f);  // the left end turns to the bottom
  r.Render();
  EXPECT_EQ(At(r, 0, -0.3f), kRed);
  EXPECT_EQ(At(r, 0, 0.3f), kBlue);
  EXPECT_EQ(At(r, -0.3f, 0), kSky);

  bar->transform()->SetRotation(0.0f);
  bar->SetFlipX(true);
  r.Render();
  EXPECT_EQ(At(r, -0.3f, 0), kBlue);
  EXPECT_EQ(At(r, 0.3f, 0), kRed);

  bar->SetFlipX(false);
  bar->transform()->SetLocalScale(Vector2{-1, 1});  // a negative scale mirrors too
  r.Render();
  EXPECT_EQ(At(r, -0.3f, 0), kBlue);
}

TEST_F(SpriteRenderingTest, SortingOrderDecidesWhatIsOnTop) {
  OffscreenRenderer r;
  auto* red = Sprite("white", {0, 0}, engine::Color::Red(), 5);
  auto* blue = Sprite("white", {0, 0}, engine::Color::Blue(), 1);
  r.Render();
  EXPECT_EQ(At(r, 0, 0), kRed);
  blue->SetSortingOrder(10);
  r.Render();
  EXPECT_EQ(At(r, 0, 0), kBlue);
  red->SetSortingOrder(10);  // a tie: the one created later is on top
  r.Render();
  EXPECT_EQ(At(r, 0, 0), kBlue);
}

TEST_F(SpriteRenderingTest, HiddenSpritesAreNotDrawn) {
  OffscreenRenderer r;
  auto* a = Sprite("white", {-2, 0});
  auto* b = Sprite("white", {0, 0});
  auto* c = Sprite("white", {2, 0});
  auto* d = Sprite("white", {0, 2});
  a->gameObject()->SetActive(false);
  b->SetEnabled(false);
  c->SetAlpha(0.0f);
  d->SetSprite("no such sprite");
  r.Render();
  EXPECT_EQ(r.CountPixelsUnlike(kSky), 0u);
  EXPECT_EQ(log.Count("[Renderer]: sprite \"no such sprite\" is not in the sprite manifest"), 1u);
  r.Render();
  EXPECT_EQ(log.Count("not in the sprite manifest"), 1u);  // warned once

  c->SetAlpha(0.5f);  // half transparent white over the sky
  r.Render();
  uint32_t p = At(r, 2, 0);
  EXPECT_NE(p, kSky);
  EXPECT_NE(p, kWhite);
}

TEST_F(SpriteRenderingTest, TexturesAreUploadedOnceAndOffscreenSpritesCulled) {
  OffscreenRenderer r;
  for (int i = 0; i < 50; ++i) Sprite(i % 2 ? "white" : "bar", {float(i % 5) - 2, float(i / 5) - 5});
  Sprite("white", {100, 100});
  r.Render();
  EXPECT_EQ(r.context().stats().textureUploads, 2u);
  EXPECT_EQ(r.context().stats().culled, 1u);
  for (int i = 0; i < 5; ++i) r.Render();
  EXPECT_EQ(r.context().stats().textureUploads, 2u);
  EXPECT_EQ(r.context().stats().draws, 50u);
}

class TestLayer : public engine::render::IRenderLayer {
 public:
  TestLayer(RectF rect, engine::Color color, int order) : rect_(rect), color_(color), order_(order) {}
  void Draw(RenderContext& ctx) override {
    ++draws;
    ctx.FillRect(rect_, color_);
  }
  int layerOrder() const override { return order_; }
  int draws = 0;

 private:
  RectF rect_;
  engine::Color color_;
  int order_;
};

TEST_F(SpriteRenderingTest, LayersDrawOverTheWorldInTheirOrder) {
  OffscreenRenderer r;
  Sprite("white", {0, 0}, engine::Color::Red(), 1000);
  // Screen space of the reference canvas: the centre is (540, 960).
  TestLayer top({500, 900, 100, 100}, engine::Color::Blue(), 2);
  TestLayer below({500, 900, 200, 200}, engine::Color::White(), 1);
  engine::render::RenderLayers::Add(&top);
  engine::render::RenderLayers::Add(&below);
  engine::render::RenderLayers::Add(&top);  // once only
  r.Render();
  EXPECT_EQ(top.draws, 1);
  EXPECT_EQ(At(r, 0.2f, 0.2f), kBlue);
  EXPECT_EQ(At(r, 1.2f, 1.2f), kWhite);
  EXPECT_EQ(At(r, -0.45f, -0.45f), kRed);  // the world sprite outside both
  // Layer rectangles are bottom-up: a rect at the bottom of the canvas lands at the surface's bottom.
  TestLayer bottom({0, 0, 1080, 20}, engine::Color::Blue(), 3);
  engine::render::RenderLayers::Add(&bottom);
  r.Render();
  EXPECT_EQ(r.PixelAt(10, 955), kBlue);
  EXPECT_EQ(r.PixelAt(10, 5), kSky);
  engine::render::RenderLayers::Remove(&top);
  engine::render::RenderLayers::Remove(&below);
  engine::render::RenderLayers::Remove(&bottom);
  EXPECT_EQ(engine::render::RenderLayers::Count(), 0u);
}

class TextureLayer : public engine::render::IRenderLayer {
 public:
  void Draw(RenderContext& ctx) override {
    ctx.PushClip({0, 0, 540, 1920});  // the left half only
    ctx.DrawTexture(texture, {0, 0, 1080, 1920});
    ctx.PopClip();
  }
  engine::render::SurfaceTexture texture;
};

TEST_F(SpriteRenderingTest, SurfaceTexturesUploadOnlyWhenChangedAndRespectClips) {
  TextureLayer layer;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, kRed);
  layer.texture.Set(s);
  engine::render::RenderLayers::Add(&layer);
  {
    OffscreenRenderer r;
    for (int i = 0; i < 4; ++i) r.Render();
    EXPECT_EQ(layer.texture.uploads(), 1u);
    EXPECT_EQ(r.PixelAt(100, 480), kRed);
    EXPECT_EQ(r.PixelAt(400, 480), kSky);  // clipped

    SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(blue, nullptr, kBlue);
    layer.texture.Set(blue);
    r.Render();
    r.Render();
    EXPECT_EQ(layer.texture.uploads(), 2u);
    EXPECT_EQ(r.PixelAt(100, 480), kBlue);
  }
  // Another renderer (the first one is gone) uploads its own copy.
  OffscreenRenderer second;
  second.Render();
  EXPECT_EQ(layer.texture.uploads(), 3u);
  EXPECT_EQ(second.PixelAt(100, 480), kBlue);
  engine::render::RenderLayers::Remove(&layer);
}

TEST_F(SpriteRenderingTest, WorldSizeFollowsManifestAndScale) {
  auto* bar = Sprite("bar", {0, 0});
  EXPECT_EQ(bar->WorldSize(), Vector2(1.0f, 0.2f));
  bar->transform()->SetLocalScale(Vector2{-2, 3});
  EXPECT_EQ(bar->WorldSize(), Vector2(2.0f, 0.6f));
}

}  // namespace

namespace {

// The software renderer draws from pre-scaled, pre-turned copies once a sprite has kept its size
// and angle for a frame; those copies must land exactly where the direct draw does.
TEST_F(SpriteRenderingTest, CachedTransformsMatchTheDirectDraw) {
  OffscreenRenderer r;
  ASSERT_NE(r.context().transformCache(), nullptr);
  auto* bar = Sprite("bar", {0, 0});
  bar->transform()->SetRotation(90.0f);
  auto* corner = Sprite("corner", {3, -3}, engine::Color::Blue());
  corner->transform()->SetRotation(90.0f);  // turns about its bottom-left pivot: now extends up and left
  auto* flipped = Sprite("bar", {0, 5});
  flipped->SetFlipX(true);
  flipped->transform()->SetLocalScale(2.0f);
  for (int frame = 0; frame < 3; ++frame) {
    r.Render();
    SCOPED_TRACE(frame);
    EXPECT_EQ(At(r, 0, -0.3f), kRed);
    EXPECT_EQ(At(r, 0, 0.3f), kBlue);
    EXPECT_EQ(At(r, -0.3f, 0), kSky);
    EXPECT_EQ(At(r, 2.5f, -2.5f), kBlue);
    EXPECT_EQ(At(r, 3.5f, -2.5f), kSky);
    EXPECT_EQ(At(r, 2.5f, -3.5f), kSky);
    EXPECT_EQ(At(r, -0.6f, 5), kBlue);
    EXPECT_EQ(At(r, 0.6f, 5), kRed);
    EXPECT_EQ(At(r, 1.1f, 5), kSky);
  }
  // The two turned sprites' upright bases (they are turned as drawn from them) and the flipped
  // one's variant.
  EXPECT_EQ(r.context().transformCache()->builds(), 3u);
  // A size that changes every frame is not cached unturned (a zoom); the turned sprites, having
  // held their angle for kSteadyFrames frames, get their turned variants.
  for (int frame = 0; frame < 5; ++frame) {
    flipped->transform()->SetLocalScale(2.0f + 0.1f * float(frame));
    r.Render();
    EXPECT_EQ(At(r, 0, -0.3f), kRed);
    EXPECT_EQ(At(r, 2.5f, -2.5f), kBlue);
  }
  static_assert(engine::render::SpriteTransformCache::kSteadyFrames == 8);
  EXPECT_EQ(r.context().transformCache()->builds(), 5u);
  for (int frame = 0; frame < 5; ++frame) {
    bar->transform()->SetLocalScale(1.0f + 0.1f * float(frame));
    r.Render();
    EXPECT_EQ(At(r, 0, -0.3f * (1.0f + 0.1f * float(frame))), kRed);
  }
  EXPECT_EQ(r.context().transformCache()->builds(), 10u);  // a base for each of its sizes
}

}  // namespace

#include "engine/Camera.h"

namespace {

// Sprites land where the camera's own conversion says they are, roll and shake tilt included.
TEST_F(SpriteRenderingTest, TheMainCameraDecidesTheView) {
  auto* camObject = Create("camera");
  camObject->SetTag("MainCamera");
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(5.0f);
  camObject->transform()->SetPosition({10, 10});
  auto* bar = Sprite("bar", {11, 9});  // red half left of (11, 9)
  OffscreenRenderer r;
  struct Case {
    float roll, tilt;
  };
  for (Case c : {Case{0, 0}, Case{30, 0}, Case{0, 3}, Case{-45, 2}}) {
    SCOPED_TRACE(testing::Message() << "roll " << c.roll << " tilt " << c.tilt);
    camObject->transform()->SetRotation(c.roll);
    camera->SetTilt(c.tilt);
    r.Render();
    auto surface = [&](Vector2 world) {
      Vector2 s = camera->WorldToScreenPoint(world);
      return r.PixelAt(int(s.x / 2), int((1920.0f - s.y) / 2));
    };
    EXPECT_EQ(surface({10.7f, 9}), kRed);
    EXPECT_EQ(surface({11.3f, 9}), kBlue);
    EXPECT_EQ(surface({11, 9.5f}), kSky);
  }
  bar->transform()->SetPosition({30, 30});  // outside the camera's view, inside the default one
  r.Render();
  EXPECT_EQ(r.CountPixelsUnlike(kSky), 0u);
}

}  // namespace

namespace {

// Replacing the manifest (a reload) must not leave the old images or cached variants in use.
TEST_F(SpriteRenderingTest, AReplacedManifestIsDrawnFromItsOwnImages) {
  OffscreenRenderer r;
  auto* s = Sprite("white", {0, 0});
  s->transform()->SetRotation(45.0f);
  for (int i = 0; i < 3; ++i) r.Render();  // texture and a cached turned variant in use
  EXPECT_EQ(At(r, 0, 0), kWhite);
  auto other = SpriteCatalog::FromText("other.json", R"({"sprites": {"white": {"file": "art/bar.png"}}})");
  ASSERT_TRUE(other.ok());
  SpriteCatalog::SetMain(other);
  s->transform()->SetRotation(0.0f);
  for (int i = 0; i < 3; ++i) r.Render();
  EXPECT_EQ(At(r, -0.3f, 0), kRed);
  EXPECT_EQ(At(r, 0.3f, 0), kBlue);
  EXPECT_EQ(At(r, 0, 0.3f), r.PixelAt(0, 0));  // the bar is only 0.2 units tall (the default sky)
}

}  // namespace

namespace {

// Every sprite decoded ahead of its first draw, a little per call; the frame after finds them all.
TEST_F(SpriteRenderingTest, PreloadDecodesEverySpriteBeforeItsFirstDraw) {
  OffscreenRenderer r;
  float done = 0.0f;
  int calls = 0;
  while (done < 1.0f && calls < 10000) {
    done = r.context().PreloadSprites(0.0);  // one image a call at the least
    ++calls;
  }
  EXPECT_EQ(done, 1.0f);
  EXPECT_EQ(r.context().stats().textureUploads, catalog_.size());
  Sprite("bar", {0, 0});
  r.Render();
  EXPECT_EQ(r.context().stats().textureUploads, catalog_.size());
  EXPECT_EQ(At(r, -0.3f, 0), kRed);
  EXPECT_EQ(r.context().PreloadSprites(0.0), 1.0f);

  // A renderer that goes while its decoders still work leaves nothing behind (ASan would say).
  OffscreenRenderer early;
  early.context().PreloadSprites(0.0);
}

}  // namespace
