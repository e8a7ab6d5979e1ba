#pragma once
// The game without a window: builds the game scene, steps it on the manual clock and prints what
// happened.
#include <cstdio>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}

namespace tarvik::app {

// The core managers every game scene holds (update, time, pools, game manager), on one object.
void BuildCoreManagers(engine::Scene& scene);

// Builds the game scene, starts a run nobody steers, steps `frames` frames of 1/60 s and prints
// frames, fixed steps, objects alive and events dispatched to `out`. Returns the process exit code.
int RunHeadless(const CommandLine& commandLine, std::FILE* out);

}  // namespace tarvik::app
