#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

using render::Vertex;

void Quad(std::vector<Vertex>& v, std::vector<int>& idx, float x0, float y0, float x1, float y1, float u0, float v0,
          float u1, float v1) {
  if (x1 <= x0 || y1 <= y0) return;
  int base = static_cast<int>(v.size());
  v.push_back({{x0, y0}, Color::White(), {u0, v0}});
  v.push_back({{x0, y1}, Color::White(), {u0, v1}});
  v.push_back({{x1, y1}, Color::White(), {u1, v1}});
  v.push_back({{x1, y0}, Color::White(), {u1, v0}});
  for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

// Preserve-aspect: the rectangle narrowed (or lowered) to the sprite's aspect, about the pivot.
Rect FitToAspect(Rect r, float aspect, Vector2 pivot) {
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

}  // namespace

void Image::BuildMesh(const render::SpriteInfo* sprite, std::vector<Vertex>& v, std::vector<int>& idx) const {
  v.clear();
  idx.clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  float sw = sprite ? static_cast<float>(sprite->width) : 0.0f;
  float sh = sprite ? static_cast<float>(sprite->height) : 0.0f;

  if (preserveAspect_ && sw > 0 && sh > 0 && type_ != Type::Sliced) {
    r = FitToAspect(r, sw / sh, rt->pivot());
  }

  if (type_ == Type::Sliced && sprite && sprite->HasBorder()) {
    // Corners keep their pixel size (shrunk together when the rectangle is smaller than them).
    float l = sprite->borderLeft, b = sprite->borderBottom, rr = sprite->borderRight, t = sprite->borderTop;
    float sx = (l + rr) > r.width ? r.width / (l + rr) : 1.0f;
    float sy = (b + t) > r.height ? r.height / (b + t) : 1.0f;
    float xs[4] = {r.x, r.x + l * sx, r.xMax() - rr * sx, r.xMax()};
    float ys[4] = {r.y, r.y + b * sy, r.yMax() - t * sy, r.yMax()};
    float us[4] = {0.0f, l / sw, 1.0f - rr / sw, 1.0f};
    float vs[4] = {0.0f, b / sh, 1.0f - t / sh, 1.0f};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) Quad(v, idx, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
    }
    return;
  }

  if (type_ != Type::Filled || fillAmount_ >= 1.0f) {
    Quad(v, idx, r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1);
    return;
  }
  float f = fillAmount_;
  if (f <= 0.0f) return;

  if (fillMethod_ == FillMethod::Horizontal) {
    if (fillOrigin_ == FillOrigin::Right) {
      Quad(v, idx, r.xMax() - r.width * f, r.y, r.xMax(), r.yMax(), 1.0f - f, 0, 1, 1);
    } else {
      Quad(v, idx, r.x, r.y, r.x + r.width * f, r.yMax(), 0, 0, f, 1);
    }
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    if (fillOrigin_ == FillOrigin::Top) {
      Quad(v, idx, r.x, r.yMax() - r.height * f, r.xMax(), r.yMax(), 0, 1.0f - f, 1, 1);
    } else {
      Quad(v, idx, r.x, r.y, r.xMax(), r.y + r.height * f, 0, 0, 1, f);
    }
    return;
  }

  // Radial: a fan from the centre, starting at the origin's edge midpoint, sweeping f of a turn.
  float startDeg = 270.0f;  // bottom
  switch (fillOrigin_) {
    case FillOrigin::Bottom: startDeg = 270.0f; break;
    case FillOrigin::Right: startDeg = 0.0f; break;
    case FillOrigin::Top: startDeg = 90.0f; break;
    case FillOrigin::Left: startDeg = 180.0f; break;
  }
  float dir = fillClockwise_ ? -1.0f : 1.0f;
  float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
  auto edgePoint = [&](float deg, float& px, float& py, float& pu, float& pv) {
    // Where the ray from the centre at `deg` leaves the unit square, mapped onto the rectangle.
    float rad = deg * Mathf::Deg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    pu = 0.5f + dx * k;
    pv = 0.5f + dy * k;
    px = r.x + pu * r.width;
    py = r.y + pv * r.height;
  };
  // Points on the boundary: the start, every corner passed, the end; edges between them are straight.
  // At most the start, four corners and the end.
  std::array<float, 6> sweep{};
  size_t points = 0;
  sweep[points++] = 0.0f;
  float total = 360.0f * f;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Distance along the sweep direction from the start to this corner.
    float d = Mathf::Repeat(dir * (corner - startDeg), 360.0f);
    if (d > 0.0f && d < total) sweep[points++] = d;
  }
  // Insertion sort over the few corners (GCC 12's std::sort here trips -Warray-bounds at -O3).
  for (size_t i = 1; i < points; ++i) {
    float d = sweep[i];
    size_t j = i;
    for (; j > 0 && sweep[j - 1] > d; --j) sweep[j] = sweep[j - 1];
    sweep[j] = d;
  }
  sweep[points++] = total;
  int centre = static_cast<int>(v.size());
  v.push_back({{cx, cy}, Color::White(), {0.5f, 0.5f}});
  for (size_t i = 0; i < points; ++i) {
    float px, py, pu, pv;
    edgePoint(startDeg + dir * sweep[i], px, py, pu, pv);
    v.push_back({{px, py}, Color::White(), {pu, pv}});
    if (i > 0) {
      int k = static_cast<int>(i);
      idx.push_back(centre);
      idx.push_back(centre + k);
      idx.push_back(centre + k + 1);
    }
  }
}

bool Image::DrawAsRectangles(render::RenderContext& context, const render::SpriteInfo& sprite, const Affine2D& m,
                             float canvasToScreen, Color tint) const {
  // Only upright and unmirrored; turned or skewed images (and radial fills) take the triangles.
  if (std::fabs(m.b) > 1e-5f || std::fabs(m.c) > 1e-5f || m.a <= 0.0f || m.d <= 0.0f) return false;
  if (type_ == Type::Filled && fillAmount_ < 1.0f && fillMethod_ == FillMethod::Radial360) return false;
  if (type_ == Type::Filled && fillAmount_ <= 0.0f) return true;
  RectTransform* rt = rectTransform();
  Rect r = rt->rect();
  const bool sliced = type_ == Type::Sliced && sprite.HasBorder();
  if (preserveAspect_ && !sliced && sprite.width > 0 && sprite.height > 0 && r.width > 0 && r.height > 0) {
    r = FitToAspect(r, float(sprite.width) / float(sprite.height), rt->pivot());
  }
  if (r.width <= 0.0f || r.height <= 0.0f) return true;
  const float kx = m.a * canvasToScreen, ky = m.d * canvasToScreen;
  const render::RectF rect{(m.a * r.x + m.tx) * canvasToScreen, (m.d * r.y + m.ty) * canvasToScreen, r.width * kx, r.height * ky};
  render::ImageBorder border;
  if (sliced) {
    // As in BuildMesh: corners keep their size, shrunk together when the rectangle is smaller.
    float l = sprite.borderLeft, b = sprite.borderBottom, rr = sprite.borderRight, t = sprite.borderTop;
    float sx = (l + rr) > r.width ? r.width / (l + rr) : 1.0f;
    float sy = (b + t) > r.height ? r.height / (b + t) : 1.0f;
    border = {l * sx * kx, b * sy * ky, rr * sx * kx, t * sy * ky};
  }
  render::RectF shown = rect;
  if (type_ == Type::Filled && fillAmount_ < 1.0f) {
    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
      shown.w = rect.w * f;
      if (fillOrigin_ == FillOrigin::Right) shown.x = rect.xMax() - shown.w;
    } else {
      shown.h = rect.h * f;
      if (fillOrigin_ == FillOrigin::Top) shown.y = rect.yMax() - shown.h;
    }
  }
  context.DrawImage(sprite, rect, border, shown, tint);
  return true;
}

void Image::Draw(render::RenderContext& context, float canvasToScreen) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = FinalColor();
  if (c.a <= 0.0f) return;
  const render::SpriteInfo* sprite = sprite_.empty() ? nullptr : context.Sprite(sprite_);
  // Rectangles rather than triangles where they do: a software renderer copies them row by row
  // instead of rasterising every pixel.
  const Affine2D m = rt->localToCanvas();
  if (sprite && DrawAsRectangles(context, *sprite, m, canvasToScreen, c)) return;
  if (!sprite && std::fabs(m.b) <= 1e-5f && std::fabs(m.c) <= 1e-5f && m.a > 0.0f && m.d > 0.0f &&
      (type_ != Type::Filled || fillAmount_ >= 1.0f)) {
    const Rect r = rt->rect();
    context.FillRect({(m.a * r.x + m.tx) * canvasToScreen, (m.d * r.y + m.ty) * canvasToScreen, r.width * m.a * canvasToScreen,
                      r.height * m.d * canvasToScreen},
                     c);
    return;
  }
  BuildMesh(sprite, vertices_, indices_);
  if (indices_.empty()) return;
  for (auto& vert : vertices_) {
    vert.position = m.Apply(vert.position) * canvasToScreen;
    vert.color = c;
  }
  context.DrawTriangles(sprite, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                        static_cast<int>(indices_.size()));
}

}  // namespace engine::ui
