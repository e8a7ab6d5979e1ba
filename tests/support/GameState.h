#pragma once
// The game's process-wide managers put back as at start-up, then the engine's (ResetEngineState).
// Game test binaries run this before and after every test; a test that simulates a restart of the
// app may call it too.
namespace tarvik::test {

void ResetGameState();

}  // namespace tarvik::test
