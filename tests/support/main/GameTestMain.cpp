// main for the game's test binaries: every test starts with the game's static managers, the
// event bus and the engine as a fresh process has them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/GameState.h"
#include "support/ProcessState.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // As under ctest: no real window or sound device unless the caller chose one.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  tarvik::test::InstallStateReset(&tarvik::test::ResetGameState);
  return RUN_ALL_TESTS();
}
