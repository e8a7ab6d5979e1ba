// A window on a machine whose GL is drawn by the processor takes the software path by default;
// --renderer (WindowOptions) and TARVIK_RENDERER still choose.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "RenderFixture.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/SoftwareGl.h"
#include "engine/render/Window.h"

namespace {

using engine::render::IsSoftwareGl;

// The AMD row is the trap: its string contains "LLVM 15.0.6" just as the llvmpipe row does, yet it
// must count as a GPU, so a match on "LLVM" alone would fail here. The empty string must give
// false too.
TEST(SoftwareGlTest, TellsProcessorDrawnGlFromAGpu) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"Microsoft Basic Render Driver", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareGl(c.renderer), c.software) << c.renderer;
}

// Each test starts with the offscreen video driver and neither renderer variable set, whatever the
// caller's shell exports. The three variables are process-wide, so TearDown puts them back for the
// tests that follow.
class RendererChoiceTest : public tarvik::test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    for (const char* name : {"SDL_VIDEODRIVER", "TARVIK_RENDERER", "SDL_RENDER_DRIVER"}) {
      const char* v = std::getenv(name);
      // The value is copied into a string because the pointer from getenv may not survive the
      // setenv and unsetenv calls below. nullopt keeps "was unset" apart from "was set to empty",
      // which TearDown restores differently.
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("TARVIK_RENDERER");
    unsetenv("SDL_RENDER_DRIVER");
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps blocks of its own until it is unloaded at exit (see GpuDrawTest).
    __lsan_disable();
#endif
  }
  void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
    // Pairs with the __lsan_disable in SetUp; the calls nest by count, so each disable needs its
    // own enable.
    __lsan_enable();
#endif
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    RenderFixture::TearDown();
  }
  // The GL renderer string of SDL's GPU renderer here; empty when there is none.
  static std::string GlHere() {
    // SDL counts subsystem inits, so the quit at the end undoes only this one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    std::string gl;
    if (SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)) {
      if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED)) {
        // Read before SDL_DestroyRenderer, since the renderer's GL context goes with it.
        gl = engine::render::CurrentGlRenderer();
        SDL_DestroyRenderer(r);
      }
      SDL_DestroyWindow(w);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return gl;
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The expected values hold only where GL is drawn by the processor, so a machine with a GPU, or
// without GL, skips the test.
TEST_F(RendererChoiceTest, ASoftwareGlTakesTheSoftwarePathUnlessTheGpuIsAskedFor) {
  const std::string gl = GlHere();
  if (gl.empty()) GTEST_SKIP() << "no GL renderer here";
  if (!IsSoftwareGl(gl)) GTEST_SKIP() << "the GL here is a GPU's: " << gl;
  struct Case {
    const char* what;
    bool gpuFlag, softwareFlag;
    const char* environment;  // TARVIK_RENDERER, nullptr: unset
    bool accelerated;
  };
  const Case cases[] = {
      {"default", false, false, nullptr, false},
      {"--renderer gpu", true, false, nullptr, true},
      {"TARVIK_RENDERER=gpu", false, false, "gpu", true},
      {"--renderer software over TARVIK_RENDERER=gpu", false, true, "gpu", false},
      {"TARVIK_RENDERER=software", false, false, "software", false},
  };
  for (const Case& c : cases) {
    // Set or cleared on every pass, before Open, so no case inherits the previous one's value.
    if (c.environment) setenv("TARVIK_RENDERER", c.environment, 1);
    else unsetenv("TARVIK_RENDERER");
    engine::render::WindowOptions options;
    options.width = 108;
    options.height = 192;
    options.vsync = false;
    options.gpu = c.gpuFlag;
    options.software = c.softwareFlag;
    // Declared inside the loop, so each window is destroyed before the next case opens its own.
    engine::render::Window window;
    ASSERT_TRUE(window.Open(options)) << c.what;
    EXPECT_EQ(window.accelerated(), c.accelerated) << c.what << " (GL: " << gl << ")";
    if (!c.accelerated) {
      EXPECT_EQ(window.rendererName(), "software") << c.what;
      // An ASSERT, because the next line dereferences the context.
      ASSERT_NE(window.context(), nullptr);
      EXPECT_TRUE(window.context()->software()) << c.what;
    }
  }
}

}  // namespace
