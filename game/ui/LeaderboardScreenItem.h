#pragma once
// One row of the leaderboard screen: position, the aircraft the player flies, name and score.
// Rows are pooled ("leaderboardScreenItem"); a screen without the game's pools makes its own.
#include <optional>
#include <string>

#include "core/PoolableObject.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/LeaderboardItem.h"

namespace tarvik {

class LeaderboardScreenItem : public PoolableObject {
 public:
  static inline const std::string POOL_ID = "leaderboardScreenItem";
  static constexpr int MaximumRankingPositionToAnimate = 100;
  static constexpr float HEIGHT = 150.0f;
  static constexpr float WIDTH = 940.0f;
  static constexpr int POOL_SIZE = 50;

  // The row's recipe, for the pool and for screens that have none.
  static engine::Template<PoolableObject> MakeTemplate();
  // A row from the pool, or a new one when there is no pool.
  static LeaderboardScreenItem* Take();

  void Init(const LeaderboardItem& item, engine::Transform* parent);
  // Writes the row again for the player's language (digits, words, reading side).
  void Relabel();
  // Back to the pool (or gone, for a row made without one).
  void Destroy();

  // The aircraft's forward sprite, or aircraft 1's when the catalogue has no such aircraft.
  static std::string AircraftSprite(int aircraftId);

  engine::Handle<engine::ui::Text> rankingPositionText;
  engine::Handle<engine::ui::Text> playerNameText;
  engine::Handle<engine::ui::Text> scoreText;
  engine::Handle<engine::ui::Image> playerPictureImage;
  engine::Handle<engine::ui::Image> background;

 private:
  void Mirror(bool rightToLeft);
  std::optional<LeaderboardItem> shown;
  int scaleTween = -1;
};

}  // namespace tarvik
