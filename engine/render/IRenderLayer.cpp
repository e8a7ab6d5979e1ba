#include "engine/render/IRenderLayer.h"

#include <algorithm>

namespace engine::render {
namespace {

std::vector<IRenderLayer*>& List() {
  static std::vector<IRenderLayer*> layers;
  return layers;
}

}  // namespace

void RenderLayers::Add(IRenderLayer* layer) {
  auto& l = List();
  if (layer && std::find(l.begin(), l.end(), layer) == l.end()) l.push_back(layer);
}

void RenderLayers::Remove(IRenderLayer* layer) {
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), layer), l.end());
}

const std::vector<IRenderLayer*>& RenderLayers::Sorted() {
  // Rebuilt every frame into the same storage; an insertion sort keeps equal orders as registered
  // and, unlike stable_sort, needs no buffer.
  static std::vector<IRenderLayer*> sorted;
  const auto& list = List();
  sorted.assign(list.begin(), list.end());
  for (size_t i = 1; i < sorted.size(); ++i) {
    IRenderLayer* layer = sorted[i];
    size_t j = i;
    for (; j > 0 && sorted[j - 1]->layerOrder() > layer->layerOrder(); --j) sorted[j] = sorted[j - 1];
    sorted[j] = layer;
  }
  return sorted;
}

size_t RenderLayers::Count() { return List().size(); }

}  // namespace engine::render
