#pragma once
// Puts the process back as a fresh one finds it, between tests. ctest runs each test in a process
// of its own; running a whole test binary in one process must give every test the same start, so
// nothing a test leaves behind (a listener on its stack, a balance read from a removed folder, an
// environment variable) reaches the next one.
namespace tarvik::test {

// The engine's process-wide state: the player's store and its folder, resource roots, locale
// override, display, input, audio, the random source, the platform stand-ins, the log's echo
// level, and the environment and working folder as they were when the binary started.
void ResetEngineState();

// Runs `reset` before and after every test of this binary (a gtest listener). The environment and
// working folder that ResetEngineState restores are taken when this is called.
void InstallStateReset(void (*reset)());

}  // namespace tarvik::test
