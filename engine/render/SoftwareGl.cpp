/*
 * Tells from GL's own name whether it draws on the processor, and reads the user's choice of
 * renderer from the environment. CurrentGlRenderer's string can go straight into IsSoftwareGl,
 * where the empty string it gives without a context matches none of the names and so counts as not
 * software.
 */
#include "engine/render/SoftwareGl.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace engine::render {

bool IsSoftwareGl(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // Mesa's rasterisers (llvmpipe, softpipe, the classic swrast), Google's SwiftShader and the
  // drivers that name themselves a software renderer.
  static constexpr std::array<std::string_view, 6> kSoftware = {"llvmpipe", "softpipe", "swrast", "swiftshader",
                                                                "software rasterizer", "basic render driver"};
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

std::string CurrentGlRenderer() {
  // GL functions are looked up and called through the current context, so this has to be checked
  // first.
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

RendererChoice RendererFromEnvironment(std::string& error) {
  const char* value = std::getenv("TARVIK_RENDERER");
  // An unset variable gives null, which std::string can't be built from; it then counts as auto.
  // Values are case-sensitive, so GPU sets the error.
  const std::string v = value ? value : "";
  if (v.empty() || v == "auto") return RendererChoice::Auto;
  if (v == "software") return RendererChoice::Software;
  if (v == "gpu") return RendererChoice::Gpu;
  error = "TARVIK_RENDERER is '" + v + "'; it takes software, gpu or auto";
  return RendererChoice::Auto;
}

}  // namespace engine::render
