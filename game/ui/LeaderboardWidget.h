#pragma once
// The in-game rival card: the nearest player above the run's score, with their position, name,
// aircraft and score. It slides in when shown and shrinks away when hidden, then removes itself.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/LeaderboardItem.h"

#include <optional>

namespace tarvik {

class LeaderboardWidget : public engine::Behaviour {
 public:
  static engine::Template<LeaderboardWidget> MakeTemplate();

  void Init(const LeaderboardItem& item, engine::Transform* parent);
  void Show();
  void Hide();
  int GetScore() const { return leaderboardItem ? leaderboardItem->GetScore() : 0; }
  const std::optional<LeaderboardItem>& GetItem() const { return leaderboardItem; }

  engine::Handle<engine::ui::Text> scoreText;
  engine::Handle<engine::ui::Text> nameText;
  engine::Handle<engine::ui::Text> rankingPositionText;
  engine::Handle<engine::ui::Image> aircraftImage;

 private:
  std::optional<LeaderboardItem> leaderboardItem;
};

}  // namespace tarvik
