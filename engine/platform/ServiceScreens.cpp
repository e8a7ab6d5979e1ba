/*
 * Puts service screens on one shared canvas and supplies their texts and widgets. A service calls
 * RaiseOverlay with its own root handle and a build function, then TextsDue to learn whether its
 * labels need setting, and fills them from Text. The canvas handle is shared, so a language change
 * noticed by one screen updates the fonts of all texts on that canvas. Language feeds both the
 * table lookup and the fonts, which keeps the two in step.
 */
#include "engine/platform/ServiceScreens.h"

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform::screens {
namespace {

using Table = std::map<std::string, std::string>;

// The fallback for the other tables, so a new key belongs here first. "{0}" marks where the
// two-argument Text puts its value.
const Table& English() {
  static const Table t = {
      {"ad.label", "Ad"},
      {"ad.house-title", "Tarvik Sky Tours"},
      {"ad.house-body", "Fly the endless sky with friends. Free takeoff every morning!"},
      {"ad.banner", "Tarvik Sky Tours: free takeoff every morning"},
      {"ad.reward-in", "Reward in {0} s"},
      {"ad.reward-earned", "Reward earned"},
      {"ad.closes-in", "You can close this ad in {0} s"},
      {"ad.skip", "Skip"},
      {"ad.close", "Close"},
      {"store.title", "Confirm purchase"},
      {"store.sandbox", "Sandbox store: no money is charged"},
      {"store.buy", "Buy"},
      {"store.cancel", "Cancel"},
      {"login.title", "Sign in with a local profile"},
      {"login.body", "Your scores appear on the leaderboard as"},
      {"login.sign-in", "Sign in"},
      {"login.not-now", "Not now"},
      {"review.title", "Rate Tarvik"},
      {"review.body", "Tap a star to rate the game in the store."},
      {"review.submit", "Submit"},
      {"review.not-now", "Not now"},
  };
  return t;
}

// Carries the same keys as English, so nothing falls back while the device is in Arabic.
const Table& Arabic() {
  static const Table t = {
      {"ad.label", "إعلان"},
      {"ad.house-title", "رحلات تارفيك الجوية"},
      {"ad.house-body", "حلّق في السماء اللانهائية مع أصدقائك. إقلاع مجاني كل صباح!"},
      {"ad.banner", "رحلات تارفيك الجوية: إقلاع مجاني كل صباح"},
      {"ad.reward-in", "المكافأة بعد {0} ث"},
      {"ad.reward-earned", "حصلت على المكافأة"},
      {"ad.closes-in", "يمكنك إغلاق هذا الإعلان بعد {0} ث"},
      {"ad.skip", "تخطٍّ"},
      {"ad.close", "إغلاق"},
      {"store.title", "تأكيد الشراء"},
      {"store.sandbox", "متجر تجريبي: لن يتم خصم أي مبلغ"},
      {"store.buy", "شراء"},
      {"store.cancel", "إلغاء"},
      {"login.title", "سجّل الدخول بملف شخصي محلي"},
      {"login.body", "ستظهر نتائجك في لوحة الصدارة باسم"},
      {"login.sign-in", "تسجيل الدخول"},
      {"login.not-now", "ليس الآن"},
      {"review.title", "قيّم تارفيك"},
      {"review.body", "اضغط على نجمة لتقييم اللعبة في المتجر."},
      {"review.submit", "إرسال"},
      {"review.not-now", "ليس الآن"},
  };
  return t;
}

// The placeholder sits where the sentence needs it: "ad.closes-in" has the number near the start
// here but near the end in English. That is why callers pass the value in rather than append it.
const Table& Japanese() {
  static const Table t = {
      {"ad.label", "広告"},
      {"ad.house-title", "タルヴィク空の旅"},
      {"ad.house-body", "仲間と果てしない空を飛ぼう。毎朝の離陸は無料！"},
      {"ad.banner", "タルヴィク空の旅：毎朝の離陸は無料"},
      {"ad.reward-in", "報酬まであと {0} 秒"},
      {"ad.reward-earned", "報酬を獲得しました"},
      {"ad.closes-in", "あと {0} 秒で閉じられます"},
      {"ad.skip", "スキップ"},
      {"ad.close", "閉じる"},
      {"store.title", "購入の確認"},
      {"store.sandbox", "サンドボックスストア：料金は発生しません"},
      {"store.buy", "購入"},
      {"store.cancel", "キャンセル"},
      {"login.title", "ローカルプロフィールでサインイン"},
      {"login.body", "ランキングに表示される名前"},
      {"login.sign-in", "サインイン"},
      {"login.not-now", "後で"},
      {"review.title", "タルヴィクを評価"},
      {"review.body", "星をタップしてストアでゲームを評価してください。"},
      {"review.submit", "送信"},
      {"review.not-now", "後で"},
  };
  return t;
}

// The sign-in dialog in the other languages the game speaks (its other texts fall back to English).
const std::map<std::string, Table>& LoginTables() {
  // The outer keys have to match what Language returns, letter for letter. A language missing here
  // gets English throughout.
  static const std::map<std::string, Table> t = {
      {"Korean", {{"login.title", "로컬 프로필로 로그인"}, {"login.body", "리더보드에 표시될 이름"}, {"login.sign-in", "로그인"}, {"login.not-now", "나중에"}}},
      {"Thai", {{"login.title", "ลงชื่อเข้าใช้ด้วยโปรไฟล์ในเครื่อง"}, {"login.body", "คะแนนของคุณจะแสดงบนกระดานผู้นำในชื่อ"}, {"login.sign-in", "ลงชื่อเข้าใช้"}, {"login.not-now", "ไว้ทีหลัง"}}},
      {"Russian", {{"login.title", "Вход с локальным профилем"}, {"login.body", "Ваши очки появятся в таблице лидеров под именем"}, {"login.sign-in", "Войти"}, {"login.not-now", "Не сейчас"}}},
      {"Chinese", {{"login.title", "使用本地档案登录"}, {"login.body", "你的分数将以此名字显示在排行榜上"}, {"login.sign-in", "登录"}, {"login.not-now", "以后再说"}}},
      {"French", {{"login.title", "Se connecter avec un profil local"}, {"login.body", "Vos scores apparaîtront au classement sous le nom"}, {"login.sign-in", "Se connecter"}, {"login.not-now", "Plus tard"}}},
      {"German", {{"login.title", "Mit einem lokalen Profil anmelden"}, {"login.body", "Deine Punkte erscheinen in der Bestenliste als"}, {"login.sign-in", "Anmelden"}, {"login.not-now", "Nicht jetzt"}}},
      {"Italian", {{"login.title", "Accedi con un profilo locale"}, {"login.body", "I tuoi punteggi appariranno in classifica come"}, {"login.sign-in", "Accedi"}, {"login.not-now", "Non ora"}}},
      {"Portuguese", {{"login.title", "Entrar com um perfil local"}, {"login.body", "Suas pontuações aparecem no ranking como"}, {"login.sign-in", "Entrar"}, {"login.not-now", "Agora não"}}},
      {"Spanish", {{"login.title", "Inicia sesión con un perfil local"}, {"login.body", "Tus puntuaciones aparecerán en la clasificación como"}, {"login.sign-in", "Iniciar sesión"}, {"login.not-now", "Ahora no"}}},
      {"Vietnamese", {{"login.title", "Đăng nhập bằng hồ sơ trên máy"}, {"login.body", "Điểm của bạn sẽ hiện trên bảng xếp hạng với tên"}, {"login.sign-in", "Đăng nhập"}, {"login.not-now", "Để sau"}}},
  };
  return t;
}

// The one handle behind OverlayCanvas and TextsDue. When it is empty, OverlayCanvas makes a new
// canvas and stores it here.
Handle<ui::Canvas>& CanvasHandle() {
  static Handle<ui::Canvas> canvas;
  return canvas;
}

}  // namespace

// Safe to call each frame: building happens only while `root` is empty, and hiding keeps the
// widgets for the next showing. Null means there is nothing to draw into, either because the
// screen is off or because there is no scene.
GameObject* RaiseOverlay(Handle<GameObject>& root, bool showing, const std::function<void(ui::Canvas*)>& build,
                         bool* cameUp) {
  // Set first so that the early returns also leave a defined answer.
  if (cameUp) *cameUp = false;
  if (!showing) {
    if (GameObject* r = root.Get()) r->SetActive(false);
    return nullptr;
  }
  ui::Canvas* canvas = OverlayCanvas();
  if (!canvas) return nullptr;
  const bool built = !root;
  // `build` has to fill the same handle that was passed as `root`; it is read again just below,
  // and null is returned if it is still empty.
  if (built) build(canvas);
  GameObject* r = root.Get();
  if (!r) return nullptr;
  // Read before SetActive, which would hide the difference. The frame that builds the screen gives
  // true, the next ones false, and the first one after a hide true again.
  if (cameUp) *cameUp = built || !r->activeSelf();
  r->SetActive(true);
  // An index past the end makes it the last sibling, which is drawn on top. With two screens
  // showing, the one raised later in the frame ends up above.
  r->transform()->SetSiblingIndex(SIZE_MAX);
  return r;
}

// Going from English to Arabic on a visible screen, the first call switches the fonts, stores
// "Arabic" in `setIn` and returns true; the next call returns false. Each screen passes its own
// `setIn`, so one screen's update does not use up another's.
bool TextsDue(bool cameUp, std::string& setIn) {
  std::string language = Language();
  if (!cameUp && language == setIn) return false;
  // Every text already on the overlays' canvas is drawn with the fonts of the new language (a
  // text keeps the language it was made in until told).
  if (language != setIn) {
    if (ui::Canvas* canvas = CanvasHandle().Get()) {
      std::vector<ui::Text*> texts;
      // Collects the texts of all screens on the canvas, not just the caller's.
      canvas->gameObject()->GetComponentsInChildren<ui::Text>(texts);
      for (ui::Text* t : texts) t->SetLanguage(language);
    }
  }
  setIn = std::move(language);
  return true;
}

// Without a scene nothing is stored, so a later call tries again once there is one.
ui::Canvas* OverlayCanvas() {
  if (ui::Canvas* c = CanvasHandle().Get()) return c;
  Scene* scene = Scene::CurrentOrNull();
  if (!scene) return nullptr;
  ui::Canvas* canvas = ui::Canvas::Create(*scene, "DeviceServicesCanvas");
  canvas->SetSortingOrder(kOverlaySortingOrder);
  CanvasHandle() = canvas;
  return canvas;
}

// An unrecognised device language becomes English here, so neither the tables nor the fonts meet
// "Unknown".
std::string Language() {
  std::string language = Locale::GetSystemLanguage();
  return language == "Unknown" ? std::string("English") : language;
}

// Looks in the language's table, then in English, then gives back the key itself. On a Korean
// device "login.sign-in" is found in Korean, while "store.buy" is not in that table and comes out
// as "Buy".
std::string Text(const std::string& key) {
  const std::string language = Language();
  const Table* table = &English();
  if (language == "Arabic") table = &Arabic();
  else if (language == "Japanese") table = &Japanese();
  else if (auto other = LoginTables().find(language); other != LoginTables().end()) table = &other->second;
  auto it = table->find(key);
  if (it != table->end()) return it->second;
  auto en = English().find(key);
  return en != English().end() ? en->second : key;
}

// "Reward in {0} s" with "5" gives "Reward in 5 s". Only the first placeholder is replaced, and a
// text without one is returned unchanged.
std::string Text(const std::string& key, const std::string& value) {
  std::string text = Text(key);
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// The meaning of `sizeDelta` depends on the anchors. Where both are equal it is the size itself;
// where they span the parent it is added to that span, so -100 gives a box 100 narrower than its
// parent.
ui::RectTransform* Box(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 sizeDelta, Vector2 pivot) {
  ui::RectTransform* rt = ui::CreateUIObject(name, parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(sizeDelta);
  return rt;
}

ui::Image* Fill(ui::RectTransform* box, Color color, const std::string& sprite) {
  ui::Image* image = box->gameObject()->AddComponent<ui::Image>();
  image->SetSprite(sprite);
  // Sprites other than the plain white one are sliced, so their borders keep their shape when the
  // box is stretched.
  if (sprite != "ui/white") image->SetType(ui::Image::Type::Sliced);
  image->SetColor(color);
  return image;
}

// Made in the current language; later changes reach it through TextsDue.
ui::Text* Label(ui::RectTransform* box, const std::string& text, int maxSize, Color color, bool bold) {
  ui::Text* t = box->gameObject()->AddComponent<ui::Text>();
  t->SetLanguage(Language());
  t->SetText(text);
  // The size shrinks from `maxSize` down to 18 as needed, which lets longer translations stay
  // within the same box.
  t->SetBestFit(true, 18, maxSize);
  t->SetAlignment(ui::TextAnchor::MiddleCenter);
  t->SetColor(color);
  t->SetBold(bold);
  t->SetWrap(true);
  // Lets a press on the words reach the button behind them.
  t->SetRaycastTarget(false);
  return t;
}

// The single anchor is used for both corners, so `size` is the button's real size whatever the
// parent's.
ui::Button* ButtonBox(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                      ButtonStyle style, std::function<void()> onClick, ui::Text** label) {
  ui::RectTransform* box = Box(name, parent, anchor, anchor, position, size);
  ui::Image* back = Fill(box, Color{1, 1, 1, 1}, style == ButtonStyle::Primary ? "ui/button/primary" : "ui/button/secondary");
  ui::Button* button = box->gameObject()->AddComponent<ui::Button>();
  button->SetTargetGraphic(back);
  button->onClick.AddListener(std::move(onClick));
  // Fills the button with a margin of 12 at the sides and 8 above and below: a 420 by 150 button
  // leaves 396 by 134 for its text.
  ui::RectTransform* textBox = Box("Label", box->transform(), {0, 0}, {1, 1}, {0, 0}, {-24, -16});
  const Color ink = style == ButtonStyle::Primary ? Color{1, 1, 1, 1} : Color{0.15f, 0.2f, 0.32f, 1};
  // Starts empty: the wording is set by the caller through `label`, which is how it can follow the
  // language.
  ui::Text* text = Label(textBox, "", 54, ink, true);
  if (label) *label = text;
  return button;
}

}  // namespace engine::platform::screens
