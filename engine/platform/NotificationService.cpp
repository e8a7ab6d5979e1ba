/*
 * Keeps a list of local notifications in one process-wide state and mirrors it to a JSON file in
 * the data folder. Public calls reach the entries through Loaded(), which reads the file on first
 * use or when the folder changes, and changes to the list are followed by Save(), which rewrites
 * the whole file. Tick() moves due entries from scheduled to delivered and hands them to the
 * desktop in the background or to the registered callback in the foreground. Channels, the
 * callback and the background flag live in memory only.
 */
#include "engine/platform/NotificationService.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrivateFolder.h"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "notifications.json";

struct State {
  bool loaded = false;
  // The folder the entries came from; a different data folder makes Loaded() read again.
  fs::path loadedFrom;
  std::vector<NotificationChannel> channels;
  std::vector<NotificationService::Entry> entries;
  std::function<void(int, const DeviceNotification&)> onReceived;
  bool background = false;
  // The next id the service hands out, kept above the ids loaded or sent: after a send with id
  // 2000 it is 2001, while id 5 leaves it at 1000.
  int nextId = 1000;
};

State& S() {
  static State s;
  return s;
}

const char* StatusName(NotificationStatus s) { return s == NotificationStatus::Delivered ? "delivered" : "scheduled"; }

// Writes the entries as they stand now, so callers change the list first. The shownOnDesktop flag
// is not written and reads back as false.
void Save() {
  State& s = S();
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : s.entries) {
    list.push_back({{"id", e.id},
                    {"channel", e.channelId},
                    {"title", e.notification.title},
                    {"text", e.notification.text},
                    {"fireTime", e.notification.fireTime},
                    {"bigText", e.notification.style == NotificationStyle::BigTextStyle},
                    {"largeIcon", e.notification.largeIcon},
                    {"data", e.notification.intentData},
                    {"status", StatusName(e.status)}});
  }
  // No data folder: the schedule is kept in memory only.
  if (PlayerPrefs::DataDir().empty()) return;
  const fs::path file = PlayerPrefs::DataDir() / kFileName;
  // The replace handler substitutes invalid UTF-8 in a title or text; the default handler would
  // throw from dump().
  const std::string error =
      WritePrivateFile(file, list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  if (!error.empty()) Log::Warning("[NotificationService] cannot keep the schedule: " + error);
}

// The schedule of the data folder in use, read once; a damaged file is reported and replaced.
State& Loaded() {
  State& s = S();
  const fs::path dir = PlayerPrefs::DataDir();
  if (s.loaded && s.loadedFrom == dir) return s;
  // Set before the file is read, so a missing or damaged file is not opened again on every call,
  // which Tick() would otherwise do each frame.
  s.loaded = true;
  s.loadedFrom = dir;
  s.entries.clear();
  if (dir.empty()) return s;
  std::ifstream in(dir / kFileName);
  if (!in) return s;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
  auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_array()) {
    Log::Warning("[NotificationService] " + (dir / kFileName).string() + " is not a notification list; starting with none");
    return s;
  }
  for (const auto& item : json) {
    // An id and a fire time are the least an entry needs; one bad entry is skipped without losing
    // the rest.
    if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() || !item.contains("fireTime") ||
        !item["fireTime"].is_number_integer()) {
      Log::Warning("[NotificationService] an entry of " + (dir / kFileName).string() + " is unreadable; it is dropped");
      continue;
    }
    NotificationService::Entry e;
    e.id = item["id"].get<int>();
    // A missing or non-string field reads as empty text, so a status other than "delivered" loads
    // as scheduled.
    auto str = [&](const char* key) { return item.contains(key) && item[key].is_string() ? item[key].get<std::string>() : std::string(); };
    e.channelId = str("channel");
    e.notification.title = str("title");
    e.notification.text = str("text");
    e.notification.fireTime = item["fireTime"].get<int64_t>();
    e.notification.style = item.value("bigText", false) ? NotificationStyle::BigTextStyle : NotificationStyle::None;
    e.notification.largeIcon = str("largeIcon");
    e.notification.intentData = str("data");
    e.status = str("status") == "delivered" ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    // Keeps later automatic ids clear of loaded ones: ids 1000 and 1004 in the file make the next
    // one 1005.
    s.nextId = std::max(s.nextId, e.id + 1);
    s.entries.push_back(std::move(e));
  }
  return s;
}

// The pointer goes into the entries vector, so it holds only until an entry is added or removed.
// Null when the id is unknown.
NotificationService::Entry* Find(int id) {
  for (auto& e : Loaded().entries) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

// Erases the entries the predicate matches and writes the file only if the size shrank, so
// cancelling an unknown id costs no disk write.
template <class Pred>
void RemoveIf(Pred pred) {
  auto& list = Loaded().entries;
  const size_t before = list.size();
  list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
  if (list.size() != before) Save();
}

}  // namespace

// Registering an id again replaces that channel in place, so ids stay unique.
void NotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto& channels = S().channels;
  for (auto& c : channels) {
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  }
  channels.push_back(channel);
}

void NotificationService::OnNotificationReceived(std::function<void(int, const DeviceNotification&)> callback) {
  S().onReceived = std::move(callback);
}

std::optional<DeviceNotification> NotificationService::GetLastNotificationIntent() { return std::nullopt; }

// Sending under an id already in the list replaces the old entry, delivered or not. The removal
// comes first because Find() stops at the first match and ids must stay unique.
void NotificationService::SendNotification(const DeviceNotification& notification, const std::string& channelId, int id) {
  State& s = Loaded();
  RemoveIf([id](const Entry& e) { return e.id == id; });
  s.entries.push_back({id, channelId, notification, NotificationStatus::Scheduled, false});
  s.nextId = std::max(s.nextId, id + 1);
  Save();
}

int NotificationService::SendNotification(const DeviceNotification& notification, const std::string& channelId) {
  // Going through Loaded() matters here: the file's ids must have raised the counter before one is
  // taken from it.
  const int id = Loaded().nextId++;
  SendNotification(notification, channelId, id);
  return id;
}

// Changes an entry in place, keeping its id and position. An unknown id or an already delivered
// entry is left alone, so an update cannot make a notification fire twice.
void NotificationService::UpdateScheduledNotification(int id, const DeviceNotification& notification,
                                                      const std::string& channelId) {
  Entry* e = Find(id);
  if (!e || e->status != NotificationStatus::Scheduled) return;
  e->notification = notification;
  e->channelId = channelId;
  Save();
}

// Unknown covers ids never sent as well as cancelled ones, since cancelling erases the entry.
NotificationStatus NotificationService::CheckScheduleStatus(int id) {
  const Entry* e = Find(id);
  return e ? e->status : NotificationStatus::Unknown;
}

void NotificationService::CancelScheduledNotification(int id) {
  RemoveIf([id](const Entry& e) { return e.id == id && e.status == NotificationStatus::Scheduled; });
}

void NotificationService::CancelAllScheduledNotifications() {
  RemoveIf([](const Entry& e) { return e.status == NotificationStatus::Scheduled; });
}

void NotificationService::CancelDisplayedNotification(int id) {
  RemoveIf([id](const Entry& e) { return e.id == id && e.status == NotificationStatus::Delivered; });
}

void NotificationService::CancelAllDisplayedNotifications() {
  RemoveIf([](const Entry& e) { return e.status == NotificationStatus::Delivered; });
}

void NotificationService::CancelAllNotifications() {
  RemoveIf([](const Entry&) { return true; });
}

void NotificationService::Tick() {
  State& s = Loaded();
  // The local clock (a time zone lookup) only when something waits to fire: most frames none does.
  std::optional<int64_t> now;
  bool changed = false;
  for (size_t i = 0; i < s.entries.size(); ++i) {
    Entry& e = s.entries[i];
    if (e.status != NotificationStatus::Scheduled) continue;
    // Read at most once per tick, so the entries are compared with the same moment; a fire time
    // equal to it counts as due.
    if (!now) now = LocalClock::NowTicks();
    if (e.notification.fireTime > *now) continue;
    // Marked before the callback runs, so a status check made inside it already sees the entry as
    // delivered. With no callback set, a foreground notification is only recorded.
    e.status = NotificationStatus::Delivered;
    changed = true;
    if (s.background) {
      if (ServiceSettings::Current().notificationDaemon) {
        e.shownOnDesktop = DesktopNotifier::Show(e.notification.title, e.notification.text, e.notification.largeIcon);
      }
    } else if (s.onReceived) {
      // The callback may send or cancel notifications, which can move or erase the element behind
      // the reference, so it gets copies. The loop goes by index and rereads the size for the same
      // reason.
      const int id = e.id;
      const DeviceNotification copy = e.notification;
      s.onReceived(id, copy);
    }
  }
  // One write covers the deliveries of this tick, however many there were.
  if (changed) Save();
}

void NotificationService::SetInBackground(bool background) { S().background = background; }

std::vector<NotificationService::Entry> NotificationService::Entries() { return Loaded().entries; }

// Also drops the channels and the background flag and puts the id counter back to 1000. The next
// call that needs the entries reads the file again.
void NotificationService::Reset() {
  State& s = S();
  s = State{};
}

}  // namespace engine::platform
