#pragma once
// `tarvik --verify-worker`: the leaderboard service's verifier, one long-lived process speaking a
// line protocol on stdin and stdout. Repeatedly it reads
//   RUN <id> <nbytes>\n  then exactly nbytes record bytes (nbytes <= 65536)
// and answers one line, flushed:
//   VERIFIED <id> <score> <survivalMillis> <gameModeId> <dailyDay>
//   REFUSED <id> <reason>
// At the end of its input it exits 0; a malformed request gets "REFUSED <id or 0> bad request"
// and exit 2. Nothing else goes to stdout. Each record is replayed in a child process of its own
// with a CPU and a wall-clock limit, so a record can neither hang nor crash the worker, and no run
// sees what the one before it left; everything is kept in memory, never in the player's folder.
#include <cstdio>

namespace tarvik::app {

int RunVerifyWorker(std::FILE* in, std::FILE* out);

}  // namespace tarvik::app
