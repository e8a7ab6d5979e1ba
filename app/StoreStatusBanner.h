#pragma once
// A strip along the bottom of the window that tells the player, in their language, that what they
// do now is not being saved: the store runs in memory (no data folder, a read-only or unknown file,
// another instance) or the disk refuses its writes. It appears and goes as the store's state does.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Text;
}
}  // namespace engine

namespace tarvik::app {

class StoreStatusBanner : public engine::Behaviour {
 public:
  static constexpr const char* TEXT_KEY = "common.progress-not-saved";
  static constexpr const char* ENGLISH_TEXT = "Your progress is not being saved";
  static constexpr float CHECK_INTERVAL = 0.5f;  // unscaled seconds between looks at the store

  StoreStatusBanner() : engine::Behaviour(engine::kEngineUpdate) {}

  // A canvas of its own, drawn above the game's screens.
  static StoreStatusBanner* Build(engine::Scene& scene);
  // The line shown: the current language's, or English when the language file lacks it.
  static std::string Message();

  void Start() override { Check(); }
  void Update() override;
  bool IsShown() const;

 private:
  void Check();

  engine::Handle<engine::GameObject> strip_;
  engine::Handle<engine::ui::Text> text_;
  float untilCheck_ = 0.0f;
};

}  // namespace tarvik::app
