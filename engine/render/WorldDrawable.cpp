/*
 * Keeps a process-wide list of live drawables and a sorted copy of it. Creation, destruction and
 * order changes only mark the copy stale, and the next Sorted() call rebuilds it, so many changes
 * between two calls cost one sort.
 */
#include "engine/render/WorldDrawable.h"

#include <algorithm>

namespace engine::render {
namespace {

struct Registry {
  std::vector<WorldDrawable*> all;
  std::vector<WorldDrawable*> sorted;
  bool dirty = false;
  uint64_t nextSerial = 0;
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

WorldDrawable::WorldDrawable() {
  auto& r = R();
  serial_ = r.nextSerial++;
  index_ = r.all.size();
  r.all.push_back(this);
  r.dirty = true;
}

WorldDrawable::~WorldDrawable() {
  auto& r = R();
  size_t i = index_;
  if (i < r.all.size() && r.all[i] == this) {
    // The last entry fills the freed slot, so its index_ must follow: removing A from A, B, C
    // leaves C, B.
    r.all[i] = r.all.back();
    r.all[i]->index_ = i;
    r.all.pop_back();
  }
  r.dirty = true;
}

void WorldDrawable::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  R().dirty = true;
}

const std::vector<WorldDrawable*>& WorldDrawable::Sorted() {
  auto& r = R();
  if (r.dirty) {
    r.sorted = r.all;
    std::sort(r.sorted.begin(), r.sorted.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
      return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_ : a->serial_ < b->serial_;
    });
    r.dirty = false;
  }
  return r.sorted;
}

size_t WorldDrawable::Count() { return R().all.size(); }

}  // namespace engine::render
