#pragma once
// The panel that shows the aircraft change after a purchase or choice: the old aircraft, an arrow
// and the new one, popping in one after another.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

class StoreAircraftContainer : public engine::Behaviour {
 public:
  void Build();
  void Show();
  void Hide();
  void HideImmediately();
  void SetCurrentAircraftImage(const std::string& sprite);
  bool IsShowing() const;
  engine::ui::Image* GetCurrentAircraftImage() const { return currentAircraftImage.Get(); }
  engine::ui::Image* GetNewAircraftImage() const { return newAircraftImage.Get(); }

 private:
  void CancelAnimations();

  engine::Handle<engine::ui::Text> titleText, confirmButtonText;
  engine::Handle<engine::ui::RectTransform> content, currentAircraftHolder, newAircraftHolder, arrow;
  engine::Handle<engine::ui::Image> currentAircraftImage, newAircraftImage;
};

// The store's spinner while the app store works.
class StoreLoading : public engine::Behaviour {
 public:
  void Build();
  void Show();
  void Hide();

 private:
  engine::Handle<engine::GameObject> icon;
};

}  // namespace tarvik
