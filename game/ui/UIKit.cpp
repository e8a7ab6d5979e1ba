/*
 * Creates rectangles, texts, images and buttons under a given parent, the larger pieces being
 * composed from the smaller: MakeButton uses Node and AddImage, and CloseButton adds an icon and a
 * language-aware corner to MakeButton. Right-to-left layout goes through MirrorForLanguage, which
 * saves a rectangle's built placement on the first call and computes each result from that record,
 * so repeated calls do not flip it back and forth. Direction and name fonts follow the Text
 * class's default language, while wording and upper-casing follow LocalizationManager, so the two
 * must be kept in step.
 */
#include "ui/UIKit.h"

#include <string_view>
#include <utility>

#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "persistence/LocalizationManager.h"
#include "services/AudioManager.h"

namespace tarvik::ui {

using engine::Vector2;
using engine::ui::RectTransform;

// Walks the UTF-8 bytes and decides on the first character from one of the scripts tested below;
// Latin letters, digits and the like are passed over. A name such as "Bo" followed by Thai letters
// gives "Thai" under English texts and an empty string under Thai ones.
std::string LanguageForName(const std::string& name) {
  const std::string& ui = engine::ui::Text::defaultLanguage();
  const bool cjkUi = ui == "Japanese" || ui == "Chinese" || ui == "Korean";
  for (size_t i = 0; i < name.size();) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and fail
    // every lead-byte test.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    char32_t cp = c;
    size_t length = 1;
    // The bound keeps a sequence cut off at the end of the name from being read past it. No range
    // below reaches code points this high, so well-formed four-byte characters, such as many
    // emoji, are decoded only to be stepped over whole.
    if (c >= 0xF0 && i + 3 < name.size()) {
      cp = ((c & 0x07u) << 18) | ((name[i + 1] & 0x3Fu) << 12) | ((name[i + 2] & 0x3Fu) << 6) | (name[i + 3] & 0x3Fu);
      length = 4;
    } else if (c >= 0xE0 && i + 2 < name.size()) {
      // For example, bytes ED 95 9C give 0xD000 | 0x540 | 0x1C = 0xD55C, which falls in the Korean
      // syllable range below.
      cp = ((c & 0x0Fu) << 12) | ((name[i + 1] & 0x3Fu) << 6) | (name[i + 2] & 0x3Fu);
      length = 3;
    } else if (c >= 0xC0 && i + 1 < name.size()) {
      cp = ((c & 0x1Fu) << 6) | (name[i + 1] & 0x3Fu);
      length = 2;
    }
    // At least 1 even for a stray or truncated byte, so the loop always ends.
    i += length;
    if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0xFB50 && cp <= 0xFEFF)) {
      return ui == "Arabic" ? std::string() : "Arabic";
    }
    if (cp >= 0x0E00 && cp <= 0x0E7F) return ui == "Thai" ? std::string() : "Thai";
    if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F)) {
      return ui == "Korean" ? std::string() : "Korean";
    }
    if (cp >= 0x3040 && cp <= 0x30FF) return ui == "Japanese" ? std::string() : "Japanese";
    // Chinese, Japanese and Korean share these characters, so under any of the three the game's
    // own fonts are kept.
    if ((cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF)) return cjkUi ? std::string() : "Chinese";
  }
  return {};
}

RectTransform* Node(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = engine::ui::CreateUIObject(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

RectTransform* Fill(engine::Transform* parent, const std::string& name, float inset) {
  RectTransform* rt = engine::ui::CreateUIObject(name, parent);
  rt->Stretch();
  // On a stretched rectangle the size delta is added to the parent's size: an inset of 20 in a
  // 1080-wide parent leaves 1040, 20 on each side.
  rt->SetSizeDelta({-2 * inset, -2 * inset});
  return rt;
}

engine::ui::Text* AddLabel(RectTransform* rect, int maxSize, engine::Color color, bool bold, int minSize) {
  auto* t = rect->gameObject()->AddComponent<engine::ui::Text>();
  t->SetBestFit(true, minSize, maxSize);
  t->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  t->SetColor(color);
  t->SetBold(bold);
  // Lets a press pass through the words to the button or panel behind them.
  t->SetRaycastTarget(false);
  return t;
}

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                        Vector2 size, int maxSize, engine::Color color, bool bold) {
  return AddLabel(Node(parent, name, anchor, position, size), maxSize, color, bold);
}

engine::ui::Image* AddImage(RectTransform* rect, const std::string& sprite, engine::Color color) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  // A sprite the catalog does not know leaves the image at its default type; one with a border is
  // sliced so its corners keep their shape when resized.
  const engine::render::SpriteInfo* info = engine::render::SpriteCatalog::Main().Find(sprite);
  if (info && info->HasBorder()) image->SetType(engine::ui::Image::Type::Sliced);
  image->SetColor(color);
  return image;
}

engine::ui::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                               Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick) {
  RectTransform* rt = Node(parent, name, anchor, position, size);
  engine::ui::Image* image = AddImage(rt, sprite);
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  rt->gameObject()->AddComponent<ButtonFeedback>();
  button->onClick.AddListener([] {
    // Looked up at each click, so a button may be built before the audio manager exists and is
    // simply silent without one.
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayButtonClick();
  });
  // An empty function is not registered, because calling an empty std::function throws.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::ui::Image* AddIcon(engine::ui::Button* button, const std::string& sprite, Vector2 size, Vector2 offset) {
  RectTransform* rt = Node(button->transform(), "Icon", {0.5f, 0.5f}, offset, size);
  engine::ui::Image* icon = AddImage(rt, sprite);
  icon->SetRaycastTarget(false);
  icon->SetPreserveAspect(true);
  return icon;
}

RectTransform* PopupFrame(engine::Transform* screen, Vector2 size) {
  RectTransform* dim = Fill(screen, "Backdrop");
  AddImage(dim, "ui/white", {0.05f, 0.08f, 0.15f, 0.6f});
  RectTransform* frame = Node(screen, "Content", {0.5f, 0.5f}, {0, 0}, size);
  AddImage(frame, "ui/popup");
  return frame;
}

namespace {
// A rectangle's left-to-right placement, kept for MirrorForLanguage.
class BuiltPlacement : public engine::Component {
 public:
  engine::Vector2 anchorMin, anchorMax, pivot, position, scale;
};

// Keeps its rectangle in the corner of the player's language whenever it is on screen, a change
// of language while it shows included, whatever popup it belongs to.
class CornerForLanguage : public engine::Behaviour {
 public:
  CornerForLanguage() : engine::Behaviour(engine::kEngineUpdate) {}
  void OnEnable() override { Place(); }
  void Update() override {
    // Only a change of direction moves the rectangle: English to Arabic does, English to French
    // does not.
    if (placedRightToLeft != RightToLeft()) Place();
  }

 private:
  void Place() {
    placedRightToLeft = RightToLeft();
    MirrorForLanguage(gameObject()->GetComponent<RectTransform>());
  }
  bool placedRightToLeft = false;
};
}  // namespace

engine::ui::Button* CloseButton(RectTransform* frame, std::function<void()> onClick) {
  // Built for left to right: 30 in from the right edge. Mirrored, the anchor's x becomes 0 and the
  // offset +30.
  engine::ui::Button* close = MakeButton(frame->transform(), "CloseButton", "ui/button/round", {1, 1}, {-30, -30},
                                         {140, 140}, std::move(onClick));
  AddIcon(close, "icon/close", {72, 72}, {0, 4});
  close->gameObject()->AddComponent<CornerForLanguage>();
  return close;
}

// Reads the default text language, so SetDefaultLanguage must run before anything is placed for a
// new language.
bool RightToLeft() { return engine::ui::FontLibrary::IsRightToLeft(engine::ui::Text::defaultLanguage()); }

void MirrorForLanguage(engine::ui::RectTransform* rect, bool turn) {
  if (!rect) return;
  BuiltPlacement* built = rect->gameObject()->GetComponent<BuiltPlacement>();
  if (!built) {
    // Recorded once, before the first mirroring. If other code moves the rectangle later, the next
    // call puts it back according to this record.
    built = rect->gameObject()->AddComponent<BuiltPlacement>();
    built->anchorMin = rect->anchorMin();
    built->anchorMax = rect->anchorMax();
    built->pivot = rect->pivot();
    built->position = rect->anchoredPosition();
    built->scale = rect->transform()->localScale();
  }
  const bool mirrored = RightToLeft();
  // Reflects about 0.5. Anchors 0.1 to 0.4 become 0.6 to 0.9; without also swapping the ends, the
  // minimum would land above the maximum.
  auto x = [mirrored](float v) { return mirrored ? 1.0f - v : v; };
  // Mirrored, the left anchor comes from the right one.
  const float left = mirrored ? x(built->anchorMax.x) : built->anchorMin.x;
  const float right = mirrored ? x(built->anchorMin.x) : built->anchorMax.x;
  rect->SetAnchors({left, built->anchorMin.y}, {right, built->anchorMax.y});
  rect->SetPivot({x(built->pivot.x), built->pivot.y});
  rect->SetAnchoredPosition({mirrored ? -built->position.x : built->position.x, built->position.y});
  // The scale is written only on request, so scale animations on other rectangles are left alone.
  if (turn) rect->transform()->SetLocalScale({mirrored ? -built->scale.x : built->scale.x, built->scale.y});
}

void MirrorForLanguage(const Com::Quenlow::UI::UIScreen* screen, std::initializer_list<const char*> children) {
  MirrorForLanguage(screen ? screen->transform()->Find("SafeArea") : nullptr, children);
}

void MirrorForLanguage(engine::Transform* area, std::initializer_list<const char*> children) {
  if (!area) return;
  // A path that leads nowhere is skipped, so a list may name children that are absent.
  for (const char* path : children) {
    // "Button/Icon": a child of a child.
    engine::Transform* child = area;
    std::string_view rest = path, name;
    while (child && !rest.empty()) {
      const size_t slash = rest.find('/');
      // With no slash left, substr takes the whole remainder. After the loop `name` holds the last
      // part, so "BackButton/Icon" ends as "Icon" and does not match the "BackButton" test below.
      name = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      child = child->Find(std::string(name));
    }
    if (!child) continue;
    MirrorForLanguage(child->gameObject()->GetComponent<RectTransform>());
    if (name != "BackButton") continue;
    if (engine::Transform* icon = child->Find("Icon")) MirrorForLanguage(icon->gameObject()->GetComponent<RectTransform>(), true);
  }
}

bool IsTopBackScreen(const Com::Quenlow::UI::UIScreen* screen) {
  auto* manager = Com::Quenlow::UI::UIManager::GetInstance();
  // With nothing to compare against, the screen may act on the key.
  if (!manager || !screen) return true;
  for (size_t i = 0; i < manager->GetActiveScreenCount(); ++i) {
    const Com::Quenlow::UI::UIScreen* other = manager->GetActiveScreen(i);
    // Screens with the back key off do not count, even when drawn above.
    if (!other || other == screen || !other->IsVisible() || !other->IsDeviceBackButtonEnabled()) continue;
    // A later sibling lies on top: with the pause and exit popups both showing, exit was created
    // later, so pause gets false. The comparison relies on the screens sharing one parent.
    if (other->GetSiblingIndex() > screen->GetSiblingIndex()) return false;
  }
  return true;
}

std::string Upper(const std::string& text) {
  auto language = LocalizationManager::GetCurrentLanguage();
  return engine::ui::ToUpper(text, language ? language->GetName() : std::string("English"));
}

std::string Text(const std::string& key) { return LocalizationManager::GetText(key); }
std::string UpperText(const std::string& key) { return Upper(LocalizationManager::GetText(key)); }

void ButtonFeedback::LateUpdate() {
  // Every button of every screen asks on every frame: its button is looked up again only after a
  // component came or went somewhere.
  if (buttonTreeVersion != engine::Transform::TreeVersion()) {
    button = gameObject()->GetComponent<engine::ui::Button>();
    buttonTreeVersion = engine::Transform::TreeVersion();
  }
  if (!button) return;
  const bool down = button->IsPressed();
  if (down == pressed) return;
  pressed = down;
  engine::Transform* t = transform();
  if (down) {
    // Saves the scale at the moment of the press instead of assuming 1: a button at 1.2 shrinks to
    // 1.116 and returns to 1.2.
    released = t->localScale();
    t->SetLocalScale(released * PRESSED_SCALE);
  } else {
    t->SetLocalScale(released);
  }
}

void ButtonFeedback::OnDisable() {
  if (!pressed) return;
  pressed = false;
  // The release may never be seen once disabled. Clearing `pressed` without restoring the scale
  // would make the next press save 0.93 as full size and shrink to about 0.86.
  transform()->SetLocalScale(released);
}

}  // namespace tarvik::ui
