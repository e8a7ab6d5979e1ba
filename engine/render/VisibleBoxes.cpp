// The visible boxes of an image: the tight boxes of what is not fully transparent.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/SdlDrawShared.h"

namespace engine::render::sdl_draw {
namespace {

// Whether a row (or column) span of an ARGB8888 image holds no visible pixel.
bool RowClear(SDL_Surface* s, int y, int x0, int x1) {
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
  for (int x = x0; x < x1; ++x) {
    if (row[x] >> 24) return false;
  }
  return true;
}
bool ColumnClear(SDL_Surface* s, int x, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    if (reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch))[x] >> 24) return false;
  }
  return true;
}

// The tight boxes of what is visible, cut apart along fully transparent rows and columns.
void CutBoxes(SDL_Surface* s, SDL_Rect r, int depth, std::vector<SDL_Rect>& out) {
  // Rows: runs of rows with something visible.
  std::vector<SDL_Rect> bands;
  for (int y = r.y; y < r.y + r.h;) {
    while (y < r.y + r.h && RowClear(s, y, r.x, r.x + r.w)) ++y;
    const int y0 = y;
    while (y < r.y + r.h && !RowClear(s, y, r.x, r.x + r.w)) ++y;
    if (y > y0) bands.push_back({r.x, y0, r.w, y - y0});
  }
  for (const SDL_Rect& b : bands) {
    std::vector<SDL_Rect> columns;
    for (int x = b.x; x < b.x + b.w;) {
      while (x < b.x + b.w && ColumnClear(s, x, b.y, b.y + b.h)) ++x;
      const int x0 = x;
      while (x < b.x + b.w && !ColumnClear(s, x, b.y, b.y + b.h)) ++x;
      if (x > x0) columns.push_back({x0, b.y, x - x0, b.h});
    }
    for (const SDL_Rect& c : columns) {
      // A box that cut nothing away is tight; otherwise its own rows may part again.
      if (depth >= 4 || (c.x == r.x && c.y == r.y && c.w == r.w && c.h == r.h)) out.push_back(c);
      else CutBoxes(s, c, depth + 1, out);
    }
  }
}

}  // namespace

std::vector<SDL_Rect> VisibleBoxes(SDL_Surface* argb, int margin) {
  std::vector<SDL_Rect> boxes;
  if (argb->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(argb)) return boxes;
  CutBoxes(argb, {0, 0, argb->w, argb->h}, 0, boxes);
  const SDL_Rect all{0, 0, argb->w, argb->h};
  int64_t kept = 0;
  for (SDL_Rect& b : boxes) {
    const SDL_Rect grown{b.x - margin, b.y - margin, b.w + 2 * margin, b.h + 2 * margin};
    SDL_IntersectRect(&grown, &all, &b);
    kept += int64_t(b.w) * b.h;
  }
  if (boxes.empty() || boxes.size() > 64 || kept * 10 > int64_t(argb->w) * argb->h * 6) return {};
  for (size_t i = 0; margin > 0 && i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (SDL_HasIntersection(&boxes[i], &boxes[j])) return {};
    }
  }
  return boxes;
}

}  // namespace engine::render::sdl_draw
