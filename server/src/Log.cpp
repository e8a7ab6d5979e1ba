/*
 * Adds a newline to the text and writes it to standard error as one locked, flushed call, unless
 * the atomic switch has turned logging off.
 */
#include "server/src/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace tarvik::server {

namespace {
std::mutex gMutex;
std::atomic<bool> gEnabled{true};
}  // namespace

void LogLine(std::string_view line) {
  if (!gEnabled.load()) return;
  std::string text(line);
  text += '\n';
  std::lock_guard lock(gMutex);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void SetLogEnabled(bool enabled) { gEnabled.store(enabled); }

}  // namespace tarvik::server
