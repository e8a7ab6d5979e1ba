#pragma once
#include <string>

#include "modes/GameModeType.h"

namespace tarvik {

class GameModeExtension {
 public:
  // The member's integer value: the web API's "gameModeId".
  static int GetId(GameModeType type) { return static_cast<int>(type); }
  // The member's name as analytics sends it ("SURVIVAL", "CAMPAIGN").
  static std::string GetName(GameModeType type);
};

}  // namespace tarvik
