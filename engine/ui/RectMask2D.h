#pragma once
// Clips the drawing of its children to its own rectangle, and pointers outside it do not reach
// them (scroll views).
#include "engine/Behaviour.h"

namespace engine::ui {

class RectMask2D : public Behaviour {};

}  // namespace engine::ui
