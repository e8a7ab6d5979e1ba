/*
 * Puts the localized caption into the glide gauge's text, if the scene set one, before the base
 * widget shows itself.
 */
#include "tutorial/GlideGaugeTutorialWidget.h"

#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

void GlideGaugeTutorialWidget::Show() {
  if (glideGaugeText) glideGaugeText->SetText(LocalizationManager::GetText("tutorial.glide-gauge"));
  TutorialWidget::Show();
}

}  // namespace tarvik
