#include "modes/GameModeExtension.h"

namespace tarvik {

std::string GameModeExtension::GetName(GameModeType type) {
  switch (type) {
    case GameModeType::SURVIVAL:
      return "SURVIVAL";
    case GameModeType::CAMPAIGN:
      return "CAMPAIGN";
  }
  return "";
}

}  // namespace tarvik
