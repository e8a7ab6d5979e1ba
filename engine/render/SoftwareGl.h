#pragma once
// Whether the GL a GPU renderer got is drawn by the processor (Mesa's llvmpipe on a machine without
// a GPU, say). Such a GL costs several times the CPU and memory of the game's own software path for
// the same frames, so the window takes the software path by default then.
#include <string>
#include <string_view>

namespace engine::render {

// From GL's renderer string (GL_RENDERER).
bool IsSoftwareGl(std::string_view glRenderer);
// GL_RENDERER of the GL context current on this thread (an SDL GL renderer makes its own current);
// empty without one.
std::string CurrentGlRenderer();

// Which renderer a window takes: the default picks the GPU one unless its GL is a software one.
enum class RendererChoice { Auto, Software, Gpu };
// TARVIK_RENDERER=software|gpu|auto, else Auto; `error` is set for another value.
RendererChoice RendererFromEnvironment(std::string& error);

}  // namespace engine::render
