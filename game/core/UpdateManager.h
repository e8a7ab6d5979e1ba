#pragma once
// The one receiver of the engine's per-frame, fixed-step and after-update calls. Game objects
// register here instead of asking the engine, so pausing the game is a single switch: while the
// pause manager is paused nothing is forwarded.
//
// Each walk goes by index over the live list, in registration order. An object removed during a
// walk only has its slot cleared (the list is compacted when the walk ends), so it is not called
// again and nobody after it loses its call; an object added during a walk is appended and reached
// in the same walk.
#include <cstddef>
#include <vector>

#include "core/IFixedUpdatable.h"
#include "core/ILateUpdatable.h"
#include "core/IUpdatable.h"
#include "engine/Behaviour.h"

namespace tarvik {

class UpdateManager : public engine::Behaviour {
 public:
  UpdateManager();
  ~UpdateManager() override;

  static UpdateManager* GetInstance();

  void AddUpdatable(IUpdatable* updatable);
  void AddFixedUpdatable(IFixedUpdatable* fixedUpdatable);
  void AddLateUpdatable(ILateUpdatable* lateUpdatable);
  void RemoveUpdatable(IUpdatable* updatable);
  void RemoveFixedUpdatable(IFixedUpdatable* fixedUpdatable);
  void RemoveLateUpdatable(ILateUpdatable* lateUpdatable);

  bool ContainsUpdatable(const IUpdatable* updatable) const { return updatables.Contains(updatable); }
  bool ContainsFixedUpdatable(const IFixedUpdatable* o) const { return fixedUpdatables.Contains(o); }
  bool ContainsLateUpdatable(const ILateUpdatable* o) const { return lateUpdatables.Contains(o); }
  size_t UpdatableCount() const { return updatables.Count(); }
  size_t FixedUpdatableCount() const { return fixedUpdatables.Count(); }
  size_t LateUpdatableCount() const { return lateUpdatables.Count(); }

  // Reserves room so that registering up to `count` objects of each kind does not allocate.
  void Reserve(size_t count);

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  template <class T>
  class List {
   public:
    bool Contains(const T* item) const {
      if (!item) return false;
      for (const T* slot : items_) {
        if (slot == item) return true;
      }
      return false;
    }
    size_t Count() const {
      if (!holes_) return items_.size();
      size_t n = 0;
      for (const T* slot : items_) n += slot != nullptr;
      return n;
    }
    void Add(T* item) {
      if (item && !Contains(item)) items_.push_back(item);
    }
    void Remove(T* item) {
      if (!item) return;
      for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] != item) continue;
        if (walking_ > 0) {
          items_[i] = nullptr;
          holes_ = true;
        } else {
          items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }
    template <class Call>
    void Walk(Call call) {
      ++walking_;
      // The length is re-read at every step: objects added by a call are reached in this walk.
      for (size_t i = 0; i < items_.size(); ++i) {
        if (T* item = items_[i]) call(item);
      }
      if (--walking_ == 0 && holes_) {
        std::erase(items_, nullptr);
        holes_ = false;
      }
    }
    void Reserve(size_t count) { items_.reserve(count); }

   private:
    std::vector<T*> items_;  // a null slot is an object removed during the running walk
    int walking_ = 0;
    bool holes_ = false;
  };

  List<IUpdatable> updatables;
  List<IFixedUpdatable> fixedUpdatables;
  List<ILateUpdatable> lateUpdatables;
};

}  // namespace tarvik
