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
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Resources.h"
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
    for (const Placed* p : sorted) {
      const SpriteInfo* s = catalog.Find(p->sprite);
      const float k = view.PixelsPerUnit() / catalog.PixelsPerUnitOf(*s);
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

// ---------------------------------------------------------------------------------------------
// The moving frame: what a player sees in a run. The camera follows the aircraft up through the
// cloud sky, 12 missiles turn around it with 75 trail puffs each fading as they age, the aircraft
// banks, and the HUD (sliced panels, texts, buttons, a progress fill) is on screen with a popup
// over a dimmed screen, all built from the UI toolkit. Every frame differs from the last, so the
// software renderer's variant cache misses as it does in play; each frame is presented.
//
// Drawn into a real window on both renderers a window uses: SDL's software renderer and its GPU
// renderer (under SDL's offscreen video driver when there is no display; skipped when that has no
// GPU renderer). Baseline: what a competent SDL2 programmer would write for the same picture, in
// a second window of the same kind (so the same present path and hints): each world sprite's
// texture made once at the size it is drawn (the camera's zoom is fixed), round trail puffs drawn
// upright with SDL_RenderCopy and only the missiles and the aircraft turned with SDL_RenderCopyEx,
// alpha per draw, filtered as the engine filters them (linearly on a GPU); the sliced images as
// nine SDL_RenderCopy parts, the same text images, and presenting.
//
// Counters: engine_ms and bare_ms per frame, their ratio; engine_frame_ms (the scene's frame, its
// draw calls queued) and engine_present_ms (SDL runs the queued draws, then shows the frame);
// empty_frame_ms, a cleared frame presented (the floor of both); engine_cpu_ms, bare_cpu_ms and
// cpu_ratio, the process's CPU time per frame on each side; on the software renderer the
// variant cache's hit rate, builds per frame, evictions per frame and entries at the end.
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"

#include <cstdlib>
#include <ctime>

namespace moving {

using engine::Color;
using engine::Vector2;
using namespace engine::render;

constexpr int kMissiles = 12;
constexpr int kTrail = 75;

// One world sprite of the moving frame at frame f.
struct Piece {
  const char* sprite;
  Vector2 position;
  float rotation;
  float alpha;
};

// Camera, clouds, trails, missiles and the aircraft at frame f (1/60 s apart).
Vector2 CameraAt(int f) { return {0.0f, float(f) * 0.09f}; }

void World(int f, std::vector<Piece>& out) {
  out.clear();
  const Vector2 cam = CameraAt(f);
  // The cloud grid keeps the tiles around the view: 20 x 25 units, a group centred in each.
  const int ty = int(std::floor(cam.y / 25.0f));
  static const char* kClouds[] = {"cloud/group/1", "cloud/group/2", "cloud/group/3", "cloud/group/4"};
  for (int gx = -1; gx <= 1; ++gx) {
    for (int gy = ty - 1; gy <= ty + 1; ++gy) {
      out.push_back({kClouds[size_t(((gx + gy) % 4 + 4) % 4)], {float(gx) * 20.0f + 2.0f, float(gy) * 25.0f}, 0.0f, 1.0f});
    }
  }
  for (int m = 0; m < kMissiles; ++m) {
    const float radius = 4.0f + float(m % 4) * 2.0f;
    const float speed = 2.4f + float(m % 3) * 0.4f;  // degrees per frame
    auto at = [&](float frame) {
      float a = (float(m) * 30.0f + frame * speed) * engine::Mathf::Deg2Rad;
      return Vector2{cam.x + std::cos(a) * radius, CameraAt(0).y + frame * 0.09f + std::sin(a) * radius};
    };
    for (int t = kTrail - 1; t >= 0; --t) {
      float age = float(t) * 1.5f + float(f % 3) * 0.5f;  // a puff every 1.5 frames, older ones fainter
      float heading = float(m) * 30.0f + (float(f) - age) * speed + 180.0f;
      out.push_back({"missile/trail", at(float(f) - age), heading, 1.0f - age / (float(kTrail) * 1.5f + 1.0f)});
    }
    out.push_back({"missile/normal", at(float(f)), float(m) * 30.0f + float(f) * speed + 180.0f, 1.0f});
  }
  out.push_back({"aircraft/1/forward", cam, 12.0f * std::sin(float(f) * 0.05f), 1.0f});
}

// The HUD, laid out on the reference canvas (origin bottom left, pixels).
struct HudBox {
  const char* sprite;  // nullptr: a plain colour
  float x, y, w, h;
  Color color;
  bool sliced;
};
struct HudText {
  std::string text;
  float x, y, w, h;
  int size;
};
const std::vector<HudBox>& HudBoxes() {
  static const std::vector<HudBox> boxes = {
      {"ui/panel/dark", 40, 1690, 1000, 190, Color::White(), true},       // score bar
      {"ui/progress/back", 140, 1650, 800, 46, Color::White(), true},     // level progress
      {"ui/button/secondary", 880, 1520, 160, 130, Color::White(), true},  // pause
      {"ui/button/primary", 60, 80, 420, 200, Color::White(), true},       // turn left
      {"ui/button/primary", 600, 80, 420, 200, Color::White(), true},      // turn right
      {nullptr, 0, 0, 1080, 1920, Color{0, 0, 0, 0.45f}, false},          // popup dim
      {"ui/popup", 90, 560, 900, 800, Color::White(), true},               // popup
      {"ui/button/primary", 180, 620, 340, 150, Color::White(), true},     // popup: yes
      {"ui/button/secondary", 560, 620, 340, 150, Color::White(), true},   // popup: no
  };
  return boxes;
}
const std::vector<HudText>& HudTexts() {
  static const std::vector<HudText> texts = {
      {"SCORE 12345", 80, 1760, 600, 100, 64},     {"250", 760, 1760, 240, 100, 64},
      {"II", 880, 1545, 160, 80, 56},              {"LEFT", 60, 130, 420, 100, 56},
      {"RIGHT", 600, 130, 420, 100, 56},           {"Continue?", 90, 1180, 900, 120, 80},
      {"Watch a video to fly on from here", 140, 900, 800, 200, 48},
      {"YES", 180, 655, 340, 80, 56},              {"NO", 560, 655, 340, 80, 56},
  };
  return texts;
}
// The level progress fill, filled horizontally by a share that grows every frame.
constexpr HudBox kFill{"ui/progress/fill", 140, 1650, 800, 46, Color::White(), false};
float FillAt(int f) { return 0.1f + 0.8f * float(f % 600) / 600.0f; }

engine::ui::RectTransform* Place(engine::Transform* parent, float x, float y, float w, float h) {
  auto* rt = engine::ui::CreateUIObject("hud", parent);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({x, y});
  rt->SetSizeDelta({w, h});
  return rt;
}

engine::ui::Image* BuildHud(engine::Scene& scene) {
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene, "HUD");
  engine::ui::Image* fill = nullptr;
  for (size_t i = 0; i < HudBoxes().size(); ++i) {
    const HudBox& b = HudBoxes()[i];
    auto* image = Place(canvas->transform(), b.x, b.y, b.w, b.h)->gameObject()->AddComponent<engine::ui::Image>();
    if (b.sprite) image->SetSprite(b.sprite);
    image->SetColor(b.color);
    if (b.sliced) image->SetType(engine::ui::Image::Type::Sliced);
    if (b.sprite && std::string(b.sprite).rfind("ui/button", 0) == 0) image->gameObject()->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
    if (i == 1) {
      fill = Place(canvas->transform(), kFill.x, kFill.y, kFill.w, kFill.h)->gameObject()->AddComponent<engine::ui::Image>();
      fill->SetSprite(kFill.sprite);
      fill->SetType(engine::ui::Image::Type::Filled);
      fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    }
  }
  for (const HudText& t : HudTexts()) {
    auto* text = Place(canvas->transform(), t.x, t.y, t.w, t.h)->gameObject()->AddComponent<engine::ui::Text>();
    text->SetText(t.text);
    text->SetFontSize(t.size);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  }
  return fill;
}

// The bare loop's window and what it draws with.
struct Bare {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unordered_map<std::string, SDL_Texture*> textures;
  struct Label {
    SDL_Texture* texture;
    SDL_FRect dst;
  };
  std::vector<Label> labels;
  bool linear = false;
  size_t draws = 0, lastDraws = 0;

  ~Bare() {
    for (auto& [id, t] : textures) SDL_DestroyTexture(t);
    for (Label& l : labels) SDL_DestroyTexture(l.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  // The sprite's texture at w x h pixels (0: its file size), made once.
  SDL_Texture* Texture(const SpriteInfo& s, int w = 0, int h = 0) {
    const std::string key = s.id + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto it = textures.find(key);
    if (it != textures.end()) return it->second;
    SDL_Surface* surface = IMG_Load(engine::Resources::Find(s.file).string().c_str());
    if (surface && w > 0 && h > 0 && (w != surface->w || h != surface->h)) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FreeSurface(surface);
      surface = nullptr;
      if (argb && scaled && SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) == 0) std::swap(surface, scaled);
      if (argb) SDL_FreeSurface(argb);
      if (scaled) SDL_FreeSurface(scaled);
    }
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The same filtering as the engine's (linear on a GPU): the same picture, the same work.
    if (t && linear) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures[key] = t;
    return t;
  }
};

// Nine SDL_RenderCopy parts of a sliced sprite over a reference-canvas box (y up).
void BareSliced(Bare& bare, SDL_Texture* tex, const SpriteInfo& s, const HudBox& b, float share = 1.0f) {
  const float H = float(kReferenceHeight);
  if (!b.sliced) {
    SDL_Rect src{0, 0, int(float(s.width) * share), s.height};
    SDL_FRect dst{b.x, H - b.y - b.h, b.w * share, b.h};
    SDL_RenderCopyF(bare.renderer, tex, &src, &dst);
    ++bare.draws;
    return;
  }
  const int sx[4] = {0, int(s.borderLeft), s.width - int(s.borderRight), s.width};
  const int sy[4] = {0, int(s.borderTop), s.height - int(s.borderBottom), s.height};
  const float dx[4] = {b.x, b.x + s.borderLeft, b.x + b.w - s.borderRight, b.x + b.w};
  const float dy[4] = {H - b.y - b.h, H - b.y - b.h + s.borderTop, H - b.y - s.borderBottom, H - b.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) {
        SDL_RenderCopyF(bare.renderer, tex, &src, &dst);
        ++bare.draws;
      }
    }
  }
}

void BM_MovingFrame(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const bool gpu = state.range(2) != 0;
  auto unset = [](const char* name) { return !std::getenv(name) || !*std::getenv(name); };
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SpriteCatalog catalog = SpriteCatalog::LoadFile();
  if (!catalog.ok()) {
    state.SkipWithError(catalog.errors().front().c_str());
    return;
  }
  SpriteCatalog::SetMain(catalog);

  Window window;
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  options.software = !gpu;
  options.gpu = gpu;  // llvmpipe too: the GPU renderer is what this half measures
  if (!window.Open(options) || !window.context()) {
    state.SkipWithError("no window (no display and no offscreen video driver)");
    return;
  }
  if (gpu && !window.accelerated()) {
    state.SkipWithError("no GPU renderer here");
    return;
  }
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(window.context()->sdl(), &ow, &oh);
  if (ow != width || oh != height) {
    state.SkipWithError("the window did not get the asked size");
    return;
  }

  engine::Scene scene;
  std::vector<Piece> pieces;
  World(0, pieces);
  std::vector<SpriteRenderer*> renderers;
  for (const Piece& p : pieces) {
    int order = std::string(p.sprite).rfind("cloud", 0) == 0 ? -100 : std::string(p.sprite) == "missile/trail" ? 1 : 2;
    renderers.push_back(scene.CreateGameObject(p.sprite)->AddComponent<SpriteRenderer>(p.sprite, order));
  }
  engine::ui::Image* fill = BuildHud(scene);
  scene.SetRenderCallback([&] { window.context()->RenderFrame(WorldView::Current()); });
  WorldView view;
  view.orthographicSize = 15.0f;  // the usual camera

  Bare bare;
  bare.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
  bare.renderer = bare.window ? SDL_CreateRenderer(bare.window, -1, gpu ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE) : nullptr;
  if (!bare.renderer) {
    state.SkipWithError("no renderer for the bare window");
    return;
  }
  SDL_RenderSetLogicalSize(bare.renderer, kReferenceWidth, kReferenceHeight);
  bare.linear = gpu;
  SDL_SetRenderDrawBlendMode(bare.renderer, SDL_BLENDMODE_BLEND);
  for (const HudText& t : HudTexts()) {
    engine::ui::TextStyle style;
    style.text = t.text;
    style.fontSize = t.size;
    style.boxWidth = int(t.w);
    style.boxHeight = int(t.h);
    style.alignment = engine::ui::TextAnchor::MiddleCenter;
    engine::ui::TextRaster r = engine::ui::TextRasterizer::Render(style);
    if (!r.surface) continue;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(bare.renderer, r.surface);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (bare.linear) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    bare.labels.push_back({tex, {t.x + (t.w - float(r.width)) * 0.5f, float(kReferenceHeight) - t.y - t.h + (t.h - float(r.height)) * 0.5f,
                                 float(r.width), float(r.height)}});
    SDL_FreeSurface(r.surface);
  }
  const Color sky = catalog.skyColor();
  std::vector<Piece> barePieces;
  const float outScale = float(width) / float(kReferenceWidth);  // output pixels per canvas pixel

  int engineFrame = 0, bareFrame = 0;
  double tickSeconds = 0.0, presentSeconds = 0.0;  // the engine's frame: scene frame (drawing included), present
  auto engineStep = [&] {
    World(engineFrame, pieces);
    for (size_t i = 0; i < pieces.size() && i < renderers.size(); ++i) {
      engine::Transform* t = renderers[i]->transform();
      renderers[i]->SetSprite(pieces[i].sprite);
      t->SetPosition(pieces[i].position);
      t->SetRotation(pieces[i].rotation);
      renderers[i]->SetAlpha(pieces[i].alpha);
    }
    if (fill) fill->SetFillAmount(FillAt(engineFrame));
    view.center = CameraAt(engineFrame);
    WorldView::SetFallback(view);
    const auto t0 = std::chrono::steady_clock::now();
    scene.Tick(1.0f / 60.0f);
    const auto t1 = std::chrono::steady_clock::now();
    window.Present();
    presentSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    tickSeconds += std::chrono::duration<double>(t1 - t0).count();
    ++engineFrame;
  };
  auto bareStep = [&] {
    World(bareFrame, barePieces);
    SDL_Renderer* r = bare.renderer;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Uint8(sky.r * 255), Uint8(sky.g * 255), Uint8(sky.b * 255), 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    view.center = CameraAt(bareFrame);
    // Clouds first, then trails, missiles and the aircraft, as the engine sorts them.
    for (int pass = 0; pass < 3; ++pass) {
      for (const Piece& p : barePieces) {
        std::string id = p.sprite;
        int order = id.rfind("cloud", 0) == 0 ? 0 : id == "missile/trail" ? 1 : 2;
        if (order != pass) continue;
        const SpriteInfo* s = catalog.Find(id);
        if (!s) continue;
        const float k = view.PixelsPerUnit() / catalog.PixelsPerUnitOf(*s);
        // Made at its drawn size in output pixels, and placed on whole output pixels: a copy.
        const int pw = int(std::lround(float(s->width) * k * outScale)), ph = int(std::lround(float(s->height) * k * outScale));
        SDL_Texture* tex = bare.Texture(*s, pw, ph);
        if (!tex) continue;
        const float w = float(pw) / outScale, h = float(ph) / outScale;
        Vector2 at = view.WorldToScreen(p.position);
        const float reach = std::max(w, h);
        if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > kReferenceWidth || at.y - reach > kReferenceHeight) continue;
        const float x = std::round((at.x - w * 0.5f) * outScale) / outScale;
        const float y = std::round((float(kReferenceHeight) - at.y - h * 0.5f) * outScale) / outScale;
        SDL_FRect dst{x, y, w, h};
        SDL_SetTextureAlphaMod(tex, Uint8(std::lround(p.alpha * 255.0f)));
        // A round puff looks the same at any angle.
        if (pass == 1 || p.rotation == 0.0f) SDL_RenderCopyF(r, tex, nullptr, &dst);
        else SDL_RenderCopyExF(r, tex, nullptr, &dst, -double(p.rotation), nullptr, SDL_FLIP_NONE);
        ++bare.draws;
      }
    }
    for (size_t i = 0; i < HudBoxes().size(); ++i) {
      const HudBox& b = HudBoxes()[i];
      if (!b.sprite) {
        SDL_SetRenderDrawColor(r, Uint8(b.color.r * 255), Uint8(b.color.g * 255), Uint8(b.color.b * 255), Uint8(b.color.a * 255));
        SDL_FRect all{b.x, float(kReferenceHeight) - b.y - b.h, b.w, b.h};
        SDL_RenderFillRectF(r, &all);
        ++bare.draws;
      } else if (const SpriteInfo* s = catalog.Find(b.sprite)) {
        if (SDL_Texture* tex = bare.Texture(*s)) {
          SDL_SetTextureAlphaMod(tex, 255);
          BareSliced(bare, tex, *s, b);
        }
      }
      if (i == 1) {
        const SpriteInfo* s = catalog.Find(kFill.sprite);
        if (SDL_Texture* tex = s ? bare.Texture(*s) : nullptr) BareSliced(bare, tex, *s, kFill, FillAt(bareFrame));
      }
    }
    for (const Bare::Label& l : bare.labels) SDL_RenderCopyF(r, l.texture, nullptr, &l.dst);
    bare.draws += bare.labels.size();
    SDL_RenderPresent(r);
    bare.lastDraws = bare.draws;
    bare.draws = 0;
    ++bareFrame;
  };
  // Warm up: images decoded on both sides, the first variants built.
  window.context()->PreloadSprites(60.0);
  for (int i = 0; i < 30; ++i) {
    engineStep();
    bareStep();
  }

  using clock = std::chrono::steady_clock;
  constexpr int kBlock = 8;
  double engineSeconds = 0, bareSeconds = 0;
  int64_t frames = 0;
  // CPU time of the whole process as well (the renderer's own threads included): on a loaded
  // machine it shows the work where the wall clock also shows the waiting.
  auto cpuNow = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
  };
  double engineCpu = 0, bareCpu = 0;
  double* cpuSink = nullptr;
  // A GPU (llvmpipe too) draws behind the program's back: a block ends when its last frame has
  // really been drawn, read back by one pixel, so neither side's work is billed to the other.
  auto finished = [](SDL_Renderer* r) {
    SDL_Rect one{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  };
  auto timed = [&](auto&& step, SDL_Renderer* r) {
    auto t0 = clock::now();
    const double c0 = cpuNow();
    for (int i = 0; i < kBlock; ++i) step();
    finished(r);
    if (cpuSink) *cpuSink += cpuNow() - c0;
    return std::chrono::duration<double>(clock::now() - t0).count();
  };
  const SpriteTransformCache* cache = window.context()->transformCache();
  const SpriteCacheStats before = cache ? cache->stats() : SpriteCacheStats{};
  tickSeconds = presentSeconds = 0.0;
  // The floor both pay: a cleared frame presented.
  double emptySeconds = 0.0;
  auto emptyStep = [&] {
    SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
    SDL_RenderClear(bare.renderer);
    SDL_RenderPresent(bare.renderer);
  };
  for (auto _ : state) {
    cpuSink = &engineCpu;
    engineSeconds += timed(engineStep, window.context()->sdl());
    cpuSink = &bareCpu;
    bareSeconds += timed(bareStep, bare.renderer);
    cpuSink = nullptr;
    emptySeconds += timed(emptyStep, bare.renderer);
    frames += kBlock;
  }
  state.counters["empty_frame_ms"] = emptySeconds * 1000.0 / double(frames);
  state.counters["engine_cpu_ms"] = engineCpu * 1000.0 / double(frames);
  state.counters["bare_cpu_ms"] = bareCpu * 1000.0 / double(frames);
  state.counters["cpu_ratio"] = bareCpu > 0 ? engineCpu / bareCpu : 0.0;
  state.counters["engine_ms"] = engineSeconds * 1000.0 / double(frames);
  state.counters["bare_ms"] = bareSeconds * 1000.0 / double(frames);
  state.counters["ratio"] = engineSeconds / bareSeconds;
  state.counters["draws"] = double(window.context()->stats().draws);
  state.counters["bare_draws"] = double(bare.lastDraws);
  state.counters["batches"] = double(window.context()->stats().batches);
  state.counters["engine_frame_ms"] = tickSeconds * 1000.0 / double(frames);
  state.counters["engine_present_ms"] = presentSeconds * 1000.0 / double(frames);
  if (cache) {
    const SpriteCacheStats& after = cache->stats();
    const double lookups = double(after.lookups - before.lookups);
    state.counters["cache_hit_rate"] = lookups > 0 ? double(after.hits - before.hits) / lookups : 0.0;
    state.counters["cache_builds_per_frame"] = double(after.builds - before.builds) / double(frames);
    state.counters["cache_entries"] = double(cache->size());
    state.counters["cache_evictions_per_frame"] = double(after.evictions - before.evictions) / double(frames);
  }
  scene.SetRenderCallback(nullptr);
}

}  // namespace moving

// Software and GPU renderer of a window at the reference canvas size.
BENCHMARK(moving::BM_MovingFrame)
    ->ArgNames({"w", "h", "gpu"})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
