#pragma once
// The moment a mission is won (or lost): a ribbon that pops in with the subtitle scaling down
// onto it.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

class MissionCompletedMessage : public engine::Behaviour {
 public:
  static constexpr const char* SUCCESS_SUBTITLE = "COMPLETED";
  static constexpr const char* FAIL_SUBTITLE = "FAILED";
  static constexpr engine::Color SUCCESS_COLOR{0.0745f, 0.486f, 0.298f, 1.0f};
  static constexpr engine::Color FAIL_COLOR{0.737f, 0.0f, 0.0f, 1.0f};

  static MissionCompletedMessage* Create(engine::Transform* parent);

  engine::Handle<engine::ui::RectTransform> title;
  engine::Handle<engine::ui::Text> subtitle;

  void ShowSuccess();
  void ShowFail();
  void Hide();
  bool IsShown() const;
  // Writes the shown words again in the player's language (after a change of language).
  void Relabel();

 private:
  void Play(const char* key, engine::Color color);
  const char* shownKey = nullptr;
  int titleTween = -1;
  int subtitleTween = -1;
};

}  // namespace tarvik
