#pragma once
// The orthographic camera that looks at the world plane. Its position and roll come from its
// transform; orthographicSize is half the visible height in world units, aspect is width / height
// (the pixel size's unless set). Viewport points run 0..1 from the lower-left corner, screen
// points are pixels from the lower-left corner.
//
// Tilt turns the camera about its right axis (a camera shake): it stands kDistanceToPlane units in
// front of the plane, so a tilt of a degrees moves the view by that distance x sin(a) vertically
// and squeezes it by cos(a).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr float kDistanceToPlane = 10.0f;
  static constexpr int kDefaultPixelWidth = 1080;
  static constexpr int kDefaultPixelHeight = 1920;

  Camera();
  ~Camera() override;

  // The enabled, active camera tagged "MainCamera", else the first enabled, active one; null
  // when there is none.
  static Camera* main();

  float orthographicSize() const { return size_; }
  void SetOrthographicSize(float size) { size_ = size; }
  float aspect() const { return aspectSet_ ? aspect_ : static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
  void SetAspect(float aspect);
  void ResetAspect() { aspectSet_ = false; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Set by the window when its size changes; non-positive sizes are ignored.
  void SetPixelSize(int width, int height);
  float tilt() const { return tilt_; }
  void SetTilt(float degrees) { tilt_ = degrees; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

  // World position of the camera (its transform's).
  Vector2 position() const;
  // Visible height and width in world units.
  float height() const { return 2.0f * size_; }
  float width() const { return height() * aspect(); }

  Vector2 WorldToViewportPoint(Vector2 world) const;
  Vector2 ViewportToWorldPoint(Vector2 viewport) const;
  Vector2 WorldToScreenPoint(Vector2 world) const;
  Vector2 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 ViewportToScreenPoint(Vector2 viewport) const;
  Vector2 ScreenToViewportPoint(Vector2 screen) const;

 private:
  bool Usable() const;

  float size_ = 5.0f;
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
  int pixelWidth_ = kDefaultPixelWidth;
  int pixelHeight_ = kDefaultPixelHeight;
  float tilt_ = 0.0f;
  bool enabled_ = true;
  Color background_ = Color::Black();
};

}  // namespace engine
