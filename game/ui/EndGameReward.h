#pragma once
// One reward line of the end screen: an icon, the reward's name and its amount.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarvik {

class EndGameReward : public engine::Behaviour {
 public:
  static constexpr float HEIGHT = 120.0f;

  static EndGameReward* Create(engine::Transform* parent, engine::Vector2 position);

  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> rewardNameText, amountText, amountInnerText, noteText;

  // `note`: a line under the name (empty for none).
  void Init(const std::string& rewardName, int amount, const std::string& iconSprite, const std::string& note);
  void Destroy();
};

}  // namespace tarvik
