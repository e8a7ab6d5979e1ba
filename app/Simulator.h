#pragma once
// `--simulate N`: the balance simulator. It plays N autopilot runs at each fixed level (and N runs
// whose level follows the score) in child processes of this program, as many at once as the
// machine has cores, and prints per level the survival time's 10th, 50th and 90th percentiles and
// the tokens, power-ups and missiles per minute; for the score-following runs, the level reached
// against time. With an output file it also writes the runs as CSV and a chart as SVG.
#include <cstdio>

#include "app/CommandLine.h"

namespace tarvik::app {

int RunSimulator(const CommandLine& commandLine, std::FILE* out);

}  // namespace tarvik::app
