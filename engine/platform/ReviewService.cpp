/*
 * Runs the rating card and its two asynchronous operations over one shared Card state.
 * RequestReviewFlow hands out a ticket, and LaunchReviewFlow uses it up and stores its operation
 * in flow, which also marks the card as open. Tick redraws the card from that state, while the
 * button handlers only change the star count or close the card. Closing completes the launch
 * operation at once; request results and refused launches arrive through MainThreadQueue after the
 * configured delay, so callers poll isDone.
 */
#include "engine/platform/ReviewService.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ServiceScreens.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {
namespace {

struct Card {
  std::shared_ptr<ReviewOperation> flow;  // the launch waiting for the card to close
  int stars = 0;
  int lastSubmitted = 0;
  // Starts at 1, so a default ReviewInfo with ticket 0 never matches a ticket that was handed out.
  int nextTicket = 1;
  std::vector<int> tickets;  // handed out, not yet used
  // Handles are resolved with Get and checked at each use, since the scene can destroy these
  // objects while this static state lives on.
  Handle<GameObject> root;
  Handle<ui::Text> title, body, submitLabel, notNowLabel;
  std::string textsLanguage;  // the language the shown screen's texts were set in
  std::vector<Handle<ui::Image>> starImages;
};

Card& C() {
  static Card card;
  return card;
}

// The queued closure shares ownership of the operation, so it can complete even if the caller has
// let go of it. The error is set before isDone, the flag callers wait for.
void Finish(std::shared_ptr<ReviewOperation> op, ReviewErrorCode error) {
  MainThreadQueue::PostAfter(ServiceSettings::Current().answerSeconds, [op, error] {
    op->error = error;
    op->isDone = true;
  });
}

void CloseCard(bool submitted) {
  Card& c = C();
  // Without an open flow there is nothing to complete, so a second press on a closing card has no
  // effect.
  if (!c.flow) return;
  if (submitted) c.lastSubmitted = c.stars;
  // The flow only says it ran, never what the player chose.
  c.flow->error = ReviewErrorCode::NoError;
  c.flow->isDone = true;
  c.flow.reset();
  if (GameObject* root = c.root.Get()) root->SetActive(false);
}

void Build(Card& c, ui::Canvas* canvas) {
  using namespace screens;
  ui::RectTransform* root = Box("RatingCard", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(root, Color{0, 0, 0, 0.55f});
  ui::RectTransform* card = Box("Card", root->transform(), {0.5f, 0}, {0.5f, 0}, {0, 200}, {1000, 760}, {0.5f, 0});
  Fill(card, Color{1, 1, 1, 1}, "ui/panel");
  ui::RectTransform* icon = Box("AppIcon", card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -40}, {150, 150}, {0.5f, 1});
  icon->gameObject()->AddComponent<ui::Image>()->SetSprite("ui/title_logo");
  icon->gameObject()->GetComponent<ui::Image>()->SetPreserveAspect(true);
  c.title = Label(Box("Title", card->transform(), {0, 1}, {1, 1}, {0, -200}, {-80, 100}, {0.5f, 1}), "", 64, Color{0.1f, 0.12f, 0.2f, 1}, true);
  c.body = Label(Box("Body", card->transform(), {0, 1}, {1, 1}, {0, -300}, {-100, 110}, {0.5f, 1}), "", 44, Color{0.3f, 0.32f, 0.4f, 1});
  // A rebuild for a new scene must not append to the handles of the destroyed card, or the star
  // indexes in Draw would be off.
  c.starImages.clear();
  for (int i = 1; i <= 5; ++i) {
    // The offset centres the row on star 3: stars 1 to 5 sit at -300, -150, 0, 150 and 300.
    ui::RectTransform* star = Box("Star" + std::to_string(i), card->transform(), {0.5f, 1}, {0.5f, 1},
                                  {static_cast<float>((i - 3) * 150), -490}, {130, 130});
    ui::Image* image = star->gameObject()->AddComponent<ui::Image>();
    image->SetSprite("icon/star_empty");
    auto* button = star->gameObject()->AddComponent<ui::Button>();
    button->SetTargetGraphic(image);
    // The index is captured by value, because the loop variable is gone by the time of a click.
    button->onClick.AddListener([i] { ReviewService::PressStar(i); });
    c.starImages.emplace_back(image);
  }
  ui::Text* submit = nullptr;
  ui::Text* notNow = nullptr;
  ButtonBox("NotNow", card->transform(), {0.5f, 0}, {-230, 110}, {400, 130}, ButtonStyle::Secondary,
            [] { ReviewService::PressNotNow(); }, &notNow);
  ButtonBox("Submit", card->transform(), {0.5f, 0}, {230, 110}, {400, 130}, ButtonStyle::Primary,
            [] { ReviewService::PressSubmit(); }, &submit);
  c.submitLabel = submit;
  c.notNowLabel = notNow;
  c.root = root->gameObject();
}

void Draw(Card& c) {
  bool cameUp = false;
  if (!screens::RaiseOverlay(c.root, static_cast<bool>(c.flow), [&c](ui::Canvas* canvas) { Build(c, canvas); }, &cameUp)) {
    return;
  }
  // Build creates the labels empty, so this branch is what gives them their words, in the current
  // language.
  if (screens::TextsDue(cameUp, c.textsLanguage)) {
    if (auto* t = c.title.Get()) t->SetText(screens::Text("review.title"));
    if (auto* t = c.body.Get()) t->SetText(screens::Text("review.body"));
    if (auto* t = c.submitLabel.Get()) t->SetText(screens::Text("review.submit"));
    if (auto* t = c.notNowLabel.Get()) t->SetText(screens::Text("review.not-now"));
  }
  for (size_t i = 0; i < c.starImages.size(); ++i) {
    // Image indexes start at 0: with 3 stars chosen, images 0 to 2 are filled and 3 and 4 are
    // empty.
    if (auto* image = c.starImages[i].Get()) image->SetSprite(static_cast<int>(i) < c.stars ? "icon/star" : "icon/star_empty");
  }
}

}  // namespace

std::shared_ptr<const ReviewOperation> ReviewService::RequestReviewFlow() {
  auto op = std::make_shared<ReviewOperation>();
  if (!ServiceSettings::Current().reviewAvailable) {
    // The result keeps ticket 0, which no launch accepts.
    Finish(op, ReviewErrorCode::ErrorRequestingFlow);
    return op;
  }
  const int ticket = C().nextTicket++;
  C().tickets.push_back(ticket);
  op->result.ticket = ticket;
  Finish(op, ReviewErrorCode::NoError);
  return op;
}

std::shared_ptr<const ReviewOperation> ReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  auto op = std::make_shared<ReviewOperation>();
  Card& c = C();
  auto it = std::find(c.tickets.begin(), c.tickets.end(), info.ticket);
  // Refuses a ticket that is unknown or already used, and any launch while a card is open. In the
  // second case the ticket is not used up, because it is erased only after this check.
  if (it == c.tickets.end() || c.flow) {
    Finish(op, ReviewErrorCode::InvalidRequest);
    return op;
  }
  c.tickets.erase(it);
  c.flow = op;
  c.stars = 0;
  // Drawn here so that the card does not wait for the next Tick.
  Draw(c);
  return op;
}

void ReviewService::Tick(float) { Draw(C()); }

bool ReviewService::IsCardShowing() { return C().flow != nullptr; }
int ReviewService::SelectedStars() { return C().stars; }

void ReviewService::PressStar(int stars) {
  if (C().flow && stars >= 1 && stars <= 5) C().stars = stars;
}

void ReviewService::PressSubmit() {
  // Submitting needs a chosen star; until then the press is ignored and the card stays open.
  if (C().flow && C().stars > 0) CloseCard(true);
}

void ReviewService::PressNotNow() { CloseCard(false); }
int ReviewService::LastSubmittedStars() { return C().lastSubmitted; }

void ReviewService::Reset() {
  // The ticket counter is left alone, so a ticket from before the reset cannot match one handed
  // out after it.
  Card& c = C();
  if (GameObject* root = c.root.Get()) root->SetActive(false);
  c.flow.reset();
  c.stars = 0;
  c.lastSubmitted = 0;
  c.tickets.clear();
}

}  // namespace engine::platform
