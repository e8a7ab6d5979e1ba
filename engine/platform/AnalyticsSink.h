#pragma once
// A local analytics service's outbox: one JSON object a line in "analytics/<name>.jsonl" in the
// data folder. When the file passes its size limit it is rotated ("<name>.1.jsonl" is the newest
// old file) and the oldest beyond the kept count is removed, so the folder never grows without
// bound.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::platform {

class AnalyticsSink {
 public:
  // The sink named `name` ("custom-events", "cloud-analytics", "design-events").
  static AnalyticsSink& Get(const std::string& name);

  // Adds "time" (ISO 8601 local) and writes the line; failures are logged once, never thrown.
  void Write(nlohmann::json event);

  std::filesystem::path Path() const;
  const std::string& name() const { return name_; }

  // Service-wide identity: the user id the sinks stamp on every line ("userId"), when set.
  void SetUserId(const std::string& userId) { userId_ = userId; }
  const std::string& userId() const { return userId_; }

  // Every sink without a user id and with its warning unsaid, as in a fresh process; the sinks
  // themselves stay, since the analytics tools hold them.
  static void ResetForTests();

  explicit AnalyticsSink(std::string name) : name_(std::move(name)) {}

 private:
  void Rotate(const std::filesystem::path& file, int keepFiles);
  std::string name_;
  std::string userId_;
  bool warned_ = false;
  // Without a data folder: the newest events, in memory.
  static constexpr size_t kMemoryLines = 1000;
  std::deque<std::string> memoryLines_;
};

// The cloud services' start-up check; the answer arrives on a later frame (MainThreadQueue).
class CloudServices {
 public:
  enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
  // The crash-report service's user id (kept beside the analytics files).
  static void SetCrashlyticsUserId(const std::string& id);
  static std::string CrashlyticsUserId();
  static void Reset();
};

}  // namespace engine::platform
