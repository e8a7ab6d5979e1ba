#pragma once
// Anything whose opacity can be animated: sprite renderers, UI images and texts, canvas groups.
// The tween facility fades through this, so it needs no knowledge of the concrete kinds.
namespace engine {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
