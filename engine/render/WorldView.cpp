#include "engine/render/WorldView.h"

namespace engine::render {
namespace {
WorldView& Fallback() {
  static WorldView v;
  return v;
}
}  // namespace

WorldView WorldView::Current() { return Fallback(); }
void WorldView::SetFallback(const WorldView& view) { Fallback() = view; }

}  // namespace engine::render
