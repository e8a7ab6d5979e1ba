/*
 * Signs the player in with a profile kept in the data folder and gives out its id, name and
 * picture. One shared Service holds the state: Authenticate answers from the stored profile,
 * refuses, or opens a dialog whose buttons settle all waiting logins together. Answers go through
 * MainThreadQueue after a delay, never inside the call. Initialize must succeed before a login
 * can, and Tick keeps the dialog drawn. There are no locks, so all calls belong on one thread.
 */
#include "engine/platform/LocalProfileService.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ServiceScreens.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrivateFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "social-profile.json";
constexpr size_t kMaxNameBytes = 64;

struct Profile {
  std::string playerId;
  std::string displayName;
  std::string picture;
};

struct Service {
  bool clientCreated = false;
  bool active = false;
  bool authenticated = false;
  std::optional<Profile> profile;
  bool profileLoaded = false;
  fs::path profileFrom;
  std::shared_ptr<const ProfilePicture> picture;
  bool pictureLoaded = false;
  std::vector<std::function<void(bool)>> waiting;  // answers owed, oldest first
  bool dialogShowing = false;
  // "Not now" was chosen in this launch: later logins are answered at once, without the dialog.
  bool declined = false;
  // Captured by each delayed answer and raised by Reset: an answer posted under 1 then finds 2 and
  // calls nobody.
  unsigned generation = 1;
  Handle<GameObject> root;
  Handle<ui::Text> title, body, name, initial, signInLabel, notNowLabel;
  std::string textsLanguage;  // the language the shown screen's texts were set in
};

Service& S() {
  static Service s;
  return s;
}

// Counts bytes, not letters, and lets bytes from 0x80 up pass, so UTF-8 names work: "é" takes 2 of
// the 64.
bool Printable(const std::string& text) {
  if (text.empty() || text.size() > kMaxNameBytes) return false;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Reads the file once per data folder. A missing or unusable file is remembered too, so the disk
// is not asked again until the folder changes or Reset runs.
std::optional<Profile>& LoadedProfile() {
  Service& s = S();
  const fs::path dir = PlayerPrefs::DataDir();
  if (s.profileLoaded && s.profileFrom == dir) return s.profile;
  s.profileLoaded = true;
  s.profileFrom = dir;
  s.profile.reset();
  s.pictureLoaded = false;
  s.picture.reset();
  if (dir.empty()) return s.profile;  // no data folder: nothing to read, never the working folder
  std::ifstream in(dir / kFileName);
  if (!in) return s.profile;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value. `str` then yields empty strings, as for
  // a missing key or a value of another type, and Printable turns those down; only the picture may
  // be empty.
  auto json = nlohmann::json::parse(text.str(), nullptr, false);
  auto str = [&](const char* key) {
    return json.is_object() && json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
  };
  Profile p{str("playerId"), str("displayName"), str("picture")};
  if (json.is_discarded() || !Printable(p.playerId) || !Printable(p.displayName)) {
    Log::Warning("[LocalProfileService] " + (dir / kFileName).string() +
                 " is not a profile (playerId and displayName, printable, up to 64 bytes); the next sign-in makes a new one");
    return s.profile;
  }
  s.profile = p;
  return s.profile;
}

// A failed write is only logged, as PressSignIn keeps the profile in memory for this run.
void SaveProfile(const Profile& p) {
  nlohmann::json json = {{"playerId", p.playerId}, {"displayName", p.displayName}};
  if (!p.picture.empty()) json["picture"] = p.picture;
  if (PlayerPrefs::DataDir().empty()) return;  // no data folder: the profile lives in memory
  const std::string error = WritePrivateFile(PlayerPrefs::DataDir() / kFileName, json.dump(2) + "\n");
  if (!error.empty()) Log::Error("[LocalProfileService] cannot keep the profile: " + error);
}

std::string NewPlayerId() {
  std::random_device rd;
  static const char* digits = "0123456789abcdef";
  std::string id = "local-";
  for (int i = 0; i < 16; ++i) id += digits[rd() & 0xf];
  return id;
}

// Answers every waiting login on a later frame.
void AnswerAll(bool success) {
  Service& s = S();
  // Emptied now, not when the answer goes out, so a login made during the delay gets its own
  // answer and no callback is called twice.
  auto waiting = std::move(s.waiting);
  s.waiting.clear();
  const unsigned generation = s.generation;
  MainThreadQueue::PostAfter(ServiceSettings::Current().answerSeconds, [waiting, success, generation] {
    if (S().generation != generation) return;
    for (const auto& callback : waiting) {
      if (callback) callback(success);
    }
  });
}

void HideDialog() {
  Service& s = S();
  s.dialogShowing = false;
  if (GameObject* root = s.root.Get()) root->SetActive(false);
}

void BuildDialog(Service& s, ui::Canvas* canvas) {
  using namespace screens;
  ui::RectTransform* root = Box("SignInDialog", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(root, Color{0, 0, 0, 0.55f});
  ui::RectTransform* card = Box("Card", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 900});
  Fill(card, Color{0.97f, 0.98f, 1, 1}, "ui/panel");
  s.title = Label(Box("Title", card->transform(), {0, 1}, {1, 1}, {0, -50}, {-80, 120}, {0.5f, 1}), "", 60, Color{0.1f, 0.12f, 0.2f, 1}, true);
  ui::RectTransform* avatar = Box("Avatar", card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -200}, {200, 200}, {0.5f, 1});
  Fill(avatar, Color{0.35f, 0.6f, 0.95f, 1}, "ui/circle");
  s.initial = Label(Box("Initial", avatar->transform(), {0, 0}, {1, 1}, {0, 0}, {-40, -40}), "", 110, Color{1, 1, 1, 1}, true);
  s.body = Label(Box("Body", card->transform(), {0, 1}, {1, 1}, {0, -430}, {-100, 90}, {0.5f, 1}), "", 44, Color{0.3f, 0.32f, 0.4f, 1});
  s.name = Label(Box("Name", card->transform(), {0, 1}, {1, 1}, {0, -530}, {-100, 110}, {0.5f, 1}), "", 66, Color{0.1f, 0.3f, 0.6f, 1}, true);
  ui::Text* signIn = nullptr;
  ui::Text* notNow = nullptr;
  ButtonBox("NotNow", card->transform(), {0.5f, 0}, {-230, 130}, {400, 140}, ButtonStyle::Secondary,
            [] { LocalProfileService::PressNotNow(); }, &notNow);
  ButtonBox("SignIn", card->transform(), {0.5f, 0}, {230, 130}, {400, 140}, ButtonStyle::Primary,
            [] { LocalProfileService::PressSignIn(); }, &signIn);
  s.signInLabel = signIn;
  s.notNowLabel = notNow;
  s.root = root->gameObject();
}

// Runs on each Tick and once when the dialog opens; the texts are set only when TextsDue asks for
// it.
void DrawDialog() {
  Service& s = S();
  bool cameUp = false;
  if (!screens::RaiseOverlay(s.root, s.dialogShowing, [&s](ui::Canvas* canvas) { BuildDialog(s, canvas); }, &cameUp)) {
    return;
  }
  if (!screens::TextsDue(cameUp, s.textsLanguage)) return;
  if (auto* t = s.title.Get()) t->SetText(screens::Text("login.title"));
  if (auto* t = s.body.Get()) t->SetText(screens::Text("login.body"));
  const std::string name = LocalProfileService::DialogDisplayName();
  if (auto* t = s.name.Get()) t->SetText(name);
  // The first letter (a whole UTF-8 sequence) stands in for a picture.
  size_t letter = 1;
  while (letter < name.size() && (static_cast<unsigned char>(name[letter]) & 0xC0) == 0x80) ++letter;
  // "Élan" gives 2 bytes and "Ada" gives 1. The name is never empty, since DialogDisplayName has a
  // fixed fallback.
  if (auto* t = s.initial.Get()) t->SetText(name.substr(0, letter));
  if (auto* t = s.signInLabel.Get()) t->SetText(screens::Text("login.sign-in"));
  if (auto* t = s.notNowLabel.Get()) t->SetText(screens::Text("login.not-now"));
}

// Returns null on failure, and the player then has no picture. The pixels are copied out, so both
// surfaces can be freed here.
std::shared_ptr<const ProfilePicture> LoadPicture(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    Log::Warning("[LocalProfileService] cannot read the profile picture " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  // A fixed format of 4 bytes a pixel lets the rows below be read as uint32_t. The conversion
  // makes a new surface, so the loaded one is freed whether or not it worked.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return nullptr;
  auto picture = std::make_shared<ProfilePicture>();
  // Profile pictures are small; a huge file is refused rather than held.
  if (argb->w > 1024 || argb->h > 1024) {
    Log::Warning("[LocalProfileService] the profile picture " + file.string() + " is larger than 1024 x 1024; not used");
    SDL_FreeSurface(argb);
    return nullptr;
  }
  picture->width = argb->w;
  picture->height = argb->h;
  picture->pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  for (int y = 0; y < argb->h; ++y) {
    // Source rows may be padded, so they are `pitch` bytes apart, while the copy is packed: row 2
    // of a picture 100 wide starts at pixel 200.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + argb->w, picture->pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
  }
  SDL_FreeSurface(argb);
  return picture;
}

}  // namespace

bool LocalProfileService::Initialize(const ProfileClientConfiguration&) {
  if (ServiceSettings::Current().login == ServiceSettings::Login::Unavailable) return false;
  S().clientCreated = true;
  return true;
}

bool LocalProfileService::IsClientCreated() { return S().clientCreated; }
// Takes effect only after a successful Initialize; called earlier, it must be called again.
void LocalProfileService::Activate() { S().active = S().clientCreated; }
bool LocalProfileService::IsActive() { return S().active; }

void LocalProfileService::Authenticate(std::function<void(bool)> callback, bool mayAsk) {
  Service& s = S();
  // A login that may not ask, with no profile stored, gets false without the dialog. If a dialog
  // is already open, it waits for that answer like any other.
  if (!mayAsk && !s.dialogShowing && !s.authenticated && s.clientCreated && !LoadedProfile()) {
    const unsigned generation = s.generation;
    MainThreadQueue::PostAfter(ServiceSettings::Current().answerSeconds, [callback = std::move(callback), generation] {
      if (S().generation == generation && callback) callback(false);
    });
    return;
  }
  // Queued before the decision, so each path below answers this caller too.
  s.waiting.push_back(std::move(callback));
  if (s.dialogShowing) return;  // the open dialog answers every waiting login
  if (!s.clientCreated || ServiceSettings::Current().login == ServiceSettings::Login::Refuse) {
    AnswerAll(false);
    return;
  }
  if (s.authenticated || LoadedProfile()) {
    s.authenticated = true;
    AnswerAll(true);
    return;
  }
  // Phone platforms offer their sign-in once: after the player turns it down, the game's later
  // sign-ins (one at the end of every run) stay quiet until the next launch.
  if (s.declined) {
    AnswerAll(false);
    return;
  }
  s.dialogShowing = true;
  DrawDialog();
}

bool LocalProfileService::IsAuthenticated() { return S().authenticated; }

// Both checks are needed: after a change of data folder the player can still count as
// authenticated while no profile is found.
std::string LocalProfileService::PlayerId() {
  return S().authenticated && LoadedProfile() ? LoadedProfile()->playerId : std::string();
}

std::string LocalProfileService::DisplayName() {
  return S().authenticated && LoadedProfile() ? LoadedProfile()->displayName : std::string();
}

std::shared_ptr<const ProfilePicture> LocalProfileService::Picture() {
  Service& s = S();
  if (!s.authenticated || !LoadedProfile() || LoadedProfile()->picture.empty()) return nullptr;
  if (!s.pictureLoaded) {
    // Set before loading, so an unreadable picture is tried and warned about once.
    s.pictureLoaded = true;
    // Only a file inside the data folder: the profile names a picture, never a place.
    const fs::path name = fs::path(LoadedProfile()->picture).filename();
    // "../other/me.png" has become "me.png" by now and is looked up in the data folder.
    if (!PlayerPrefs::DataDir().empty()) s.picture = LoadPicture(PlayerPrefs::DataDir() / name);
  }
  return s.picture;
}

void LocalProfileService::Tick(float) { DrawDialog(); }

bool LocalProfileService::IsDialogShowing() { return S().dialogShowing; }

// The first variable with a usable name wins; one that is unset, empty, over 64 bytes or "root" is
// passed over.
std::string LocalProfileService::DialogDisplayName() {
  for (const char* var : {"TARVIK_PLAYER_NAME", "USER", "LOGNAME"}) {
    const char* value = std::getenv(var);
    if (value && Printable(value) && std::string(value) != "root") return value;
  }
  return "Pilot";
}

// Needs the open dialog, so a second press makes no second profile. The cache is filled directly,
// `profileFrom` included, so LoadedProfile returns this profile even if the file could not be
// written.
void LocalProfileService::PressSignIn() {
  Service& s = S();
  if (!s.dialogShowing) return;
  HideDialog();
  Profile p{NewPlayerId(), DialogDisplayName(), ""};
  SaveProfile(p);
  s.profile = p;
  s.profileLoaded = true;
  s.profileFrom = PlayerPrefs::DataDir();
  s.authenticated = true;
  AnswerAll(true);
}

// The refusal is not stored on disk, so a new launch asks again.
void LocalProfileService::PressNotNow() {
  if (!S().dialogShowing) return;
  S().declined = true;
  HideDialog();
  AnswerAll(false);
}

// The profile file stays and is read again at the next need. Waiting callbacks are dropped
// unanswered, and the raised generation silences answers already posted.
void LocalProfileService::Reset() {
  Service& s = S();
  HideDialog();
  s.clientCreated = false;
  s.active = false;
  s.authenticated = false;
  s.declined = false;
  s.profileLoaded = false;
  s.profile.reset();
  s.picture.reset();
  s.pictureLoaded = false;
  s.waiting.clear();
  ++s.generation;
}

}  // namespace engine::platform
