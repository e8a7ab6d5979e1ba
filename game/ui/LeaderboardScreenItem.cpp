/*
 * Builds, fills and recycles one row of the leaderboard. Take gets a row from the pool or makes
 * one from its own template, Init then gives it an entry and a parent, and Destroy hands it back.
 * Relabel writes the texts from the entry kept in the row, so it can run again after a change of
 * language without the list. As rows are reused, Init and Destroy must reset whatever an earlier
 * use left behind.
 */
#include "ui/LeaderboardScreenItem.h"

#include "core/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/LayoutElement.h"
#include "flight/AircraftManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

engine::Template<PoolableObject> LeaderboardScreenItem::MakeTemplate() {
  return engine::Template<PoolableObject>(POOL_ID, [](engine::GameObject& o) -> PoolableObject* {
    auto* rt = o.AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({WIDTH, HEIGHT});
    auto* row = o.AddComponent<LeaderboardScreenItem>();
    row->background = ui::AddImage(ui::Fill(o.transform(), "Background", 6), "ui/panel", ui::WHITE);
    row->background->SetRaycastTarget(false);
    row->rankingPositionText = ui::Label(o.transform(), "RankingPosition", {0, 0.5f}, {110, 0}, {190, 110}, 60, ui::INK, true);
    RectTransform* picture = ui::Node(o.transform(), "PlayerPicture", {0, 0.5f}, {275, 0}, {110, 110});
    // A placeholder picture; Init sets the one for the entry's aircraft.
    row->playerPictureImage = ui::AddImage(picture, "aircraft/1/forward");
    row->playerPictureImage->SetPreserveAspect(true);
    row->playerPictureImage->SetRaycastTarget(false);
    row->playerNameText = ui::Label(o.transform(), "PlayerName", {0, 0.5f}, {505, 0}, {320, 110}, 50, ui::INK, false);
    row->playerNameText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    row->scoreText = ui::Label(o.transform(), "Score", {1, 0.5f}, {-140, 0}, {250, 110}, 50, ui::SKY_DARK, true);
    row->scoreText->SetAlignment(engine::ui::TextAnchor::MiddleRight);
    row->scoreText->SetWrap(false);
    return row;
  });
}

// Falls back to its own template when there is no pool manager, or when the pool returns nothing
// or an object of another type.
LeaderboardScreenItem* LeaderboardScreenItem::Take() {
  if (PoolManager* pools = PoolManager::GetInstance()) {
    if (auto* row = dynamic_cast<LeaderboardScreenItem*>(pools->GetObjectById(POOL_ID))) return row;
  }
  // Built on the first fallback and then kept for later ones.
  static const engine::Template<PoolableObject> own = MakeTemplate();
  auto* row = static_cast<LeaderboardScreenItem*>(own.Instantiate());
  // This row did not come through the pool, so its activation is run here.
  row->OnActivate();
  return row;
}

// An unknown id gets the picture of aircraft 1. If that is missing too, or there is no manager,
// the fixed path is used.
std::string LeaderboardScreenItem::AircraftSprite(int aircraftId) {
  const AircraftManager* aircraft = AircraftManager::GetInstance();
  const Aircraft* a = aircraft ? aircraft->GetAircraftById(aircraftId) : nullptr;
  if (!a && aircraft) a = aircraft->GetAircraftById(1);
  return a ? a->GetForwardSprite() : "aircraft/1/forward";
}

// Sets places and alignment for both directions, not just the mirrored one, so a row used earlier
// in the other direction comes out right.
void LeaderboardScreenItem::Mirror(bool rightToLeft) {
  // Right-to-left languages read the row from the right: position, aircraft, name, then score.
  struct Place {
    engine::ui::Graphic* graphic;
    float x;
  };
  // All x values count from the left edge. The template anchors the score 140 from the right,
  // which is WIDTH - 140 here.
  const Place places[] = {{rankingPositionText.Get(), 110}, {playerPictureImage.Get(), 275}, {playerNameText.Get(), 505},
                          {scoreText.Get(), WIDTH - 140}};
  for (const Place& p : places) {
    if (!p.graphic) continue;
    auto* rt = p.graphic->gameObject()->GetComponent<RectTransform>();
    // A common left anchor makes WIDTH - x valid for each part: the position moves from 110 to
    // WIDTH - 110, and the score from WIDTH - 140 to 140.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetAnchoredPosition({rightToLeft ? WIDTH - p.x : p.x, 0});
  }
  using engine::ui::TextAnchor;
  if (playerNameText) playerNameText->SetAlignment(rightToLeft ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
  if (scoreText) scoreText->SetAlignment(rightToLeft ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
}

void LeaderboardScreenItem::Init(const LeaderboardItem& item, engine::Transform* parent) {
  // Kept in the row, because Relabel reads the entry from here.
  shown = item;
  Relabel();
  const int position = item.GetRankPosition();
  if (playerPictureImage) playerPictureImage->SetSprite(AircraftSprite(item.GetAircraftId()));
  // The tint follows the rank, not the place in the list: even ranks are bluish, odd ones white.
  if (background) background->SetColor(position % 2 == 0 ? engine::Color{0.93f, 0.96f, 1, 1} : ui::WHITE);
  // The parent comes first, as the index below counts this row among its children: joining 50
  // others it is the 51st and gets index 50.
  transform()->SetParent(parent, false);
  // Rows come back from the pool in any order: each new one goes below those on screen.
  if (parent) transform()->SetSiblingIndex(parent->childCount() - 1);
  transform()->SetLocalScale(1.0f);
  // A tween left from an earlier use would otherwise go on changing the scale alongside the new
  // one.
  engine::Tween::Cancel(scaleTween);
  // The duration is 0.1 plus 0.1 per rank, so rank 1 takes 0.2 and rank 3 takes 0.4. Ranks beyond
  // the limit appear at full size.
  if (position <= MaximumRankingPositionToAnimate) {
    // Lower rows settle later.
    scaleTween = engine::Tween::Scale(gameObject(), 1.0f, 0.1f + static_cast<float>(position) * 0.1f)
                     .SetFrom(engine::Vector2{1.5f, 1.5f})
                     .SetEase(engine::Ease::OutBack)
                     .SetIgnoreTimeScale()
                     .id();
  }
}

void LeaderboardScreenItem::Relabel() {
  // A row that was never given an entry has nothing to write.
  if (!shown) return;
  const int position = shown->GetRankPosition();
  if (playerNameText) {
    playerNameText->SetText(shown->GetPlayerName());
    // The language is chosen from the name itself, since a player's name may be in another script
    // than the interface.
    playerNameText->SetLanguage(ui::LanguageForName(shown->GetPlayerName()));
  }
  if (scoreText) {
    scoreText->SetText(LocalizationManager::GetText("leaderboard.points", {engine::NumberFormat::Integer(shown->GetScore())}));
  }
  if (rankingPositionText) {
    rankingPositionText->SetText(engine::NumberFormat::Ordinal(position));
    // The first three ranks stand out in amber. The other branch is needed because a reused row
    // may still carry that colour.
    rankingPositionText->SetColor(position <= 3 ? engine::Color{0.8f, 0.5f, 0.0f, 1} : ui::INK);
  }
  Mirror(engine::ui::FontLibrary::IsRightToLeft(engine::ui::Text::defaultLanguage()));
}

// The caller must drop its pointer afterwards, as the row may be reused or destroyed.
void LeaderboardScreenItem::Destroy() {
  engine::Tween::Cancel(scaleTween);
  scaleTween = -1;
  // A tween cancelled halfway leaves the row enlarged, so the scale is put back before the next
  // use.
  transform()->SetLocalScale(1.0f);
  PoolManager* pools = PoolManager::GetInstance();
  // What counts is whether a pool for this id exists now, not where the row came from: one made by
  // Take's fallback goes to the pool as well. Without a pool the object is destroyed.
  if (pools && pools->GetPoolableObjectConfigById(POOL_ID)) {
    pools->ReleaseToPool(this);
  } else {
    engine::Scene::Current().Destroy(gameObject());
  }
}

}  // namespace tarvik
