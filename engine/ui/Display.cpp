/*
 * Keeps the display size and safe area in one shared state built on first use, so a setter takes
 * effect for the next getter call anywhere.
 */
#include "engine/ui/Display.h"

namespace engine::ui {
namespace {
struct State {
  int width = 1080;
  int height = 1920;
  bool customSafeArea = false;
  Rect safeArea{0, 0, 1080, 1920};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Display::width() { return S().width; }
int Display::height() { return S().height; }

void Display::SetSize(int width, int height) {
  auto& s = S();
  // Sizes below 1 are stored as 1, so SetSize(0, 1920) gives 1 by 1920.
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
  if (!s.customSafeArea) s.safeArea = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

Rect Display::safeArea() { return S().safeArea; }

void Display::SetSafeArea(Rect area) {
  S().customSafeArea = true;
  S().safeArea = area;
}

void Display::Reset() { S() = State{}; }

}  // namespace engine::ui
