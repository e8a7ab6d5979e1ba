/*
 * Puts the localized warning and indicator hint into whichever of the two texts the scene has set,
 * then shows the widget through its base.
 */
#include "tutorial/MissileTutorialWidget.h"

#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

void MissileTutorialWidget::Show() {
  if (missileTutorialText) missileTutorialText->SetText(LocalizationManager::GetText("tutorial.missile-step"));
  if (missileIndicatorTutorialText) {
    missileIndicatorTutorialText->SetText(LocalizationManager::GetText("tutorial.missile-indicator"));
  }
  TutorialWidget::Show();
}

}  // namespace tarvik
