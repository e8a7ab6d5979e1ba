#pragma once
// The RenderContext over one SDL_Renderer (a window's GPU or software renderer, or a software
// renderer on an offscreen surface). Sprite textures are uploaded once per renderer and cached;
// RenderFrame draws the sky, the world's drawables and then the render layers.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/SpriteTransformCache.h"
#include "engine/render/WorldView.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Rect;

namespace engine::render {

struct RendererToken {};

struct RenderStats {
  uint64_t frames = 0;
  uint64_t draws = 0;          // sprites, images and fills drawn in the last frame
  uint64_t batches = 0;        // GPU: geometry calls those sprites went out in (a run of one texture is one)
  uint64_t culled = 0;         // world sprites skipped as off screen in the last frame
  uint64_t textureUploads = 0;  // sprite and surface uploads since creation
};

class SdlRenderContext : public RenderContext {
 public:
  // Does not own `renderer`. Sets the renderer's logical size to the reference canvas.
  explicit SdlRenderContext(SDL_Renderer* renderer, const SpriteCatalog* catalog = nullptr);
  ~SdlRenderContext() override;
  SdlRenderContext(const SdlRenderContext&) = delete;
  SdlRenderContext& operator=(const SdlRenderContext&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }
  const SpriteCatalog& catalog() const;

  // One whole frame: letterbox bars, sky, world drawables through `view`, render layers.
  void RenderFrame(const WorldView& view);
  void RenderFrame() { RenderFrame(WorldView::Current()); }

  // RenderContext.
  Vector2 size() const override { return {float(kReferenceWidth), float(kReferenceHeight)}; }
  const SpriteInfo* Sprite(const std::string& id) override;
  void DrawSprite(const SpriteInfo& sprite, const RectF& dst, Color tint, float degrees, bool flipX, bool flipY) override;
  void DrawSpritePart(const SpriteInfo& sprite, const RectF& src, const RectF& dst, Color tint) override;
  void DrawImage(const SpriteInfo& sprite, const RectF& rect, const ImageBorder& border, const RectF& shown, Color tint) override;
  void DrawTriangles(const SpriteInfo* sprite, const Vertex* vertices, int vertexCount, const int* indices, int indexCount) override;
  void FillRect(const RectF& dst, Color color) override;
  void DrawTexture(SurfaceTexture& texture, const RectF& dst, Color tint) override;
  void DrawTexturePart(SurfaceTexture& texture, const RectF& src, const RectF& dst, Color tint) override;
  void PushClip(const RectF& rect) override;
  void PopClip() override;

  // A sprite placed in screen space by its pivot: `pivotPosition` is where the sprite's pivot
  // lands, `sizePx` its drawn size, turned by `degrees` counter-clockwise about the pivot.
  void DrawSpriteAt(const SpriteInfo& sprite, Vector2 pivotPosition, Vector2 sizePx, float degrees, bool flipX, bool flipY,
                    Color tint);
  void CountCulled() { ++stats_.culled; }
  // Software: builds ahead (at a run's start) the upright bases that turned draws of the sprite
  // between these two drawn sizes (canvas pixels) sample from, so that no frame of the run builds
  // one. Nothing on other renderers.
  void PrepareTurns(const SpriteInfo& sprite, Vector2 smallestPx, Vector2 largestPx, bool flipX = false, bool flipY = false);
  // The same for the upright sprite at one drawn size (canvas pixels), and for every frame of an
  // animation drawn `drawScale` times its art's world size in the main camera's view.
  void PrepareUpright(const SpriteInfo& sprite, Vector2 sizePx);
  void PrepareAnimation(const std::string& animation, float drawScale);
  // What is asked for ahead is built over the next frames, kPrepareSeconds of each (one build at
  // least), so a run's start (its countdown) takes it rather than one long frame.
  static constexpr double kPrepareSeconds = 0.003;
  size_t preparesWaiting() const { return prepares_.size(); }
  // Builds all that is waiting now (tests).
  void FinishPrepares();

  // The sprite's texture, uploaded on first use; nullptr when its image cannot be loaded.
  SDL_Texture* TextureFor(const SpriteInfo& sprite);
  // Decodes and uploads the manifest's sprites ahead of their first draw, for about `budgetSeconds`
  // a call (one image at least); returns the share done, 1 once all are. A splash screen calls it
  // each frame, so no play frame stalls on a decode.
  float PreloadSprites(double budgetSeconds);
  // The window's context (set by the window while it is open), or nullptr.
  static SdlRenderContext* Main();
  static void SetMain(SdlRenderContext* context);
  const RenderStats& stats() const { return stats_; }
  // Pixels of the decoded images the software renderer holds (each once).
  size_t DecodedPixels() const;
  // Software renderers pre-scale and pre-turn sprites (see SpriteTransformCache); off for tests
  // that want the direct path.
  bool software() const { return software_; }
  void SetTransformCache(bool on);
  const SpriteTransformCache* transformCache() const { return cache_.get(); }
  // The surface a software renderer draws on (offscreen targets; a software window's is found by
  // itself): cached sprites without a tint are then blitted onto it directly, much faster than
  // through SDL's blitter.
  void SetTarget(SDL_Surface* surface) { target_ = surface; }

 private:
  SDL_Texture* Upload(SurfaceTexture& texture);
  // The texture's copy at w x h output pixels (software renderers), or nullptr.
  SDL_Texture* Scaled(SurfaceTexture& texture, int w, int h);
  void ApplyTint(SDL_Texture* texture, Color tint);
  // A cached variant drawn by its parts, its top left at output pixel (x, y).
  void DrawParts(const TransformedSprite& t, SDL_Texture* texture, int x, int y, float sx, float sy, Color tint);
  void ApplyClip();

  SDL_Surface* SourceFor(const SpriteInfo& sprite);
  // The PNG of `file` decoded (ARGB8888 when asked), or nullptr; safe on any thread.
  static SDL_Surface* Decode(const std::string& file, bool argb);
  // Makes the sprite's texture from its decoded image (taken over; nullptr: a failed load).
  SDL_Texture* Install(const SpriteInfo& sprite, SDL_Surface* decoded);
  // Software: the decoded image (taken over) as texture and cache source at once; nullptr with
  // the image held as its pieces instead (mayCut, see Cut).
  SDL_Texture* LoadSoftware(const SpriteInfo& sprite, SDL_Surface* decoded, bool mayCut);
  // A large image that is mostly transparent (the clouds: a few clouds on a wide tile) is kept as
  // the tight boxes of what is visible, each a sprite of its own: a fraction of the memory.
  // False when that saves too little; takes `argb` over when true.
  static constexpr int kMinCutPixels = 512 * 512;
  // Sprites drawn at most this many output pixels on their longer side (sparks) take a few sizes
  // and fade by the tint (see DrawSpriteAt).
  static constexpr int kTinySide = 24;
  struct Piece {
    std::unique_ptr<SpriteInfo> info;  // its pivot the centre
    SpritePart box;                    // where it lies in the image, pixels from the top left
  };
  bool Cut(const SpriteInfo& sprite, SDL_Surface* argb);
  // The pieces the sprite is held as (loading it first), or nullptr when it is held whole.
  const std::vector<Piece>* PiecesOf(const SpriteInfo& sprite);
  void DrawPieces(const SpriteInfo& sprite, const std::vector<Piece>& pieces, Vector2 pivotPosition, Vector2 sizePx, float degrees,
                  bool flipX, bool flipY, Color tint);
  // The whole image of a cut sprite, put back together for paths that draw it whole.
  SDL_Texture* Composed(const SpriteInfo& sprite, const std::vector<Piece>& pieces);
  // Software, large images: the decoded image and its parts, for draws at its own size.
  const TransformedSprite* Native(const SpriteInfo& sprite) const;
  // Drops every sprite texture and cached variant (the game's manifest was replaced).
  void ForgetSprites();

  SDL_Renderer* renderer_;
  const SpriteCatalog* catalog_;
  bool software_ = false;
  SDL_Surface* target_ = nullptr;
  SDL_Surface* frameTarget_ = nullptr;  // this frame: target_ or a software window's surface
  bool direct_ = false;  // this frame: cached sprites blitted onto target_
  uint64_t catalogGeneration_ = 0;
  std::unique_ptr<SpriteTransformCache> cache_;
  struct PrepareJob {
    const SpriteInfo* sprite;
    int w, h;
    bool flipX, flipY;
    bool turned;  // a turn base, else the upright variant
  };
  std::deque<PrepareJob> prepares_;
  void RunPrepares(double budgetSeconds);
  // Software only: the decoded images (the textures' own pixels where the renderer allows).
  std::unordered_map<std::string, SDL_Surface*> sources_;
  std::unordered_map<std::string, TransformedSprite> natives_;  // images not owned
  std::unordered_map<std::string, std::vector<Piece>> pieces_;  // cut sprites (their textures in textures_)
  std::unordered_set<std::string> roundSprites_;  // the same at every angle (SpriteTransformCache::TurnsAlike)
  std::unordered_map<std::string, uint32_t> uniform_;  // images of one colour all over (ARGB), drawn as fills
  // A blit onto this frame's direct target, tinted as SDL would tint it.
  void BlitDirect(SDL_Surface* image, const SDL_Rect& area, int x, int y, bool opaque, Color tint);
  // The clip in output pixels, as SDL rounds it (valid while clips_ is not empty).
  int clipOut_[4] = {0, 0, 0, 0};  // x, y, w, h
  // A direct blit of `area` at (x, y), or a fill of `area` (fill: x, y unused), cut to the clip;
  // false when nothing of it is inside.
  bool ClipDirect(SDL_Rect& area, int& x, int& y) const;
  bool ClipDirect(SDL_Rect& fill) const;
  // GPU only: the visible boxes of large, mostly transparent images (clouds), found while the
  // decoded image is still at hand. An upright draw skips the rest: on a GPU the cost of a frame is
  // its blended fill, and a cloud image is mostly empty sky.
  struct VisibleParts {
    int width = 0, height = 0;  // the image's pixels
    std::vector<SDL_Rect> boxes;
  };
  std::unordered_map<std::string, VisibleParts> visible_;
  // An upright, unflipped draw of such a sprite (dst in canvas pixels, top down), tinted by the caller.
  void DrawVisibleParts(const VisibleParts& v, SDL_Texture* texture, const SDL_FRect& dst);
  // Sprites decoded ahead of their first draw (PreloadSprites).
  struct Preload {
    std::vector<const SpriteInfo*> sprites;
    std::vector<SDL_Surface*> decoded;  // handed over under the mutex
    std::vector<char> ready;
    static constexpr size_t kAhead = 6;
    size_t installed = 0;  // written under the mutex by the main thread
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread> workers;
    ~Preload();
  };
  std::unique_ptr<Preload> preload_;
  std::shared_ptr<RendererToken> token_ = std::make_shared<RendererToken>();
  std::unordered_map<std::string, SDL_Texture*> textures_;
  std::unordered_set<std::string> missing_;
  std::vector<RectF> clips_;
  std::vector<SDL_Vertex> vertexScratch_;  // reused by DrawTriangles
  // GPU: consecutive sprite draws of one texture go to the renderer as one geometry call. Every
  // other kind of draw, a clip change and the end of the frame send what is held first, so the
  // order of the frame is kept. (A GPU pays per draw call; a trail is hundreds of small puffs.)
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  void Batch(SDL_Texture* texture, const SDL_FRect& dst, float degrees, float centerX, float centerY, bool flipX, bool flipY, Color tint);
 public:
  // Sends the held sprite draws to the renderer (also done before any other draw).
  void FlushBatch();
 private:
  RenderStats stats_;
};

// SdlRenderContext::Main()'s PreloadSprites; 1 when there is no window (nothing to draw with).
float PreloadSprites(double budgetSeconds);

}  // namespace engine::render
