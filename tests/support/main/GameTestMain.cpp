// main for the game's test binaries: every test starts with the game's static managers, the
// event bus and the engine as a fresh process has them.
#include <gtest/gtest.h>

#include "support/GameState.h"
#include "support/ProcessState.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tarvik::test::InstallStateReset(&tarvik::test::ResetGameState);
  return RUN_ALL_TESTS();
}
