/*
 * Pays coin rewards into the wallet and looks up a reward's sprite by its type name, so changing a
 * name here also changes the asset path that is searched.
 */
#include "goals/GoalReward.h"

#include "economy/WalletManager.h"
#include "engine/Log.h"
#include "engine/render/SpriteCatalog.h"

namespace tarvik {

std::string GoalRewardTypeName(GoalRewardType type) {
  switch (type) {
    case GoalRewardType::SoftCurrency: return "SoftCurrency";
  }
  return std::to_string(static_cast<int>(type));
}

void SoftCurrencyGoalReward::Claim() { WalletManager::AddSoftCurrency(amount); }

std::optional<std::string> GoalRewardExtension::GetIcon(GoalRewardType type) {
  // For SoftCurrency this gives "Sprites/Goals/Rewards/SoftCurrency".
  const std::string path = std::string(ICON_PATH) + GoalRewardTypeName(type);
  const auto& sprites = engine::render::SpriteCatalog::Main();
  if (sprites.Find(path)) return path;
  // The art ships the coin under the game's icon names.
  if (type == GoalRewardType::SoftCurrency && sprites.Find("icon/coin")) return std::string("icon/coin");
  engine::Log::Info(path);
  return std::nullopt;
}

}  // namespace tarvik
