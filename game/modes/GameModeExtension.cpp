/*
 * Delegates to GameModeTypeName, so an unlisted value yields its number.
 */
#include "modes/GameModeExtension.h"

namespace tarvik {

std::string GameModeExtension::GetName(GameModeType type) { return GameModeTypeName(type); }

}  // namespace tarvik
