/*
 * Creates the tutorial's objects in code and wires them together: a manager object, the steps as
 * its children, and the widgets under a layer of their own. Each widget is built inactive and put
 * into the list of its step, which shows and hides it from then on. The text keys are only stored
 * here on the turning widgets, and the token, glide and missile texts are handed over as pointers
 * for their widgets to fill. The returned struct merely points at the components and frees
 * nothing.
 */
#include "tutorial/TutorialWorld.h"

#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/GlideGaugeTutorialWidget.h"
#include "tutorial/MissileTutorialStep.h"
#include "tutorial/MissileTutorialWidget.h"
#include "tutorial/TokenTutorialStep.h"
#include "tutorial/TokenTutorialWidget.h"
#include "tutorial/TurnASideTextWidget.h"
#include "tutorial/TurnLeftStep.h"
#include "tutorial/TurnRightStep.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIKit.h"

namespace tarvik {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;

// Sets the incoming missile line apart from the white and gold texts.
constexpr engine::Color kWarning{1.0f, 0.42f, 0.35f, 1.0f};

// A widget's root: a rectangle that fades as one, with a dark backing under its texts.
template <class W>
W* WidgetRoot(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
              bool backing = true) {
  RectTransform* rt = ui::Node(parent, name, anchor, position, size);
  if (backing) ui::AddImage(rt, "ui/panel/dark", {1, 1, 1, 0.92f})->SetRaycastTarget(false);
  // TutorialWidget::Show looks for this group on the widget's own object and fades it; without it
  // the widget would appear at once. With raycasts off, touches reach the controls underneath.
  rt->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
  W* widget = rt->gameObject()->AddComponent<W>();
  // Starts hidden, so nothing is seen before the step calls Show.
  rt->gameObject()->SetActive(false);
  return widget;
}

engine::ui::Text* Line(engine::Transform* parent, const std::string& name, Vector2 position, Vector2 size, int maxSize,
                       engine::Color color, bool bold) {
  // Positions count from the middle of the parent, with y upwards. In the 330 high turning hint, a
  // text 190 high at 55 covers -40 to 150 and the keys, 100 high at -100, cover -150 to -50, so
  // the two do not overlap and stay within -165 to 165.
  engine::ui::Text* t = ui::Label(parent, name, {0.5f, 0.5f}, position, size, maxSize, color, bold);
  t->SetOutline(true, {0.05f, 0.08f, 0.15f, 0.6f}, 2.0f);
  return t;
}

// The texts of one turning step: its instruction, the keys under it, and its release instruction.
struct TurnTexts {
  const char* hold;
  const char* keys;
  const char* gamepad;
  const char* release;
};

// A turning step's instruction over its half of the screen, with the keys under it; and its
// release instruction in the same place.
void TurnWidgets(TurnASideTutorialStep* step, engine::Transform* parent, float anchorX, const std::string& side,
                 const TurnTexts& texts) {
  // The side goes into the object names only ("Left" gives TurnLeftHint and TurnLeftReleaseHint);
  // the place on screen comes from anchorX.
  auto* hold = WidgetRoot<TurnASideTextWidget>(parent, "Turn" + side + "Hint", {anchorX, 0.5f}, {0, -330}, {500, 330});
  hold->tutorialText = Line(hold->transform(), "Text", {0, 55}, {460, 190}, 54, ui::WHITE, true);
  hold->localizationKey = texts.hold;
  // One line for the keyboard, a second one when a gamepad is connected.
  hold->keysText = Line(hold->transform(), "Keys", {0, -100}, {476, 100}, 30, ui::GOLD, false);
  hold->keysLocalizationKey = texts.keys;
  hold->gamepadLocalizationKey = texts.gamepad;
  step->widgets = {hold};

  auto* release =
      WidgetRoot<TurnASideTextWidget>(parent, "Turn" + side + "ReleaseHint", {anchorX, 0.5f}, {0, -330}, {500, 240});
  release->tutorialText = Line(release->transform(), "Text", {0, 0}, {460, 200}, 54, ui::WHITE, true);
  release->localizationKey = texts.release;
  // Kept apart from the step's widgets list, because the loops in TutorialStep go over that list
  // alone and would otherwise show both instructions on top of each other.
  step->releaseWidgets = {release};
}

}  // namespace

TutorialWorld TutorialWorld::Build(engine::Scene& scene, engine::Transform* widgetsParent) {
  TutorialWorld w;
  // Nothing returns between here and EndBuild, so the build is closed with or without widgets.
  // Keep it so when adding an early exit.
  scene.BeginBuild();
  engine::GameObject* root = scene.CreateGameObject("TutorialManager");
  w.manager = root->AddComponent<TutorialManager>();
  // The second argument is a null pointer that is never read: it only tells the lambda which
  // component type to add.
  auto step = [&](const char* name, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    engine::GameObject* o = scene.CreateGameObject(name);
    o->transform()->SetParent(root->transform(), false);
    return o->AddComponent<T>();
  };
  w.turnLeft = step("TurnLeftStep", static_cast<TurnLeftStep*>(nullptr));
  w.turnRight = step("TurnRightStep", static_cast<TurnRightStep*>(nullptr));
  w.token = step("TokenTutorialStep", static_cast<TokenTutorialStep*>(nullptr));
  w.missile = step("MissileTutorialStep", static_cast<MissileTutorialStep*>(nullptr));

  // Without a parent the widget lists stay empty, which the show and hide loops in TutorialStep
  // accept.
  if (widgetsParent) {
    RectTransform* layer = ui::Fill(widgetsParent, "Tutorial");
    engine::Transform* p = layer->transform();
    // 0.25 and 0.75 are the middles of the left and right halves of the layer.
    TurnWidgets(w.turnLeft, p, 0.25f, "Left",
                {"tutorial.turn-left-step", "tutorial.keys-left", "tutorial.gamepad-left", "tutorial.turn-left-release"});
    TurnWidgets(w.turnRight, p, 0.75f, "Right",
                {"tutorial.turn-right-step", "tutorial.keys-right", "tutorial.gamepad-right",
                 "tutorial.turn-right-release"});

    // The instructions' panel, and the caption that follows the token's pointer over the layer.
    RectTransform* tokenLayer = ui::Fill(p, "TokenHint");
    // This root fills the whole layer, so it gets no backing itself; the panel and the caption
    // carry their own. The one group on the root still fades both together.
    tokenLayer->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    auto* token = tokenLayer->gameObject()->AddComponent<TokenTutorialWidget>();
    RectTransform* panel = ui::Node(tokenLayer->transform(), "Panel", {0.5f, 0.5f}, {0, 420}, {920, 240});
    ui::AddImage(panel, "ui/panel/dark", {1, 1, 1, 0.92f})->SetRaycastTarget(false);
    token->collectTokenText01 = Line(panel->transform(), "Text01", {0, 50}, {860, 110}, 58, ui::WHITE, true);
    token->collectTokenText02 = Line(panel->transform(), "Text02", {0, -55}, {860, 100}, 50, ui::WHITE, false);
    RectTransform* caption = ui::Node(tokenLayer->transform(), "FindToken", {0.5f, 0.5f}, {0, 0}, {420, 90});
    ui::AddImage(caption, "ui/panel/dark", {1, 1, 1, 0.92f})->SetRaycastTarget(false);
    token->findTokenText = Line(caption->transform(), "Text", {0, 0}, {390, 76}, 40, ui::GOLD, true);
    // The caption's whole box rather than its text, so that the backing moves along with the
    // words.
    token->findTokenTransform = caption;
    tokenLayer->gameObject()->SetActive(false);
    // What the gauge above the banner shows, while the sky is calm: above the steering hints, with
    // a pointer down at the gauge.
    auto* glide = WidgetRoot<GlideGaugeTutorialWidget>(p, "GlideGaugeHint", {0.5f, 0}, {0, 560}, {960, 130});
    glide->glideGaugeText = Line(glide->transform(), "Text", {0, 0}, {920, 110}, 38, ui::WHITE, false);
    // A child of the hint, so it fades and hides with it; it hangs 95 below the bottom edge of the
    // box.
    RectTransform* arrow = ui::Node(glide->transform(), "Pointer", {0.5f, 0}, {0, -95}, {60, 60});
    arrow->transform()->SetLocalRotation(180.0f);
    ui::AddImage(arrow, "ui/pointer", ui::GOLD)->SetRaycastTarget(false);
    // Both rectangles belong to widgets of the same step as the caption, so they can be on screen
    // together with it. They have to exist before this line.
    token->keepClearOf = {panel, glide->gameObject()->GetComponent<RectTransform>()};
    // The glide hint is not a child of the token layer, so it needs its own entry here to be shown
    // and hidden with the step.
    w.token->widgets = {token, glide};

    auto* missile = WidgetRoot<MissileTutorialWidget>(p, "MissileHint", {0.5f, 0.5f}, {0, 420}, {920, 300});
    missile->missileTutorialText = Line(missile->transform(), "Text", {0, 40}, {860, 190}, 54, ui::WHITE, true);
    missile->missileIndicatorTutorialText =
        Line(missile->transform(), "Incoming", {0, -100}, {860, 80}, 50, kWarning, true);
    w.missile->widgets = {missile};
  }
  scene.EndBuild(root);
  return w;
}

}  // namespace tarvik
