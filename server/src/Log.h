#pragma once
// The service's log: one line per event on standard error, lines from several threads never
// interleaved. Nothing logged here may hold a credential.
#include <string_view>

namespace tarvik::server {

void LogLine(std::string_view line);

// Tests silence the log of servers they start on purpose with bad input.
void SetLogEnabled(bool enabled);

}  // namespace tarvik::server
