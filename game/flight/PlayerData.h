#pragma once
// The player as the game's web API knows them.
#include <string>
#include <utility>

namespace tarvik {

class PlayerData {
 public:
  PlayerData(int id, std::string name) : id(id), name(std::move(name)) {}
  int GetId() const { return id; }
  const std::string& GetName() const { return name; }

 private:
  int id;
  std::string name;
};

}  // namespace tarvik
