#pragma once
// Geometry shared by everything that draws. Screen coordinates are logical pixels of the portrait
// reference canvas (1080 x 1920), origin bottom left, y up, the same space as engine::Input
// pointers and Camera::WorldToScreenPoint. The window letterboxes that canvas into any window shape.
#include "engine/Math.h"

namespace engine::render {

inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;

struct RectF {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float w = 0.0f;
  float h = 0.0f;
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool Overlaps(const RectF& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  constexpr bool operator==(const RectF&) const = default;
};

// A 9-slice border as drawn: the width of each edge, screen pixels.
struct ImageBorder {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
  constexpr bool empty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
};

// One corner of a triangle: position in screen space, colour, texture coordinate (0..1 over the
// image, origin bottom left).
struct Vertex {
  Vector2 position;
  Color color = Color::White();
  Vector2 uv;
};

}  // namespace engine::render
