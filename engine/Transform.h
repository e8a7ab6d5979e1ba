#pragma once
// Placement of a game object: local position, rotation (degrees about the view axis) and scale
// relative to its parent, with world conversions. Rotation is kept exactly as set, in degrees.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;

  // Local values.
  Vector2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector2 p) { localPosition_ = p; Touch(); }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
  Vector2 localScale() const { return localScale_; }
  void SetLocalScale(Vector2 s) { localScale_ = s; Touch(); }
  void SetLocalScale(float s) { SetLocalScale({s, s}); }

  // World values.
  Vector2 position() const;
  void SetPosition(Vector2 worldPosition);
  float rotation() const;  // world rotation in degrees
  void SetRotation(float worldDegrees);
  Vector2 lossyScale() const;

  void Translate(Vector2 worldDelta) { SetPosition(position() + worldDelta); }
  // Unit vectors of the object's own axes in world space.
  Vector2 up() const;
  Vector2 right() const;

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;
  Vector2 TransformDirection(Vector2 local) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its world placement; otherwise its local values are
  // kept and it moves with its new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  bool IsChildOf(const Transform* other) const;
  Transform* root();
  Transform* Find(const std::string& childName) const;
  void SetSiblingIndex(size_t index);
  size_t GetSiblingIndex() const;

  // Bumped on every change of this transform's own values or parent (not of its ancestors').
  uint64_t version() const { return version_; }

  // Bumped on every change anywhere of what a walk down object trees finds: a parent or a sibling
  // order, an object made active or inactive, a component added or removed, a behaviour enabled or
  // disabled. What such a walk found stays true while this stays the same.
  static uint64_t TreeVersion() { return treeVersion_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Behaviour;
  void Touch() { ++version_; }
  static void TouchTree() { ++treeVersion_; }
  static inline uint64_t treeVersion_ = 0;
  void DetachFromParent();

  Vector2 localPosition_{};
  float localRotation_ = 0.0f;
  Vector2 localScale_{1.0f, 1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
};

}  // namespace engine
