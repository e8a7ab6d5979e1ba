// Sprite images: decoded, made into textures (whole or as pieces), preloaded on worker threads.
#include "engine/render/SdlRenderContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SdlDrawShared.h"

namespace engine::render {

using namespace sdl_draw;

// Drops what the loading code has filled in per sprite id, so the next TextureFor or PiecesOf
// decodes again. The maps go together because they lean on each other: natives_ borrows its images
// from sources_, and pieces_ names entries of textures_.
void SdlRenderContext::ForgetSprites() {
  // Remembered before the reset below, so the last line can bring the transform cache back in the
  // same on or off state.
  bool cached = cache_ != nullptr;
  // Held draws name textures about to go.
  batchTexture_ = nullptr;
  batchVertices_.clear();
  batchIndices_.clear();
  cache_.reset();
  prepares_.clear();  // they name the old manifest's sprites
  for (auto& [id, tex] : textures_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  textures_.clear();
  natives_.clear();
  uniform_.clear();
  visible_.clear();
  roundSprites_.clear();
  pieces_.clear();
  // A source may be only a view of pixels its texture owned. Freeing it after the texture is fine,
  // since SDL does not touch pixels a surface was merely given.
  for (auto& [id, surface] : sources_) SDL_FreeSurface(surface);
  sources_.clear();
  missing_.clear();
  // Joins the decoding workers and frees images not yet installed; the next PreloadSprites then
  // builds a new list.
  preload_.reset();
  SetTransformCache(cached);
}

// Gives a borrowed image that stays owned by sources_. A cut sprite has no entry under its own id
// until Composed has rebuilt it; its pieces are found under theirs.
SDL_Surface* SdlRenderContext::SourceFor(const SpriteInfo& sprite) {
  auto it = sources_.find(sprite.id);
  return it == sources_.end() ? nullptr : it->second;
}

SDL_Texture* SdlRenderContext::TextureFor(const SpriteInfo& sprite) {
  if (auto cut = pieces_.find(sprite.id); cut != pieces_.end()) return Composed(sprite, cut->second);
  auto it = textures_.find(sprite.id);
  // The entry may be a stored nullptr from a failed load, which is returned as it is, without
  // another decode.
  if (it != textures_.end()) return it->second;
  return Install(sprite, Decode(sprite.file, software_));
}

const std::vector<SdlRenderContext::Piece>* SdlRenderContext::PiecesOf(const SpriteInfo& sprite) {
  // Either map having the id means the sprite was already tried, so a failed load, kept as a null
  // texture, is not decoded again here.
  if (!textures_.count(sprite.id) && !pieces_.count(sprite.id)) Install(sprite, Decode(sprite.file, software_));
  auto it = pieces_.find(sprite.id);
  return it == pieces_.end() ? nullptr : &it->second;
}

// Touches no member, so the preload workers can run it beside the main thread. The caller owns the
// result. A failed conversion also gives nullptr, as the original is freed either way.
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

// Takes over the decoded image on every path, and records the outcome so later lookups find it. A
// null image is accepted and becomes a logged, remembered failure.
SDL_Texture* SdlRenderContext::Install(const SpriteInfo& sprite, SDL_Surface* decoded) {
  SDL_Texture* tex = nullptr;
  if (decoded && software_) {
    tex = LoadSoftware(sprite, decoded, true);
    // An entry in pieces_ tells a cut image from a failed one, as LoadSoftware gives nullptr for
    // both. Nothing is stored in textures_ here, because Composed takes an entry under this id for
    // the finished whole image.
    if (!tex && pieces_.count(sprite.id)) return nullptr;  // loaded as its pieces
  } else if (decoded) {
    tex = SDL_CreateTextureFromSurface(renderer_, decoded);
    if (tex && decoded->w * decoded->h >= SpriteTransformCache::kMinPartitionPixels) {
      SDL_Surface* argb = decoded->format->format == SDL_PIXELFORMAT_ARGB8888 ? decoded
                                                                              : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        // A clear pixel around each box: a filtered, scaled or shifted draw of the boxes samples at
        // their edges exactly what a copy of the whole image would.
        const std::vector<SDL_Rect> boxes = VisibleBoxes(argb, 1);
        if (!boxes.empty()) visible_[sprite.id] = {argb->w, argb->h, boxes};
        // Only a converted copy is freed here; the decoded image itself goes just below.
        if (argb != decoded) SDL_FreeSurface(argb);
      }
    }
    SDL_FreeSurface(decoded);
  }
  if (tex) {
    // SDL creates a streaming texture with blending off, so without this the clear parts of a
    // software sprite would overwrite what lies below.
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

// Fills sources_ and, where they apply, uniform_, roundSprites_ and natives_ for this id. Storing
// the texture and setting its blend mode are left to the callers.
SDL_Texture* SdlRenderContext::LoadSoftware(const SpriteInfo& sprite, SDL_Surface* decoded, bool mayCut) {
  SDL_Surface* argb = decoded;
  if (decoded->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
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
      bool same = pitch >= argb->w * 4;
      for (int y = 0; same && y < argb->h; ++y) {
        // Compared row by row over the visible width only, as the two pitches may differ and
        // padding bytes mean nothing.
        same = std::memcmp(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch),
                           static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch), size_t(argb->w) * 4) == 0;
      }
      SDL_UnlockTexture(tex);
      // The view borrows the texture's pixels and owns none, so it is usable only while that
      // texture lives.
      if (same) view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, argb->w, argb->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    }
  }
  if (!tex) tex = SDL_CreateTextureFromSurface(renderer_, argb);
  // With a view the decoded copy is redundant and goes; without one it stays as the separate,
  // owned source.
  if (view) {
    SDL_FreeSurface(argb);
    argb = view;
  }
  sources_[sprite.id] = argb;
  if (argb->w > 0 && argb->h > 0 && !SDL_MUSTLOCK(argb)) {
    const uint32_t first = *static_cast<const uint32_t*>(argb->pixels);
    bool same = true;
    for (int y = 0; same && y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
      same = std::all_of(row, row + argb->w, [&](uint32_t p) { return p == first; });
    }
    // DrawImage turns this value into a fill: 0x80FF0000 becomes red 1, green 0, blue 0 and alpha
    // 128/255, about 0.5, each times the tint.
    if (same) uniform_[sprite.id] = first;
  }
  if (SpriteTransformCache::TurnsAlike(argb)) roundSprites_.insert(sprite.id);
  if (argb->w * argb->h >= SpriteTransformCache::kMinPartitionPixels) {
    TransformedSprite& n = natives_[sprite.id];
    n = {argb, nullptr, argb->w, argb->h, {}, SpriteTransformCache::Partition(argb), {}};
    // An empty partition becomes one blended part covering the image, so drawing by parts still
    // draws it.
    if (n.parts.empty()) n.parts.push_back({0, 0, argb->w, argb->h, false});
  }
  return tex;
}

bool SdlRenderContext::Cut(const SpriteInfo& sprite, SDL_Surface* argb) {
  // The limit is 262144 pixels: 1024 x 256 just reaches it and may be cut, 512 x 511 may not. On
  // false the caller still owns argb.
  if (argb->w * argb->h < kMinCutPixels) return false;
  const std::vector<SDL_Rect> boxes = VisibleBoxes(argb, 0);
  if (boxes.empty()) return false;  // little to gain
  std::vector<Piece>& pieces = pieces_[sprite.id];
  for (size_t i = 0; i < boxes.size(); ++i) {
    const SDL_Rect& b = boxes[i];
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, b.w, b.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!part) continue;
    for (int y = 0; y < b.h; ++y) {
      // Each row starts b.y + y rows down and b.x pixels of 4 bytes in: for a box at (10, 20), row
      // 0 begins at byte 20 * pitch + 40.
      std::memcpy(static_cast<uint8_t*>(part->pixels) + size_t(y) * size_t(part->pitch),
                  static_cast<const uint8_t*>(argb->pixels) + size_t(b.y + y) * size_t(argb->pitch) + size_t(b.x) * 4, size_t(b.w) * 4);
    }
    Piece piece;
    piece.info = std::make_unique<SpriteInfo>();
    // The index makes a key of its own for each piece in the maps shared with whole sprites, such
    // as "cloud#0" for a sprite "cloud".
    piece.info->id = sprite.id + "#" + std::to_string(i);
    piece.info->width = b.w;
    piece.info->height = b.h;
    piece.info->pixelsPerUnit = sprite.pixelsPerUnit;
    piece.box = {b.x, b.y, b.w, b.h, false};
    // Passing false keeps a piece that is itself large from being cut again.
    if (SDL_Texture* tex = LoadSoftware(*piece.info, part, false)) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      textures_[piece.info->id] = tex;
      pieces.push_back(std::move(piece));
    }
  }
  SDL_FreeSurface(argb);
  return true;
}

SDL_Texture* SdlRenderContext::Composed(const SpriteInfo& sprite, const std::vector<Piece>& pieces) {
  auto it = textures_.find(sprite.id);
  if (it != textures_.end()) return it->second;
  // Drawn whole by a path that takes no pieces (rare): put it back together, once.
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, sprite.width, sprite.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!whole) return nullptr;
  SDL_FillRect(whole, nullptr, 0);
  for (const Piece& p : pieces) {
    if (SDL_Surface* src = SourceFor(*p.info)) {
      SDL_Rect at{p.box.x, p.box.y, p.box.w, p.box.h};
      // Copies colour and alpha as they are. Blending onto the clear surface would alter half
      // transparent pixels.
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(src, nullptr, whole, &at);
    }
  }
  SDL_Texture* tex = LoadSoftware(sprite, whole, false);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  textures_[sprite.id] = tex;
  return tex;
}

size_t SdlRenderContext::DecodedPixels() const {
  size_t n = 0;
  for (const auto& [id, surface] : sources_) n += size_t(surface->w) * size_t(surface->h);
  return n;
}

const TransformedSprite* SdlRenderContext::Native(const SpriteInfo& sprite) const {
  auto it = natives_.find(sprite.id);
  return it == natives_.end() ? nullptr : &it->second;
}

// Workers claim indices and decode, and this thread installs the results strictly in list order.
// The state stays in preload_ between calls, so each call goes on where the last one stopped.
float SdlRenderContext::PreloadSprites(double budgetSeconds) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::duration<double>(budgetSeconds);
  if (!preload_) {
    // PNGs are decoded on worker threads while the caller keeps presenting frames; textures are
    // made here, on the thread that owns the renderer.
    preload_ = std::make_unique<Preload>();
    std::vector<std::string> ids = catalog().SpriteIds();
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) {
      const SpriteInfo* s = catalog().Find(id);
      if (s && !textures_.count(id) && !pieces_.count(id)) preload_->sprites.push_back(s);
    }
    // Both lists get their full size before a worker starts, so slots never move while threads
    // write to them.
    preload_->decoded.assign(preload_->sprites.size(), nullptr);
    preload_->ready.assign(preload_->sprites.size(), 0);
    IMG_Init(IMG_INIT_PNG);  // here, so the workers only read SDL_image's state
    // A quarter of the hardware threads, from 1 to 3: 8 give 2, 16 give 3, and an unknown count of
    // 0 gives 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
    for (unsigned t = 0; t < threads && !preload_->sprites.empty(); ++t) {
      preload_->workers.emplace_back([p = preload_.get(), argb = software_] {
        for (size_t i = p->next++; i < p->sprites.size() && !p->stop; i = p->next++) {
          {
            // A few images ahead of the uploads at most: decoded images waiting cost memory.
            std::unique_lock<std::mutex> lock(p->mutex);
            // With nothing installed, indices 0 to 5 may be decoded and 6 waits until the first is
            // taken.
            p->changed.wait(lock, [&] { return p->stop || i < p->installed + Preload::kAhead; });
            if (p->stop) return;
          }
          // Decoded outside the lock, so workers run side by side and the main thread can collect
          // images meanwhile.
          SDL_Surface* surface = Decode(p->sprites[i]->file, argb);
          std::lock_guard<std::mutex> lock(p->mutex);
          p->decoded[i] = surface;
          // A flag apart from the pointer, since a failed decode leaves nullptr and must still
          // count as finished.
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
      // Waits for the next index in line, even if later ones are ready. When time runs out, the
      // next call waits for the same index.
      if (!p.changed.wait_until(lock, deadline, [&] { return p.ready[p.installed] != 0; })) break;
      surface = p.decoded[p.installed];
      // Ownership moves to this thread; a pointer left here would be freed a second time by
      // ~Preload.
      p.decoded[p.installed] = nullptr;
      ++p.installed;
      p.changed.notify_all();
    }
    const SpriteInfo& sprite = *p.sprites[p.installed - 1];
    if (textures_.count(sprite.id) || pieces_.count(sprite.id)) {
      if (surface) SDL_FreeSurface(surface);  // drawn (and so loaded) meanwhile
    } else {
      Install(sprite, surface);
    }
  }
  if (p.installed == p.sprites.size()) {
    if (!p.workers.empty()) {
      for (std::thread& t : p.workers) t.join();
      p.workers.clear();
      malloc_trim(0);  // the decoders' scratch memory back to the system
    }
    return 1.0f;
  }
  // 30 of 120 gives 0.25. An empty list has returned 1 above, so this never divides by zero.
  return float(p.installed) / float(p.sprites.size());
}

SdlRenderContext::Preload::~Preload() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the mutex, so a worker that has just tested its condition cannot fall asleep and
    // miss the wake-up.
    stop = true;
  }
  changed.notify_all();
  for (std::thread& t : workers) t.join();
  // Read only after the joins, when no worker can still write a slot. What is left was decoded but
  // not installed.
  for (SDL_Surface* s : decoded) {
    if (s) SDL_FreeSurface(s);
  }
}

float PreloadSprites(double budgetSeconds) {
  SdlRenderContext* main = SdlRenderContext::Main();
  return main ? main->PreloadSprites(budgetSeconds) : 1.0f;
}

}  // namespace engine::render
