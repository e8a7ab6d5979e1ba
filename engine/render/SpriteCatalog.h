#pragma once
// The sprite manifest (assets/scene/sprites.json): every sprite's file, pixel size, pivot and
// 9-slice border, the frame lists of sprite-sheet animations and the sky colour. Only metadata
// lives here; textures are uploaded by the renderer on first use.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine::render {

struct SpriteInfo {
  std::string id;
  std::string file;        // relative to the assets roots ("art/missile/normal.png")
  int width = 0;           // pixels of the image
  int height = 0;
  Vector2 pivot{0.5f, 0.5f};                       // fraction of the size, origin bottom left
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // pixels
  // Its own pixels per world unit (art shipped at the size it is drawn), 0 for the manifest's.
  float pixelsPerUnit = 0.0f;
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

struct AnimationInfo {
  std::string id;
  std::vector<std::string> frames;  // sprite ids, in playing order
  float length = 0.0f;              // seconds for the whole sequence
};

class SpriteCatalog {
 public:
  // The game's manifest, loaded from assets/scene/sprites.json on first use.
  static SpriteCatalog& Main();
  // Loads the game's manifest if it is not loaded yet and adds its problems to `errors`; false when
  // it has any. The game checks this at start-up and does not run on a broken manifest.
  static bool CheckMain(std::vector<std::string>& errors);
  // Replaces the game's manifest (tests, tools).
  static void SetMain(SpriteCatalog catalog);
  // Bumped whenever the main manifest is replaced, so cached lookups know to look again.
  static uint64_t MainGeneration();

  // Reads a manifest. Problems (bad JSON, missing fields, unreadable PNGs) are collected in errors()
  // and the entries that are sound are kept.
  static SpriteCatalog FromText(const std::string& fileName, const std::string& json);
  static SpriteCatalog LoadFile(const std::string& sceneFile = "sprites.json");

  const SpriteInfo* Find(const std::string& id) const;
  const AnimationInfo* FindAnimation(const std::string& id) const;
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The sprite's pixels per world unit: its own, or the manifest's.
  float PixelsPerUnitOf(const SpriteInfo& sprite) const { return sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : pixelsPerUnit_; }
  // Larger images are refused: many phone GPUs take no texture above 2048 px.
  static constexpr int kMaxImageSide = 2048;
  Color skyColor() const { return skyColor_; }
  const std::vector<std::string>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }
  std::vector<std::string> SpriteIds() const;
  size_t size() const { return sprites_.size(); }

  // Adds or replaces one sprite by hand (tests and generated images).
  void Add(SpriteInfo sprite);

 private:
  float pixelsPerUnit_ = 100.0f;
  Color skyColor_{0.53f, 0.78f, 0.95f, 1.0f};
  std::unordered_map<std::string, SpriteInfo> sprites_;
  std::unordered_map<std::string, AnimationInfo> animations_;
  std::vector<std::string> errors_;
};

// Pixel size of a PNG file from its header, or {0,0} when the file is not a readable PNG.
struct PngSize {
  int width = 0;
  int height = 0;
};
PngSize ReadPngSize(const std::string& path);

// "#RRGGBB" or "#RRGGBBAA"; false when malformed.
bool ParseHexColor(const std::string& text, Color& out);

}  // namespace engine::render
