#pragma once
// What the device services draw: their own canvas above every game canvas in the current scene,
// their texts in the device's language, and the few widgets their screens are made of.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine::ui {
class Canvas;
class Button;
class Image;
class RectTransform;
class Text;
}

namespace engine::platform::screens {

// Drawn above every game canvas: pointers never reach the game through a service screen.
constexpr int kOverlaySortingOrder = 1000;

// The services' canvas in the current scene, made on first use; null without a scene.
ui::Canvas* OverlayCanvas();

// A service screen's show-or-hide each frame: hidden (and null returned) while not `showing`;
// otherwise built once on the overlay canvas by `build`, switched on and put above the others.
// `cameUp`, where given, says whether this call built the screen or switched it on.
GameObject* RaiseOverlay(Handle<GameObject>& root, bool showing, const std::function<void(ui::Canvas*)>& build,
                         bool* cameUp = nullptr);

// Whether a shown screen's texts are to be set now: when it has come up, and again only when the
// device's language is no longer `setIn`, the language they were last set in (updated here).
bool TextsDue(bool cameUp, std::string& setIn);

// The device's language ("English", "Arabic", ...), as the texts' fonts want it.
std::string Language();
// The service's own text for `key` in the device's language (English where it has none).
std::string Text(const std::string& key);
// `key`'s text with "{0}" replaced by `value`.
std::string Text(const std::string& key, const std::string& value);

// A rectangle anchored at `anchorMin`-`anchorMax` of the parent, offset by `sizeDelta` (as the
// UI toolkit places them).
ui::RectTransform* Box(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 sizeDelta, Vector2 pivot = {0.5f, 0.5f});
ui::Image* Fill(ui::RectTransform* box, Color color, const std::string& sprite = "ui/white");
ui::Text* Label(ui::RectTransform* box, const std::string& text, int maxSize, Color color, bool bold = false);
enum class ButtonStyle { Primary, Secondary };
// A button with a label; `label` out gives the text.
ui::Button* ButtonBox(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                      ButtonStyle style, std::function<void()> onClick, ui::Text** label = nullptr);

}  // namespace engine::platform::screens
