#pragma once
// Small builders for the game's screens on the 1080 x 1920 reference canvas: rectangles, texts
// with best fit, and buttons that give press feedback and play the click sound. The look follows
// the project's flat art: ink outlines, white popups, green primary buttons.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Com::Quenlow::UI {
class UIScreen;
}

namespace tarvik::ui {

inline constexpr engine::Color INK{0.122f, 0.169f, 0.271f, 1.0f};
inline constexpr engine::Color WHITE{1, 1, 1, 1};
inline constexpr engine::Color GOLD{1.0f, 0.82f, 0.22f, 1.0f};
inline constexpr engine::Color SKY_DARK{0.114f, 0.435f, 0.659f, 1.0f};
inline constexpr engine::Color RED{0.88f, 0.2f, 0.2f, 1.0f};

// A rectangle under `parent`: anchored at `anchor` (both min and max), pivot at its centre.
engine::ui::RectTransform* Node(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size);
// A rectangle stretched over its parent, `inset` canvas units in from each side.
engine::ui::RectTransform* Fill(engine::Transform* parent, const std::string& name, float inset = 0.0f);
// A best-fit text filling `rect` (wrapped, centred), between minSize and maxSize.
engine::ui::Text* AddLabel(engine::ui::RectTransform* rect, int maxSize, engine::Color color, bool bold,
                           int minSize = 18);
// A rectangle holding a label.
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, int maxSize, engine::Color color,
                        bool bold);
engine::ui::Image* AddImage(engine::ui::RectTransform* rect, const std::string& sprite,
                            engine::Color color = WHITE);
// A button with its sprite (sliced when it has a border), press feedback and the click sound.
engine::ui::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               std::function<void()> onClick);
// A button with an icon and an optional caption beneath it (filled in by the screen).
engine::ui::Image* AddIcon(engine::ui::Button* button, const std::string& sprite, engine::Vector2 size,
                           engine::Vector2 offset = {0, 6});

// A popup's layers on its screen panel: a dim backdrop over everything (it also takes the clicks
// meant for what lies below) and the white frame, centred, that scales in. Returns the frame.
engine::ui::RectTransform* PopupFrame(engine::Transform* screen, engine::Vector2 size);
// A round close button at the frame's top corner on the side a line ends (top-right, top-left
// right to left), kept there when the language changes while it shows.
engine::ui::Button* CloseButton(engine::ui::RectTransform* frame, std::function<void()> onClick);

// Whether `screen` is the topmost visible screen that listens to the back key: one press of the key
// acts once, on what the player sees on top (a popup over the pause popup closes alone).
bool IsTopBackScreen(const Com::Quenlow::UI::UIScreen* screen);

// Whether the player's language reads from the right.
bool RightToLeft();
// Places `rect` for the player's language: as it was built (left to right), or in a right-to-left
// language as its mirror image about its parent's centre line (anchors, pivot, x position); `turn`
// also turns its picture round (an arrow). Screens call it on every show, so a change of language
// moves it back.
void MirrorForLanguage(engine::ui::RectTransform* rect, bool turn = false);
// MirrorForLanguage for each named child of the screen's "SafeArea" ("Button/Icon" for a child's
// child); a "BackButton" also turns its arrow round, so that it points out of the screen.
void MirrorForLanguage(const Com::Quenlow::UI::UIScreen* screen, std::initializer_list<const char*> children);
// The same for the named children of `parent` (a popup's frame).
void MirrorForLanguage(engine::Transform* parent, std::initializer_list<const char*> children);

// The language whose fonts can draw a name a player chose (a name in Arabic, Thai, Korean or
// Chinese script under another language's texts); empty (the game's own) when its fonts can.
std::string LanguageForName(const std::string& name);

// Upper-cased by the current language's rules.
std::string Upper(const std::string& text);
// The localised text of `key`, and the same upper-cased.
std::string Text(const std::string& key);
std::string UpperText(const std::string& key);

// Press feedback: the button shrinks a little while held and springs back when released. Only the
// moments of press and release touch the scale, so the screens' own scale animations keep working.
class ButtonFeedback : public engine::Behaviour {
 public:
  static constexpr float PRESSED_SCALE = 0.93f;

  ButtonFeedback() : engine::Behaviour(engine::kEngineLateUpdate) {}
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool pressed = false;
  engine::Vector2 released{1, 1};
  engine::ui::Button* button = nullptr;
  uint64_t buttonTreeVersion = ~uint64_t{0};
};

}  // namespace tarvik::ui
