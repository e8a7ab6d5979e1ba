#pragma once
// `--headless --autopilot --soak SECONDS`: the autopilot plays the whole game (menus, runs,
// continues, the services' overlays, whatever the menus lead to) for that much game time, then
// reports what a long session does to the process: resident memory and objects alive at the first
// and the last run's start, runs played, and every warning and error logged, counted by kind.
#include <cstdio>

#include "app/CommandLine.h"

namespace tarvik::app {

// 0 when the session ended cleanly with the objects alive back to the first run's count and (for a
// soak of half an hour or more) resident memory growing less than 1 MiB per simulated hour; 1
// otherwise, with the reason on stderr.
int RunSoak(const CommandLine& commandLine, std::FILE* out);

}  // namespace tarvik::app
