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

std::vector<IRenderLayer*> RenderLayers::Sorted() {
  std::vector<IRenderLayer*> out = List();
  std::stable_sort(out.begin(), out.end(), [](IRenderLayer* a, IRenderLayer* b) { return a->layerOrder() < b->layerOrder(); });
  return out;
}

size_t RenderLayers::Count() { return List().size(); }

}  // namespace engine::render
