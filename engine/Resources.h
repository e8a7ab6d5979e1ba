#pragma once
// Text and sprite resources by path under assets/. Generated files (rasterised art, sounds) live in
// the build tree and are found first; hand-written ones come from the source tree.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  // The full path of an asset, or empty when no root has it.
  static std::filesystem::path Find(const std::string& relativePath);
  static std::optional<std::string> LoadText(const std::string& relativePath);
  // Overrides the roots (tests, installed builds). Empty restores the built-in ones.
  static void SetRoots(std::filesystem::path generated, std::filesystem::path source);
  static std::filesystem::path SourceRoot();
  static std::filesystem::path GeneratedRoot();

  // Decodes the window's sprites ahead of their first draw for up to `budgetSeconds` of this frame
  // (a loading or splash screen calls it every frame). Returns the share done, 0..1; 1 at once
  // without a window.
  static float PreloadSprites(double budgetSeconds);
};

}  // namespace engine
