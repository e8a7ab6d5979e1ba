/*
 * Resolves relative asset paths against two root directories and reads the matches as text. The
 * roots start from compiled-in paths, may be replaced by environment variables, and can be changed
 * later through SetRoots. Sprite preloading is passed straight to the renderer.
 */
#include "engine/Resources.h"

#include "engine/render/SdlRenderContext.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct Roots {
  std::filesystem::path generated = TARVIK_GENERATED_ASSETS_DIR;
  std::filesystem::path source = TARVIK_ASSETS_DIR;
};

Roots& R() {
  // The environment is read once, on the first call; later changes to it have no effect.
  static Roots roots = [] {
    Roots r;
    if (const char* env = std::getenv("TARVIK_ASSETS")) r.source = env;
    if (const char* env = std::getenv("TARVIK_GENERATED_ASSETS")) r.generated = env;
    return r;
  }();
  return roots;
}

}  // namespace

std::filesystem::path Resources::Find(const std::string& relativePath) {
  // Rejects two dots anywhere in the path, so a name like "a..b" is refused too.
  if (relativePath.empty() || relativePath.find("..") != std::string::npos) return {};
  std::error_code ec;
  for (const auto& root : {R().generated, R().source}) {
    auto p = root / relativePath;
    // The error code overload does not throw, so a missing root simply counts as no match.
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

std::optional<std::string> Resources::LoadText(const std::string& relativePath) {
  auto p = Find(relativePath);
  if (p.empty()) return std::nullopt;
  // Binary mode keeps line endings as stored.
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Resources::SetRoots(std::filesystem::path generated, std::filesystem::path source) {
  // An empty path brings back the compiled-in root, not the one from the environment.
  R().generated = generated.empty() ? std::filesystem::path(TARVIK_GENERATED_ASSETS_DIR) : generated;
  R().source = source.empty() ? std::filesystem::path(TARVIK_ASSETS_DIR) : source;
}

std::filesystem::path Resources::SourceRoot() { return R().source; }
std::filesystem::path Resources::GeneratedRoot() { return R().generated; }

float Resources::PreloadSprites(double budgetSeconds) { return render::PreloadSprites(budgetSeconds); }

}  // namespace engine
