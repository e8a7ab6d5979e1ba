#pragma once
// A headless canvas at the reference resolution, with helpers for building widgets and moving
// pointers. Display and canvas pixels are equal, so positions read the same in both.
#include <string>

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace tarvik::test {

class UiFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::ui::Display::Reset();
    // Input is process-wide: start from no keys and no pointers.
    engine::Input::ReleaseAll();
    engine::Input::EndFrame();
    canvas = engine::ui::Canvas::Create(scene());
  }

  // A rectangle with its bottom-left corner at (x, y) in canvas units.
  engine::ui::RectTransform* Box(const std::string& name, float x, float y, float w, float h,
                                 engine::Transform* parent = nullptr) {
    auto* rt = engine::ui::CreateUIObject(name, parent ? parent : canvas->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    return rt;
  }
  engine::ui::Image* ImageBox(const std::string& name, float x, float y, float w, float h,
                              engine::Transform* parent = nullptr) {
    return Box(name, x, y, w, h, parent)->gameObject()->AddComponent<engine::ui::Image>();
  }

  void Down(int64_t id, float x, float y) { engine::Input::PointerDown(id, {x, y}); }
  void MoveTo(int64_t id, float x, float y) { engine::Input::PointerMove(id, {x, y}); }
  void Up(int64_t id, float x, float y) { engine::Input::PointerUp(id, {x, y}); }

  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace tarvik::test
