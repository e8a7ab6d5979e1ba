// A busy frame of the game — the cloud sky, 12 missiles with 900 trail pieces, the aircraft, a token
// and a power-up item, tinted edge pointers for what is out of view, a dozen HUD texts and four
// fading floating texts — rendered by the software renderer to an offscreen surface through the engine
// (scene objects, transforms, sorting, culling, render layers), against a bare loop of
// SDL_RenderCopy calls drawing the same sprites with the same textures, tints and angles, in the
// same run, once at the headless screenshot size and once at the full reference canvas. Counters:
// engine_ms and bare_ms per frame and their ratio; uncached_ms and uncached_ratio for the engine
// with its software sprite cache (and so its direct blits onto the surface) switched off: its own
// overhead over plain SDL_RenderCopy calls.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/IRenderLayer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldView.h"

namespace {

using engine::Vector2;
using namespace engine::render;

constexpr int kMissiles = 12;
constexpr int kTrailPerMissile = 75;  // 900 pieces
constexpr int kTexts = 12;
constexpr float kOrthoSize = 15.0f;  // the camera's small distance

struct Placed {
  std::string sprite;
  Vector2 position;
  float rotation = 0.0f;
  float scale = 1.0f;
  float alpha = 1.0f;
  int order = 0;
  engine::Color tint = engine::Color::White();
};

// Floating texts over the world: text, canvas position, alpha (mid-fade), colour.
struct Floating {
  const char* text;
  Vector2 at;
  float alpha;
  engine::Color colour;
};
const Floating kFloating[] = {{"+1", {420.0f, 1060.0f}, 1.0f, engine::Color::White()},
                              {"+1", {700.0f, 900.0f}, 0.6f, engine::Color::White()},
                              {"+1", {300.0f, 760.0f}, 0.3f, engine::Color::White()},
                              {"SLOW", {640.0f, 1300.0f}, 0.8f, {0.6f, 0.6f, 0.6f, 1.0f}}};

// The frame's content as plain data, so both paths draw exactly the same.
std::vector<Placed> BusyFrame() {
  std::vector<Placed> out;
  // Cloud tiles of 14 x 22 units around the view (the grid also keeps tiles just outside it).
  for (int gx = -1; gx <= 1; ++gx) {
    for (int gy = -1; gy <= 1; ++gy) {
      out.push_back({"cloud/group/" + std::to_string(1 + (gx + gy + 4) % 4), {gx * 14.0f + 3.0f, gy * 22.0f - 5.0f}, 0, 1, 1, -10});
    }
  }
  for (int m = 0; m < kMissiles; ++m) {
    float angle0 = float(m) * 30.0f;
    float radius = 4.0f + float(m % 4) * 2.5f;
    for (int t = 0; t < kTrailPerMissile; ++t) {
      float a = (angle0 - float(t) * 1.6f) * engine::Mathf::Deg2Rad;
      Vector2 p{std::cos(a) * radius, std::sin(a) * radius};
      float life = 1.0f - float(t) / kTrailPerMissile;  // pieces fade as they age
      out.push_back({"missile/trail", p, angle0 - float(t) * 1.6f + 90.0f, 1, life, 1});
    }
    float a = angle0 * engine::Mathf::Deg2Rad;
    out.push_back({"missile/normal", {std::cos(a) * radius, std::sin(a) * radius}, angle0 + 90.0f, 1, 1, 2});
  }
  out.push_back({"aircraft/1/forward", {0, 0}, 15.0f, 1, 1, 3});
  // The items and the pointers of what is out of view, pulled in from the view's edges.
  out.push_back({"item/token", {3.5f, 8.0f}, 0.0f, 1.05f, 1, 1});
  out.push_back({"item/powerup/shield", {-4.0f, -9.0f}, 0.0f, 1, 1, 1});
  const engine::Color red{0.878f, 0.188f, 0.169f, 1.0f}, yellow = engine::Color::Yellow(), blue{0.2235f, 0.6156f, 0.843f, 1.0f};
  const struct {
    Vector2 at;
    float rotation;
    engine::Color tint;
  } pointers[] = {{{7.4f, 6.0f}, -90.0f, red},  {{-7.4f, -3.0f}, 90.0f, red},    {{2.0f, 12.8f}, 0.0f, red},
                  {{-3.0f, -12.8f}, 180.0f, red}, {{7.4f, -8.0f}, -120.0f, yellow}, {{-7.4f, 10.0f}, 60.0f, blue}};
  for (const auto& p : pointers) out.push_back({"ui/pointer", p.at, p.rotation, 1, 1, 45, p.tint});
  return out;
}

struct Texts : IRenderLayer {
  Texts() {
    TTF_Init();
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 56);
    for (int i = 0; i < kTexts; ++i) {
      std::string s = i == 0 ? "SCORE 12345" : "Label number " + std::to_string(i);
      SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
      textures.emplace_back(surface);
    }
    if (font) TTF_CloseFont(font);
  }
  RectF Where(int i) const {
    const SurfaceTexture& t = textures[size_t(i)];
    return {40.0f + float(i % 2) * 520.0f, 1800.0f - float(i / 2) * 110.0f, float(t.width()), float(t.height())};
  }
  void Draw(RenderContext& ctx) override {
    for (int i = 0; i < kTexts; ++i) ctx.DrawTexture(textures[size_t(i)], Where(i));
  }
  std::vector<SurfaceTexture> textures;
};

// Screen placement of one sprite, computed once (the bare loop does no per-frame work of its own).
struct BareDraw {
  SDL_Texture* texture;
  SDL_FRect dst;
  SDL_FPoint center;
  double angle;
  Uint8 alpha;
  Uint8 r = 255, g = 255, b = 255;
};

void BM_BusyFrame(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  SpriteCatalog catalog = SpriteCatalog::LoadFile();
  if (!catalog.ok()) {
    state.SkipWithError(catalog.errors().front().c_str());
    return;
  }
  SpriteCatalog::SetMain(catalog);
  engine::Scene scene;
  const auto frame = BusyFrame();
  engine::GameObject* container = scene.CreateGameObject("missiles");
  for (const auto& p : frame) {
    engine::GameObject* go = scene.CreateGameObject(p.sprite, p.sprite == "missile/trail" ? container->transform() : nullptr);
    go->transform()->SetPosition(p.position);
    go->transform()->SetRotation(p.rotation);
    go->transform()->SetLocalScale(p.scale);
    auto* r = go->AddComponent<SpriteRenderer>(p.sprite, p.order);
    r->SetColor(p.tint);
    r->SetAlpha(p.alpha);
  }
  // Floating texts as the game shows them: bold, outlined, best-fit, in a fading group.
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene, "Effects Canvas");
  canvas->SetSortingOrder(50);
  std::vector<engine::ui::Text*> floating;
  for (const Floating& f : kFloating) {
    engine::ui::RectTransform* rect = engine::ui::CreateUIObject(f.text, canvas->transform());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta({360, 64});
    rect->SetAnchoredPosition(f.at);
    rect->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(f.alpha);
    auto* text = rect->gameObject()->AddComponent<engine::ui::Text>();
    text->SetText(f.text);
    text->SetFontSize(30);
    text->SetBestFit(true, 15, 30);
    text->SetBold(true);
    text->SetWrap(false);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetOutline(true, {0.1216f, 0.1686f, 0.2706f, 1.0f}, 3.0f);
    text->SetColor(f.colour);
    floating.push_back(text);
  }
  Texts texts;
  RenderLayers::Add(&texts);
  WorldView view;
  view.orthographicSize = kOrthoSize;

  OffscreenRenderer engineTarget(width, height, &catalog);
  OffscreenRenderer directTarget(width, height, &catalog);  // the engine without its sprite cache
  directTarget.context().SetTransformCache(false);
  OffscreenRenderer bareTarget(width, height, &catalog);
  // Warm up: textures uploaded, cached variants built (a few per frame), surfaces touched.
  for (int i = 0; i < 10; ++i) {
    engineTarget.Render(view);
    SDL_RenderFlush(engineTarget.renderer());
    directTarget.Render(view);
    SDL_RenderFlush(directTarget.renderer());
  }

  SDL_Renderer* bare = bareTarget.renderer();
  std::vector<BareDraw> draws;
  {
    std::vector<const Placed*> sorted;
    for (const auto& p : frame) sorted.push_back(&p);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Placed* a, const Placed* b) { return a->order < b->order; });
    const float k = view.PixelsPerUnit() / catalog.pixelsPerUnit();
    for (const Placed* p : sorted) {
      const SpriteInfo* s = catalog.Find(p->sprite);
      SDL_Texture* tex = bareTarget.context().TextureFor(*s);
      Vector2 at = view.WorldToScreen(p->position);
      float w = float(s->width) * p->scale * k, h = float(s->height) * p->scale * k;
      if (at.x + std::max(w, h) < 0 || at.y + std::max(w, h) < 0 || at.x - std::max(w, h) > kReferenceWidth ||
          at.y - std::max(w, h) > kReferenceHeight) {
        continue;  // the engine culls these too
      }
      draws.push_back({tex, {at.x - w * 0.5f, float(kReferenceHeight) - at.y - h * 0.5f, w, h}, {w * 0.5f, h * 0.5f},
                       -double(p->rotation), Uint8(std::lround(p->alpha * 255.0f)), Uint8(std::lround(p->tint.r * 255.0f)),
                       Uint8(std::lround(p->tint.g * 255.0f)), Uint8(std::lround(p->tint.b * 255.0f))});
    }
  }
  std::vector<SDL_Texture*> textTextures;
  for (auto& t : texts.textures) textTextures.push_back(SDL_CreateTextureFromSurface(bare, t.surface()));
  // The floating texts' rasters as the engine made them, drawn at their places with their fades.
  struct BareText {
    SDL_Texture* texture;
    SDL_FRect dst;
    Uint8 alpha;
  };
  std::vector<BareText> floatingDraws;
  const float canvasToScreen = float(kReferenceWidth) / engine::ui::Canvas::kReferenceResolution.x;
  for (size_t i = 0; i < floating.size(); ++i) {
    SDL_Surface* raster = floating[i]->texture().surface();
    if (!raster) continue;
    // In reference units, as the engine places the raster (made at the canvas's pixel scale).
    const Vector2 size = floating[i]->renderedSize() * canvasToScreen;
    const float w = size.x, h = size.y;
    const Vector2 at = kFloating[i].at * canvasToScreen;
    floatingDraws.push_back({SDL_CreateTextureFromSurface(bare, raster), {at.x - w * 0.5f, float(kReferenceHeight) - at.y - h * 0.5f, w, h},
                             Uint8(std::lround(kFloating[i].alpha * 255.0f))});
  }
  const engine::Color sky = catalog.skyColor();

  auto bareFrame = [&] {
    SDL_SetRenderDrawBlendMode(bare, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(bare, Uint8(sky.r * 255), Uint8(sky.g * 255), Uint8(sky.b * 255), 255);
    SDL_FRect all{0, 0, float(kReferenceWidth), float(kReferenceHeight)};
    SDL_RenderFillRectF(bare, &all);
    for (const BareDraw& d : draws) {
      SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
      SDL_SetTextureAlphaMod(d.texture, d.alpha);
      if (d.angle == 0.0) SDL_RenderCopyF(bare, d.texture, nullptr, &d.dst);
      else SDL_RenderCopyExF(bare, d.texture, nullptr, &d.dst, d.angle, &d.center, SDL_FLIP_NONE);
    }
    for (int i = 0; i < kTexts; ++i) {
      RectF r = texts.Where(i);
      SDL_FRect dst{r.x, float(kReferenceHeight) - r.y - r.h, r.w, r.h};
      SDL_RenderCopyF(bare, textTextures[size_t(i)], nullptr, &dst);
    }
    for (const BareText& t : floatingDraws) {
      SDL_SetTextureAlphaMod(t.texture, t.alpha);
      SDL_RenderCopyF(bare, t.texture, nullptr, &t.dst);
    }
    SDL_RenderFlush(bare);
  };
  bareFrame();

  // Blocks of frames per path, so each path runs with its own data in the caches, alternating
  // within every iteration so that both see the same machine load.
  using clock = std::chrono::steady_clock;
  constexpr int kBlock = 8;
  double engineSeconds = 0, directSeconds = 0, bareSeconds = 0;
  int64_t frames = 0;
  auto timed = [&](auto&& draw) {
    auto t0 = clock::now();
    for (int i = 0; i < kBlock; ++i) draw();
    return std::chrono::duration<double>(clock::now() - t0).count();
  };
  for (auto _ : state) {
    engineSeconds += timed([&] {
      engineTarget.Render(view);
      SDL_RenderFlush(engineTarget.renderer());
    });
    bareSeconds += timed(bareFrame);
    directSeconds += timed([&] {
      directTarget.Render(view);
      SDL_RenderFlush(directTarget.renderer());
    });
    frames += kBlock;
  }
  state.counters["engine_ms"] = engineSeconds * 1000.0 / double(frames);
  state.counters["bare_ms"] = bareSeconds * 1000.0 / double(frames);
  state.counters["ratio"] = engineSeconds / bareSeconds;
  // The engine's own overhead, without the software renderer's sprite cache.
  state.counters["uncached_ms"] = directSeconds * 1000.0 / double(frames);
  state.counters["uncached_ratio"] = directSeconds / bareSeconds;
  state.counters["sprites"] = double(draws.size());
  state.counters["draws"] = double(engineTarget.context().stats().draws);
  state.counters["floating_texts"] = double(floatingDraws.size());
  for (SDL_Texture* t : textTextures) SDL_DestroyTexture(t);
  for (const BareText& t : floatingDraws) SDL_DestroyTexture(t.texture);
  RenderLayers::Remove(&texts);
}

}  // namespace

// The headless screenshot size (half the reference canvas) and the full reference canvas.
BENCHMARK(BM_BusyFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
