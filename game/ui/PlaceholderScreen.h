#pragma once
// A stand-in screen for the window build until the real menus exist: a panel with a few texts in
// the current language, shown through the screen manager, with a button that replays its entry.
#include <string>
#include <vector>

#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace engine {
class Scene;
}

namespace tarvik {

class PlaceholderScreen : public Com::Quenlow::UI::UIScreen {
 public:
  static constexpr const char* SCREEN_NAME = "Placeholder";

  // The keys shown, in order; the first is the title (upper-cased).
  static const std::vector<std::string>& TextKeys();

  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;

  // Builds the canvas, the screen manager and this screen (with a localisation manager when the
  // scene has none yet), then shows the screen. Returns the screen.
  static PlaceholderScreen* Build(engine::Scene& scene);

  const std::vector<engine::Handle<engine::ui::Text>>& texts() const { return texts_; }

 private:
  void Refresh();
  std::vector<engine::Handle<engine::ui::Text>> texts_;
  engine::Handle<engine::GameObject> panel_;
};

}  // namespace tarvik
