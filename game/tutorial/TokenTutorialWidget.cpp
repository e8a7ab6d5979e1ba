#include "tutorial/TokenTutorialWidget.h"

#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

void TokenTutorialWidget::Show() {
  if (collectTokenText01) collectTokenText01->SetText(LocalizationManager::GetText("tutorial.collect-token-step01"));
  if (collectTokenText02) collectTokenText02->SetText(LocalizationManager::GetText("tutorial.collect-token-step02"));
  if (findTokenText) findTokenText->SetText(LocalizationManager::GetText("tutorial.collect-token-indicator"));
  TutorialWidget::Show();
}

}  // namespace tarvik
