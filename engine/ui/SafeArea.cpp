#include "engine/ui/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::SetLayout() {
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  Rect area = Display::safeArea();
  int w = Display::width(), h = Display::height();
  // A minimised window has no size (nor a safe area): keep the last fit until it has one again.
  if (w <= 0 || h <= 0 || area.width <= 0.0f || area.height <= 0.0f) return;
  if (area == applied_ && w == width_ && h == height_) return;
  // A minimised window has no size: keep the last fit until it comes back.
  if (w <= 0 || h <= 0 || area.width <= 0.0f || area.height <= 0.0f) return;
  applied_ = area;
  width_ = w;
  height_ = h;
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  rt->SetAnchors({area.x / fw, area.y / fh}, {area.xMax() / fw, area.yMax() / fh});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({0, 0});
}

}  // namespace engine::ui
