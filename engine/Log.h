#pragma once
// The engine's log. Lines go to stderr (from the configured level up) and to any number of sinks;
// tests attach a LogCapture and assert on the exact lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Lines below this level are not echoed to stderr (sinks still get every line).
  static void SetEchoLevel(LogLevel level);
  static void SetEcho(bool echo);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // Number of lines that contain `text`.
  size_t Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  // Number of lines at `level`.
  size_t CountLevel(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  int sink_ = -1;
  std::vector<LogLine> lines_;
};

}  // namespace engine
