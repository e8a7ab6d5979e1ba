/*
 * Draws sprites, textures, triangles and fills through an SDL renderer, on a canvas whose y axis
 * points up. RenderFrame prepares the target, then the world drawables and render layers call back
 * into the Draw methods; sprite images load on first use, or ahead in PreloadSprites. An
 * accelerated renderer gathers sprites sharing a texture into a batch, which must be flushed
 * before any other draw to keep the order. A software renderer also keeps decoded pixels, takes
 * turned and scaled copies from a cache and, while direct_ holds, blends them straight onto the
 * target surface. Only decoding runs on other threads.
 */
#include "engine/render/SdlRenderContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/IRenderLayer.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/WorldDrawable.h"

namespace engine::render {
namespace {

// The canvas height as a float, for turning y up into SDL's y down: y = 0 becomes kH, the bottom
// edge.
constexpr float kH = float(kReferenceHeight);

// A plain pointer, not owned: SetMain sets it and the destructor of the context it names clears
// it.
SdlRenderContext* g_main = nullptr;  // the window's

// Clamped before the cast, so a value out of range cannot wrap round in eight bits: 1.2 gives 255,
// -0.1 gives 0, and 0.5 (127.5) rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// A RectF starts at its bottom left, an SDL rectangle at its top left: y = 10 with h = 30 has its
// top at 40, so SDL's y is kH - 40.
SDL_FRect ToSdl(const RectF& r) { return {r.x, kH - r.y - r.h, r.w, r.h}; }

// Targets the direct blits write: ARGB, or XRGB (a window's surface; its alpha byte unused).
bool IsDirectFormat(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888; }

// Compares the rounded bytes, not the floats: a channel of 0.999 comes to 254.7, rounds to 255 and
// still counts as untinted.
bool Untinted(Color c) { return Channel(c.r) == 255 && Channel(c.g) == 255 && Channel(c.b) == 255 && Channel(c.a) == 255; }

// Declared ahead because Install and Cut use it above or outside the block that defines it.
std::vector<SDL_Rect> VisibleBoxes(SDL_Surface* argb, int margin);

}  // namespace

// Owns neither the renderer nor the catalog. A null catalog stands for the main one, looked up at
// each use, so RenderFrame can notice when that one is replaced.
SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer, const SpriteCatalog* catalog)
    : renderer_(renderer), catalog_(catalog) {
  if (renderer_) {
    SDL_RenderSetLogicalSize(renderer_, kReferenceWidth, kReferenceHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // The flags are read only after a successful query; info holds nothing usable otherwise.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SetTransformCache(software_);
  }
}

// Switching on twice keeps the present cache and its images; switching off drops them, and sprites
// are then drawn from their textures.
void SdlRenderContext::SetTransformCache(bool on) {
  if (on && !cache_) cache_ = std::make_unique<SpriteTransformCache>(renderer_);
  if (!on) cache_.reset();
}

// Drops everything made from the catalog's images, so each sprite is loaded anew on its next use.
// The preload goes as well: the next PreloadSprites call builds a new list.
void SdlRenderContext::ForgetSprites() {
  // Remembered because the cache can be switched apart from the kind of renderer; the last line
  // puts the same setting back.
  bool cached = cache_ != nullptr;
  // Held draws name textures about to go.
  batchTexture_ = nullptr;
  batchVertices_.clear();
  batchIndices_.clear();
  cache_.reset();
  for (auto& [id, tex] : textures_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  textures_.clear();
  // These entries point at the surfaces in sources_ without owning them, so they go before the
  // surfaces are freed.
  natives_.clear();
  uniform_.clear();
  visible_.clear();
  roundSprites_.clear();
  pieces_.clear();
  for (auto& [id, surface] : sources_) SDL_FreeSurface(surface);
  sources_.clear();
  missing_.clear();
  preload_.reset();
  SetTransformCache(cached);
}

// Null when no decoded pixels are kept: only LoadSoftware fills sources_, so this is the case for
// every sprite on an accelerated renderer, and for a cut sprite until Composed has rebuilt it.
SDL_Surface* SdlRenderContext::SourceFor(const SpriteInfo& sprite) {
  auto it = sources_.find(sprite.id);
  return it == sources_.end() ? nullptr : it->second;
}

// Has to run while the renderer still exists, since destroying an SDL renderer also frees its
// textures. Resetting the preload joins its workers first.
SdlRenderContext::~SdlRenderContext() {
  if (g_main == this) g_main = nullptr;
  preload_.reset();
  cache_.reset();
  natives_.clear();
  for (auto& [id, tex] : textures_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  for (auto& [id, surface] : sources_) SDL_FreeSurface(surface);
}

const SpriteCatalog& SdlRenderContext::catalog() const { return catalog_ ? *catalog_ : SpriteCatalog::Main(); }

// Returns null for an unknown id. insert().second is true only the first time an id goes in, so a
// sprite asked for in every frame is warned about once.
const SpriteInfo* SdlRenderContext::Sprite(const std::string& id) {
  const SpriteInfo* s = catalog().Find(id);
  if (!s && missing_.insert(id).second) Log::Warning("[Renderer]: sprite \"" + id + "\" is not in the sprite manifest");
  return s;
}

// pieces_ is looked at first because a cut sprite has no texture under its own id until Composed
// makes one. A null found in textures_ is a remembered failure and is handed back without another
// try.
SDL_Texture* SdlRenderContext::TextureFor(const SpriteInfo& sprite) {
  if (auto cut = pieces_.find(sprite.id); cut != pieces_.end()) return Composed(sprite, cut->second);
  auto it = textures_.find(sprite.id);
  if (it != textures_.end()) return it->second;
  return Install(sprite, Decode(sprite.file, software_));
}

// Loads the sprite if neither map knows it, because only loading decides whether it is cut. Null
// means it is held whole, or failed to load, and TextureFor answers for it.
const std::vector<SdlRenderContext::Piece>* SdlRenderContext::PiecesOf(const SpriteInfo& sprite) {
  if (!textures_.count(sprite.id) && !pieces_.count(sprite.id)) Install(sprite, Decode(sprite.file, software_));
  auto it = pieces_.find(sprite.id);
  return it == pieces_.end() ? nullptr : &it->second;
}

// Uses no state of the context, which lets the preload workers call it. The caller owns the
// result; null means the file was not found, not decoded or not converted. With argb false the
// surface keeps the format it was decoded to.
SDL_Surface* SdlRenderContext::Decode(const std::string& file, bool argb) {
  auto path = Resources::Find(file);
  SDL_Surface* surface = path.empty() ? nullptr : IMG_Load(path.string().c_str());
  if (surface && argb && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  return surface;
}

// Takes over `decoded` and frees it or passes it on; null is allowed and is recorded as a failed
// load. A null result therefore means either a failure or a sprite now held as pieces.
SDL_Texture* SdlRenderContext::Install(const SpriteInfo& sprite, SDL_Surface* decoded) {
  SDL_Texture* tex = nullptr;
  if (decoded && software_) {
    tex = LoadSoftware(sprite, decoded, true);
    // Leaves without an entry in textures_: Composed would take one, even a null, for the finished
    // whole image.
    if (!tex && pieces_.count(sprite.id)) return nullptr;  // loaded as its pieces
  } else if (decoded) {
    tex = SDL_CreateTextureFromSurface(renderer_, decoded);
    // Only large images are searched for empty regions. The boxes serve DrawVisibleParts, for
    // draws that are neither turned nor flipped.
    if (tex && decoded->w * decoded->h >= SpriteTransformCache::kMinPartitionPixels) {
      SDL_Surface* argb = decoded->format->format == SDL_PIXELFORMAT_ARGB8888 ? decoded
                                                                              : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        // A clear pixel around each box: a filtered, scaled or shifted draw of the boxes samples at
        // their edges exactly what a copy of the whole image would.
        const std::vector<SDL_Rect> boxes = VisibleBoxes(argb, 1);
        if (!boxes.empty()) visible_[sprite.id] = {argb->w, argb->h, boxes};
        // Frees only a copy made by the conversion; when no conversion was needed, argb is
        // `decoded` itself, which is freed below.
        if (argb != decoded) SDL_FreeSurface(argb);
      }
    }
    SDL_FreeSurface(decoded);
  }
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) {
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    ++stats_.textureUploads;
  } else {
    Log::Warning("[Renderer]: cannot load the image of sprite \"" + sprite.id + "\" (" + sprite.file + "): " + SDL_GetError());
  }
  textures_[sprite.id] = tex;  // a failed load is not retried every frame
  return tex;
}

// Takes over `decoded`. mayCut is false for the pieces Cut makes and for the whole image Composed
// rebuilds: cutting that one again would leave Composed without the texture it was called for.
SDL_Texture* SdlRenderContext::LoadSoftware(const SpriteInfo& sprite, SDL_Surface* decoded, bool mayCut) {
  SDL_Surface* argb = decoded;
  if (decoded->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
      // Without an ARGB copy the image can still be drawn, but no source is kept, so the steps
      // that read pixels directly have nothing for this sprite.
      SDL_Texture* plain = SDL_CreateTextureFromSurface(renderer_, decoded);
      SDL_FreeSurface(decoded);
      return plain;
    }
    SDL_FreeSurface(decoded);
  }
  if (mayCut && Cut(sprite, argb)) return nullptr;  // held as its pieces
  // The software renderer keeps a streaming texture's pixels in a plain surface and hands that
  // out when locked: the cache and the direct blits read the same pixels, so the image is held
  // once. Checked, because other renderers need not give the old pixels back.
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
  SDL_Surface* view = nullptr;
  if (tex && SDL_UpdateTexture(tex, nullptr, argb->pixels, argb->pitch) == 0) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
      // Compared row by row because the two pitches may differ and the padding is no part of the
      // image. A pitch shorter than a row rules the view out before any byte is read.
      bool same = pitch >= argb->w * 4;
      for (int y = 0; same && y < argb->h; ++y) {
        same = std::memcmp(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch),
                           static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch), size_t(argb->w) * 4) == 0;
      }
      SDL_UnlockTexture(tex);
      // The view borrows the texture's pixels and is of use only while that texture lives. Freeing
      // such a surface leaves the pixels alone, so both can be released separately.
      if (same) view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, argb->w, argb->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    }
  }
  if (!tex) tex = SDL_CreateTextureFromSurface(renderer_, argb);
  // With a view in hand the decoded copy is a duplicate and goes; otherwise the copy itself
  // becomes the source.
  if (view) {
    SDL_FreeSurface(argb);
    argb = view;
  }
  sources_[sprite.id] = argb;
  if (argb->w > 0 && argb->h > 0 && !SDL_MUSTLOCK(argb)) {
    // Looks for an image of a single colour, alpha included, and stops at the first row that
    // differs. DrawImage turns such sprites into plain fills.
    const uint32_t first = *static_cast<const uint32_t*>(argb->pixels);
    bool same = true;
    for (int y = 0; same && y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
      same = std::all_of(row, row + argb->w, [&](uint32_t p) { return p == first; });
    }
    if (same) uniform_[sprite.id] = first;
  }
  // DrawSpriteAt leaves these unturned when their pivot is the centre, so one cached image does
  // for every angle.
  if (SpriteTransformCache::TurnsAlike(argb)) roundSprites_.insert(sprite.id);
  if (argb->w * argb->h >= SpriteTransformCache::kMinPartitionPixels) {
    // The entry borrows argb from sources_. When Partition finds nothing to split, one blended
    // part covers the whole image, so whoever draws a native sprite can rely on there being parts.
    TransformedSprite& n = natives_[sprite.id];
    n = {argb, nullptr, argb->w, argb->h, {}, SpriteTransformCache::Partition(argb)};
    if (n.parts.empty()) n.parts.push_back({0, 0, argb->w, argb->h, false});
  }
  return tex;
}

namespace {

// Whether a row (or column) span of an ARGB8888 image holds no visible pixel.
bool RowClear(SDL_Surface* s, int y, int x0, int x1) {
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
  for (int x = x0; x < x1; ++x) {
    // Alpha is the top byte of an ARGB8888 pixel: 0x00FF0000 shifts to 0 and is clear whatever its
    // colour, 0x01000000 shifts to 1 and counts as visible.
    if (row[x] >> 24) return false;
  }
  return true;
}
// The same test down a column, from y0 up to but not including y1; each step moves on by the
// pitch, not by the width.
bool ColumnClear(SDL_Surface* s, int x, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    if (reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch))[x] >> 24) return false;
  }
  return true;
}

// The tight boxes of what is visible, cut apart along fully transparent rows and columns.
void CutBoxes(SDL_Surface* s, SDL_Rect r, int depth, std::vector<SDL_Rect>& out) {
  // Rows: runs of rows with something visible.
  std::vector<SDL_Rect> bands;
  // Skips clear rows, then runs to the end of the visible ones. With rows 2 to 4 visible out of
  // six, y stops at 2, then at 5, giving a band at 2 of height 3; the last clear row takes y to 6
  // and ends the loop.
  for (int y = r.y; y < r.y + r.h;) {
    while (y < r.y + r.h && RowClear(s, y, r.x, r.x + r.w)) ++y;
    const int y0 = y;
    while (y < r.y + r.h && !RowClear(s, y, r.x, r.x + r.w)) ++y;
    // After trailing clear rows y equals y0, and no empty band is added.
    if (y > y0) bands.push_back({r.x, y0, r.w, y - y0});
  }
  for (const SDL_Rect& b : bands) {
    std::vector<SDL_Rect> columns;
    for (int x = b.x; x < b.x + b.w;) {
      while (x < b.x + b.w && ColumnClear(s, x, b.y, b.y + b.h)) ++x;
      const int x0 = x;
      while (x < b.x + b.w && !ColumnClear(s, x, b.y, b.y + b.h)) ++x;
      if (x > x0) columns.push_back({x0, b.y, x - x0, b.h});
    }
    // Splitting by columns can open new gaps: beside one tall shape, two small ones above each
    // other share a column box with clear rows between them. Such a box goes round again, down to
    // depth 4, where it is taken as it is.
    for (const SDL_Rect& c : columns) {
      // A box that cut nothing away is tight; otherwise its own rows may part again.
      if (depth >= 4 || (c.x == r.x && c.y == r.y && c.w == r.w && c.h == r.h)) out.push_back(c);
      else CutBoxes(s, c, depth + 1, out);
    }
  }
}

// The boxes of what is visible (ARGB8888), each grown by `margin` clear pixels on every side
// (within the image); empty when leaving the rest out would save little, or when grown boxes
// would overlap (a pixel between them would be drawn twice).
std::vector<SDL_Rect> VisibleBoxes(SDL_Surface* argb, int margin) {
  std::vector<SDL_Rect> boxes;
  // The scan reads pixels as 32-bit words with alpha on top and without locking, so other surfaces
  // give no boxes.
  if (argb->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(argb)) return boxes;
  CutBoxes(argb, {0, 0, argb->w, argb->h}, 0, boxes);
  const SDL_Rect all{0, 0, argb->w, argb->h};
  int64_t kept = 0;
  // Grows each box in place and trims it to the image: with a margin of 1, a box at x = 0 of width
  // 10 would run from -1 to 11 and ends up at 0 with width 11.
  for (SDL_Rect& b : boxes) {
    const SDL_Rect grown{b.x - margin, b.y - margin, b.w + 2 * margin, b.h + 2 * margin};
    SDL_IntersectRect(&grown, &all, &b);
    kept += int64_t(b.w) * b.h;
  }
  // Worth it only if the boxes cover at most 60% of the image: of 100 x 100 pixels 6000 pass
  // (60000 against 60000) and 6001 do not. A fully transparent image has no boxes and also returns
  // empty. The sums are 64-bit so that large images don't overflow.
  if (boxes.empty() || boxes.size() > 64 || kept * 10 > int64_t(argb->w) * argb->h * 6) return {};
  // Needed only with a margin: the boxes come from separate runs of rows and columns and cannot
  // overlap until they are grown.
  for (size_t i = 0; margin > 0 && i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (SDL_HasIntersection(&boxes[i], &boxes[j])) return {};
    }
  }
  return boxes;
}

}  // namespace

// When it returns true, argb has been freed and pieces_ holds the sprite; when false, argb is
// untouched and still the caller's.
bool SdlRenderContext::Cut(const SpriteInfo& sprite, SDL_Surface* argb) {
  if (argb->w * argb->h < kMinCutPixels) return false;
  const std::vector<SDL_Rect> boxes = VisibleBoxes(argb, 0);
  if (boxes.empty()) return false;  // little to gain
  // The entry is made before the pieces load. LoadSoftware, called below with mayCut false, adds
  // nothing to pieces_, so this reference stays good through the loop.
  std::vector<Piece>& pieces = pieces_[sprite.id];
  for (size_t i = 0; i < boxes.size(); ++i) {
    const SDL_Rect& b = boxes[i];
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, b.w, b.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!part) continue;
    for (int y = 0; y < b.h; ++y) {
      std::memcpy(static_cast<uint8_t*>(part->pixels) + size_t(y) * size_t(part->pitch),
                  static_cast<const uint8_t*>(argb->pixels) + size_t(b.y + y) * size_t(argb->pitch) + size_t(b.x) * 4, size_t(b.w) * 4);
    }
    Piece piece;
    piece.info = std::make_unique<SpriteInfo>();
    // The number keeps a piece apart from its sprite and its siblings in the maps they share. No
    // pivot is set here, while DrawPieces places each piece by its centre, so SpriteInfo's default
    // pivot has to be the centre.
    piece.info->id = sprite.id + "#" + std::to_string(i);
    piece.info->width = b.w;
    piece.info->height = b.h;
    piece.info->pixelsPerUnit = sprite.pixelsPerUnit;
    piece.box = {b.x, b.y, b.w, b.h, false};
    // Pieces don't pass through Install, so their blend mode and textures_ entry are set here. The
    // entry also keeps PiecesOf and TextureFor from trying to decode a file for a piece.
    if (SDL_Texture* tex = LoadSoftware(*piece.info, part, false)) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      textures_[piece.info->id] = tex;
      pieces.push_back(std::move(piece));
    }
  }
  SDL_FreeSurface(argb);
  return true;
}

// Draws every piece through DrawSpriteAt with the sprite's own scale, angle and flips, moving only
// its centre. Pieces are never cut themselves, so this goes one level deep.
void SdlRenderContext::DrawPieces(const SpriteInfo& sprite, const std::vector<Piece>& pieces, Vector2 pivotPosition, Vector2 sizePx,
                                  float degrees, bool flipX, bool flipY, Color tint) {
  const float kx = sizePx.x / float(sprite.width), ky = sizePx.y / float(sprite.height);
  const float rad = degrees * Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
  for (const Piece& p : pieces) {
    // The piece's centre from the sprite's pivot, in image pixels, y up.
    float dx = float(p.box.x) + float(p.box.w) * 0.5f - sprite.pivot.x * float(sprite.width);
    // In a 100 x 100 sprite with its pivot in the middle, a 20 x 20 box at (60, 10) has its centre
    // at dx = 70 - 50 = 20 and dy = 50 - 20 = 30: right of the pivot and above it.
    float dy = (1.0f - sprite.pivot.y) * float(sprite.height) - (float(p.box.y) + float(p.box.h) * 0.5f);
    if (flipX) dx = -dx;
    if (flipY) dy = -dy;
    dx *= kx;
    dy *= ky;
    // Turned counter-clockwise about the pivot: an offset of (20, 30) at 90 degrees becomes (-30,
    // 20). Scaling comes before the turn, so a stretched sprite is stretched along its own axes.
    const Vector2 at{pivotPosition.x + dx * c - dy * sn, pivotPosition.y + dx * sn + dy * c};
    DrawSpriteAt(*p.info, at, {float(p.box.w) * kx, float(p.box.h) * ky}, degrees, flipX, flipY, tint);
  }
}

// Keeps its result under the sprite's own id, so later calls end at the lookup, even if making the
// texture failed. Only when the surface itself cannot be made is nothing recorded, and the next
// call tries again.
SDL_Texture* SdlRenderContext::Composed(const SpriteInfo& sprite, const std::vector<Piece>& pieces) {
  auto it = textures_.find(sprite.id);
  if (it != textures_.end()) return it->second;
  // Drawn whole by a path that takes no pieces (rare): put it back together, once.
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, sprite.width, sprite.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!whole) return nullptr;
  // The gaps between the pieces were fully transparent in the image and have to be so again.
  SDL_FillRect(whole, nullptr, 0);
  for (const Piece& p : pieces) {
    if (SDL_Surface* src = SourceFor(*p.info)) {
      SDL_Rect at{p.box.x, p.box.y, p.box.w, p.box.h};
      // Copies the alpha as it is. Blending onto the clear surface would darken the
      // half-transparent edges.
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(src, nullptr, whole, &at);
    }
  }
  SDL_Texture* tex = LoadSoftware(sprite, whole, false);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  textures_[sprite.id] = tex;
  return tex;
}

// Counts the surfaces in sources_, so pieces count at their own size and a sprite put back
// together counts both as pieces and as a whole. Zero on an accelerated renderer.
size_t SdlRenderContext::DecodedPixels() const {
  size_t n = 0;
  for (const auto& [id, surface] : sources_) n += size_t(surface->w) * size_t(surface->h);
  return n;
}

// Null for images below kMinPartitionPixels and for sprites not loaded by the software path;
// DrawSpriteAt then copies the texture whole.
const TransformedSprite* SdlRenderContext::Native(const SpriteInfo& sprite) const {
  auto it = natives_.find(sprite.id);
  return it == natives_.end() ? nullptr : &it->second;
}

// Meant to be called again and again, once per frame say, until it returns 1. The first call lists
// the sprites and starts the workers; each call installs finished images in list order and returns
// the share done so far.
float SdlRenderContext::PreloadSprites(double budgetSeconds) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::duration<double>(budgetSeconds);
  if (!preload_) {
    // PNGs are decoded on worker threads while the caller keeps presenting frames; textures are
    // made here, on the thread that owns the renderer.
    preload_ = std::make_unique<Preload>();
    std::vector<std::string> ids = catalog().SpriteIds();
    // Sorted so that the order of loading does not hang on the order in which the catalog lists
    // its ids.
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) {
      const SpriteInfo* s = catalog().Find(id);
      if (s && !textures_.count(id) && !pieces_.count(id)) preload_->sprites.push_back(s);
    }
    // Both lists get their full size before any worker starts: the threads only fill slots, and
    // nothing moves in memory under them.
    preload_->decoded.assign(preload_->sprites.size(), nullptr);
    preload_->ready.assign(preload_->sprites.size(), 0);
    IMG_Init(IMG_INIT_PNG);  // here, so the workers only read SDL_image's state
    // A quarter of the hardware threads, from one to three: 8 give 2, 16 give 3, and an unknown
    // count, reported as 0, gives 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
    for (unsigned t = 0; t < threads && !preload_->sprites.empty(); ++t) {
      preload_->workers.emplace_back([p = preload_.get(), argb = software_] {
        for (size_t i = p->next++; i < p->sprites.size() && !p->stop; i = p->next++) {
          {
            // A few images ahead of the uploads at most: decoded images waiting cost memory.
            std::unique_lock<std::mutex> lock(p->mutex);
            // Index i waits until fewer than kAhead images lie between it and the last installed
            // one. The image the caller waits for has i equal to `installed` and gets through
            // whenever kAhead is at least 1, so the two sides cannot block each other.
            p->changed.wait(lock, [&] { return p->stop || i < p->installed + Preload::kAhead; });
            if (p->stop) return;
          }
          // Decoded without holding the lock, or the workers would take turns instead of running
          // side by side.
          SDL_Surface* surface = Decode(p->sprites[i]->file, argb);
          std::lock_guard<std::mutex> lock(p->mutex);
          p->decoded[i] = surface;
          // Set for a failed decode too: a null surface alone could not tell "failed" from "not
          // done yet", and the caller would wait on it.
          p->ready[i] = 1;
          p->changed.notify_all();
        }
      });
    }
  }
  Preload& p = *preload_;
  while (p.installed < p.sprites.size()) {
    SDL_Surface* surface = nullptr;
    {
      std::unique_lock<std::mutex> lock(p.mutex);
      // If the next image isn't ready by the deadline the loop ends, and a later call carries on
      // from the same index.
      if (!p.changed.wait_until(lock, deadline, [&] { return p.ready[p.installed] != 0; })) break;
      surface = p.decoded[p.installed];
      // The surface is now this thread's to free; left in the slot, it would be freed again by
      // Preload's destructor.
      p.decoded[p.installed] = nullptr;
      ++p.installed;
      // Wakes workers held back because they were too far ahead.
      p.changed.notify_all();
    }
    // One less because the count has already moved on. Uploading happens outside the lock, so
    // decoding goes on meanwhile.
    const SpriteInfo& sprite = *p.sprites[p.installed - 1];
    if (textures_.count(sprite.id) || pieces_.count(sprite.id)) {
      if (surface) SDL_FreeSurface(surface);  // drawn (and so loaded) meanwhile
    } else {
      // A null surface is passed on as well: Install logs the failure and records it, so the
      // sprite isn't tried again at its first draw.
      Install(sprite, surface);
    }
  }
  if (p.installed == p.sprites.size()) {
    // Only the first call to get here has workers to join. preload_ itself stays, so later calls
    // return 1 at once instead of starting over; an empty list ends here too, before the division
    // below.
    if (!p.workers.empty()) {
      for (std::thread& t : p.workers) t.join();
      p.workers.clear();
      malloc_trim(0);  // the decoders' scratch memory back to the system
    }
    return 1.0f;
  }
  return float(p.installed) / float(p.sprites.size());
}

// Ends a preload at any stage, including one dropped halfway.
SdlRenderContext::Preload::~Preload() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the lock: otherwise a worker that has just checked its condition but isn't asleep
    // yet could miss the notification, and join would hang.
    stop = true;
  }
  changed.notify_all();
  // Joined before the surfaces are freed, because a worker busy with a decode still writes its
  // slot.
  for (std::thread& t : workers) t.join();
  // What is left here was decoded but never installed.
  for (SDL_Surface* s : decoded) {
    if (s) SDL_FreeSurface(s);
  }
}

SdlRenderContext* SdlRenderContext::Main() { return g_main; }
void SdlRenderContext::SetMain(SdlRenderContext* context) { g_main = context; }

// Without a main context there is nothing to load, and reporting 1 lets a loop that waits for the
// end finish.
float PreloadSprites(double budgetSeconds) {
  SdlRenderContext* main = SdlRenderContext::Main();
  return main ? main->PreloadSprites(budgetSeconds) : 1.0f;
}

// The tint stays on the texture until it is set again, so each draw sets it before its copy, even
// when the tint is plain white.
void SdlRenderContext::ApplyTint(SDL_Texture* texture, Color tint) {
  SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(texture, Channel(tint.a));
}

// Draws one whole frame. The draw, batch and cull counts start again here, while frames and
// texture uploads add up over the context's life.
void SdlRenderContext::RenderFrame(const WorldView& view) {
  stats_.draws = 0;
  stats_.batches = 0;
  stats_.culled = 0;
  ++stats_.frames;
  // Only a context that follows the main catalog checks for a new one. A remembered generation of
  // 0 means no frame has been drawn yet: what was preloaded before the first frame is kept and the
  // generation just noted.
  if (!catalog_ && catalogGeneration_ != SpriteCatalog::MainGeneration()) {
    if (catalogGeneration_ != 0) ForgetSprites();
    catalogGeneration_ = SpriteCatalog::MainGeneration();
  }
  if (cache_) cache_->NextFrame();
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Bars only where the window is not 9:16; the sky is an opaque fill (no blending: much cheaper
  // on the software renderer).
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // Cached sprites go straight onto the target surface when the canvas fills it (no bars).
  // A software window draws on the window's own surface: that is the target then.
  frameTarget_ = target_;
  if (!frameTarget_ && cache_) {
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) frameTarget_ = SDL_GetWindowSurface(window);
  }
  SDL_Surface* t = frameTarget_;
  // Writing pixels directly needs a 32-bit target that requires no locking and matches the output
  // exactly, with no bars. The shapes are compared by cross multiplication in whole numbers: for a
  // 9:16 canvas 720 x 1280 passes and 721 x 1280 does not.
  direct_ = t && cache_ && !SDL_MUSTLOCK(t) && IsDirectFormat(t->format->format) && t->w == outW && t->h == outH &&
            outW * kReferenceHeight == outH * kReferenceWidth;
  // The black covers the whole output; the sky then goes over the canvas only, and what stays
  // black is the bars.
  if (outW * kReferenceHeight != outH * kReferenceWidth) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  Color sky = catalog().skyColor();
  if (direct_) {
    // SDL fills large areas with non-temporal stores, which leave the surface out of the cache
    // right before every sprite blends onto it: plain stores make the frame much cheaper.
    SDL_RenderFlush(renderer_);
    const uint32_t c = SDL_MapRGBA(frameTarget_->format, Channel(sky.r), Channel(sky.g), Channel(sky.b), 255);
    // Row by row, because the pitch may be longer than the visible pixels.
    for (int y = 0; y < frameTarget_->h; ++y) {
      std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frameTarget_->pixels) + size_t(y) * size_t(frameTarget_->pitch)),
                  frameTarget_->w, c);
    }
  } else if (outW * kReferenceHeight == outH * kReferenceWidth) {
    // No bars: a clear, which GPUs do much faster than drawing a screen-sized rectangle.
    SDL_SetRenderDrawColor(renderer_, Channel(sky.r), Channel(sky.g), Channel(sky.b), 255);
    SDL_RenderClear(renderer_);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(sky.r), Channel(sky.g), Channel(sky.b), 255);
    SDL_FRect all{0, 0, float(kReferenceWidth), kH};
    SDL_RenderFillRectF(renderer_, &all);
    // Put back because FillRect counts on blending, which the constructor switched on once.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }

  // World first, layers after, each in sorted order: nothing is sorted by depth later, so what is
  // drawn last lies on top.
  for (WorldDrawable* d : WorldDrawable::Sorted()) {
    if (d->ShouldDraw()) d->DrawWorld(*this, view);
  }
  for (IRenderLayer* layer : RenderLayers::Sorted()) layer->Draw(*this);
  // Sprites still held in the batch would miss this frame.
  FlushBatch();
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Places the sprite's pivot at pivotPosition, turned counter-clockwise by `degrees`. Software
// draws try, in turn, the pieces, a cached copy for another size, angle or flip, and the image at
// its own size; accelerated ones use the visible boxes or the batch. What the cache cannot supply
// falls through to a plain SDL copy.
void SdlRenderContext::DrawSpriteAt(const SpriteInfo& sprite, Vector2 pivotPosition, Vector2 sizePx, float degrees, bool flipX,
                                    bool flipY, Color tint) {
  if (tint.a <= 0.0f || sizePx.x <= 0.0f || sizePx.y <= 0.0f) return;
  if (software_) {
    // Asked before TextureFor, which would put a cut sprite back together as one image.
    if (const std::vector<Piece>* pieces = PiecesOf(sprite)) {
      DrawPieces(sprite, *pieces, pivotPosition, sizePx, degrees, flipX, flipY, tint);
      return;
    }
  }
  SDL_Texture* tex = TextureFor(sprite);
  if (!tex) return;
  // A flip mirrors the image inside its box, so the pivot is mirrored too: 0.2 from the left
  // becomes 0.8, and the same point of the art stays on pivotPosition.
  float px = flipX ? 1.0f - sprite.pivot.x : sprite.pivot.x;
  float py = flipY ? 1.0f - sprite.pivot.y : sprite.pivot.y;
  // For a pivot at y = 100, py = 0.25 and a height of 40, the sprite runs from 90 to 130, so its
  // top is at kH - 130.
  SDL_FRect dst{pivotPosition.x - px * sizePx.x, kH - (pivotPosition.y - py * sizePx.y) - sizePx.y, sizePx.x, sizePx.y};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  bool turned = std::fabs(degrees) >= 0.01f;
  // A round puff looks the same at any angle: the software renderer skips turning it.
  if (turned && cache_ && px == 0.5f && py == 0.5f && roundSprites_.count(sprite.id)) turned = false, degrees = 0.0f;
  if (cache_) {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The size in output pixels, which is what cached copies are made for; the canvas size alone
    // would not give a 1:1 copy.
    int w = int(std::lround(sizePx.x * sx)), h = int(std::lround(sizePx.y * sy));
    // Whole degrees from 0 to 359 keep the number of cached copies down. C++ keeps the sign in a
    // remainder, hence the added 360: -30 gives 330, and 359.7 rounds to 360 and gives 0.
    int degree = turned ? ((int(std::lround(degrees)) % 360) + 360) % 360 : 0;
    if (turned || flip || w != sprite.width || h != sprite.height) {
      bool small = w * h <= SpriteTransformCache::kMaxTurnedPixels;
      // Small sprites have their alpha worked into the cached image, in kAlphaLevels steps; larger
      // ones are cached at full alpha and faded when drawn. An alpha that rounds to level 0 would
      // show nothing and ends the draw.
      int alphaLevel = small ? int(std::lround(Mathf::Clamp01(tint.a) * SpriteTransformCache::kAlphaLevels))
                             : SpriteTransformCache::kAlphaLevels;
      if (alphaLevel == 0) return;
      // May be null, and TextureOf below may be too; the sprite is then drawn from its ordinary
      // texture further down.
      if (const TransformedSprite* t = cache_->Get(sprite, SourceFor(sprite), w, h, degree, flipX, flipY, {px, py}, alphaLevel)) {
        // A plain blit: the software renderer takes it unscaled when the sizes match exactly.
        SDL_FRect at{pivotPosition.x - t->pivot.x / sx, kH - pivotPosition.y - t->pivot.y / sy, (float(t->width) + 0.25f) / sx,
                     (float(t->height) + 0.25f) / sy};
        // A small image already carries its alpha, and applying it again would fade the sprite
        // twice.
        Color drawn = small ? Color{tint.r, tint.g, tint.b, 1.0f} : tint;
        // Direct writes know nothing of SDL's clip rectangle, so under a clip the draw goes
        // through the renderer.
        if (direct_ && clips_.empty()) {
          SDL_RenderFlush(renderer_);  // what SDL has queued lies below
          int x = int(at.x * sx), y = int(at.y * sy);  // where SDL would put it
          // No parts means the image was not split up: it is blended as a whole.
          if (t->parts.empty()) BlitDirect(t->image, {0, 0, t->width, t->height}, x, y, false, drawn);
          for (const SpritePart& p : t->parts) BlitDirect(t->image, {p.x, p.y, p.w, p.h}, x + p.x, y + p.y, p.opaque, drawn);
          ++stats_.draws;
          return;
        }
        if (SDL_Texture* variant = cache_->TextureOf(*t)) {
          ApplyTint(variant, drawn);
          if (t->parts.empty()) SDL_RenderCopyF(renderer_, variant, nullptr, &at);
          else DrawParts(*t, variant, int(at.x * sx), int(at.y * sy), sx, sy, tint);
          ++stats_.draws;
          return;
        }
      }
    } else if (const TransformedSprite* n = Native(sprite)) {
      // Drawn at its own size (art shipped at the size it is drawn): its parts straight from the
      // decoded image, transparent regions skipped and opaque ones copied.
      const int x = int(std::lround((pivotPosition.x - px * sizePx.x) * sx));
      const int y = int(std::lround((kH - pivotPosition.y - (1.0f - py) * sizePx.y) * sy));
      if (direct_ && clips_.empty()) {
        SDL_RenderFlush(renderer_);
        for (const SpritePart& p : n->parts) BlitDirect(n->image, {p.x, p.y, p.w, p.h}, x + p.x, y + p.y, p.opaque, tint);
        ++stats_.draws;
        return;
      }
      ApplyTint(tex, tint);
      DrawParts(*n, tex, x, y, sx, sy, tint);
      ++stats_.draws;
      return;
    } else {
      // At its own size: placed on whole output pixels, so the renderer copies it unscaled (a
      // size a hair under the image's would make it a scaled blit one pixel short).
      const int x = int(std::lround((pivotPosition.x - px * sizePx.x) * sx));
      const int y = int(std::lround((kH - pivotPosition.y - (1.0f - py) * sizePx.y) * sy));
      // The renderer truncates toward zero: a quarter pixel inside, on the side zero lies.
      auto logical = [](int v, float scale) { return (float(v) + (v < 0 ? -0.25f : 0.25f)) / scale; };
      SDL_FRect at{logical(x, sx), logical(y, sy), (float(w) + 0.25f) / sx, (float(h) + 0.25f) / sy};
      ApplyTint(tex, tint);
      SDL_RenderCopyF(renderer_, tex, nullptr, &at);
      ++stats_.draws;
      return;
    }
  }
  if (!software_) {
    if (flip == 0 && !turned) {
      if (auto v = visible_.find(sprite.id); v != visible_.end()) {
        // This draw does not go into the batch, so the sprites gathered before it have to reach
        // the screen first.
        FlushBatch();
        ApplyTint(tex, tint);
        DrawVisibleParts(v->second, tex, dst);
        ++stats_.draws;
        return;
      }
    }
    // The sign turns because the canvas counts angles counter-clockwise and Batch turns clockwise.
    // The centre is the pivot measured from the top left of dst, hence 1 - py.
    Batch(tex, dst, turned ? -degrees : 0.0f, px * sizePx.x, (1.0f - py) * sizePx.y, flipX, flipY, tint);
    ++stats_.draws;
    return;
  }
  // Reached by a software renderer without a cache, or when the cache had no copy to give.
  ApplyTint(tex, tint);
  if (flip == 0 && !turned) {
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  } else {
    SDL_FPoint center{px * sizePx.x, (1.0f - py) * sizePx.y};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -degrees, &center, static_cast<SDL_RendererFlip>(flip));
  }
  ++stats_.draws;
}

// x and y are the output pixel of the image's top left, which may be negative. The caller has
// already tinted the texture; `tint` here only decides whether opaque parts can be copied.
void SdlRenderContext::DrawParts(const TransformedSprite& t, SDL_Texture* texture, int x, int y, float sx, float sy, Color tint) {
  // The renderer truncates each scaled position toward zero: aim a quarter pixel inside the wanted
  // one so that every part lands on the pixel the whole image would have put it on.
  auto logical = [](int px, float scale) { return (float(px) + (px < 0 ? -0.25f : 0.25f)) / scale; };
  const int right = int(std::lround(float(kReferenceWidth) * sx)), bottom = int(std::lround(kH * sy));
  // Untinted, the opaque parts are copies: no blending needed.
  const bool plain = Untinted(tint);
  // Untinted, pass 0 copies the opaque parts and pass 1 blends the rest. With a tint only pass 1
  // runs and blends all parts. Ending on pass 1 leaves the texture in blend mode, as other draws
  // expect.
  for (int pass = plain ? 0 : 1; pass < 2; ++pass) {
    if (plain) SDL_SetTextureBlendMode(texture, pass == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (const SpritePart& p : t.parts) {
      if (plain && p.opaque != (pass == 0)) continue;
      const int px = x + p.x, py = y + p.y;
      if (px + p.w <= 0 || py + p.h <= 0 || px >= right || py >= bottom) continue;  // off the canvas
      SDL_Rect src{p.x, p.y, p.w, p.h};
      // At scale 1 a px of -3 becomes -3.25 and truncates to -3; adding the quarter there would
      // give -2.75 and land on -2. The size gets a quarter as well, so that it truncates to
      // exactly p.w and p.h.
      SDL_FRect dst{logical(px, sx), logical(py, sy), (float(p.w) + 0.25f) / sx, (float(p.h) + 0.25f) / sy};
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
    }
  }
}

// Adds a sprite as four corners and two triangles, drawn later by FlushBatch. A different texture
// first sends off what is held, since one call draws with one texture.
void SdlRenderContext::Batch(SDL_Texture* texture, const SDL_FRect& dst, float degrees, float centerX, float centerY, bool flipX,
                             bool flipY, Color tint) {
  if (texture != batchTexture_) {
    FlushBatch();
    batchTexture_ = texture;
  }
  // The corners as SDL_RenderCopyExF puts them: turned clockwise on the screen about the centre.
  const float rad = degrees * Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
  const float cx = dst.x + centerX, cy = dst.y + centerY;
  // Corners measured from the centre, so the turn is about the origin; cx and cy move them back
  // afterwards.
  const float x0 = -centerX, x1 = dst.w - centerX, y0 = -centerY, y1 = dst.h - centerY;
  // A flip swaps the texture coordinates and leaves the corners alone.
  const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
  // The tint travels with the corners, so sprites of different tints can share a batch.
  const SDL_Color color{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
  const int first = int(batchVertices_.size());
  auto corner = [&](float x, float y, float u, float v) {
    batchVertices_.push_back({{c * x - sn * y + cx, sn * x + c * y + cy}, color, {u, v}});
  };
  corner(x0, y0, u0, v0);
  corner(x1, y0, u1, v0);
  corner(x1, y1, u1, v1);
  corner(x0, y1, u0, v1);
  // Two triangles along one diagonal, counted from this sprite's first corner: the second sprite
  // has first = 4 and adds 4, 5, 6 and 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(first + i);
}

// Sends the held sprites to SDL and empties the batch; does nothing when none are held. Every draw
// outside the batch and every clip change has to call it first.
void SdlRenderContext::FlushBatch() {
  if (!batchTexture_) return;
  if (!batchIndices_.empty()) {
    // The tints are in the vertices.
    ApplyTint(batchTexture_, Color::White());
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), int(batchVertices_.size()), batchIndices_.data(),
                       int(batchIndices_.size()));
    ++stats_.batches;
  }
  batchTexture_ = nullptr;
  batchVertices_.clear();
  batchIndices_.clear();
}

void SdlRenderContext::DrawVisibleParts(const VisibleParts& v, SDL_Texture* texture, const SDL_FRect& dst) {
  // Canvas units per image pixel, separately for each axis.
  const float kx = dst.w / float(v.width), ky = dst.h / float(v.height);
  // Each edge worked out from its image pixel the same way for every part.
  auto atX = [&](int px) { return dst.x + float(px) * kx; };
  auto atY = [&](int py) { return dst.y + float(py) * ky; };
  for (const SDL_Rect& p : v.boxes) {
    // With a 100-pixel image drawn 50 wide, a box from 20 to 50 runs from dst.x + 10 to dst.x +
    // 25. The far edge is worked out by itself, not as start plus width, so boxes that touch share
    // the same edge.
    const float x0 = atX(p.x), x1 = atX(p.x + p.w), y0 = atY(p.y), y1 = atY(p.y + p.h);
    if (x1 <= 0.0f || y1 <= 0.0f || x0 >= float(kReferenceWidth) || y0 >= kH) continue;  // off the canvas
    const SDL_FRect to{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopyF(renderer_, texture, &p, &to);
  }
}

// Fills dst and turns about its middle (the null centre passed to SDL); the sprite's pivot plays
// no part here.
void SdlRenderContext::DrawSprite(const SpriteInfo& sprite, const RectF& dst, Color tint, float degrees, bool flipX, bool flipY) {
  FlushBatch();
  if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
  SDL_Texture* tex = TextureFor(sprite);
  if (!tex) return;
  SDL_FRect d = ToSdl(dst);
  ApplyTint(tex, tint);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0 && std::fabs(degrees) < 0.01f) {
    SDL_RenderCopyF(renderer_, tex, nullptr, &d);
  } else {
    SDL_RenderCopyExF(renderer_, tex, nullptr, &d, -degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  ++stats_.draws;
}

// Copies a part of the image, given in image pixels with y up: in a 100-pixel-high sprite, src.y =
// 10 and src.h = 20 start at row 70 from the top.
void SdlRenderContext::DrawSpritePart(const SpriteInfo& sprite, const RectF& src, const RectF& dst, Color tint) {
  FlushBatch();
  if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f || src.w <= 0.0f || src.h <= 0.0f) return;
  SDL_Texture* tex = TextureFor(sprite);
  if (!tex) return;
  // Source pixels counted from the image's bottom edge.
  SDL_Rect s{int(std::lround(src.x)), int(std::lround(float(sprite.height) - src.y - src.h)), int(std::lround(src.w)),
             int(std::lround(src.h))};
  // A part under half a pixel wide or high rounds to nothing.
  if (s.w <= 0 || s.h <= 0) return;
  SDL_FRect d = ToSdl(dst);
  ApplyTint(tex, tint);
  SDL_RenderCopyF(renderer_, tex, &s, &d);
  ++stats_.draws;
}

// Fills rect with the image, sliced if there is a border, and draws only what lies within `shown`.
// With a cache it is either a plain fill or a copy made once at output size; otherwise the base
// class draws it.
void SdlRenderContext::DrawImage(const SpriteInfo& sprite, const RectF& rect, const ImageBorder& border, const RectF& shown,
                                 Color tint) {
  if (tint.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
  FlushBatch();
  if (!cache_) {
    RenderContext::DrawImage(sprite, rect, border, shown, tint);
    return;
  }
  // Also loads the sprite, which is what fills uniform_ and sources_ for the steps below.
  if (!TextureFor(sprite)) return;
  if (auto u = uniform_.find(sprite.id); u != uniform_.end()) {
    // One colour all over (a dimmer, a plain bar): whatever its size or slicing, a fill of what
    // is shown. Stretching it as an image would build and blend a screen-sized copy.
    const uint32_t c = u->second;
    // Takes the bytes apart as alpha, red, green, blue: 0x80FF0000 is pure red with alpha 128 /
    // 255, about 0.5, each then multiplied by the tint.
    const Color colour{float((c >> 16) & 0xFF) / 255.0f * tint.r, float((c >> 8) & 0xFF) / 255.0f * tint.g,
                       float(c & 0xFF) / 255.0f * tint.b, float(c >> 24) / 255.0f * tint.a};
    RectF area = shown;
    const float ax = std::max(area.x, rect.x), ay = std::max(area.y, rect.y);
    area = {ax, ay, std::min(area.xMax(), rect.xMax()) - ax, std::min(area.yMax(), rect.yMax()) - ay};
    // When `shown` and rect don't meet, a width or height comes out negative or zero and nothing
    // is drawn.
    if (area.w > 0.0f && area.h > 0.0f) FillRect(area, colour);
    return;
  }
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // Software: the image made at its output size once (sliced or stretched), then copied 1:1. Edges
  // are rounded to output pixels so that images side by side meet without a gap.
  const int x0 = int(std::lround(rect.x * sx)), x1 = int(std::lround(rect.xMax() * sx));
  const int y0 = int(std::lround((kH - rect.yMax()) * sy)), y1 = int(std::lround((kH - rect.y) * sy));
  // The size comes from the rounded edges, not from rounding the width: at scale 1 a rect from
  // 10.4 to 15.6 covers 10 to 16, six pixels for a width of 5.2, and a neighbour starting at 15.6
  // also starts at 16.
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const TransformedSprite* t = nullptr;
  SDL_Surface* image = nullptr;
  if (border.empty()) {
    // At its own size the decoded image already is the copy wanted, and the cache isn't troubled.
    if (w == sprite.width && h == sprite.height) image = SourceFor(sprite);
    else t = cache_->Get(sprite, SourceFor(sprite), w, h, 0, false, false, {0.0f, 0.0f});
  } else {
    // `from` holds the borders in the image's own pixels and `to` the same borders in output
    // pixels, both in the order left, bottom, right, top.
    const std::array<int, 4> from{int(std::lround(sprite.borderLeft)), int(std::lround(sprite.borderBottom)),
                                  int(std::lround(sprite.borderRight)), int(std::lround(sprite.borderTop))};
    const std::array<int, 4> to{int(std::lround(border.left * sx)), int(std::lround(border.bottom * sy)),
                                int(std::lround(border.right * sx)), int(std::lround(border.top * sy))};
    t = cache_->GetSliced(sprite, SourceFor(sprite), w, h, from, to);
  }
  if (t) image = t->image;
  if (!image) {  // not built yet (its first frame): by parts through the renderer
    RenderContext::DrawImage(sprite, rect, border, shown, tint);
    return;
  }
  // What is shown, in the image's output pixels from its top left.
  const int ax0 = std::clamp(int(std::lround(shown.x * sx)) - x0, 0, w), ax1 = std::clamp(int(std::lround(shown.xMax() * sx)) - x0, 0, w);
  // Clamped to the image, so a `shown` that reaches past rect adds nothing: with h = 200 and only
  // the lower half shown, the rows run from 100 to 200.
  const int ay0 = std::clamp(int(std::lround((kH - shown.yMax()) * sy)) - y0, 0, h);
  const int ay1 = std::clamp(int(std::lround((kH - shown.y) * sy)) - y0, 0, h);
  const SDL_Rect area{ax0, ay0, ax1 - ax0, ay1 - ay0};
  if (area.w <= 0 || area.h <= 0) return;
  const bool whole = area.w == w && area.h == h;
  if (direct_ && clips_.empty()) {
    SDL_RenderFlush(renderer_);  // what SDL has queued lies below
    if (t && !t->parts.empty()) {
      for (const SpritePart& p : t->parts) {
        SDL_Rect part{p.x, p.y, p.w, p.h}, inside;
        // Each part is trimmed to the shown area, and its target moves along with what was trimmed
        // off.
        if (SDL_IntersectRect(&part, &area, &inside)) BlitDirect(image, inside, x0 + inside.x, y0 + inside.y, p.opaque, tint);
      }
    } else {
      BlitDirect(image, area, x0 + area.x, y0 + area.y, false, tint);
    }
    ++stats_.draws;
    return;
  }
  SDL_Texture* tex = t ? cache_->TextureOf(*t) : TextureFor(sprite);
  if (!tex) return;
  // DrawParts draws every part in full, so it serves only when the whole image is shown.
  if (t && whole && !t->parts.empty()) {
    ApplyTint(tex, tint);
    DrawParts(*t, tex, x0, y0, sx, sy, tint);
  } else {
    ApplyTint(tex, tint);
    SDL_FRect dst{(float(x0 + area.x) + 0.25f) / sx, (float(y0 + area.y) + 0.25f) / sy, (float(area.w) + 0.25f) / sx,
                  (float(area.h) + 0.25f) / sy};
    SDL_RenderCopyF(renderer_, tex, &area, &dst);
  }
  ++stats_.draws;
}

// Turns both position and texture v over, since the canvas has y up and SDL has it down. Without a
// sprite the corner colours alone are drawn; without indices the vertices are taken three at a
// time.
void SdlRenderContext::DrawTriangles(const SpriteInfo* sprite, const Vertex* vertices, int vertexCount, const int* indices,
                                     int indexCount) {
  FlushBatch();
  if (!vertices || vertexCount <= 0) return;
  SDL_Texture* tex = nullptr;
  if (sprite) {
    tex = TextureFor(*sprite);
    if (!tex) return;
    // The colours are in the vertices, and a tint left by an earlier draw would multiply them.
    ApplyTint(tex, Color::White());
  }
  std::vector<SDL_Vertex>& v = vertexScratch_;
  // The scratch list keeps its memory between calls, so meshes drawn each frame don't allocate
  // each time.
  v.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& in = vertices[i];
    v[size_t(i)].position = {in.position.x, kH - in.position.y};
    v[size_t(i)].color = {Channel(in.color.r), Channel(in.color.g), Channel(in.color.b), Channel(in.color.a)};
    v[size_t(i)].tex_coord = {in.uv.x, 1.0f - in.uv.y};
  }
  SDL_RenderGeometry(renderer_, tex, v.data(), vertexCount, indices, indices ? indexCount : 0);
  ++stats_.draws;
}

void SdlRenderContext::FillRect(const RectF& dst, Color color) {
  FlushBatch();
  if (color.a <= 0.0f) return;
  SDL_FRect d = ToSdl(dst);
  if (direct_ && clips_.empty()) {
    // SDL's own blended fill goes a pixel at a time; the same sum, a row at a time. Placed as SDL
    // places it (truncated).
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // What SDL has queued lies below the fill and has to be on the surface first.
    SDL_RenderFlush(renderer_);
    FillOver(frameTarget_, {int(d.x * sx), int(d.y * sy), int(d.w * sx), int(d.h * sy)}, Channel(color.r), Channel(color.g),
             Channel(color.b), Channel(color.a));
    ++stats_.draws;
    return;
  }
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_RenderFillRectF(renderer_, &d);
  ++stats_.draws;
}

// Writes straight to the frame's target: callers make sure that direct_ holds and no clip is set,
// and flush SDL's queue first. `opaque` counts only without a tint, as a tinted part may need
// blending.
void SdlRenderContext::BlitDirect(SDL_Surface* image, const SDL_Rect& area, int x, int y, bool opaque, Color tint) {
  if (Untinted(tint)) BlitOver(image, area, frameTarget_, x, y, opaque);
  else BlitOverTinted(image, area, frameTarget_, x, y, Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a));
}

// Returns the SDL texture for a surface, making it anew when the pixels have a new version or the
// texture belongs to another context. Null when there is no surface or SDL fails.
SDL_Texture* SdlRenderContext::Upload(SurfaceTexture& texture) {
  if (!texture.surface_) return nullptr;
  // The owner is held weakly: an expired token, or another context's, means the texture cannot be
  // used with this renderer.
  bool ours = !texture.owner_.expired() && texture.owner_.lock() == token_;
  if (texture.texture_ && ours && texture.uploadedVersion_ == texture.version_) return texture.texture_;
  texture.ReleaseTexture();
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, texture.surface_);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) {
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  texture.texture_ = tex;
  texture.owner_ = token_;
  // Remembered so that the next call reuses the texture until the version changes.
  texture.uploadedVersion_ = texture.version_;
  ++texture.uploads_;
  ++stats_.textureUploads;
  return tex;
}

// A copy at output size, so a software renderer need not stretch the texture on each draw. Null
// means the caller draws the texture as it is.
SDL_Texture* SdlRenderContext::Scaled(SurfaceTexture& texture, int w, int h) {
  if (texture.scaled_ && texture.scaledW_ == w && texture.scaledH_ == h) return texture.scaled_;
  // Built only when the same size is asked for twice running: 300 x 200 twice builds on the second
  // call, while a texture growing from 300 to 301 to 302 never pays for a copy used once.
  bool askedBefore = texture.askedW_ == w && texture.askedH_ == h;
  texture.askedW_ = w;
  texture.askedH_ = h;
  if (!askedBefore || w * h > 2048 * 2048) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(texture.surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  Vector2 pivot;
  SDL_Surface* img = SpriteTransformCache::Transform(argb, w, h, 0, false, false, {0, 0}, pivot);
  SDL_FreeSurface(argb);
  if (!img) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, img);
  SDL_FreeSurface(img);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // The former copy goes only once the new one exists.
  if (texture.scaled_) SDL_DestroyTexture(texture.scaled_);
  texture.scaled_ = tex;
  texture.scaledW_ = w;
  texture.scaledH_ = h;
  return tex;
}

// Tries a direct blit at the surface's own size, then a ready-made scaled copy, then SDL's own
// scaling.
void SdlRenderContext::DrawTexture(SurfaceTexture& texture, const RectF& dst, Color tint) {
  FlushBatch();
  if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
  SDL_FRect d = ToSdl(dst);
  if (direct_ && clips_.empty() && texture.surface_ && !SDL_MUSTLOCK(texture.surface_) &&
      texture.surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Only where SDL would blit it unscaled too.
    if (int(d.w * sx) == texture.width() && int(d.h * sy) == texture.height()) {
      SDL_RenderFlush(renderer_);
      // Reads the surface itself, so this way needs no upload.
      BlitDirect(texture.surface_, {0, 0, texture.width(), texture.height()}, int(d.x * sx), int(d.y * sy), false, tint);
      ++stats_.draws;
      return;
    }
  }
  SDL_Texture* tex = Upload(texture);
  if (!tex) return;
  if (cache_) {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int w = int(std::lround(d.w * sx)), h = int(std::lround(d.h * sy));
    if (w != texture.width() || h != texture.height()) {
      if (SDL_Texture* scaled = Scaled(texture, w, h)) {
        tex = scaled;
        // The quarter keeps the size from truncating to one pixel less than w, which would make
        // the copy a scaled one.
        d.w = (float(w) + 0.25f) / sx;
        d.h = (float(h) + 0.25f) / sy;
      }
    }
  }
  ApplyTint(tex, tint);
  SDL_RenderCopyF(renderer_, tex, nullptr, &d);
  ++stats_.draws;
}

// The same y-up counting of src as in DrawSpritePart; it draws from the uploaded texture in every
// case, without a scaled copy.
void SdlRenderContext::DrawTexturePart(SurfaceTexture& texture, const RectF& src, const RectF& dst, Color tint) {
  FlushBatch();
  if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f || src.w <= 0.0f || src.h <= 0.0f) return;
  SDL_Texture* tex = Upload(texture);
  if (!tex) return;
  SDL_Rect s{int(std::lround(src.x)), int(std::lround(float(texture.height()) - src.y - src.h)), int(std::lround(src.w)),
             int(std::lround(src.h))};
  SDL_FRect d = ToSdl(dst);
  ApplyTint(tex, tint);
  SDL_RenderCopyF(renderer_, tex, &s, &d);
  ++stats_.draws;
}

// A nested clip can only shrink the one around it: 0 to 100 inside 80 to 200 leaves 80 to 100.
void SdlRenderContext::PushClip(const RectF& rect) {
  RectF r = rect;
  if (!clips_.empty()) {
    const RectF& o = clips_.back();
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
    // Without overlap the size would be negative; as zero it stays empty, and so does every clip
    // pushed on top of it.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  ApplyClip();
}

// Brings back the clip below, or none. A pop too many leaves clipping off.
void SdlRenderContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlRenderContext::ApplyClip() {
  // The held sprites were drawn under the former clip and have to go out before it changes.
  FlushBatch();
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const RectF& r = clips_.back();
  SDL_Rect c{int(std::floor(r.x)), int(std::floor(kH - r.yMax())), int(std::ceil(r.w)), int(std::ceil(r.h))};
  // An empty clip would switch clipping off in SDL: clip to a pixel outside the canvas instead.
  if (c.w <= 0 || c.h <= 0) c = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &c);
}

}  // namespace engine::render
