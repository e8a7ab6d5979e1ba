/*
 * Converts positions, rotations and scales between an object's own space and the world by walking
 * up the parent chain, and keeps parent links and child lists in step. Only local values are
 * stored, so world values are worked out on each call, and moving a parent carries its descendants
 * along without changing them. A change of placement raises the object's own version, a change of
 * parent or sibling order the counter shared by the trees. SetParent raises both.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"

namespace engine {
Vector2 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector2 worldPosition) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
  Touch();
}

// Angles are summed without wrapping: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
  Touch();
}

// Multiplies axis by axis and ignores rotation between the levels: (3, 3) under a parent of (2, 1)
// gives (6, 3).
Vector2 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vector2 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

Vector2 Transform::up() const { return RotateDegrees({0.0f, 1.0f}, rotation()); }
Vector2 Transform::right() const { return RotateDegrees({1.0f, 0.0f}, rotation()); }

// Scale, then rotate, then move. With scale 2, no rotation and position (5, 0), the point (1, 0)
// becomes (7, 0) in the parent's space.
Vector2 Transform::TransformPoint(Vector2 local) const {
  Vector2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vector2 inParent = RotateDegrees(scaled, localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, starting from the root. An axis scaled to zero cannot be
// inverted and gives 0, which avoids dividing by zero.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  Vector2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector2 v = RotateDegrees(inParent - localPosition_, -localRotation_);
  return {localScale_.x != 0.0f ? v.x / localScale_.x : 0.0f, localScale_.y != 0.0f ? v.y / localScale_.y : 0.0f};
}

Vector2 Transform::TransformDirection(Vector2 local) const { return RotateDegrees(local, rotation()); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  TouchTree();
  // A child is listed once. Pooled pieces change parents under containers of a thousand children
  // and mostly leave near one end (the oldest piece from its container, the latest released one
  // from the pool), so look from both ends and stop at it.
  auto& siblings = parent_->children_;
  for (size_t low = 0, high = siblings.size(); low < high; ++low) {
    if (siblings[low] == this) {
      siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(low));
      break;
    }
    if (siblings[--high] == this) {
      siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(high));
      break;
    }
  }
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world placement has to be read before detaching, while the old parent chain still defines
  // it.
  Vector2 worldPos = position();
  float worldRot = rotation();
  Vector2 worldScale = lossyScale();
  bool wasActive = gameObject()->activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Needed for an object that had no parent, since DetachFromParent then returns before counting
  // the change.
  TouchTree();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector2 ps = parent_ ? parent_->lossyScale() : Vector2{1.0f, 1.0f};
    // World scale 6 under a parent of scale 2 becomes local 3.
    localScale_ = {ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f};
  }
  Touch();
  gameObject()->HierarchyActiveMayHaveChanged(wasActive);
}

// The walk starts at the object itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Looks at direct children, not deeper, and returns the first match.
Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : children_) {
    if (c->gameObject()->name() == childName) return c;
  }
  return nullptr;
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  TouchTree();
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: in A, B, C, moving A to 5 gives index 2 and the order B, C, A.
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine
