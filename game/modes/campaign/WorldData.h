#pragma once
// One world as the world selection shows it.
#include <string>

namespace tarvik {

struct WorldData {
  int id = 0;
  std::string name;  // a language key
  bool locked = false;
  std::string icon;  // sprite id
};

}  // namespace tarvik
