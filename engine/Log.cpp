/*
 * Writes a log line to stderr when the echo settings allow it, then hands it to the registered
 * sinks in the order they were added. Echo settings and sinks sit in one process-wide state that
 * the static calls share. A capture is itself a sink, registered by its constructor and taken off
 * by its destructor.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
  LogLevel echoLevel = LogLevel::Info;
  bool echo = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
  // Built on first use, so logging works even from another file's static initialiser.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.echo && level >= s.echoLevel) {
    // The text need not end in a null character, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
  // A sink may remove itself while called: walk by index over the live list.
  for (size_t i = 0; i < s.sinks.size(); ++i) {
    // Called through a copy, because a sink that adds or removes sinks can move or destroy the
    // stored one.
    Sink sink = s.sinks[i].second;
    sink(level, text);
  }
}

void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }
void Log::SetEcho(bool echo) { State().echo = echo; }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids count up from 1 and are not reused, so removing a stale id does nothing.
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->first == id) {
      sinks.erase(it);
      return;
    }
  }
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why captures cannot be copied.
  sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  for (const auto& line : lines_) {
    if (line.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

size_t LogCapture::CountLevel(LogLevel level) const {
  size_t n = 0;
  for (const auto& line : lines_) {
    if (line.level == level) ++n;
  }
  return n;
}

}  // namespace engine
