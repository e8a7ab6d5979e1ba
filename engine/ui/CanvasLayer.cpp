#include "engine/ui/CanvasLayer.h"

namespace engine::ui {

CanvasLayer::CanvasLayer(Canvas& canvas) : canvas_(canvas) {}
CanvasLayer::~CanvasLayer() { SetRegistered(false); }
void CanvasLayer::SetRegistered(bool registered) { registered_ = registered; (void)canvas_; }

}  // namespace engine::ui
