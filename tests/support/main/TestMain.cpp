// main for the engine's test binaries: every test starts from the engine state of a fresh process.
#include <gtest/gtest.h>

#include "support/ProcessState.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tarvik::test::InstallStateReset(&tarvik::test::ResetEngineState);
  return RUN_ALL_TESTS();
}
