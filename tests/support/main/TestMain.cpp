// main for the engine's test binaries: every test starts from the engine state of a fresh process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ProcessState.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // As under ctest: no real window or sound device unless the caller chose one.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  tarvik::test::InstallStateReset(&tarvik::test::ResetEngineState);
  return RUN_ALL_TESTS();
}
