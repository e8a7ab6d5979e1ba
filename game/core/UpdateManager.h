#pragma once
// The one receiver of the engine's per-frame, fixed-step and after-update calls. Game objects
// register here instead of asking the engine, so pausing the game is a single switch: while the
// pause manager is paused nothing is forwarded.
//
// Each walk goes by index over the live list, in registration order. An object removed during a
// walk only has its slot cleared (the list is compacted when the walk ends), so it is not called
// again and nobody after it loses its call; an object added during a walk is appended and reached
// in the same walk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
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
  // The objects of one list, for the duplicate check on registration: open addressing with
  // linear probing and backward-shift removal, so that a check costs the same with a thousand trail
  // pieces registered as with ten, and nothing is allocated while the reserved room lasts.
  class Members {
   public:
    bool Contains(const void* item) const {
      if (slots_.empty()) return false;
      for (size_t i = Home(item);; i = (i + 1) & Mask()) {
        if (slots_[i] == item) return true;
        if (!slots_[i]) return false;
      }
    }
    void Insert(const void* item) {
      if ((count_ + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(16, slots_.size() * 2));
      size_t i = Home(item);
      while (slots_[i]) i = (i + 1) & Mask();
      slots_[i] = item;
      ++count_;
    }
    void Erase(const void* item) {
      if (slots_.empty()) return;
      size_t i = Home(item);
      while (slots_[i] != item) {
        if (!slots_[i]) return;
        i = (i + 1) & Mask();
      }
      // Pull later members of the probe run back so that no lookup stops early at the hole.
      for (size_t j = (i + 1) & Mask(); slots_[j]; j = (j + 1) & Mask()) {
        const size_t home = Home(slots_[j]);
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        i = j;
      }
      slots_[i] = nullptr;
      --count_;
    }
    void Reserve(size_t count) {
      size_t size = 16;
      while (size < count * 2) size *= 2;
      if (size > slots_.size()) Rehash(size);
    }

   private:
    size_t Mask() const { return slots_.size() - 1; }
    size_t Home(const void* item) const {
      const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item) >> 3);
      return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & Mask();
    }
    void Rehash(size_t size) {
      std::vector<const void*> previous(size, nullptr);
      previous.swap(slots_);
      count_ = 0;
      for (const void* item : previous) {
        if (item) Insert(item);
      }
    }

    std::vector<const void*> slots_;  // size a power of two, at most half full
    size_t count_ = 0;
  };

  template <class T>
  class List {
   public:
    bool Contains(const T* item) const { return item && members_.Contains(item); }
    size_t Count() const {
      if (!holes_) return items_.size();
      size_t n = 0;
      for (const T* slot : items_) n += slot != nullptr;
      return n;
    }
    void Add(T* item) {
      if (!item || members_.Contains(item)) return;
      items_.push_back(item);
      members_.Insert(item);
    }
    void Remove(T* item) {
      if (!item || !members_.Contains(item)) return;
      members_.Erase(item);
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
    void Reserve(size_t count) {
      items_.reserve(count);
      members_.Reserve(count);
    }

   private:
    std::vector<T*> items_;  // a null slot is an object removed during the running walk
    Members members_;        // the objects in items_
    int walking_ = 0;
    bool holes_ = false;
  };

  List<IUpdatable> updatables;
  List<IFixedUpdatable> fixedUpdatables;
  List<ILateUpdatable> lateUpdatables;
};

}  // namespace tarvik
