/*
 * Draws a UI image as a grid of sprite parts, one cell when plain and nine when bordered. Edge
 * positions are collected for the screen and the sprite side by side, then each cell is clipped to
 * the shown area and passed to DrawSpritePart.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

namespace engine::render {

void RenderContext::DrawImage(const SpriteInfo& sprite, const RectF& rect, const ImageBorder& border, const RectF& shown,
                              Color tint) {
  if (rect.w <= 0.0f || rect.h <= 0.0f || sprite.width <= 0 || sprite.height <= 0) return;
  const float sw = float(sprite.width), sh = float(sprite.height);
  // Column and row edges on screen and in the sprite (both from the bottom left).
  float xs[4], us[4], ys[4], vs[4];
  int columns = 1, rows = 1;
  xs[0] = rect.x;
  us[0] = 0.0f;
  ys[0] = rect.y;
  vs[0] = 0.0f;
  if (!border.empty()) {
    xs[1] = rect.x + border.left;
    xs[2] = rect.xMax() - border.right;
    // Screen edges use the border widths asked for, sprite edges the sprite's own, so corners
    // scale when the two differ.
    us[1] = sprite.borderLeft;
    us[2] = sw - sprite.borderRight;
    ys[1] = rect.y + border.bottom;
    ys[2] = rect.yMax() - border.top;
    vs[1] = sprite.borderBottom;
    vs[2] = sh - sprite.borderTop;
    columns = rows = 3;
  }
  // The outer edge goes in the last used slot, 1 or 3.
  xs[columns] = rect.xMax();
  us[columns] = sw;
  ys[rows] = rect.yMax();
  vs[rows] = sh;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
      // Skips a middle squeezed out by its borders and keeps the divisions below away from zero.
      if (x1 <= x0 || y1 <= y0) continue;
      // The cell cut down to what is shown, and its source cut down in proportion.
      const float cx0 = std::max(x0, shown.x), cx1 = std::min(x1, shown.xMax());
      const float cy0 = std::max(y0, shown.y), cy1 = std::min(y1, shown.yMax());
      if (cx1 <= cx0 || cy1 <= cy0) continue;
      // Sprite pixels per screen pixel in this cell: 10 sprite pixels over 20 on screen give 0.5,
      // so showing only the first 8 reads 4.
      const float ku = (us[i + 1] - us[i]) / (x1 - x0), kv = (vs[j + 1] - vs[j]) / (y1 - y0);
      const RectF src{us[i] + (cx0 - x0) * ku, vs[j] + (cy0 - y0) * kv, (cx1 - cx0) * ku, (cy1 - cy0) * kv};
      DrawSpritePart(sprite, src, {cx0, cy0, cx1 - cx0, cy1 - cy0}, tint);
    }
  }
}

}  // namespace engine::render
