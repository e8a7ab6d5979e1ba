/*
 * Runs a token from its pulsing start to its collection. Init starts an endless scale tween and
 * keeps its id, which IsPulsing and OnCollect use later. OnCollect passes the BeginCollect gate,
 * then cancels the tween, adds the score, raises the event, and plays the sound and floating text
 * if their managers exist.
 */
#include "items/Token.h"

#include <string>

#include "core/CustomEvent.h"
#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "items/FloatingTextManager.h"
#include "items/ItemCollectedParticle.h"
#include "missiles/ScoreManager.h"
#include "services/AudioManager.h"

namespace tarvik {

void Token::Init(ItemHandler* handler, engine::Vector2 position, engine::Transform* parent) {
  GameItem::Init(handler, position, parent);
  pulseTween = engine::Tween::Scale(gameObject(), PULSE_SCALE, PULSE_DURATION)
                   .SetFrom(engine::Vector2{1.0f, 1.0f})
                   .SetEase(engine::Ease::OutElastic)
                   .SetLoopPingPong(0)
                   .id();
}

engine::Vector2 Token::GetPosition() const { return transform()->position(); }

// An id of -1 means no tween was started or it was already cancelled; the id alone does not prove
// that the tween still runs.
bool Token::IsPulsing() const { return pulseTween >= 0 && engine::Tween::IsTweening(pulseTween); }

ItemCollectedParticle* Token::CreateItemCollectedParticle() {
  return ItemCollectedParticle::Take(ItemCollectedParticle::TOKEN_POOL_ID);
}

void Token::OnCollect() {
  if (!BeginCollect()) return;
  // The position is read first: the rest of the collection still uses the token, which goes at
  // the end of the frame.
  const engine::Vector2 at = GetPosition();
  GameItem::OnCollect();
  if (IsPulsing()) engine::Tween::Cancel(pulseTween);
  pulseTween = -1;
  // The points are added before the event goes out, so the order matters to listeners that read
  // the score.
  ScoreManager::AddTokenScore(score);
  EventManager::Dispatch(CustomEvent::TOKEN_COLLECTED, this);
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayCollectToken();
  if (FloatingTextManager* texts = FloatingTextManager::GetInstance()) {
    texts->Show(engine::NumberFormat::Signed(score), at, engine::Color::White(), FloatingText::AnimationType::MOVE_UP);
  }
}

}  // namespace tarvik
