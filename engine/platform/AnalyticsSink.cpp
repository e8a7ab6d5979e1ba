/*
 * Stamps analytics events with the time and user id and appends them as JSON lines to one file per
 * named sink, or to a bounded queue in memory when there is no data folder. The sinks live in a
 * process-wide registry, and one mutex covers both lookup and writing. The cloud part answers its
 * start-up check from the settings and records the crash user id through a sink of its own.
 */
#include "engine/platform/AnalyticsSink.h"

#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrivateFolder.h"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

std::mutex& SinksMutex() {
  static std::mutex m;
  return m;
}

std::string LocalTimeText() {
  const int64_t ticks = LocalClock::NowTicks();
  const std::time_t seconds = static_cast<std::time_t>((ticks - LocalClock::kUnixEpochTicks) / LocalClock::kTicksPerSecond);
  std::tm parts{};
  gmtime_r(&seconds, &parts);  // the ticks are local time already
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  return text;
}

fs::path Folder() { return PlayerPrefs::DataDir() / "analytics"; }

std::string& CrashUserId() {
  static std::string id;
  return id;
}

std::map<std::string, std::unique_ptr<AnalyticsSink>>& Sinks() {
  static std::map<std::string, std::unique_ptr<AnalyticsSink>> sinks;
  return sinks;
}

}  // namespace

AnalyticsSink& AnalyticsSink::Get(const std::string& name) {
  std::lock_guard lock(SinksMutex());
  auto& sink = Sinks()[name];
  // The map holds pointers and nothing here erases them, so a returned reference stays good as
  // more sinks are added.
  if (!sink) sink = std::make_unique<AnalyticsSink>(name);
  return *sink;
}

void AnalyticsSink::ResetForTests() {
  std::lock_guard lock(SinksMutex());
  for (auto& [name, sink] : Sinks()) {
    sink->userId_.clear();
    sink->warned_ = false;
    sink->memoryLines_.clear();
  }
}

fs::path AnalyticsSink::Path() const { return Folder() / (name_ + ".jsonl"); }

void AnalyticsSink::Rotate(const fs::path& file, int keepFiles) {
  std::error_code ec;
  auto old = [&](int i) { return Folder() / (name_ + "." + std::to_string(i) + ".jsonl"); };
  fs::remove(old(keepFiles), ec);
  // Runs from the oldest down so no rename overwrites a file still to be moved: with keepFiles 3,
  // .3 is removed, .2 becomes .3, .1 becomes .2, then the live file becomes .1. A missing file
  // only sets ec.
  for (int i = keepFiles - 1; i >= 1; --i) fs::rename(old(i), old(i + 1), ec);
  fs::rename(file, old(1), ec);
}

void AnalyticsSink::Write(nlohmann::json event) {
  std::lock_guard lock(SinksMutex());
  const ServiceSettings& settings = ServiceSettings::Current();
  // The event must be a JSON object or null; keyed access throws on other types.
  event["time"] = LocalTimeText();
  if (!userId_.empty()) event["userId"] = userId_;
  // Invalid UTF-8 is replaced, as the default handler would throw; indent -1 keeps the event on
  // one line.
  const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // No data folder (a run kept in memory): the events stay in memory too, and are never written
  // into whatever the working folder is.
  if (PlayerPrefs::DataDir().empty()) {
    memoryLines_.push_back(line);
    if (memoryLines_.size() > kMemoryLines) memoryLines_.pop_front();
    return;
  }
  std::error_code ec;
  MakePrivateFolder(Folder());
  const fs::path file = Path();
  // Tested before appending, so a single line above the limit still goes whole into a fresh file.
  if (fs::exists(file, ec) && fs::file_size(file, ec) + line.size() > static_cast<size_t>(settings.analyticsMaxBytes)) {
    Rotate(file, settings.analyticsFiles);
  }
  // Events name the player; the file is theirs alone (also one an older version left readable).
  static std::set<fs::path> madePrivate;
  // True on the first write to this path in the process, and again once rotation has moved the
  // file away.
  if (madePrivate.insert(file).second || !fs::exists(file, ec)) MakePrivateFile(file);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line;
  out.flush();
  // Tested after the flush, since a buffered write may fail only there.
  if (!out && !warned_) {
    warned_ = true;
    Log::Warning("[Analytics] cannot write " + file.string() + "; events of this service are dropped");
  }
}

void CloudServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
  const bool available = ServiceSettings::Current().cloudAvailable;
  // Availability is captured at the call, so a settings change during the wait does not alter the
  // answer.
  MainThreadQueue::PostAfter(ServiceSettings::Current().answerSeconds, [onComplete, available] {
    if (onComplete) onComplete(available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
  });
}

void CloudServices::SetCrashlyticsUserId(const std::string& id) {
  CrashUserId() = id;
  // Get releases the mutex before Write takes it; it is not recursive, so nesting the two would
  // deadlock.
  AnalyticsSink::Get("crash-reports").Write({{"event", "set user id"}, {"crashUserId", id}});
}

std::string CloudServices::CrashlyticsUserId() { return CrashUserId(); }
void CloudServices::Reset() { CrashUserId().clear(); }

}  // namespace engine::platform
