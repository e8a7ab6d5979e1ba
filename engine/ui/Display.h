#pragma once
// The device display as the UI sees it: size in pixels and the safe area (the part free of
// cut-outs and curved corners), both with the origin at the bottom left. The window backend keeps
// them current; on the desktop the safe area is the whole display.
namespace engine::ui {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr bool Contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

class Display {
 public:
  static int width();
  static int height();
  // Sets the size; a safe area that was never set separately follows the full display.
  static void SetSize(int width, int height);
  static Rect safeArea();
  static void SetSafeArea(Rect area);
  // Back to the defaults: the reference resolution, safe area following the display.
  static void Reset();
};

}  // namespace engine::ui
