/*
 * Parses the sprite manifest into maps of sprites and animations, and holds the one main catalog
 * that the renderers and animators look things up in. Parsing goes on past a bad entry, collecting
 * errors and keeping what is sound. Sprites are read before animations because frame lists are
 * checked against the sprites already accepted. Find and FindAnimation hand out pointers into the
 * maps, so a holder compares MainGeneration with the value it stored and looks again when they
 * differ.
 */
#include "engine/render/SpriteCatalog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

#include "engine/DataFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::render {
namespace {

// Empty until the first load or SetMain. A catalog set before the first use therefore keeps the
// file from being read.
std::optional<SpriteCatalog>& MainSlot() {
  static std::optional<SpriteCatalog> slot;
  return slot;
}

// Built by shifts, so the result does not depend on the host's byte order: 00 00 01 00 gives 256.
uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

// Reads just the first 24 bytes: the 8-byte signature, the first chunk's length and type (IHDR),
// then width at offset 16 and height at 20. No pixels are decoded, so damage further on goes
// unnoticed. A side of 0 or above 16384 counts as unreadable, which also keeps the casts to int in
// range.
PngSize ReadPngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (!std::equal(kSignature, kSignature + 8, head)) return {};
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return {};
  uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return {};
  return {static_cast<int>(w), static_cast<int>(h)};
}

// Each pass turns two hex digits into one channel; with 7 characters the loop ends after three,
// leaving alpha at 255. "#FF8000" gives 255, 128, 0, 255, or about 1, 0.502, 0, 1. `out` is
// written only on success, so a caller's default survives bad text.
bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned byte = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      unsigned d;
      if (c >= '0' && c <= '9') d = unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
      else return false;
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

// Logs the manifest's errors only when this call does the loading; after CheckMain or SetMain it
// just returns the catalog.
SpriteCatalog& SpriteCatalog::Main() {
  auto& slot = MainSlot();
  if (!slot) {
    slot = LoadFile();
    for (const auto& e : slot->errors()) Log::Error(e);
  }
  return *slot;
}

namespace {
// Starts at 1, so a holder can use 0 for "not looked up yet", as SpriteRenderer does.
uint64_t g_generation = 1;
}

// Appends to `errors` without clearing it, and a repeated call appends the same problems again. A
// catalog with errors still stays in place as the main one.
bool SpriteCatalog::CheckMain(std::vector<std::string>& errors) {
  auto& slot = MainSlot();
  if (!slot) {
    slot = LoadFile();
    ++g_generation;
  }
  errors.insert(errors.end(), slot->errors().begin(), slot->errors().end());
  return slot->ok();
}

// Pointers taken from the previous catalog must not be followed after this; the new generation is
// how their holders find out.
void SpriteCatalog::SetMain(SpriteCatalog catalog) {
  MainSlot() = std::move(catalog);
  ++g_generation;
}

uint64_t SpriteCatalog::MainGeneration() { return g_generation; }

SpriteCatalog SpriteCatalog::LoadFile(const std::string& sceneFile) {
  auto text = Resources::LoadText("scene/" + sceneFile);
  if (!text) {
    SpriteCatalog c;
    c.errors_.push_back(sceneFile + ": file not found under scene/");
    return c;
  }
  return FromText(sceneFile, *text);
}

SpriteCatalog SpriteCatalog::FromText(const std::string& fileName, const std::string& json) {
  SpriteCatalog c;
  DataFile file = DataFile::FromText(fileName, json);
  if (!file.ok()) {
    c.errors_ = file.errors();
    return c;
  }
  DataReader root = file.Root();
  if (!root.node()->is_object()) {
    c.errors_.push_back(fileName + ": expected an object at the top");
    return c;
  }
  // Values out of range are reported and not taken: the sound part of a manifest stays usable.
  if (root.Has("pixelsPerUnit")) {
    // The reader reports into the file's error list, so an unchanged count means this value was
    // good. Otherwise the default stays.
    const size_t before = file.errors().size();
    const float ppu = root.Float("pixelsPerUnit", 1.0f, 10000.0f);
    if (file.errors().size() == before) c.pixelsPerUnit_ = ppu;
  }
  if (root.Has("skyColor")) {
    std::string sky = root.String("skyColor");
    if (root.node()->at("skyColor").is_string() && !ParseHexColor(sky, c.skyColor_)) {
      root.Error("skyColor", "must be \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + sky + "\"");
    }
  }
  DataReader sprites = root.Object("sprites");
  for (const std::string& id : sprites.Keys()) {
    DataReader s = sprites.Object(id);
    SpriteInfo info;
    info.id = id;
    info.file = s.String("file");
    if (s.Has("pivot")) {
      const size_t before = file.errors().size();
      const Vector2 pivot = s.Vec2("pivot", 100.0f);
      if (file.errors().size() == before) info.pivot = pivot;
    }
    if (s.Has("border")) {
      std::vector<float> b = s.Floats("border");
      // All four values must pass, or the border stays zero on every side.
      if (b.size() == 4 && std::all_of(b.begin(), b.end(), [](float v) { return v >= 0.0f && v <= 16384.0f; })) {
        info.borderLeft = b[0];
        info.borderBottom = b[1];
        info.borderRight = b[2];
        info.borderTop = b[3];
      } else if (s.node()->at("border").is_array()) {
        s.Error("border", "must be [left, bottom, right, top] of non-negative pixels");
      }
    }
    // Tested after pivot and border, so their problems are reported even for an entry without a
    // file.
    if (info.file.empty()) {
      if (s.Has("file") && s.node()->at("file").is_string()) s.Error("file", "must name a file");
      continue;
    }
    if (s.Has("pixelsPerUnit")) {
      const size_t before = file.errors().size();
      const float ppu = s.Float("pixelsPerUnit", 1.0f, 10000.0f);
      if (file.errors().size() == before) info.pixelsPerUnit = ppu;
    }
    auto path = Resources::Find(info.file);
    PngSize size = path.empty() ? PngSize{} : ReadPngSize(path.string());
    // Width 0 covers both a missing file and an unreadable one; the message tells them apart by
    // the path.
    if (size.width == 0) {
      s.Error("file", path.empty() ? "\"" + info.file + "\" not found" : "\"" + info.file + "\" is not a readable PNG");
      continue;
    }
    if (size.width > kMaxImageSide || size.height > kMaxImageSide) {
      s.Error("file", "\"" + info.file + "\" is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                          " px, above the " + std::to_string(kMaxImageSide) + " px that phone GPUs take");
      continue;
    }
    info.width = size.width;
    info.height = size.height;
    // Reached only with a usable image. A bad pivot or border does not drop the sprite, which then
    // keeps the defaults for it.
    c.sprites_[id] = std::move(info);
  }
  if (root.Has("animations")) {
    DataReader animations = root.Object("animations");
    for (const std::string& id : animations.Keys()) {
      DataReader a = animations.Object(id);
      const size_t before = file.errors().size();
      AnimationInfo anim;
      anim.id = id;
      anim.frames = a.Strings("frames");
      anim.length = a.Float("length", 0.001f, 600.0f);
      if (file.errors().size() == before && anim.frames.empty()) a.Error("frames", "needs at least one frame");
      bool framesKnown = true;
      for (const std::string& f : anim.frames) {
        // Tests the accepted sprites, not the manifest's keys, so a sprite refused above also
        // rules out the animations that use it.
        if (c.sprites_.count(f)) continue;
        framesKnown = false;
        // A frame whose own entry is broken was reported there.
        if (!sprites.Has(f)) {
          a.Error("frames", "names \"" + f + "\", which is not in sprites");
          break;
        }
      }
      // Only whole animations are kept: a player never sees a missing frame.
      if (framesKnown && file.errors().size() == before) c.animations_[id] = std::move(anim);
    }
  }
  // Copied last, since the readers add to the file's list throughout the parse.
  c.errors_ = file.errors();
  return c;
}

// The pointer outlives later insertions, because unordered_map does not move its elements when it
// rehashes.
const SpriteInfo* SpriteCatalog::Find(const std::string& id) const {
  auto it = sprites_.find(id);
  return it == sprites_.end() ? nullptr : &it->second;
}

const AnimationInfo* SpriteCatalog::FindAnimation(const std::string& id) const {
  auto it = animations_.find(id);
  return it == animations_.end() ? nullptr : &it->second;
}

// Sorted because the map's own order is unspecified.
std::vector<std::string> SpriteCatalog::SpriteIds() const {
  std::vector<std::string> ids;
  ids.reserve(sprites_.size());
  for (const auto& [id, s] : sprites_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Replacing an id assigns into the existing entry, so pointers to it stay valid and see the new
// values. The generation does not change.
void SpriteCatalog::Add(SpriteInfo sprite) {
  std::string id = sprite.id;
  sprites_[id] = std::move(sprite);
}

}  // namespace engine::render
