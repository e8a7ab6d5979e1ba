#include <cstdio>

#include "engine/Scene.h"

int main() {
  engine::Scene scene;
  scene.Advance(1.0);
  std::printf("frames %llu\n", static_cast<unsigned long long>(scene.stats().frames));
  return 0;
}
