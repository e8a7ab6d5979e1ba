/*
 * Builds and drives a card that shows one leaderboard entry during play. The template's function
 * assembles the children and stores handles to them; Init then copies an entry in and writes it to
 * those handles, Show slides the card in, and Hide shrinks it and destroys its object. The copied
 * entry also answers GetScore, which gives 0 until Init has run, so a card has to be initialised
 * before its score is compared with anything.
 */
#include "ui/LeaderboardWidget.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "persistence/LocalizationManager.h"
#include "ui/LeaderboardScreenItem.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

engine::Template<LeaderboardWidget> LeaderboardWidget::MakeTemplate() {
  return engine::Template<LeaderboardWidget>("LeaderboardWidget", [](engine::GameObject& o) {
    auto* rt = o.AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({600, 140});
    auto* card = o.AddComponent<LeaderboardWidget>();
    ui::AddImage(ui::Fill(o.transform(), "Background"), "ui/panel/dark", {1, 1, 1, 0.8f})->SetRaycastTarget(false);
    card->rankingPositionText = ui::Label(o.transform(), "RankingPosition", {0, 0.5f}, {80, 0}, {130, 100}, 54, ui::GOLD, true);
    RectTransform* plane = ui::Node(o.transform(), "Aircraft", {0, 0.5f}, {205, 0}, {100, 100});
    card->aircraftImage = ui::AddImage(plane, "aircraft/1/forward");
    card->aircraftImage->SetPreserveAspect(true);
    card->aircraftImage->SetRaycastTarget(false);
    card->nameText = ui::Label(o.transform(), "Name", {0, 0.5f}, {400, 24}, {280, 70}, 42, ui::WHITE, true);
    card->nameText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    card->scoreText = ui::Label(o.transform(), "Score", {0, 0.5f}, {400, -32}, {280, 56}, 38, ui::GOLD, false);
    card->scoreText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    card->scoreText->SetWrap(false);
    return card;
  });
}

void LeaderboardWidget::Init(const LeaderboardItem& item, engine::Transform* parent) {
  leaderboardItem = item;
  if (scoreText) {
    scoreText->SetText(LocalizationManager::GetText("leaderboard.points", {engine::NumberFormat::Integer(item.GetScore())}));
  }
  if (nameText) {
    nameText->SetText(item.GetPlayerName());
    // The language is picked from the name itself, since a player's name need not be in the
    // language the game is set to.
    nameText->SetLanguage(ui::LanguageForName(item.GetPlayerName()));
  }
  if (rankingPositionText) rankingPositionText->SetText("#" + engine::NumberFormat::Integer(item.GetRankPosition()));
  if (aircraftImage) aircraftImage->SetSprite(LeaderboardScreenItem::AircraftSprite(item.GetAircraftId()));
  transform()->SetParent(parent, false);
}

void LeaderboardWidget::Show() {
  gameObject()->SetActive(true);
  engine::Tween::MoveLocalX(gameObject(), 0.0f, 0.5f).SetFrom(-95.0f).SetEase(engine::Ease::OutQuad);
}

void LeaderboardWidget::Hide() {
  // Stops the half-second slide first, so that a card hidden during its entry is not moved and
  // scaled at the same time.
  engine::Tween::Cancel(gameObject());
  engine::GameObject* self = gameObject();
  // The object lives on for the 0.25 s of the shrink, so the caller drops its own reference after
  // Hide instead of waiting for the card to go.
  engine::Tween::Scale(self, 0.0f, 0.25f)
      .SetFrom(engine::Vector2{1, 1})
      .SetEase(engine::Ease::InQuad)
      .SetOnComplete([self] { engine::Scene::Current().Destroy(self); });
}

}  // namespace tarvik
