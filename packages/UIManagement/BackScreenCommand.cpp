/*
 * Builds and compares back-stack entries, which hold their screen by handle and so can outlive it.
 */
#include "UIManagement/BackScreenCommand.h"

#include <utility>

#include "UIManagement/UIScreen.h"
#include "engine/GameObject.h"

namespace Com::Quenlow::UI {

BackScreenCommand::BackScreenCommand(UIScreen* s, UIScreenParameterPtr parameters)
    : screen(s), screenParamenters(std::move(parameters)) {}

std::string BackScreenCommand::GetScreenName() const {
  UIScreen* s = screen.Get();
  return s ? s->gameObject()->name() : std::string();
}

// An entry whose screen is gone matches nothing, not even null.
bool BackScreenCommand::Equals(const UIScreen* other) const { return other && screen.Get() == other; }

}  // namespace Com::Quenlow::UI
